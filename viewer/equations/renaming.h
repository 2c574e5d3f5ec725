// Renaming of an equation text into mechanical (mode 2) or electrical (mode 3) names.
#pragma once

#include <string>
#include <vector>

#include "sys_var.h"

/// Mechanical names: E->F, F->V, L->/m, C->K, R->C (R->/C for an option Rn_0);
/// then the first "$V" becomes "X".
std::string renameMechanical(const std::string& text, const std::vector<OptionEntry>& options);

/// Electrical names: E->V, F->I, "/" before every L and C, "/" before R for an option Rn_0.
std::string renameElectrical(const std::string& text, const std::vector<OptionEntry>& options);
