// Solving every effort and flow by propagating known expressions.
#pragma once

#include "translation.h"

namespace kirn {

/// Derive an expression for every bond variable through the relations (either way) and the
/// junction sums, print the solutions and set `t.solved`. Return false after the model error
/// (propagation stalls) or an expression longer than the language allows.
bool solveEquations(Translation& t);

}  // namespace kirn
