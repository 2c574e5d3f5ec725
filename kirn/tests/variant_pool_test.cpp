// The variant pool on a fake runner and files in memory (judging, workers, time limits,
// Ctrl-C), and once on real processes: Ctrl-C ends the running variants.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "interrupt.h"
#include "sweep_study.h"
#include "variant_pool.h"

namespace fs = std::filesystem;

namespace {

/// Programs that act by their folder's behaviour: what they write into the files in memory and
/// how they end. "hang" never ends by itself.
class FakeVariantRunner : public ProcessRunner {
 public:
  // behaviour maps a variant's folder, relative to "/sweep", to what its program does; folders not
  // in it behave as "ok".
  FakeVariantRunner(MemoryFileAccess& files, std::map<std::string, std::string> behaviour)
      : files_(files), behaviour_(std::move(behaviour)) {}
  // The pool calls only start, waitAny and stop, so the other runner calls do nothing here.
  ProcessResult run(const ProcessCommand&) override { return {}; }
  bool startDetached(const ProcessCommand&) override { return false; }
  void cancel() override {}

  Handle start(const ProcessCommand& c) override {
    commands.push_back(c);
    // Commands carry absolute folders under "/sweep", the sweepFolder of poolSettings; stripping
    // that prefix gives the key used by behaviour and by the files in memory.
    const std::string folder = c.folder.substr(std::string("/sweep/").size());
    const std::string what = behaviour_.count(folder) ? behaviour_[folder] : "ok";
    // Handle 0 is how the pool learns a program could not be started; no handle is used up and
    // nothing counts as running.
    if (what == "no start") return 0;
    const Handle h = ++last_;
    running_.insert(h);
    // Taken at each start, so maxRunning is the most programs ever running at once, which the pool
    // must keep at or below its workers.
    maxRunning = std::max(maxRunning, running_.size());
    // Every program but "hang" ends at once: its result is queued in ended_ and handed out by
    // waitAny in start order.
    ProcessResult r{true, false, 0, ""};
    if (what == "ok") files_.files[folder + "/temp.csv"] = "T,A\n0,1\n";
    if (what == "fail") {
      files_.files[folder + "/stderr.txt"] = "integrating\nstate X[0] is not finite\n";
      r.exitStatus = 1;
    }
    if (what == "killed") {  // a long run ended from outside: its progress lines are no reason
      files_.files[folder + "/stderr.txt"] =
          "progress 2.5000000000e-01 0.0000000000e+00 1.0000000000e+00\n";
      // Exit status -1 with signal 9: the pool's codeOf turns this into 128 + 9 = 137, the status
      // checked below.
      r = {true, false, -1, "", 9};
    }
    // A hanging program gets a result only when stop is called on it.
    if (what == "hang") return h;
    ended_.emplace_back(h, r);
    return h;
  }
  Handle waitAny(double seconds, ProcessResult* result) override {
    // Nothing queued means only hanging programs remain; sleeping for the wait lets the pool's
    // deadline pass, while a negative wait returns 0 at once instead of blocking.
    if (ended_.empty()) {
      // Only hanging programs: the time runs out (or, without a limit, a signal comes).
      if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      return 0;
    }
    // Results come out in the order the programs ended or were stopped.
    auto [h, r] = ended_.front();
    ended_.pop_front();
    running_.erase(h);
    *result = r;
    return h;
  }
  void stop(Handle h) override {
    // The handle is recorded even when its program had already ended, so stopped holds every
    // handle the pool asked to stop.
    stopped.insert(h);
    for (auto& [handle, r] : ended_)
      if (handle == h) return;  // it has ended already
    // A stopped hanging program ends with a result carrying signal 9, queued like any other
    // ending.
    ended_.emplace_back(h, ProcessResult{true, true, -1, "", 9});
  }

  std::vector<ProcessCommand> commands;
  std::set<Handle> stopped;
  size_t maxRunning = 0;

