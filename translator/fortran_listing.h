// The listing of the Fortran translator: the tables of the bond graph and the solved expressions.
#pragma once

#include "translation.h"

namespace kirn {

/// Print the bond name list (on a new page), the element list and, when the model has bonds, the
/// relations, the junction equations and the input, state and dummy lists.
void printFortranTables(Translation& t);

/// Print, on a new page, the expression of every effort and flow in lines of 60 characters.
void printFortranSolutions(Translation& t);

}  // namespace kirn
