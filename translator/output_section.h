// Reading the output section into the output function and the label records.
#pragma once

#include "translation.h"

namespace kirn {

/// Read the output section up to its end line ("/" in columns 1-4). Per output line
///   columns 1-4 "BC: ", 5-9 display label, 10 ignored, 11-12 variable label, 13- bond name
/// write its label record and the statement that sets the output. Where the translator accepts
/// them, an "OP: " line (columns 5-9 display label) starts a definition block whose statements
/// assign the output by the name OP. Return false after a message.
bool readOutputSection(Translation& t);

}  // namespace kirn
