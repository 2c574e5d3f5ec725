// The parameter file: parameter registry, numerical conditions and initial values.
#pragma once

#include <string_view>

#include "translation.h"

namespace kirn {

/// Number of the parameter `name` (6 characters, compared exactly). A new name is numbered after
/// the others and its record is written with `value` and `comment` (trailing blanks removed).
/// Return 0 after a message when the language's parameter limit is reached.
int registerParameter(Translation& t, std::string_view name, double value,
                      std::string_view comment);

/// Read the numerical-conditions line by the translator's layout and write the time,
/// output-times and output-count records.
bool readNumericalConditions(Translation& t);

/// Read the initial-value section up to its end line ("/" in column 1) and write one record per
/// value, then the end record. Lines follow the translator's layout.
bool readInitialValues(Translation& t);

}  // namespace kirn
