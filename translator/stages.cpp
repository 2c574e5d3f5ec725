// The stages of a translator run after the header line, in their order and with their gating.
#include "stages.h"

#include "bond_section.h"
#include "element_definitions.h"
#include "output_section.h"
#include "parameter_file.h"
#include "solver.h"
#include "state_equations.h"
#include "text.h"

namespace kirn {

bool runStages(Translation& t, std::string_view header,
               const std::function<bool()>& openBondSection) {
  auto has = [&](const char* key) { return findText(header, key) >= 0; };
  auto marker = [&](int n) { t.dialect.stageMarker(t, n); };
  bool bond = has("BOND"), symbol = has("SYMBOL"), defin = has("DEFIN");
  bool output = symbol && has("OUT");
  marker(2);
  if (bond) {
    if (!openBondSection() || !readBondSection(t)) return false;
    marker(3);
    if (symbol) {
      if (!solveEquations(t)) return false;
      marker(4);
      if (output) {
        if (!readOutputSection(t)) return false;
        marker(5);
      }
    }
    if (defin) {
      if (!readElementDefinitions(t)) return false;
      marker(6);
    }
    if (output && defin) {
      if (!emitStateEquations(t)) return false;
      marker(7);
    }
  }
  if (bond && symbol && output && defin) {
    if (has("PARM")) {
      if (!readNumericalConditions(t)) return false;
      marker(8);
    }
    if (has("INIT")) {
      if (!readInitialValues(t)) return false;
      marker(9);
    }
  }
  return true;
}

}  // namespace kirn
