// kirn: headless runs, parameter sweeps and state equations of bond-graph models.
#include <cstdio>
#include <string>
#include <vector>

#include "causality_command.h"
#include "command_line.h"
#include "kirn_commands.h"

// Parses the arguments after the program name. A parse failure prints the message and usage to
// stderr and exits with 2 before any tool path is looked up. Help and version print their text and
// exit with 0 ahead of any command. Otherwise the tool paths are found from argv[0], and the
// chosen command's status is returned. Only the causality command runs without those paths.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kirn::KirnOptions options;
  std::string err;
  if (!kirn::parseKirnArguments(args, &options, &err)) {
    std::fprintf(stderr, "kirn: %s\n%s", err.c_str(), kirn::kKirnUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s", kirn::helpText(options).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s", kirn::kKirnVersion);
    return 0;
  }
  kirn::ToolPaths paths = kirn::findToolPaths(argv[0]);
  switch (options.command) {
    case kirn::KirnCommand::Run:
      return kirn::runCommand(options, paths);
    case kirn::KirnCommand::Sweep:
      return kirn::sweepCommand(options, paths);
    case kirn::KirnCommand::Equations:
      return kirn::equationsCommand(options, paths);
    case kirn::KirnCommand::Causality:
      return kirn::causalityCommand(options);
  }
  return 2;
}
