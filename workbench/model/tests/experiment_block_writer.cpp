// Writes the C experimental-data block of an SE element as a C file for the fuzz target: the
// block's static variables become file-scope ones that resetBlock() clears, so that one process
// can read many data files; every other line is the block's own.
#include <cstdio>
#include <sstream>
#include <string>

#include "experiment_code.h"

int main(int argc, char** argv) {
  std::string code, err;
  if (argc != 2 || !makeExperimentCode(ElementKind::SE, CompilerType::C, "data.dat", &code, &err)) {
    std::fprintf(stderr, "usage: experiment_block_writer OUTPUT.c %s\n", err.c_str());
    return 1;
  }
  std::string globals, body;
  std::istringstream lines(code);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("static ", 0) == 0)
      globals += line.substr(7) + "\n";
    else
      body += line + "\n";
  }
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out,
               "#include <stdio.h>\n#include <math.h>\ndouble T;\n%s"
               "void resetBlock(void){count=0;flag=0;Imax=0;}\n"
               "double E1(void){\ndouble E;\n%sreturn E;\n}\n",
               globals.c_str(), body.c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
