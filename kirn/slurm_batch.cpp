// Slurm job arrays for sweeps: one task runs a chunk of variants, each in its own folder.
#include "slurm_batch.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace kirn {

namespace {

/// A word for /bin/sh in single quotes.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string firstLine(const std::string& text) {
  size_t nl = text.find('\n');
  return text.substr(0, nl);
}

}  // namespace

int chunkSize(int variants, int maxTasks) {
  if (maxTasks < 1) maxTasks = 1;
  return variants <= maxTasks ? 1 : (variants + maxTasks - 1) / maxTasks;
}

int taskCount(const SlurmArray& a) { return (a.variants + a.chunk - 1) / a.chunk; }

int taskOf(const SlurmArray& a, int k) { return (k - 1) / a.chunk; }

std::string variantFolder(const std::string& sweepFolder, int k) {
  char name[32];
  std::snprintf(name, sizeof name, "%05d", k);
  return sweepFolder + "/variants/" + name;
}

std::string jobScript(const SlurmArray& a) {
  std::string s;
  s += "#!/bin/sh\n";
  s += "#SBATCH --job-name=kirn-sweep\n";
  s += "#SBATCH --output=" + a.folder + "/slurm/task-%a.log\n";
  s += "# One task of a kirn sweep: variants TASK*CHUNK+1 ... (TASK+1)*CHUNK, each in its folder.\n";
  s += "program=" + shellQuoted(a.program) + "\n";
  s += "variants=" + shellQuoted(a.folder + "/variants") + "\n";
  s += "chunk=" + std::to_string(a.chunk) + "\n";
  s += "total=" + std::to_string(a.variants) + "\n";
  s += "i=$((SLURM_ARRAY_TASK_ID * chunk + 1))\n";
  s += "last=$((i + chunk - 1))\n";
  s += "[ \"$last\" -gt \"$total\" ] && last=$total\n";
  s += "while [ \"$i\" -le \"$last\" ]; do\n";
  s += "  dir=\"$variants/$(printf %05d \"$i\")\"\n";
  s += "  if cd \"$dir\"; then\n";
  s += "    rm -f status temp.csv\n";
  s += "    \"$program\" > stdout.txt 2> stderr.txt < /dev/null\n";
  s += "    echo $? > status.part && mv status.part status\n";
  s += "  fi\n";
  s += "  i=$((i + 1))\n";
  s += "done\n";
  return s;
}

std::string arraySpec(const std::vector<int>& tasks) {
  std::string list;
  for (size_t i = 0; i < tasks.size();) {
    size_t j = i;
    while (j + 1 < tasks.size() && tasks[j + 1] == tasks[j] + 1) ++j;
    if (!list.empty()) list += ",";
    list += std::to_string(tasks[i]);
    if (j > i) list += "-" + std::to_string(tasks[j]);
    i = j + 1;
  }
  return list;
}

bool submitArray(ProcessRunner& runner, const SlurmArray& a, const std::string& scriptPath,
                 const std::vector<int>& tasks, std::string* jobId, std::string* err) {
  ProcessCommand c;
  c.argv = {"sbatch", "--parsable", "--array=" + arraySpec(tasks)};
  c.argv.insert(c.argv.end(), a.sbatchOptions.begin(), a.sbatchOptions.end());
  c.argv.push_back(scriptPath);
  c.folder = a.folder;
  ProcessResult r = runner.run(c);
  if (!r.started) {
    *err = "sbatch could not be started (is Slurm installed and on PATH?)";
    return false;
  }
  std::string id = firstLine(r.output);
  id = id.substr(0, id.find(';'));  // "<id>;<cluster>" on federated clusters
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
      if (r.output.find_first_not_of(" \n") == std::string::npos) return true;
    } else if (r.output.find("Invalid job id") != std::string::npos) {
      return true;  // already gone from the controller's memory
    } else if (++failures == 5) {
      *err = "squeue failed: " + r.output;
      return false;
    }
    if (tick && !tick()) {
      ProcessCommand cancel;
      cancel.argv = {"scancel", jobId};
      runner.run(cancel);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
  }
}

bool readStatus(const std::string& variantFolder, int* code) {
  std::ifstream in(variantFolder + "/status");
  return static_cast<bool>(in >> *code);
}

}  // namespace kirn
