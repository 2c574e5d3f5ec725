// Records the viewer reads beside the statements: what each state is, and the options.
#pragma once

#include <string>

/// One line of "sysvar.txt": "X[0] f2_C1" gives name X[0], variable f2, element C1.
struct SysVar {
  std::string name;
  std::string variable;
  std::string element;
};

/// One option line of "TarnisIni.txt": "R1_0" gives name R1, value 0.
struct OptionEntry {
  std::string name;
  int value = -1;
};
