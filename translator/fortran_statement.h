// What a fixed-form statement line of a characteristic equation names, for the declarations its
// program unit needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kirn {

/// The names of one statement line, upper case (Fortran ignores case and, in fixed form, blanks).
struct StatementNames {
  std::string assigned;               ///< the variable the line assigns ("V" of V=Z/R), or empty
  std::vector<std::string> declared;  ///< names a type, DIMENSION, COMMON or EXTERNAL line gives
};

/// Read a line as fkirn copies it into "temp.f": a comment line (C, c, * or ! in column 1) and a
/// continuation line (column 6 neither blank nor 0) name nothing; otherwise columns 7- hold the
/// statement. An assignment is a name directly followed by "=" (so no array element, statement
/// function, DO or PARAMETER statement), also behind a logical IF.
StatementNames fortranStatementNames(std::string_view line);

}  // namespace kirn
