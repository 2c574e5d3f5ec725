// The models and the timing the model benchmarks share.
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bond_graph_model.h"

/// SE at the head of a chain of 0- and 1-junctions, each junction carrying a C, an I or an R,
/// the last one an R more and a bond back to the first junction: 500 elements, 500 bonds,
/// every stroke drawn at the head end.
std::unique_ptr<BondGraphModel> chainModel();

/// The median wall time of `repeats` calls of f, in milliseconds.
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
