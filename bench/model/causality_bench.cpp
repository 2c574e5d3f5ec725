// Causality assignment of a 500-element, 500-bond model, against one pass of the junction
// check over the same model (the cheapest look at every bond), measured in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "causality.h"
#include "model_checks.h"

namespace {

/// SE at the head of a chain of 0- and 1-junctions, each junction carrying a C, an I or an R,
/// the last one an R more and a bond back to the first junction: 500 elements, 500 bonds,
/// every stroke drawn at the head end.
std::unique_ptr<BondGraphModel> chainModel() {
  auto m = std::make_unique<BondGraphModel>();
  const ElementKind ends[] = {ElementKind::C, ElementKind::I, ElementKind::R};
  auto freePort = [&](int i) {
    for (int p = 0; p < kPortCount; ++p) {
      if (!m->elements[i].portUsed[p]) return p;
    }
    return -1;
  };
  auto bond = [&](int tail, int head) {
    m->addBond(tail, freePort(tail), head, freePort(head), true, nullptr);
  };
  auto place = [&](ElementKind k) {
    const int n = m->elementCount;
    return m->placeElement(k, 40 + 80 * (n % 24), 40 + 70 * (n / 24), nullptr);
  };
  int previous = place(ElementKind::SE);
  for (int k = 0; k < 249; ++k) {
    const int j = place(k % 2 ? ElementKind::ZeroJunction : ElementKind::OneJunction);
    bond(previous, j);
    bond(j, place(ends[k % 3]));
    previous = j;
  }
  bond(previous, place(ElementKind::R));
  bond(previous, 1);
  return m;
}

template <typename F>
double medianMs(F f, int repeats) {
  std::vector<double> t;
  for (int r = 0; r < repeats; ++r) {
    const auto a = std::chrono::steady_clock::now();
    f();
    const auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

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
