// The fixed-step integrator, its main program renamed, compiled with the model of a loop broken
// by a dummy pair (1 state, 3 outputs, 5 parameters, 2 dummy variables), run on a scratch folder
// whose "temp.PAR" is the fuzzer's input. Whatever the file holds, the run must end with status 0
// or 1 and without a sanitizer report. Inputs that ask for a long run (more than 200 output times
// or 1e5 steps) are skipped, so that every run stays short.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int runIntegrator(void);

namespace {

// A number as the integrator reads it: the exponent letter may be D, or give way to its sign.
bool readNumber(const std::string& text, double* value) {
  std::string number;
  bool exponent = false;
  for (char c : text) {
    if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
      c = 'e';
      exponent = true;
    } else if ((c == '+' || c == '-') && !number.empty() && !exponent &&
               (std::isdigit(static_cast<unsigned char>(number.back())) || number.back() == '.')) {
      number += 'e';
      exponent = true;
    }
    number += c;
  }
  char* end = nullptr;
  *value = std::strtod(number.c_str(), &end);
  return !number.empty() && *end == '\0' && std::isfinite(*value);
}

// Whether the first PT and NO records ask for a run longer than the fuzzer should wait for.
bool asksForALongRun(const std::string& par) {
  double time[3] = {0, 0, 0};
  bool seen[3] = {false, false, false};
  double outputs = 0;
  std::istringstream lines(par);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line.size() > 2 ? line.substr(2) : "");
    std::string first, second;
    fields >> first >> second;
    double value = 0;
    if (line.rfind("NO", 0) == 0 && readNumber(first, &value) && outputs == 0) outputs = value;
    if (line.rfind("PT", 0) == 0 && (first == "1" || first == "2" || first == "3") &&
        readNumber(second, &value) && !seen[first[0] - '1']) {
      time[first[0] - '1'] = value;
      seen[first[0] - '1'] = true;
    }
  }
  return outputs > 200 || (time[2] > 0 && (time[1] - time[0]) / time[2] > 1e5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string folder;
  if (folder.empty()) {
    char name[] = "/tmp/kirn-parameter-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) __builtin_trap();
    folder = name;
    std::atexit([] {
      std::remove((folder + "/temp.PAR").c_str());
      std::remove((folder + "/temp.csv").c_str());
      rmdir(folder.c_str());
    });
  }
  std::string par(reinterpret_cast<const char*>(data), size);
  if (asksForALongRun(par)) return 0;
  FILE* file = std::fopen((folder + "/temp.PAR").c_str(), "wb");
  if (file == nullptr) __builtin_trap();
  std::fwrite(par.data(), 1, par.size(), file);
  std::fclose(file);
  // The program works in the current folder; the fuzzer's own paths are relative to its own.
  int here = open(".", O_RDONLY | O_DIRECTORY);
  if (here < 0 || chdir(folder.c_str()) != 0) __builtin_trap();
  int status = runIntegrator();
  if (fchdir(here) != 0) __builtin_trap();
  close(here);
  if (status != 0 && status != 1) __builtin_trap();
  return 0;
}
