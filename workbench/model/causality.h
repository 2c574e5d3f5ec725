// Causal strokes set by the sequential causality assignment procedure: sources first, then
// storage elements in integral causality one at a time, then resistors where the junctions
// leave the choice, each choice followed by what it forces through junctions, transformers
// and gyrators. The half arrows (power directions) are the user's and are never touched.
#pragma once

#include <string>
#include <vector>

#include "bond_graph_model.h"

/// AssignAll sets every stroke; Complete keeps the strokes of the bonds it is given and sets
/// the rest.
enum class CausalityMode { AssignAll, Complete };

/// What the procedure found besides a plain integral assignment. The bonds of each finding
/// are bond indices; the texts name them by number (index + 1).
enum class CausalityFinding {
  DerivativeStorage,   ///< a C or I forced into derivative causality; bonds = the forcing chain
  AlgebraicLoop,       ///< resistors, or a loop of junctions, whose causality the sources and
                       ///< storage elements leave open; bonds = the loop
  JunctionConflict,    ///< a junction, TF or GY whose bonds cannot all be satisfied
  SourceConflict,      ///< a source whose bond is already forced the other way
  KeptStrokeConflict,  ///< a kept stroke that makes the rest impossible; bonds = kept ones
  BadElement,          ///< a TF or GY without exactly two bonds, an element without a bond
};

struct CausalityIssue {
  CausalityFinding finding;
  int element = -1;        ///< the element concerned (index), -1 for none
  std::vector<int> bonds;  ///< bond indices, in the order the text names them
  int forcedBy = -1;       ///< the element whose causality forced the chain, -1 for none
};

struct CausalityResult {
  std::vector<bool> strokeAtHead;  ///< the assigned stroke of every bond, by index
  std::vector<CausalityIssue> issues;
  /// No storage in derivative causality, no loop, no conflict.
  bool integralEverywhere() const { return issues.empty(); }
  /// A conflict: the junction check cannot pass with any stroke of the bonds named.
  bool hasConflict() const;
};

/// Assign the causal strokes of `model`. With Complete, the bonds in `kept` (indices) keep
/// their strokes; other indices are ignored. The model is not changed.
CausalityResult assignCausality(const BondGraphModel& model, CausalityMode mode,
                                const std::vector<int>& kept = {});

/// Write the assigned strokes into the model. Return true when a stroke changed.
bool applyCausality(BondGraphModel& model, const CausalityResult& result);

/// One line (UTF-8, no line end) for a finding, naming its element and bonds.
std::string describeIssue(const BondGraphModel& model, const CausalityIssue& issue);

/// The whole outcome: "integral causality everywhere" or one line per finding, each ended
/// by "\n".
std::string describeCausality(const BondGraphModel& model, const CausalityResult& result);
