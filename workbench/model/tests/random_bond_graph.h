// Bond graphs built by element kinds and bonds, without the editor's geometry rules, and a
// generator of random well-formed ones; shared by the causality tests.
#pragma once

#include <memory>
#include <random>

#include "bond_graph_model.h"

/// A bond graph built by element kinds and bonds, without the editor's geometry rules.
struct Graph {
  Graph() : m(std::make_unique<BondGraphModel>()) {}
  /// Place an element of `kind` in the next free place of a grid; its index.
  int add(ElementKind kind);
  /// A bond from tail to head (the half arrow points at head), on their first free ports.
  int bond(int tail, int head, bool strokeAtHead = false);
  int freePort(int i) const;
  std::unique_ptr<BondGraphModel> m;
};

/// Random small graphs into `g` (emptied first): a tree of junctions (sometimes with one loop),
/// joined directly or through a TF or GY, each junction carrying one or two one-port elements
/// of any kind, every half arrow and stroke drawn at random. At most 16 bonds.
void randomBondGraph(std::mt19937& rng, Graph& g);
