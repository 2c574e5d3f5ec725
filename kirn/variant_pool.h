// The variants of a sweep run side by side on this machine through a ProcessRunner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "file_access.h"
#include "process_runner.h"

namespace kirn {

/// The code a variant's "status" holds when it ran longer than its time limit (as `timeout`
/// reports it).
constexpr int kTimedOutCode = 124;

/// How one variant ended.
struct VariantOutcome {
  bool done = false;  ///< it ran (ok or failed); false when it never ran or was cancelled
  bool ok = false;
  std::string reason;  ///< why it failed or was not run; empty when ok
};

/// Judge a finished variant from its shell-style exit code (the exit status, or 128 + the
/// signal that ended it; kTimedOutCode: ended at its time limit) and the files in `folder`
/// (named as `files` names them): ok when the code is 0 and "temp.csv" holds its header and at
/// least one row. The reason quotes the last line the program wrote on standard error
/// ("stderr.txt" in the folder).
VariantOutcome judgeVariant(FileAccess& files, const std::string& folder, int code);

/// Counts for the progress line.
struct PoolProgress {
  int total = 0, done = 0, failed = 0;
  double elapsedSeconds = 0;
};

/// What the pool runs and how.
struct PoolSettings {
  std::string program;      ///< the compiled model, an absolute path
  std::string sweepFolder;  ///< absolute; the variants' folders are named below it
  int workers = 1;
  double timeoutSeconds = 0;  ///< a variant's time limit; 0: none
};

/// Run the program once in each of `folders` (relative to the sweep folder, as `files` names
/// them), at most `workers` at a time, standard output to "stdout.txt" and standard error to
/// "stderr.txt" there; the exit code of a variant that ended is written to "status" there, as
/// a Slurm task writes it. A variant that runs past the time limit is ended and judged
/// "timed out". `progress` is called after every variant that ends. When `cancelled()` turns
/// true (Ctrl-C) no new variant starts and the running ones are ended; their outcomes say
/// "cancelled" and they leave no status.
std::vector<VariantOutcome> runVariants(ProcessRunner& runner, FileAccess& files,
                                        const PoolSettings& settings,
                                        const std::vector<std::string>& folders,
                                        const std::function<void(const PoolProgress&)>& progress,
                                        const std::function<bool()>& cancelled);

/// The progress line: "[=====     ] 120/400 done, 3 failed, 00:42 left".
std::string progressLine(const PoolProgress& p, int width);

}  // namespace kirn
