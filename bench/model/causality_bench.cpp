// Causality assignment of a 500-element, 500-bond model, against one pass of the junction
// check over the same model (the cheapest look at every bond), measured in the same run.
#include <cstdio>
#include <vector>

#include "bench_models.h"
#include "causality.h"
#include "model_checks.h"

int main() {
  auto m = chainModel();
  std::printf("model: %d elements, %d bonds\n", m->elementCount, m->bondCount);
  CausalityResult r;
  const double assign = medianMs([&] { r = assignCausality(*m, CausalityMode::AssignAll); }, 51);
  std::vector<int> marked;
  const double check = medianMs([&] { checkJunctions(*m, &marked); }, 51);
  std::printf("findings: %zu\n", r.issues.size());
  std::printf("assignment: %.3f ms median (goal < 10 ms)\n", assign);
  std::printf("junction check (reference): %.3f ms median; assignment / reference = %.1f\n", check,
              assign / check);
  return 0;
}
