// One run of the Fortran model translator.
#pragma once

#include <string>

#include "file_access.h"

namespace kirn {

/// Translate "temp.KIR" of `folder` into "temp.f", "temp.PAR" and "sysvar.txt", and write
/// "Rfile" (the base name) and "sub.bat". No scratch file stays behind. `console` receives the
/// listing and every message. Return the exit status: 0 after a complete run, 1 after an error
/// that stops it; the files written up to the stop stay.
int runFkirn(FileAccess& folder, std::string* console);

}  // namespace kirn
