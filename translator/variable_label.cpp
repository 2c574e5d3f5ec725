// Resolving a variable label and a bond name to variables.
#include "variable_label.h"

#include <string>

namespace kirn {

// Clears *out first, so every false return leaves it skipped (u and w zero); findBond gives 0 for
// an unknown bond name.
bool resolveLabel(Translation& t, std::string_view label, std::string_view bondName,
                  Resolved* out) {
  BondGraph& g = t.graph;
  *out = Resolved{};
  int b = g.findBond(bondName);
  if (b == 0) {
    t.dialect.undefinedBond(t, bondName);
    return false;
  }
  if (label == "EF") {
    out->u = effortOf(b);
    return true;
  }
  if (label == "FL") {
    out->u = flowOf(b);
    return true;
  }
  if (label == "PW") {
    out->u = effortOf(b);
    out->w = flowOf(b);
    return true;
  }
  // The integral key is the label followed by the bond number, e.g. DP on bond 3 gives DP3; an
  // existing key is reused, so repeated labels on one bond share one integral variable.
  std::string key = std::string(label) + std::to_string(b);
  if (int k = g.findIntegral(key)) {
    out->w = k;
    return true;
  }
  int integrand = 0, factor = 0;
  if (label == "DP") {
    integrand = flowOf(b);
  } else if (label == "MN") {
    integrand = effortOf(b);
  } else if (label == "EN") {
    integrand = effortOf(b);
    factor = flowOf(b);
  } else {
    return t.dialect.undefinedLabel(t, label, bondName);
  }
  // Checked before addIntegral, so the count never goes past maxIntegrals.
  if (g.NINTV() == t.language().maxIntegrals) {
    t.console.tooMany(t.line(), "INTEGRAL VARIABLES", t.language().maxIntegrals);
    return false;
  }
  out->w = g.addIntegral(std::move(key), integrand, factor);
  return true;
}

std::string rightSideOf(const Translation& t, const Resolved& r) {
  if (r.u == 0) return t.emitter.integralVariable(r.w);
  return t.graph.expression(r.u);
}

// Only PW sets both u and w, so only a power label has a second factor.
std::string factorOf(const Translation& t, const Resolved& r) {
  return r.u != 0 && r.w != 0 ? t.graph.expression(r.w) : std::string();
}

}  // namespace kirn
