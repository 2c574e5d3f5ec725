// The models the model benchmarks share.
#include "bench_models.h"

std::unique_ptr<BondGraphModel> chainModel() {
  auto m = std::make_unique<BondGraphModel>();
  const ElementKind ends[] = {ElementKind::C, ElementKind::I, ElementKind::R};
  // freePort gives the lowest port of element i not yet in use, or -1 when all kPortCount are
  // taken, so the order of the bonds decides which port each one occupies.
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
    // Elements go 24 to a row, 80 apart across and 70 down: the 25th element (n = 24) lands at
    // (40, 110).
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
  // Element 1 is the first junction, after the SE at 0; this bond closes the chain into a ring and
  // makes 500 bonds: 2 × 249 + 2.
  bond(previous, 1);
  return m;
}
