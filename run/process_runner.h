// Starting the outside programs of a run (translator, compiler, simulation program, viewers)
// behind an interface, so the run pipeline works with a fake in tests, with plain POSIX calls in
// the command-line tool and with QProcess in the workbench's window.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One program to start: its arguments (argv[0] the program, a path or a name looked up on
/// PATH) and the folder it runs in.
struct ProcessCommand {
  std::vector<std::string> argv;
  std::string folder;
  /// For start(): files in `folder` (created or emptied) that take the program's standard
  /// output and standard error; empty: the output is thrown away.
  std::string outputFile = std::string();
  std::string errorFile = std::string();
  /// For run(): called with each piece of the output as it arrives (the run's progress); the
  /// whole output is in the result all the same. Empty: not called.
  std::function<void(std::string_view)> onOutput = nullptr;
  /// "NAME=value" settings the program gets besides (or over) the runner's own environment.
  std::vector<std::string> environment = std::vector<std::string>();
  /// The command as a user would type it, for logs and messages: the arguments joined by blanks.
  std::string text() const;
};

struct ProcessResult {
  bool started = false;    ///< false when the program could not be started at all
  bool cancelled = false;  ///< ended through cancel(); exitStatus is then meaningless
  int exitStatus = -1;     ///< the exit status; -1 when the program died from a signal
  std::string output;      ///< standard output and standard error, in the order written
  int signal = 0;          ///< the signal that ended the program, 0 when it exited
  bool succeeded() const { return started && !cancelled && exitStatus == 0; }
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  /// Start `command` and wait without a time limit until it ends, collecting its output.
  /// A cancel() while it runs ends the program (and everything it started) and returns with
  /// `cancelled` set.
  virtual ProcessResult run(const ProcessCommand& command) = 0;
  /// Start `command` and do not wait for it. Return false when it could not be started.
  virtual bool startDetached(const ProcessCommand& command) = 0;
  /// Ask the program being waited for to end; may be called from another thread or from an
  /// event handler during run(). A cancel() with nothing running also cancels the next run().
  virtual void cancel() = 0;

  /// A program started by start(): a number above 0, 0 for none.
  using Handle = int;
  /// Start `command` and return at once; its output goes to command.outputFile and
  /// command.errorFile. Return 0 when it could not be started. The default runs the program
  /// with run() to its end inside start() (one at a time, the output collected in the result)
  /// and keeps the result for waitAny(); runners that run programs side by side override
  /// start(), waitAny() and stop() together.
  virtual Handle start(const ProcessCommand& command);
  /// Wait until one of the started programs ends, at most `seconds` (below 0: no limit).
  /// Return its handle with its result, or 0 when none ended in that time, none is running,
  /// or a signal arrived while waiting.
  virtual Handle waitAny(double seconds, ProcessResult* result);
  /// End a started program together with everything it started; waitAny() then returns it
  /// with `cancelled` set.
  virtual void stop(Handle handle);

 private:
  std::vector<std::pair<Handle, ProcessResult>> finished_;  ///< the default start()'s results
  Handle lastHandle_ = 0;
};

/// fork/exec with a pipe for the output; the wait blocks the calling thread. Each program runs
/// in a process group of its own, which cancel() ends as a whole (a shell and its compiler).
/// start() runs programs side by side; waitAny() sleeps in poll() on a pidfd per program and
/// wakes when one ends, when the time is up, or when a signal arrives.
class PosixProcessRunner : public ProcessRunner {
 public:
  ~PosixProcessRunner() override;
  ProcessResult run(const ProcessCommand& command) override;
  bool startDetached(const ProcessCommand& command) override;
  void cancel() override;
  Handle start(const ProcessCommand& command) override;
  Handle waitAny(double seconds, ProcessResult* result) override;
  void stop(Handle handle) override;

 private:
  struct Started {
    int pidfd = -1;  ///< -1 when the kernel gives none: then waitAny polls
    bool stopped = false;
  };
  std::atomic<int> runningGroup_{0};
  std::atomic<bool> cancelRequested_{false};
  std::map<Handle, Started> started_;  ///< by process id, which is also the group
};
