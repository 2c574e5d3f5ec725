// Slurm job arrays for sweeps: one task runs a chunk of variants, each in its own folder.
#include "slurm_batch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

namespace kirn {

namespace {

std::string firstLine(const std::string& text) {
  size_t nl = text.find('\n');
  return text.substr(0, nl);
}

bool hasControlCharacter(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

/// A path in an sbatch file name pattern: "%" stands for itself only as "%%".
std::string patternPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    // Each % is doubled, e.g. "run%1" becomes "run%%1", which sbatch writes as "run%1".
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

}  // namespace

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    // A quote closes the quoted string, adds an escaped quote and reopens it, e.g. it's becomes
    // 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

int chunkSize(uint64_t variants, int maxTasks, int minimum) {
  // Fewer than one task counts as one, so the division below is never by zero.
  if (maxTasks < 1) maxTasks = 1;
  // Ceiling division, e.g. 1000 variants over 300 tasks gives 4 per chunk; the chunk is then
  // raised to minimum and to at least 1.
  const uint64_t spread = (variants + static_cast<uint64_t>(maxTasks) - 1) / maxTasks;
  return static_cast<int>(
      std::max<uint64_t>({spread, static_cast<uint64_t>(std::max(1, minimum)), 1}));
}

int chunkForWork(double variantSeconds, double taskSeconds) {
  // A variant time that is not positive (NaN included) or not shorter than the task time gives one
  // variant per task. Otherwise as many variants as fill a task are taken, rounded up and capped
  // at a million, e.g. 2 s per variant in a 30 s task gives 15.
  if (!(variantSeconds > 0) || variantSeconds >= taskSeconds) return 1;
  return static_cast<int>(std::min(1e6, std::ceil(taskSeconds / variantSeconds)));
}

int taskCount(uint64_t variants, int chunk) {
  // Ceiling division, e.g. 1000 variants in chunks of 4 give 250 tasks; chunk must be at least 1.
  return static_cast<int>((variants + chunk - 1) / chunk);
}

bool checkScriptNames(const SlurmArray& a, std::string* err) {
  // Only the folder and the program are checked, the two names written into the script.
  for (const std::string* name : {&a.folder, &a.program})
    if (hasControlCharacter(*name)) {
      *err = "the name '" + *name + "' holds a control character; a job script cannot carry it";
      return false;
    }
  return true;
}

std::string jobScript(const SlurmArray& a) {
  char limit[32];
  // %g writes 30 rather than 30.000000; a limit of 0 runs the program without timeout.
  std::snprintf(limit, sizeof limit, "%g", a.timeoutSeconds);
  std::string s;
  s += "#!/bin/sh\n";
  s += "# One task of a kirn sweep: the variants on lines TASK*CHUNK+1 ... (TASK+1)*CHUNK of the\n";
  s += "# to-do file given as the argument, each run in its own folder.\n";
  s += "program=" + shellQuoted(a.program) + "\n";
  s += "variants=" + shellQuoted(a.folder + "/variants") + "\n";
  s += "chunk=" + std::to_string(a.chunk) + "\n";
  s += "limit=" + std::string(limit) + "\n";
  s += "todo=$1\n";
  s += "first=$((SLURM_ARRAY_TASK_ID * chunk + 1))\n";
  s += "last=$((first + chunk - 1))\n";
  s += "cancelled=\n";
  // TERM or INT only sets a mark: the running variant finishes, its status reads cancelled, and no
  // later variant starts.
  s += "trap 'cancelled=1' TERM INT\n";
  s += "for k in $(sed -n \"${first},${last}p\" \"$todo\"); do\n";
  s += "  [ -n \"$cancelled\" ] && break\n";
  // Variant folders carry five-digit zero-padded numbers, e.g. 7 is 00007; a missing folder is
  // skipped and gets no status.
  s += "  cd \"$variants/$(printf %05d \"$k\")\" || continue\n";
  s += "  rm -f status status.part temp.csv\n";
  s += "  if [ \"$limit\" = 0 ]; then\n";
  s += "    \"$program\" > stdout.txt 2> stderr.txt < /dev/null\n";
  s += "  else\n";
  s += "    timeout -k 5 \"$limit\" \"$program\" > stdout.txt 2> stderr.txt < /dev/null\n";
  s += "  fi\n";
  s += "  code=$?\n";
  s += "  [ -n \"$cancelled\" ] && code=cancelled\n";
  // The status goes to status.part first and is then renamed, so a reader sees either no status or
  // a whole one.
  s += "  echo \"$code\" > status.part && mv status.part status\n";
  s += "done\n";
  return s;
}

std::string todoText(const std::vector<uint64_t>& variants) {
  std::string text;
  for (uint64_t k : variants) text += std::to_string(k) + "\n";
  return text;
}

bool submitArray(ProcessRunner& runner, const SlurmArray& a, const std::string& scriptPath,
                 const std::string& todoPath, int tasks, std::string* jobId, std::string* err) {
  ProcessCommand c;
  // --parsable makes sbatch print only the job id; the array covers ids 0 to tasks-1, each log
  // named by job and task id.
  c.argv = {"sbatch", "--parsable", "--array=0-" + std::to_string(tasks - 1),
            "--job-name=kirn-sweep", "--output=" + patternPath(a.folder) + "/slurm/task-%A_%a.log"};
  c.argv.insert(c.argv.end(), a.sbatchOptions.begin(), a.sbatchOptions.end());
  c.argv.push_back(scriptPath);
  c.argv.push_back(todoPath);
  c.folder = a.folder;
  ProcessResult r = runner.run(c);
  if (!r.started) {
    *err = "sbatch could not be started (is Slurm installed and on PATH?)";
    return false;
  }
  std::string id = firstLine(r.output);
  id = id.substr(0, id.find(';'));  // "<id>;<cluster>" on federated clusters
  // The id must be non-empty and all digits, else the whole output is reported.
  if (!r.succeeded() || id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
    *err = "sbatch failed: " + r.output;
    return false;
  }
  *jobId = id;
  return true;
}

bool waitForJob(ProcessRunner& runner, const std::string& jobId, double pollSeconds,
                const std::function<bool()>& tick, std::string* err) {
  int failures = 0;
  for (;;) {
    ProcessCommand c;
    c.argv = {"squeue", "--noheader", "--jobs=" + jobId, "--format=%i"};
    ProcessResult r = runner.run(c);
    if (!r.started) {
      *err = "squeue could not be started";
      return false;
    }
    if (r.succeeded()) {
      failures = 0;
      // Output of only blanks and newlines means squeue lists no task of the job any more.
      if (r.output.find_first_not_of(" \n") == std::string::npos) return true;
    } else if (r.output.find("Invalid job id") != std::string::npos) {
      return true;  // already gone from the controller's memory
    } else if (++failures == 5) {
      *err = "squeue failed: " + r.output;
      return false;
    }
    // A tick that returns false cancels the job, and the wait still returns true.
    if (tick && !tick()) {
      ProcessCommand cancel;
      cancel.argv = {"scancel", jobId};
      runner.run(cancel);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
  }
}

}  // namespace kirn
