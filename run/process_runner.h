// Starting the outside programs of a run (translator, compiler, simulation program, viewers)
// behind an interface, so the run pipeline works with a fake in tests, with plain POSIX calls in
// the command-line tool and with QProcess in the workbench's window.
#pragma once

#include <atomic>
#include <string>
#include <vector>

/// One program to start: its arguments (argv[0] the program, a path or a name looked up on
/// PATH) and the folder it runs in.
struct ProcessCommand {
  std::vector<std::string> argv;
  std::string folder;
  /// The command as a user would type it, for logs and messages: the arguments joined by blanks.
  std::string text() const;
};

struct ProcessResult {
  bool started = false;    ///< false when the program could not be started at all
  bool cancelled = false;  ///< ended through cancel(); exitStatus is then meaningless
  int exitStatus = -1;     ///< the exit status; -1 when the program died from a signal
  std::string output;      ///< standard output and standard error, in the order written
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
};

/// fork/exec with a pipe for the output; the wait blocks the calling thread. Each program runs
/// in a process group of its own, which cancel() ends as a whole (a shell and its compiler).
class PosixProcessRunner : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand& command) override;
  bool startDetached(const ProcessCommand& command) override;
  void cancel() override;

 private:
  std::atomic<int> runningGroup_{0};
  std::atomic<bool> cancelRequested_{false};
};
