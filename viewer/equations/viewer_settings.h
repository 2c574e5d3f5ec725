// The viewer's settings file "TarnisIni.txt", written by the workbench.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "source_extraction.h"
#include "sys_var.h"

/// Line 1: "0" C source, "1" Fortran source, anything else none.
/// Line 2: display mode, the value of its first character when that is a digit, else -1.
/// Line 3: number N of option lines (its leading decimal digits; none or absent: 0).
/// Lines 4 to 3+N: "name_digit": the name before the first "_", the value of the last
/// character when it is a digit, else -1. Option lines the file does not hold are not made up.
struct ViewerSettings {
  std::optional<CompilerType> language;  ///< none when line 1 names neither
  int mode = -1;
  std::vector<OptionEntry> options;
};

ViewerSettings parseViewerSettings(const std::string& contents);