 private:
  MemoryFileAccess& files_;
  std::map<std::string, std::string> behaviour_;
  std::deque<std::pair<Handle, ProcessResult>> ended_;
  std::set<Handle> running_;
  Handle last_ = 0;
};

// kirn::variantName(k) gives variant k's folder relative to the sweep folder; the checks below
// read it as "variants/00002" for k = 2.
std::vector<std::string> variantFolders(int n) {
  std::vector<std::string> folders;
  for (int k = 1; k <= n; ++k) folders.push_back(kirn::variantName(k));
  return folders;
}

// sweepFolder "/sweep" is the prefix FakeVariantRunner strips from each command's folder; a
// timeout of 0 means no time limit.
kirn::PoolSettings poolSettings(int workers, double timeout = 0) {
  kirn::PoolSettings s;
  s.program = "/sweep/model/temp";
  s.sweepFolder = "/sweep";
  s.workers = workers;
  s.timeoutSeconds = timeout;
  return s;
}

}  // namespace

TEST(VariantPool, EachVariantJudgedOnItsOwn) {
  MemoryFileAccess files;
  // Six variants on two workers: 1 and 6 succeed, while 2 to 5 each fail in a different way.
  FakeVariantRunner runner(files, {{"variants/00002", "fail"},
                                   {"variants/00003", "killed"},
                                   {"variants/00004", "exit 0, nothing written"},
                                   {"variants/00005", "no start"}});
  int calls = 0;
  kirn::PoolProgress last;
  auto outcomes = kirn::runVariants(
      runner, files, poolSettings(2), variantFolders(6),
      [&](const kirn::PoolProgress& p) {
        ++calls;
        last = p;
      },
      nullptr);
  ASSERT_EQ(outcomes.size(), 6u);
  // progress is called for every variant that ends, 00005 included although it never started: six
  // calls, four of them failures.
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(last.done, 6);
  EXPECT_EQ(last.failed, 4);
  EXPECT_LE(runner.maxRunning, 2u);
  EXPECT_TRUE(outcomes[0].ok && outcomes[5].ok);
  // stderr.txt holds two lines; the reason quotes only the last one after the exit status.
  EXPECT_EQ(outcomes[1].reason, "exit status 1: state X[0] is not finite");
  // The killed run's only stderr line is a progress line, which is dropped, so nothing follows the
  // signal.
  EXPECT_EQ(outcomes[2].reason, "killed by signal 9");
  // Exit 0 without temp.csv still fails: success needs a header and a row there.
  EXPECT_EQ(outcomes[3].reason, "no results in temp.csv");
  EXPECT_EQ(outcomes[4].reason, "the program could not be started in variants/00005");
  EXPECT_TRUE(outcomes[3].done);
  // Each run's status as a Slurm task leaves it, and the program in its own folder.
  EXPECT_EQ(files.files["variants/00001/status"], "0\n");
  EXPECT_EQ(files.files["variants/00002/status"], "1\n");
  // 137 is 128 + signal 9, the shell-style code the pool writes.
  EXPECT_EQ(files.files["variants/00003/status"], "137\n");
  EXPECT_EQ(runner.commands[1].folder, "/sweep/variants/00002");
  EXPECT_EQ(runner.commands[1].argv, std::vector<std::string>{"/sweep/model/temp"});
  EXPECT_EQ(runner.commands[1].errorFile, "stderr.txt");
}

TEST(VariantPool, AVariantPastItsTimeLimitIsEndedAndTheOthersGoOn) {
  MemoryFileAccess files;
  // With a 0.05 s limit variant 2 hangs while 1, 3 and 4 end; once it alone is left, waitAny
  // sleeps past its deadline and the pool stops it.
  FakeVariantRunner runner(files, {{"variants/00002", "hang"}});
  auto outcomes =
      kirn::runVariants(runner, files, poolSettings(2, 0.05), variantFolders(4), nullptr, nullptr);
  EXPECT_TRUE(outcomes[0].ok && outcomes[2].ok && outcomes[3].ok);
  EXPECT_TRUE(outcomes[1].done);
  EXPECT_EQ(outcomes[1].reason, "timed out");
  // 124 is kTimedOutCode, written in place of whatever the stopped program's own result said.
  EXPECT_EQ(files.files["variants/00002/status"], "124\n");
  EXPECT_EQ(runner.stopped.size(), 1u);
  // Judged again from the folder, as the summary does, it still says so.
  int code;
  bool cancelled;
  // readStatus reads back the code written above, and judgeVariant must rebuild "timed out" from
  // that code alone.
  ASSERT_TRUE(kirn::readStatus(files, "variants/00002", &code, &cancelled));
  EXPECT_EQ(kirn::judgeVariant(files, "variants/00002", code).reason, "timed out");
}

