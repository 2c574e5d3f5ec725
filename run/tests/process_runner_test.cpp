// The POSIX process runner on real programs: output, exit status, the folder, a program that
// cannot start, a cancel that ends a shell together with what it started, a detached start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "process_runner.h"
#include "simulation_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(PosixProcessRunner, CollectsOutputAndExitStatusInTheFolder) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  // The shell writes to standard output and to standard error, so the expected text shows the two
  // streams collected into one output in the order written; the pwd line proves the program ran in
  // the command's folder.
  const ProcessResult r = runner.run(
      {{"/bin/sh", "-c", "echo out; echo err >&2; pwd; exit 3"}, folder.path().string()});
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.cancelled);
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(r.output, "out\nerr\n" + folder.path().string() + "\n");

  // A bare program name with no path is still found and run, and exit status 0 counts as success.
  const ProcessResult ok = runner.run({{"true"}, folder.path().string()});
  EXPECT_TRUE(ok.succeeded());
}

TEST(PosixProcessRunner, ProgramThatCannotStart) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  // Neither an unknown program nor a missing folder yields a started process with a failing exit
  // status: both report that nothing started.
  for (const ProcessCommand& c : {ProcessCommand{{"no-such-program-here"}, folder.path().string()},
                                  ProcessCommand{{"true"}, (folder.path() / "missing").string()}}) {
    const ProcessResult r = runner.run(c);
    EXPECT_FALSE(r.started) << c.text();
    EXPECT_FALSE(r.succeeded());
  }
}

TEST(PosixProcessRunner, CancelEndsTheShellAndItsChildren) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  // Cancel is called from another thread after 300 ms while run blocks this one, which is how a
  // user would stop a run.
  std::thread user([&runner] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    runner.cancel();
  });
  const auto start = Clock::now();
  // The sleep holds the output pipe: the run can only end when the whole group has ended.
  const ProcessResult r =
      runner.run({{"/bin/sh", "-c", "sleep 60; echo done > late"}, folder.path().string()});
  user.join();
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.succeeded());
  // A bound of 20 s, far below the 60 s sleep, shows the sleeping child was ended rather than
  // waited out.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
  // The shell writes "late" only after its sleep, so its absence means the shell was ended too.
  EXPECT_FALSE(folder.exists("late"));
  // The next run is not cancelled.
  EXPECT_TRUE(runner.run({{"true"}, folder.path().string()}).succeeded());
}

TEST(PosixProcessRunner, DetachedStartDoesNotWait) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  const auto start = Clock::now();
  ASSERT_TRUE(runner.startDetached(
      {{"/bin/sh", "-c", "echo started > mark; sleep 2"}, folder.path().string()}));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  // The detached program writes its mark in its own time, so the mark is polled for up to 100 × 50
  // ms = 5 s.
  for (int i = 0; i < 100 && !folder.exists("mark"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(folder.read("mark"), "started\n");
  EXPECT_FALSE(runner.startDetached({{"no-such-program-here"}, folder.path().string()}));
}

TEST(PosixProcessRunner, SeveralProgramsSideBySideEachReportedAsItEnds) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  ProcessCommand slow{{"/bin/sh", "-c", "sleep 1; echo slow; echo oops >&2; exit 4"},
                      folder.path().string()};
  slow.outputFile = "slow.out";
  slow.errorFile = "slow.err";
  // The shell kills itself with signal 9 through its own process id, so it ends almost at once and
  // reports a signal instead of an exit status.
  ProcessCommand quick{{"/bin/sh", "-c", "kill -9 $$"}, folder.path().string()};
  const auto start = Clock::now();
  const ProcessRunner::Handle a = runner.start(slow);
  const ProcessRunner::Handle b = runner.start(quick);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  // A handle of 0 means the program did not start; every started program got a nonzero handle.
  EXPECT_EQ(runner.start({{"no-such-program-here"}, folder.path().string()}), 0);

  ProcessResult r;
  EXPECT_EQ(runner.waitAny(-1, &r), b) << "the one that ends first comes first";
  EXPECT_EQ(r.signal, 9);
  EXPECT_FALSE(r.succeeded());
  // With a 0.05 s limit, and the slow program still in its 1 s sleep, waitAny returns 0 instead of
  // a handle.
  EXPECT_EQ(runner.waitAny(0.05, &r), 0) << "nothing ends within the time given";
  EXPECT_EQ(runner.waitAny(-1, &r), a);
  EXPECT_EQ(r.exitStatus, 4);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "they ran side by side";
  // The output and error files are named relative to the command's folder and receive the two
  // streams separately.
  EXPECT_EQ(folder.read("slow.out"), "slow\n");
  EXPECT_EQ(folder.read("slow.err"), "oops\n");
  // Once every handle has been reported, an unlimited wait returns 0 at once instead of blocking.
  EXPECT_EQ(runner.waitAny(-1, &r), 0) << "nothing left to wait for";
}

TEST(PosixProcessRunner, StopEndsAStartedProgramAndWhatItStarted) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  const ProcessRunner::Handle h = runner.start(
      {{"/bin/sh", "-c", "(sleep 2; echo late > late) & wait"}, folder.path().string()});
  ASSERT_NE(h, 0);
  ProcessResult r;
  // The 0.2 s wait returning 0 confirms the shell is still running when stop is called.
  EXPECT_EQ(runner.waitAny(0.2, &r), 0);
  runner.stop(h);
  EXPECT_EQ(runner.waitAny(-1, &r), h);
  EXPECT_TRUE(r.cancelled);
  // Waiting 2.5 s, beyond the background child's 2 s sleep, gives that child time to write "late"
  // had it survived the stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_FALSE(folder.exists("late")) << "the shell's child ended with it";
}

// A command's settings reach its program over the runner's own environment, whichever way it
// is started; what the command does not set is inherited.
TEST(PosixProcessRunner, TheCommandsEnvironmentOverTheRunnersOwn) {
  SimulationFolder folder;
  PosixProcessRunner runner;
  // ${PATH:+path} prints "path" only when PATH is set and not empty, which shows PATH was
  // inherited without printing its value.
  const std::string print = "echo \"$KIRN_A|$HOME|${PATH:+path}\"";
  const std::vector<std::string> settings = {"KIRN_A=one two", "HOME=/elsewhere"};
  const std::string expected = "one two|/elsewhere|path\n";

  ProcessCommand run{{"/bin/sh", "-c", print}, folder.path().string()};
  run.environment = settings;
  EXPECT_EQ(runner.run(run).output, expected);

  ProcessCommand started{{"/bin/sh", "-c", print}, folder.path().string()};
  started.environment = settings;
  started.outputFile = "started.out";
  ASSERT_NE(runner.start(started), 0);
  ProcessResult r;
  runner.waitAny(-1, &r);
  EXPECT_EQ(folder.read("started.out"), expected);

  ProcessCommand detached{
      {"/bin/sh", "-c", print + " > detached.part && mv detached.part detached"},
      folder.path().string()};
  detached.environment = settings;
  ASSERT_TRUE(runner.startDetached(detached));
  for (int i = 0; i < 100 && !folder.exists("detached"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(folder.read("detached"), expected);

  // Without settings the program sees the runner's environment as it is.
  const char* home = std::getenv("HOME");
  // Without settings, KIRN_A is unset and prints as empty, and HOME is whatever the runner itself
  // has.
  EXPECT_EQ(runner.run({{"/bin/sh", "-c", print}, folder.path().string()}).output,
            "|" + std::string(home ? home : "") + "|path\n");
}

}  // namespace
