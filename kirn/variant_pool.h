// The variants of a sweep run as worker processes on this machine.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kirn {

/// How one variant ended.
struct VariantOutcome {
  bool done = false;    ///< it ran (ok or failed); false when it never ran or was cancelled
  bool ok = false;
  std::string reason;   ///< why it failed or was not run; empty when ok
};

/// Judge a finished variant from its shell-style exit code (the exit status, or 128 + the
/// signal that ended it) and the files in its folder: ok when the code is 0 and "temp.csv"
/// holds its header and at least one row. The reason quotes the last line the program wrote
/// on standard error ("stderr.txt" in the folder).
VariantOutcome judgeVariant(const std::string& folder, int code);

/// Counts for the progress line.
struct PoolProgress {
  int total = 0, done = 0, failed = 0;
  double elapsedSeconds = 0;
};

/// Run `program` (an absolute path) once in each of `folders`, at most `workers` at a time,
/// standard output to "stdout.txt" and standard error to "stderr.txt" in the folder; the exit
/// code of a variant that ended is written to "status" there, as a Slurm task writes it.
/// `progress` is called after every variant that ends. When `cancelled()` turns true (Ctrl-C)
/// no new variant starts and the running ones are ended; their outcomes say "cancelled".
std::vector<VariantOutcome> runVariants(const std::string& program,
                                        const std::vector<std::string>& folders, int workers,
                                        const std::function<void(const PoolProgress&)>& progress);

/// Ctrl-C handling for runVariants: after installInterruptHandler, the first SIGINT or SIGTERM
/// sets the flag that interrupted() reads; runVariants then ends its workers.
void installInterruptHandler();
bool interrupted();

/// The progress line: "[=====     ] 120/400 done, 3 failed, 00:42 left".
std::string progressLine(const PoolProgress& p, int width);

}  // namespace kirn
