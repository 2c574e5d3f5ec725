// The three commands of kirn. Each returns the exit status: 0 success, 1 a failed run, 2 bad
// arguments (found before anything runs).
#pragma once

#include "command_line.h"

namespace kirn {

/// Where the tool finds the integrator sources and the translators.
struct ToolPaths {
  std::string programFolder;  ///< the folder of the running kirn (ckirn3 and fkirn lie beside it)
  std::string integratorFolder;  ///< runge.c, rungeauto.c, runge.f, rungeauto.f
};

/// The paths of the installed tool: ckirn3 and fkirn beside the executable (when kirn runs
/// from the build tree and they are not there: the translator's build folder),
/// `<bin>/../share/kirn` for the integrators, else the folders the build knows.
ToolPaths findToolPaths(const char* argv0);

int runCommand(const KirnOptions& options, const ToolPaths& paths);
int sweepCommand(const KirnOptions& options, const ToolPaths& paths);
int equationsCommand(const KirnOptions& options, const ToolPaths& paths);

}  // namespace kirn
