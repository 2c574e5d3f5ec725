// Starting programs with fork and exec; see process_runner.h.
#include "process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string ProcessCommand::text() const {
  std::string s;
  for (const std::string& a : argv) {
    if (!s.empty()) s += ' ';
    s += a;
  }
  return s;
}

namespace {

/// In the child: the folder, the output pipe (or /dev/null), then exec. On failure the errno
/// goes up `report` (closed on exec, so the parent reads nothing when exec succeeded).
/// Only async-signal-safe calls here: the arguments were prepared before the fork.
[[noreturn]] void execChild(const char* folder, char* const* args, int out, int report) {
  int in = open("/dev/null", O_RDONLY);
  if (in >= 0) dup2(in, 0);
  dup2(out, 1);
  dup2(out, 2);
  int err = 0;
  if (folder[0] != '\0' && chdir(folder) != 0) {
    err = errno;
  } else {
    execvp(args[0], args);
    err = errno;
  }
  (void)!write(report, &err, sizeof err);
  _exit(127);
}

/// Read the exec report pipe: true when exec succeeded (the pipe closed without data).
bool execSucceeded(int report) {
  int err = 0;
  ssize_t n;
  do {
    n = read(report, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(report);
  return n == 0;
}

std::vector<char*> argumentsOf(const ProcessCommand& command) {
  std::vector<char*> args;
  for (const std::string& a : command.argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

}  // namespace

ProcessResult PosixProcessRunner::run(const ProcessCommand& command) {
  ProcessResult result;
  if (command.argv.empty()) return result;
  int out[2], report[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const std::vector<char*> args = argumentsOf(command);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    execChild(command.folder.c_str(), args.data(), out[1], report[1]);
  }
  close(out[1]);
  close(report[1]);
  if (pid < 0) {
    close(out[0]);
    close(report[0]);
    return result;
  }
  setpgid(pid, pid);
  runningGroup_ = pid;
  if (cancelRequested_) kill(-pid, SIGKILL);
  result.started = execSucceeded(report[0]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  runningGroup_ = 0;
  // A program started by the shell may outlive it; a cancel ends the whole group.
  if (cancelRequested_.exchange(false)) {
    kill(-pid, SIGKILL);
    result.cancelled = true;
  }
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!result.started) result.exitStatus = -1;
  return result;
}

bool PosixProcessRunner::startDetached(const ProcessCommand& command) {
  if (command.argv.empty()) return false;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const std::vector<char*> args = argumentsOf(command);
  const pid_t pid = fork();
  if (pid == 0) {
    // The grandchild runs on its own, re-parented to init, so it leaves no zombie here.
    setsid();
    const pid_t inner = fork();
    if (inner != 0) _exit(inner < 0 ? 1 : 0);
    int devnull = open("/dev/null", O_WRONLY);
    execChild(command.folder.c_str(), args.data(), devnull < 0 ? 1 : devnull, report[1]);
  }
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return execSucceeded(report[0]) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PosixProcessRunner::cancel() {
  cancelRequested_ = true;
  const int group = runningGroup_;
  if (group > 0) kill(-group, SIGKILL);
}
