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

/// Read the numerical-conditions line and write the time, output-times and output-count records.
///   column 1 skipped; from column 2 start time, end time, time step, each ended by blanks
///   (at most 19 characters each); then the number of output times (at most 9 characters).
bool readNumericalConditions(Translation& t);

/// Read the initial-value section up to its end line and write one record per value, then the
/// end record.
///   columns 1-2 label, 3-6 bond name, 7 ignored, 8-20 value.
bool readInitialValues(Translation& t);

}  // namespace kirn
