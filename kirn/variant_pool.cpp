// Worker processes for the variants of a sweep: fork, run the compiled model in the variant's
// folder, wait, judge by exit code and "temp.csv".
#include "variant_pool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace kirn {

namespace {

volatile sig_atomic_t gInterrupted = 0;

void onInterrupt(int) { gInterrupted = 1; }

std::string lastLine(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

/// The child: into the folder, output to files, then the program. Only async-signal-safe calls.
[[noreturn]] void runChild(const char* program, const char* folder) {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  setpgid(0, 0);  // its own group, so that ending it ends whatever it started
  if (chdir(folder) != 0) _exit(126);
  int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0) _exit(126);
  dup2(out, 1);
  dup2(err, 2);
  int in = open("/dev/null", O_RDONLY);
  if (in >= 0) dup2(in, 0);
  execl(program, program, static_cast<char*>(nullptr));
  _exit(127);
}

int codeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

}  // namespace

VariantOutcome judgeVariant(const std::string& folder, int code) {
  VariantOutcome o;
  o.done = true;
  std::string message = lastLine(folder + "/stderr.txt");
  if (code != 0) {
    if (code == 126 || code == 127)
      o.reason = "the program could not be started in " + folder;
    else if (code > 128)
      o.reason = "killed by signal " + std::to_string(code - 128);
    else
      o.reason = "exit status " + std::to_string(code);
    if (!message.empty()) o.reason += ": " + message;
    return o;
  }
  std::ifstream csv(folder + "/temp.csv");
  std::string header, row;
  if (!std::getline(csv, header) || !std::getline(csv, row) || row.empty()) {
    o.reason = "no results in temp.csv";
    return o;
  }
  o.ok = true;
  return o;
}

std::vector<VariantOutcome> runVariants(const std::string& program,
                                        const std::vector<std::string>& folders, int workers,
                                        const std::function<void(const PoolProgress&)>& progress) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  std::vector<VariantOutcome> outcomes(folders.size());
  std::map<pid_t, size_t> running;
  PoolProgress p;
  p.total = static_cast<int>(folders.size());
  size_t next = 0;
  if (workers < 1) workers = 1;

  while (next < folders.size() || !running.empty()) {
    while (!gInterrupted && next < folders.size() && static_cast<int>(running.size()) < workers) {
      pid_t pid = fork();
      if (pid == 0) runChild(program.c_str(), folders[next].c_str());
      if (pid < 0) {
        outcomes[next].done = true;
        outcomes[next].reason = "cannot start a process";
        ++p.done;
        ++p.failed;
      } else {
        setpgid(pid, pid);  // also here, so that the group exists before any kill
        running[pid] = next;
      }
      ++next;
    }
    if (gInterrupted) {
      for (auto& [pid, k] : running) kill(-pid, SIGTERM);
      for (auto& [pid, k] : running) {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcomes[k].reason = "cancelled";
      }
      running.clear();
      for (size_t k = next; k < folders.size(); ++k) outcomes[k].reason = "cancelled";
      break;
    }
    if (running.empty()) continue;
    int status;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) continue;  // EINTR: look at the flag
    auto it = running.find(pid);
    if (it == running.end()) continue;
    size_t k = it->second;
    running.erase(it);
    const int code = codeOf(status);
    std::ofstream(folders[k] + "/status") << code << "\n";  // as a Slurm task leaves it
    outcomes[k] = judgeVariant(folders[k], code);
    ++p.done;
    if (!outcomes[k].ok) ++p.failed;
    p.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (progress) progress(p);
  }
  return outcomes;
}

void installInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked waitpid returns to look at the flag
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool interrupted() { return gInterrupted != 0; }

std::string progressLine(const PoolProgress& p, int width) {
  int filled = p.total > 0 ? p.done * width / p.total : width;
  std::string bar = "[" + std::string(filled, '=') + std::string(width - filled, ' ') + "] ";
  std::ostringstream line;
  line << bar << p.done << "/" << p.total << " done, " << p.failed << " failed, ";
  if (p.done == 0 || p.done == p.total) {
    line << (p.done == p.total ? "finished" : "--:-- left");
    return line.str();
  }
  long left = static_cast<long>(p.elapsedSeconds / p.done * (p.total - p.done) + 0.5);
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02ld:%02ld left", left / 60, left % 60);
  line << clock;
  return line.str();
}

}  // namespace kirn
