// The state equations, the dummy function and the count records.
#pragma once

#include "translation.h"

namespace kirn {

/// Write the derivative of every integral variable (its integrand's expression, times the second
/// factor for energy), the dummy function and the count records of the parameter file. Needs the
/// solved expressions. Return false after a message.
bool emitStateEquations(Translation& t);

}  // namespace kirn
