// A sweep's variants as one Slurm job array: the job script, submission with sbatch, and
// following the job with squeue until it is done.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "process_runner.h"

namespace kirn {

/// The array job of a sweep. The variants to run are listed in a to-do file, one number a
/// line; task t runs the lines t*chunk+1 ... (t+1)*chunk, each variant k in
/// `<folder>/variants/<k as 5 digits>`. A retry lists exactly the variants that are not ok.
struct SlurmArray {
  std::string folder;   ///< the sweep folder, an absolute path on the shared file system
  std::string program;  ///< the compiled model, an absolute path
  int chunk = 1;
  double timeoutSeconds = 0;               ///< a variant's time limit; 0: Slurm's limit only
  std::vector<std::string> sbatchOptions;  ///< passed to sbatch as they stand (--partition=...)
};

/// Variants per task: at least `minimum` (so that a task has work enough to pay for its start)
/// and enough that `variants` make at most `maxTasks` tasks.
int chunkSize(uint64_t variants, int maxTasks, int minimum = 1);
/// The chunk that gives tasks of about `taskSeconds` of work when one variant takes
/// `variantSeconds` (measured): 1 for variants that take that long themselves.
int chunkForWork(double variantSeconds, double taskSeconds);
/// Number of tasks for `variants` variants in chunks of `chunk`.
int taskCount(uint64_t variants, int chunk);

/// Refuse a folder or program name that the job script cannot carry: control characters
/// (a line break would start a command of its own).
bool checkScriptNames(const SlurmArray& a, std::string* err);

/// The job script. Its one argument is the to-do file. For each of its variants it enters the
/// variant's folder, runs the program (under `timeout` when a time limit is set) with output
/// to "stdout.txt"/"stderr.txt", and writes the exit code to "status" (the exit status, or
/// 128 + signal, as the shell gives it; 124 when it timed out), or "cancelled" when Slurm
/// ended the task. Names are quoted for the shell.
std::string jobScript(const SlurmArray& a);

/// The to-do file: one variant number a line.
std::string todoText(const std::vector<uint64_t>& variants);

/// Submit `scriptPath` as an array of `tasks` tasks over the to-do file `todoPath` with sbatch,
/// each task's output in `<folder>/slurm/task-<job>_<task>.log`. Return false with sbatch's
/// message when it fails; *jobId is the job's number on success.
bool submitArray(ProcessRunner& runner, const SlurmArray& a, const std::string& scriptPath,
                 const std::string& todoPath, int tasks, std::string* jobId, std::string* err);

/// Poll squeue every `pollSeconds` until the job has no task left. `tick` is called after
/// each poll; when it returns false (Ctrl-C) the job is cancelled with scancel and the wait
/// ends. Return false with a message when squeue cannot be run.
bool waitForJob(ProcessRunner& runner, const std::string& jobId, double pollSeconds,
                const std::function<bool()>& tick, std::string* err);

/// A word for /bin/sh in single quotes.
std::string shellQuoted(const std::string& text);

}  // namespace kirn
