// kirn causality: the workbench's automatic causality on a model file, and the same step
// before a run or a sweep (--auto-causality).
#pragma once

#include <string>

#include "bond_graph_model.h"
#include "command_line.h"

namespace kirn {

/// Print the causality outcome of the .KIE model and, with --write, save the model with the
/// assigned strokes. Return 0 when every stroke could be set without a conflict, 1 on a
/// conflict (nothing written) or a file that cannot be written, 2 on a bad argument.
int causalityCommand(const KirnOptions& options);

/// Set every causal stroke of `model` before a run. Return false with the outcome in *err on
/// a conflict; otherwise the outcome (derivative causality, loops, or integral everywhere)
/// goes to *report.
bool autoCausality(BondGraphModel* model, std::string* report, std::string* err);

}  // namespace kirn
