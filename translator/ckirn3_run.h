// One run of the C model translator.
#pragma once

#include <string>

#include "file_access.h"

namespace kirn {

/// Translate "temp.KIR" of `folder` into "temp.c", "temp.PAR" and "sysvar.txt" (with the scratch
/// files "proto1", "proto2", "SCRATCH" and the empty marker "KIR_ERROR"). `console` receives
/// what the program prints on standard output. Return the exit status: 0 after a complete run,
/// 1 after an error that stops it.
int runCkirn3(FileAccess& folder, std::string* console);

}  // namespace kirn
