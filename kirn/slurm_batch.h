// A sweep's variants as one Slurm job array: the job script, submission with sbatch, and
// following the job with squeue until it is done.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "process_runner.h"

namespace kirn {

/// The array job of a sweep. Variant k (1-based) lives in
/// `<folder>/variants/<k as 5 digits>`; task t runs variants t*chunk+1 ... (t+1)*chunk.
struct SlurmArray {
  std::string folder;       ///< the sweep folder, an absolute path on the shared file system
  std::string program;      ///< the compiled model, an absolute path
  int variants = 0;
  int chunk = 1;
  std::vector<std::string> sbatchOptions;  ///< passed to sbatch as they stand (--partition=...)
};

/// Variants per task, so that `variants` make at most `maxTasks` tasks.
int chunkSize(int variants, int maxTasks);
/// Number of tasks of the array.
int taskCount(const SlurmArray& a);
/// The task that runs variant k (1-based).
int taskOf(const SlurmArray& a, int k);
/// The folder of variant k (1-based).
std::string variantFolder(const std::string& sweepFolder, int k);

/// The job script: for each of its variants it enters the variant's folder, runs the program
/// with output to "stdout.txt"/"stderr.txt", and writes its exit code to "status" (the exit
/// status, or 128 + signal, as the shell gives it).
std::string jobScript(const SlurmArray& a);

/// "0-3,7,9-10" for sbatch --array from task numbers in increasing order.
std::string arraySpec(const std::vector<int>& tasks);

/// Submit `scriptPath` as an array over `tasks` with sbatch. Return false with sbatch's
/// message when it fails; *jobId is the job's number on success.
bool submitArray(ProcessRunner& runner, const SlurmArray& a, const std::string& scriptPath,
                 const std::vector<int>& tasks, std::string* jobId, std::string* err);

/// Poll squeue every `pollSeconds` until the job has no task left. `tick` is called after
/// each poll; when it returns false (Ctrl-C) the job is cancelled with scancel and the wait
/// ends. Return false with a message when squeue cannot be run.
bool waitForJob(ProcessRunner& runner, const std::string& jobId, double pollSeconds,
                const std::function<bool()>& tick, std::string* err);

/// The shell-style code a variant's task left in its "status" file; false when there is none
/// (the task did not reach the variant).
bool readStatus(const std::string& variantFolder, int* code);

}  // namespace kirn
