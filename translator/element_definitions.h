// Reading the element definition section into one function per element.
#pragma once

#include "translation.h"

namespace kirn {

/// Read every element block up to the section's end line. A block is a header line
///   columns 1-2 kind code ("SE" ... "GY"), 3- the element name (at most 8 characters)
/// then body lines up to "EOD":
///   "FB: " feedback: 5-10 name, 11 ignored, 12-13 variable label, 14-21 bond name
///   "RV: " reference: 5-10 name
///   "PA: " parameter: 5-10 name, from 12 the value up to a blank, 28- the comment
///   any other line: a statement, written after name substitution.
/// Return false after a message.
bool readElementDefinitions(Translation& t);

}  // namespace kirn
