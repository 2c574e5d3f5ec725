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
  // A keyword counts wherever findText locates it in the header line.
  auto has = [&](const char* key) { return findText(header, key) >= 0; };
  bool bond = has("BOND"), symbol = has("SYMBOL"), defin = has("DEFIN");
  bool output = symbol && has("OUT");
  bool all = bond && output && defin;
  struct Stage {
    bool runs;
    std::function<bool(Translation&)> step;
    int marker;  // printed when the stage ends
  };
  // The order is fixed. emitStateEquations asserts t.solved, which the solving stage sets, and the
  // numerical conditions use the output count left by the output section.
  const Stage stages[] = {
      {bond, [&](Translation& tr) { return openBondSection() && readBondSection(tr); }, 3},
      {bond && symbol, solveEquations, 4},
      {bond && output, readOutputSection, 5},
      {bond && defin, readElementDefinitions, 6},
      {all, emitStateEquations, 7},
      {all && has("PARM"), readNumericalConditions, 8},
      {all && has("INIT"), readInitialValues, 9},
  };
  // Marker 2 is printed even when no stage runs.
  t.dialect.stageMarker(t, 2);
  for (const Stage& stage : stages) {
    if (!stage.runs) continue;
    // The first failing stage ends the run: its marker is not printed and later stages do not run.
    if (!stage.step(t)) return false;
    t.dialect.stageMarker(t, stage.marker);
  }
  return true;
}

}  // namespace kirn
