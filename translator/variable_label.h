// Resolving a variable label ("EF", "FL", "PW", "DP", "MN", "EN") and a bond name to variables.
#pragma once

#include <string_view>

#include "translation.h"

namespace kirn {

/// A resolved label: with u != 0 the bond variable u (times the bond variable w when w != 0,
/// power); with u == 0 the integral variable w.
struct Resolved {
  int u = 0;
  int w = 0;
  bool skipped() const { return u == 0 && w == 0; }
};

/// Resolve `label` on the bond named `bondName`. "DP", "MN" and "EN" name the integral variable
/// of that key and create it when it does not exist yet. Return false after a message: unknown
/// bond, unknown label, or more integral variables than the language allows.
bool resolveLabel(Translation& t, std::string_view label, std::string_view bondName, Resolved* out);

/// The right side of a resolved label: the expression of u, or the reference to the integral
/// variable w.
std::string rightSideOf(const Translation& t, const Resolved& r);
/// The second factor of a power label (the expression of w), empty otherwise.
std::string factorOf(const Translation& t, const Resolved& r);

}  // namespace kirn