TEST(VariantPool, CancelStopsTheRunningAndStartsNoMore) {
  MemoryFileAccess files;
  // Three workers start variants 1 to 3; variant 1 ends first, its progress call sets ended to 1,
  // and the cancel check then reads true before variants 4 to 6 can start.
  FakeVariantRunner runner(files, {{"variants/00002", "hang"}, {"variants/00003", "hang"}});
  int ended = 0;
  auto outcomes = kirn::runVariants(
      runner, files, poolSettings(3), variantFolders(6),
      [&](const kirn::PoolProgress&) { ++ended; }, [&] { return ended >= 1; });
  EXPECT_TRUE(outcomes[0].ok);
  for (size_t k = 1; k < 6; ++k) {
    // Cancelled variants, whether running or never started, are not done.
    EXPECT_FALSE(outcomes[k].done) << k;
    EXPECT_EQ(outcomes[k].reason, "cancelled") << k;
  }
  EXPECT_EQ(runner.commands.size(), 3u) << "no variant starts after the cancel";
  EXPECT_EQ(runner.stopped.size(), 2u);
  // Stopped runs are not judged, so no status is written for them.
  EXPECT_FALSE(files.exists("variants/00002/status")) << "a cancelled run leaves no status";
}

TEST(VariantPool, InterruptEndsTheRunningVariants) {
  // Real processes: a SIGINT reaches kirn, which ends its workers' process groups.
  char name[] = "/tmp/kirn-pool-XXXXXX";
  // mkdtemp replaces the X's in name in place and creates the folder.
  const fs::path dir = mkdtemp(name);
  const std::string program = (dir / "temp").string();
  // The sleep runs as a child of the shell, so the run ends well inside the 20 s check only if
  // that child is ended too, not just the shell.
  std::ofstream(program) << "#!/bin/sh\nsleep 30 & wait\n";
  fs::permissions(program, fs::perms::owner_all);
  for (int k = 1; k <= 4; ++k) fs::create_directories(dir / kirn::variantName(k));
  kirn::installInterruptHandler();
  // The signal goes to this thread, the one running the pool, about 300 ms in, while the first two
  // variants sleep.
  pthread_t self = pthread_self();
  std::thread ctrlC([self] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pthread_kill(self, SIGINT);
  });
  auto start = std::chrono::steady_clock::now();
  PosixProcessRunner runner;
  DiskFileAccess files(dir.string());
  kirn::PoolSettings settings = poolSettings(2);
  settings.program = program;
  settings.sweepFolder = dir.string();
  auto outcomes =
      kirn::runVariants(runner, files, settings, variantFolders(4), nullptr, kirn::interrupted);
  ctrlC.join();
  EXPECT_TRUE(kirn::interrupted());
  // 130 is 128 + SIGINT (2), the shell-style code of an interrupted run.
  EXPECT_EQ(kirn::interruptedExitStatus(), 130);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // With two workers, two variants were running and two never started; all four must read
  // "cancelled".
  for (const auto& o : outcomes) {
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.reason, "cancelled");
  }
  EXPECT_FALSE(fs::exists(dir / "variants/00001/status"));
  // SIGINT goes back to its default so later tests do not run with the handler installed.
  signal(SIGINT, SIG_DFL);
  fs::remove_all(dir);
}

TEST(VariantPool, ProgressLine) {
  kirn::PoolProgress p;
  p.total = 400;
  p.done = 100;
  p.failed = 3;
  p.elapsedSeconds = 20;
  // 100 * 8 / 400 fills 2 of 8 cells; 20 s for 100 variants gives 20 / 100 * 300 = 60 s for the
  // other 300, shown as 01:00.
  EXPECT_EQ(kirn::progressLine(p, 8), "[==      ] 100/400 done, 3 failed, 01:00 left");
  p.done = 400;
  // With all done the bar is full and "finished" replaces the time left.
  EXPECT_EQ(kirn::progressLine(p, 4), "[====] 400/400 done, 3 failed, finished");
}
