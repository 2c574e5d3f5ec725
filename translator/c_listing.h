// The listing of the C translator: the tables of the bond graph and the solved expressions.
#pragma once

#include "translation.h"

namespace kirn {

/// Print the bond name list, the element list and, when the model has bonds, the relations, the
/// junction equations and the input, state and dummy lists.
void printListingTables(Translation& t);

/// Print the heading and the expression of every effort and flow.
void printListingSolutions(Translation& t);

}  // namespace kirn
