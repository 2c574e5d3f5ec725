// Bond graphs for the causality tests.
#include "random_bond_graph.h"

int Graph::add(ElementKind kind) {
  // Rows of 15 elements, 120 apart across and 100 down; the 16th element (n = 15) lands at (60,
  // 160).
  const int n = m->elementCount;
  return m->placeElement(kind, 60 + 120 * (n % 15), 60 + 100 * (n / 15), nullptr);
}

int Graph::bond(int tail, int head, bool strokeAtHead) {
  return m->addBond(tail, freePort(tail), head, freePort(head), strokeAtHead, nullptr);
}

// Returns -1 once all kPortCount ports are used; bond passes that on to addBond unchecked.
int Graph::freePort(int i) const {
  for (int p = 0; p < kPortCount; ++p) {
    if (!m->elements[i].portUsed[p]) return p;
  }
  return -1;
}

void randomBondGraph(std::mt19937& rng, Graph& g) {
  g.m->resetModel();
  g.m->kindCounter.fill(0);  // numbers from 1 again
  // Uniform enough choice of 0 to n-1 by taking the generator's output modulo n.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const ElementKind ends[] = {ElementKind::C, ElementKind::I, ElementKind::R, ElementKind::SE,
                              ElementKind::SF};
  std::vector<int> junctions;
  const int nj = 1 + pick(3);
  // Random direction; in three of five cases a direct bond, otherwise two bonds through a new TF
  // (how 3) or GY (how 4).
  auto join = [&](int a, int b) {
    if (pick(2)) std::swap(a, b);
    const int how = pick(5);
    if (how < 3) {
      g.bond(a, b, pick(2));
    } else {
      const int two = g.add(how == 3 ? ElementKind::TF : ElementKind::GY);
      g.bond(a, two, pick(2));
      g.bond(two, b, pick(2));
    }
  };
  for (int k = 0; k < nj; ++k) {
    const int jn = g.add(pick(2) ? ElementKind::ZeroJunction : ElementKind::OneJunction);
    // Each new junction joins one earlier junction, so the junctions form a tree.
    if (!junctions.empty()) join(junctions[pick(static_cast<int>(junctions.size()))], jn);
    junctions.push_back(jn);
  }
  // Only with three junctions, and one time in three, joining first and last closes one loop.
  if (nj >= 3 && pick(3) == 0) join(junctions[0], junctions[nj - 1]);
  for (int jn : junctions) {
    const int count = 1 + pick(2);
    for (int k = 0; k < count; ++k) {
      const int e = g.add(ends[pick(5)]);
      if (pick(2))
        g.bond(e, jn, pick(2));
      else
        g.bond(jn, e, pick(2));
    }
  }
}
