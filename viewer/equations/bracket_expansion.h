// Multiplying out parentheses: R1(E1t-C1$f2d) -> R1E1t-R1C1$f2d, -C1(a+b) -> -C1a-C1b.
#pragma once

#include <string>

/// The recursive expansion of a side's text. Parentheses nested deeper than
/// kMaxExpansionDepth are left as they stand.
std::string expandBrackets(const std::string& text);

constexpr int kMaxExpansionDepth = 200;
