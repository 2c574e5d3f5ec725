// Reading the bond section: the counting pass and the full pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "translation.h"

namespace kirn {

/// A bond-section line split by its columns:
///   1-2 kind code, 3-6 name field, then bond field k in columns 8+6(k-1) to 12+6(k-1), each
///   preceded by a separator column. A field's text ends at its first blank or the line end.
struct BondLine {
  std::string code;                 ///< columns 1-2 (shorter when the line is)
  std::string nameField;            ///< columns 3-6, blank-padded to 4
  std::vector<std::string> fields;  ///< the text of every bond field the line reaches
};

/// Split a bond-section line. A line reaching past the 11th field gives more than 11 fields.
BondLine splitBondLine(std::string_view line);

/// Counting pass: read the bond section with every line rule, without the listing, from the
/// line after the header. Return false after an error message.
bool countBondSection(Translation& t);

/// Full pass: read the bond section into `t.graph` (relations, junctions, known expressions,
/// states, inputs, dummies), check the dummy pairs, print the listing tables and write the system
/// variable list. Return false after an error message.
bool readBondSection(Translation& t);

}  // namespace kirn
