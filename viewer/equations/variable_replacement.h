// Replacement of the generated calls and state references by physical variables:
// C1(X[0]) -> C1$f2d, E1() -> E1t, DX[0] -> f2.
#pragma once

#include <string>
#include <vector>

#include "sys_var.h"

/// The recursive replacement of a side's text. Parentheses nested deeper than
/// kMaxReplacementDepth are passed through unchanged.
std::string replaceVariables(const std::string& text, const std::vector<SysVar>& sysVars);

/// The replacement of one token (a call's head or a bare name).
std::string replaceToken(const std::string& token, const std::vector<SysVar>& sysVars);

constexpr int kMaxReplacementDepth = 200;
