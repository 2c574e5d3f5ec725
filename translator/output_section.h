// Reading the output section into the output function and the label records.
#pragma once

#include "translation.h"

namespace kirn {

/// Read the output section up to its end line ("/" in columns 1-4). Per output line
///   columns 1-4 "BC: ", 5-9 display label, 10 ignored, 11-12 variable label, 13- bond name
/// write its label record and the statement that sets the output. Return false after a message.
bool readOutputSection(Translation& t);

}  // namespace kirn
