// The state equations, the dummy function and the count records.
#include "state_equations.h"

#include <cassert>
#include <string>
#include <vector>

namespace kirn {

bool emitStateEquations(Translation& t) {
  const BondGraph& g = t.graph;
  assert(t.solved);
  t.emitter.beginStateEquations();
  for (int s = 1; s <= g.NINTV(); ++s) {
    std::string factor = g.NIG2[s] != 0 ? g.expression(g.NIG2[s]) : std::string();
    if (!t.emitter.statement(t.emitter.derivativeTarget(s), g.expression(g.NIG1[s]), factor,
                             t.console))
      return false;
  }
  t.emitter.endStateEquations();
  // Dummy input I returns the complementary variable of its pair: the effort of the "DF" bond
  // for odd I, the flow of the "DE" bond for even I.
  std::vector<std::string> complements;
  for (int i = 1; i <= g.NDUM; ++i)
    complements.push_back(g.expression(i % 2 ? g.IDE[(i + 1) / 2] : g.IDF[i / 2]));
  if (!t.emitter.dummyFunction(complements, t.console)) return false;
  t.parameterFile += t.emitter.countRecords(g.NSTATE, g.NINTV() - g.NSTATE, g.NDUM);
  return true;
}

}  // namespace kirn
