// Runs a translator on an in-memory folder for the tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ckirn3_run.h"
#include "fkirn_run.h"
#include "file_access.h"

namespace kirn::testing {

/// The outcome of one run: exit status, console text and the folder as the run left it.
struct RunResult {
  int status = -1;
  std::string console;
  MemoryFileAccess folder;

  std::string file(const std::string& name) const {
    auto it = folder.files.find(name);
    return it == folder.files.end() ? std::string("<missing>") : it->second;
  }
  bool has(const std::string& name) const { return folder.files.count(name) != 0; }
};

inline RunResult translate(const std::string& model,
                           int (*run)(FileAccess&, std::string*) = runCkirn3) {
  RunResult r;
  r.folder.files["temp.KIR"] = model;
  r.status = run(r.folder, &r.console);
  return r;
}

inline RunResult translateFortran(const std::string& model) { return translate(model, runFkirn); }

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// `text` with the first `from` replaced by `to` (a test failure when there is none).
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

inline std::string padTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

/// A model that stops the run, and the end of what the console shows.
struct BadCase {
  const char* name;
  std::string model;
  std::string tail;
};
}  // namespace kirn::testing

namespace kirn {
/// The bad-input tables of the C and the Fortran translator.
std::vector<testing::BadCase> cBadCases();
std::vector<testing::BadCase> fortranBadCases();
}  // namespace kirn

namespace kirn::testing {

/// The workbench's section header line.
inline const char* kHeader = "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n";

/// The RC model of the examples without its header: a complete run.
inline std::string rcBody() {
  return "SE1    1\nOJ     -1    2     3\nRE1    2\nCI1    3\n/\n"
         "BC: EF3   EF3\n/\n"
         "SE1\nPA: E0     1.0             V              source voltage      \nE=E0;\nEOD\n"
         "RE1\nPA: Res    1000.0          Ohm            resistance          \n"
         "if(J==0) R=Z*Res;\r\nif(J!=0) R=Z/Res;\nEOD\n"
         "CI1\nPA: Cap    1.0E-06         F              capacitance         \nC=Z/Cap;\nEOD\n"
         "/\n"
         " 0.00000E+00        5.00000E-03        1.00000E-06     500\n"
         "DP3    0.0000000E+00\n/\n";
}

}  // namespace kirn::testing
