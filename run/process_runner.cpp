// Starting programs with fork and exec; see process_runner.h.
#include "process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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
[[noreturn]] void execChild(const char* folder, char* const* args, char* const* env, int out,
                            int report) {
  // Standard input comes from /dev/null so the program never waits on the caller's terminal; when
  // that open fails, the inherited standard input stays.
  int in = open("/dev/null", O_RDONLY);
  if (in >= 0) dup2(in, 0);
  // Output and error share one descriptor, so their bytes reach the reader in the order the
  // program wrote them.
  dup2(out, 1);
  dup2(out, 2);
  int err = 0;
  // An empty folder keeps the caller's working directory; a failed chdir skips exec and its errno
  // is reported exactly like an exec failure.
  if (folder[0] != '\0' && chdir(folder) != 0) {
    err = errno;
  } else {
    execvpe(args[0], args, env);
    err = errno;
  }
  (void)!write(report, &err, sizeof err);
  // 127 is only the child's exit code; callers tell a failed start from the report pipe, not from
  // this status.
  _exit(127);
}

/// Read the exec report pipe: true when exec succeeded (the pipe closed without data).
bool execSucceeded(int report) {
  int err = 0;
  ssize_t n;
  // Blocks until the child writes its errno or the last write end closes (on exec through
  // O_CLOEXEC, or at exit), retrying on EINTR; the caller must have closed its own write end
  // first, or this never returns 0.
  do {
    n = read(report, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(report);
  return n == 0;
}

std::vector<char*> argumentsOf(const ProcessCommand& command) {
  std::vector<char*> args;
  // The pointers borrow command.argv's strings, so the vector is valid only while `command` lives
  // unchanged; execvpe needs the trailing null.
  for (const std::string& a : command.argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

/// The environment for the command's program: this process's, with the command's settings
/// in place of (or besides) the variables of the same name. `texts` holds the strings.
std::vector<char*> environmentOf(const ProcessCommand& command, std::vector<std::string>* texts) {
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // The name keeps its '=', so "HOME=/x" yields "HOME=" and a setting "HOMEDIR=..." does not
    // replace it.
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    const bool replaced =
        std::any_of(command.environment.begin(), command.environment.end(),
                    [&](const std::string& s) { return s.compare(0, name.size(), name) == 0; });
    // Inherited variables come first and the command's settings are appended after them.
    if (!replaced) texts->emplace_back(entry);
  }
  texts->insert(texts->end(), command.environment.begin(), command.environment.end());
  std::vector<char*> env;
  // These pointers point into `texts`, which must not change while `env` is in use.
  for (std::string& t : *texts) env.push_back(t.data());
  env.push_back(nullptr);
  return env;
}

}  // namespace

ProcessResult PosixProcessRunner::run(const ProcessCommand& command) {
  ProcessResult result;
  if (command.argv.empty()) return result;
  int out[2], report[2];
  // O_CLOEXEC closes the original pipe ends in the child on exec, while the dup2 copies on 1 and 2
  // survive, so only the program's standard streams hold the output pipe.
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  // Built before fork, so the child makes only async-signal-safe calls.
  const std::vector<char*> args = argumentsOf(command);
  std::vector<std::string> texts;
  const std::vector<char*> env = environmentOf(command, &texts);
  const pid_t pid = fork();
  if (pid == 0) {
    // setpgid in both child and parent, so the group exists whichever of them runs first.
    setpgid(0, 0);
    execChild(command.folder.c_str(), args.data(), env.data(), out[1], report[1]);
  }
  // The parent drops its write ends; otherwise reading out[0] would never see end of file and
  // execSucceeded never a closed pipe.
  close(out[1]);
  close(report[1]);
  if (pid < 0) {
    close(out[0]);
    close(report[0]);
    return result;
  }
  setpgid(pid, pid);
  // Published for cancel() on another thread; the check below catches a cancel that came before
  // this store, when cancel() found no group to signal.
  runningGroup_ = pid;
  if (cancelRequested_) kill(-pid, SIGKILL);
  // After a failed exec the child exits at once, so the output loop below soon meets end of file.
  result.started = execSucceeded(report[0]);
  char buffer[4096];
  // End of file comes only when every process holding the write end, including programs the child
  // started, has closed it; EINTR retries, any other read error ends the loop.
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
      if (command.onOutput) command.onOutput(std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // From here cancel() no longer signals the group, but a flag it sets before the exchange below
  // still marks this result cancelled and kills what is left.
  runningGroup_ = 0;
  // A program started by the shell may outlive it; a cancel ends the whole group.
  if (cancelRequested_.exchange(false)) {
    kill(-pid, SIGKILL);
    result.cancelled = true;
  }
  // A program killed by SIGKILL gives exitStatus -1 and signal SIGKILL.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // A failed exec leaves the child's 127; it is replaced by -1 because the program never ran.
  if (!result.started) result.exitStatus = -1;
  return result;
}

bool PosixProcessRunner::startDetached(const ProcessCommand& command) {
  if (command.argv.empty()) return false;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const std::vector<char*> args = argumentsOf(command);
  std::vector<std::string> texts;
  const std::vector<char*> env = environmentOf(command, &texts);
  const pid_t pid = fork();
  if (pid == 0) {
    // The grandchild runs on its own, re-parented to init, so it leaves no zombie here.
    setsid();
    const pid_t inner = fork();
    // The middle child exits at once, with 1 when the second fork failed, so the waitpid below
    // returns soon and its status reveals that failure.
    if (inner != 0) _exit(inner < 0 ? 1 : 0);
    // Output is thrown away; when /dev/null cannot be opened, the inherited standard output is
    // used.
    int devnull = open("/dev/null", O_WRONLY);
    execChild(command.folder.c_str(), args.data(), env.data(), devnull < 0 ? 1 : devnull,
              report[1]);
  }
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The grandchild (until exec) and the middle child both hold the report write end, so the read
  // ends once both have closed it; true only for a successful exec and a middle child that exited
  // 0.
  return execSucceeded(report[0]) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PosixProcessRunner::cancel() {
  // The flag is set before the group is read, so a run() that has not yet published its group
  // still finds the flag; the negative id signals the whole group.
  cancelRequested_ = true;
  const int group = runningGroup_;
  if (group > 0) kill(-group, SIGKILL);
}

ProcessRunner::Handle ProcessRunner::start(const ProcessCommand& command) {
  // Runs synchronously to the end; outputFile and errorFile are not used here, and the output
  // lands in the result.
  ProcessResult result = run(command);
  if (!result.started) return 0;
  // Handles count up from 1; results are kept oldest first.
  finished_.emplace_back(++lastHandle_, std::move(result));
  return lastHandle_;
}

ProcessRunner::Handle ProcessRunner::waitAny(double, ProcessResult* result) {
  // The time limit is unused because every stored result is already finished; the oldest comes out
  // first.
  if (finished_.empty()) return 0;
  const Handle handle = finished_.front().first;
  *result = std::move(finished_.front().second);
  finished_.erase(finished_.begin());
  return handle;
}

// Has no effect: each program of the default start() has already ended when start() returns.
void ProcessRunner::stop(Handle) {}

namespace {

/// In the child of start(): its own group, the folder, the output files, then exec.
[[noreturn]] void execStarted(const char* folder, const char* outputFile, const char* errorFile,
                              char* const* args, char* const* env, int report) {
  setpgid(0, 0);
  int err = 0;
  if (folder[0] != '\0' && chdir(folder) != 0) {
    err = errno;
  } else {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    // Paths are relative to `folder` because chdir ran first; O_TRUNC empties an existing file,
    // 0644 is subject to the umask, and an empty name means /dev/null.
    const int out = open(outputFile[0] != '\0' ? outputFile : "/dev/null", flags, 0644);
    const int errors = open(errorFile[0] != '\0' ? errorFile : "/dev/null", flags, 0644);
    const int in = open("/dev/null", O_RDONLY);
    // Any failed open reports its errno and skips exec.
    if (out < 0 || errors < 0 || in < 0) {
      err = errno;
    } else {
      dup2(in, 0);
      dup2(out, 1);
      dup2(errors, 2);
      execvpe(args[0], args, env);
      err = errno;
    }
  }
  (void)!write(report, &err, sizeof err);
  _exit(127);
}

int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  // -1 when the kernel refuses the call; waitAny then falls back to polling for that program.
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

void fillResult(int status, bool stopped, ProcessResult* result) {
  *result = ProcessResult();
  result->started = true;
  result->cancelled = stopped;
  if (WIFEXITED(status)) {
    result->exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result->signal = WTERMSIG(status);
  }
}

}  // namespace

PosixProcessRunner::~PosixProcessRunner() {
  // Programs still running when the runner goes are ended, never left behind unseen.
  for (auto& [pid, s] : started_) {
    // Each group is killed and its leader reaped, blocking until it ends, so no zombie remains.
    kill(-pid, SIGKILL);
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (s.pidfd >= 0) close(s.pidfd);
  }
}

ProcessRunner::Handle PosixProcessRunner::start(const ProcessCommand& command) {
  if (command.argv.empty()) return 0;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return 0;
  const std::vector<char*> args = argumentsOf(command);
  std::vector<std::string> texts;
  const std::vector<char*> env = environmentOf(command, &texts);
  const pid_t pid = fork();
  if (pid == 0) {
    execStarted(command.folder.c_str(), command.outputFile.c_str(), command.errorFile.c_str(),
                args.data(), env.data(), report[1]);
  }
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return 0;
  }
  setpgid(pid, pid);  // also here, so that the group exists before any stop()
  // After a failed exec the child is reaped (it exited 127) so it leaves no zombie, and no handle
  // is made.
  if (!execSucceeded(report[0])) {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
  }
  // The handle is the process id; the map entry holds the pidfd, or -1 when there is none.
  started_[pid].pidfd = openPidfd(pid);
  return pid;
}

ProcessRunner::Handle PosixProcessRunner::waitAny(double seconds, ProcessResult* result) {
  using Clock = std::chrono::steady_clock;
  // A negative limit puts the deadline at now, but the timeout below then stays -1, meaning no
  // limit.
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds < 0 ? 0 : seconds);
  for (;;) {
    if (started_.empty()) return 0;
    std::vector<pollfd> fds;
    bool polling = false;
    for (auto it = started_.begin(); it != started_.end(); ++it) {
      int status;
      // WNOHANG reaps a program that has already ended without blocking; the first one found in
      // map order (ascending process id) is returned.
      const pid_t pid = waitpid(it->first, &status, WNOHANG);
      if (pid == it->first) {
        fillResult(status, it->second.stopped, result);
        if (it->second.pidfd >= 0) close(it->second.pidfd);
        // Returns right after the erase, since the iterator is no longer valid.
        started_.erase(it);
        return pid;
      }
      if (it->second.pidfd >= 0) {
        fds.push_back({it->second.pidfd, POLLIN, 0});
      } else {
        polling = true;
      }
    }
    int timeout = -1;
    if (seconds >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return 0;
      // The +1 rounds up so poll does not wake just before the deadline (250 ms left gives 251);
      // the cap keeps the value inside an int.
      timeout = static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30));
    }
    // Without a pidfd, poll wakes at least every 10 ms so waitpid is checked again.
    if (polling) timeout = timeout < 0 ? 10 : std::min(timeout, 10);
    // A pidfd becomes readable when its process ends, and the next pass reaps it; EINTR returns 0,
    // while other poll results loop and check again.
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno == EINTR) return 0;
  }
}

void PosixProcessRunner::stop(Handle handle) {
  auto it = started_.find(handle);
  if (it == started_.end()) return;
  // The mark makes waitAny report the program as cancelled; unknown or already reaped handles are
  // ignored.
  it->second.stopped = true;
  kill(-handle, SIGKILL);
}
