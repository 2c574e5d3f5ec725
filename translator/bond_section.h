// Reading the bond section: the counting pass and the full pass.
#pragma once

#include <string_view>

#include "translation.h"

namespace kirn {

/// Counting pass: read the bond section with every line rule, without the listing, from the
/// line after the header. Return false after an error message.
bool countBondSection(Translation& t);

/// Full pass: read the bond section into `t.graph` (relations, junctions, known expressions,
/// states, inputs, dummies), check the dummy pairs, print the listing tables and write the system
/// variable list. Return false after an error message.
bool readBondSection(Translation& t);

}  // namespace kirn
