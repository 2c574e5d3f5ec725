// Fixed-width numeric fields as the Fortran translator reads and writes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kirn {

/// Columns of a fixed-form line: a line of the model description file as `fkirn` reads it, and a
/// line of "temp.f".
constexpr size_t kFortranLine = 72;
/// Columns 1-6 of a continuation line of "temp.f"; its text follows from column 7.
constexpr const char* kContinuation = "     1";

/// Read a real number from a fixed field with `impliedDecimals` implied decimal places (F15.8
/// reads with 8): blanks are ignored; [sign] digits [. digits] [exponent], the exponent written as
/// E or D with an optional sign, or as a sign alone, followed by digits. A value with a decimal
/// point or an exponent is read as written ("1E3" is 1000); only digits alone are read with the
/// implied decimal places ("25" reads as 0.00000025). An empty or blank field reads as 0. Return
/// false when the field is not such a number or its value is not finite.
bool readFixedReal(std::string_view field, int impliedDecimals, double* value);

/// Read a whole number from a fixed field: blanks ignored, an optional sign, digits; an empty
/// field reads as 0. Return false for any other text or a value beyond 10 digits.
bool readFixedInteger(std::string_view field, long* value);

/// `value` in the 15-column exponent form E15.8: right-aligned, "-" only when negative, "0.",
/// eight digits, "E", the exponent's sign and two digits (" 0.10000000E+01" for 1). An exponent
/// of three digits replaces the "E" ("0.10000000+100"), as Fortran writes it. `value` must be
/// finite.
std::string formatE15(double value);

}  // namespace kirn
