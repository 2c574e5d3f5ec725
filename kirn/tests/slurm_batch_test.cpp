// Slurm job arrays: chunks, array specs, the job script run by /bin/sh, sbatch and squeue
// through a fake runner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

#include "slurm_batch.h"
#include "sweep_study.h"
#include "variant_pool.h"

namespace fs = std::filesystem;

namespace {

// Records each command's argv in order and answers with the queued replies front first; once the
// queue is empty it returns {true, false, 0, ""}.
class ScriptedRunner : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand& c) override {
    commands.push_back(c.argv);
    ProcessResult r = replies.empty() ? ProcessResult{true, false, 0, ""} : replies.front();
    if (!replies.empty()) replies.pop_front();
    return r;
  }
  // Detached starts are always refused and cancel() does nothing, so the tests see only what
  // passes through run().
  bool startDetached(const ProcessCommand&) override { return false; }
  void cancel() override {}

  std::vector<std::vector<std::string>> commands;
  std::deque<ProcessResult> replies;
};

}  // namespace

TEST(SlurmBatch, Chunks) {
  // chunkSize divides the variants by the allowed task count and rounds up: 201 over 200 gives 2,
  // and 5000 over 200 gives 25.
  EXPECT_EQ(kirn::chunkSize(200, 200), 1);
  EXPECT_EQ(kirn::chunkSize(201, 200), 2);
  EXPECT_EQ(kirn::chunkSize(5000, 200), 25);
  // The third argument is a floor: 40 over 200 would give 1, but it is raised to 10, while 25
  // already lies above 10.
  EXPECT_EQ(kirn::chunkSize(40, 200, 10), 10) << "at least the measured chunk";
  EXPECT_EQ(kirn::chunkSize(5000, 200, 10), 25);
  // taskCount rounds up as well: 201 variants in chunks of 2 need 101 tasks.
  EXPECT_EQ(kirn::taskCount(201, 2), 101);
  EXPECT_EQ(kirn::taskCount(40, 10), 4);
  // Tasks of about a second: 40 DC-motor variants of 0.07 s each go 15 to a task.
  EXPECT_EQ(kirn::chunkForWork(0.07, 1.0), 15);
  EXPECT_EQ(kirn::chunkForWork(2.5, 1.0), 1);
  EXPECT_EQ(kirn::chunkForWork(0, 1.0), 1);
}

TEST(SlurmBatch, JobScriptRunsExactlyItsLinesOfTheToDoList) {
  char name[] = "/tmp/kirn-slurm-XXXXXX";
  fs::path dir = mkdtemp(name);
  kirn::SlurmArray a;
  // The folder name holds a quote and $(...), so the job script works only if it quotes the folder
  // instead of letting sh expand it.
  a.folder = (dir / "it's $(here)").string();
  a.chunk = 2;
  a.program = (dir / "prog").string();
  for (int k = 1; k <= 6; ++k) fs::create_directories(a.folder + "/" + kirn::variantName(k));
  // Variant 2 finished before the retry: its results must stay as they are.
  std::ofstream(a.folder + "/variants/00002/temp.csv") << "T,A\n0,2\n";
  std::ofstream(a.folder + "/variants/00002/status") << "0\n";
  // The fake model fails in the variant whose folder ends in 4, and writes results elsewhere.
  std::ofstream(a.program) << "#!/bin/sh\ncase \"$PWD\" in *4) echo broken >&2; exit 3;; esac\n"
                              "printf 'T,A\\n0,1\\n' > temp.csv\n";
  fs::permissions(a.program, fs::perms::owner_all);
  std::ofstream(dir / "job.sh") << kirn::jobScript(a);
  // With a chunk of 2, the list 1,3,4,5,6 gives task 0 the variants 1 and 3, task 1 the variants 4
  // and 5, and task 2 variant 6.
  std::ofstream(dir / "todo") << kirn::todoText({1, 3, 4, 5, 6});
  for (int task : {1, 2}) {  // task 0 (variants 1 and 3) is not run here
    // Slurm's task index comes in through SLURM_ARRAY_TASK_ID, and the to-do list path is the
    // script's only argument.
    std::string command = "SLURM_ARRAY_TASK_ID=" + std::to_string(task) + " sh '" +
                          (dir / "job.sh").string() + "' '" + (dir / "todo").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  DiskFileAccess files(a.folder);
  int code = -1;
  bool cancelled;
  // readStatus returns false where no status file was written.
  EXPECT_FALSE(kirn::readStatus(files, "variants/00001", &code, &cancelled)) << "task 0 not run";
  EXPECT_FALSE(kirn::readStatus(files, "variants/00003", &code, &cancelled));
  ASSERT_TRUE(kirn::readStatus(files, "variants/00004", &code, &cancelled));
  EXPECT_EQ(code, 3);
  // The failure reason combines the exit status with what the model wrote to stderr.
  EXPECT_EQ(kirn::judgeVariant(files, "variants/00004", code).reason, "exit status 3: broken");
  for (const char* done : {"variants/00005", "variants/00006"}) {
    ASSERT_TRUE(kirn::readStatus(files, done, &code, &cancelled)) << done;
    EXPECT_TRUE(kirn::judgeVariant(files, done, code).ok) << done;
  }
  std::string kept;
  ASSERT_TRUE(files.readFile("variants/00002/temp.csv", &kept));
  EXPECT_EQ(kept, "T,A\n0,2\n") << "a variant not on the list is never touched";
  fs::remove_all(dir);
}

TEST(SlurmBatch, ATaskCancelledBySlurmSaysSo) {
  char name[] = "/tmp/kirn-slurm-XXXXXX";
  fs::path dir = mkdtemp(name);
  kirn::SlurmArray a;
  a.folder = dir.string();
  a.chunk = 2;
  a.program = (dir / "prog").string();
  for (int k = 1; k <= 2; ++k) fs::create_directories(dir / kirn::variantName(k));
  std::ofstream(a.program) << "#!/bin/sh\nsleep 30 & wait\n";
  fs::permissions(a.program, fs::perms::owner_all);
  std::ofstream(dir / "job.sh") << kirn::jobScript(a);
  std::ofstream(dir / "todo") << kirn::todoText({1, 2});
  // As scancel does: SIGTERM to every process of the task.
  const std::string command = "cd '" + dir.string() +
                              "' && (SLURM_ARRAY_TASK_ID=0 setsid sh job.sh todo & "
                              "sleep 0.5; kill -TERM -$!; wait)";
  std::system(command.c_str());
  DiskFileAccess files(a.folder);
  int code;
  bool cancelled = false;
  EXPECT_FALSE(kirn::readStatus(files, "variants/00001", &code, &cancelled));
  // Variant 1 gets no exit status but is marked as cancelled.
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(files.exists("variants/00002/status")) << "the task stops at the cancel";
  // collectOutcomes tells a cancelled variant apart from one that was never started.
  const std::vector<kirn::VariantOutcome> outcomes = kirn::collectOutcomes(files, 2, false);
  EXPECT_EQ(outcomes[0].reason, "cancelled");
  EXPECT_EQ(outcomes[1].reason, "not run");
  fs::remove_all(dir);
}

TEST(SlurmBatch, NamesAJobScriptCannotCarryAreRefused) {
  kirn::SlurmArray a;
  a.program = "/s/model/temp";
  std::string err;
  // Newline, tab and DEL cannot be carried by the job script, so these folders are refused.
  for (const char* folder : {"/s/a\nrm -rf x", "/s/tab\there", "/s/\x7f"}) {
    a.folder = folder;
    EXPECT_FALSE(kirn::checkScriptNames(a, &err)) << folder;
    EXPECT_NE(err.find("control character"), std::string::npos);
  }
  // Quotes, $(...), backticks and % are accepted because shellQuoted carries them.
  a.folder = "/s/it's \"quoted\" $(x) `y` %a";
  EXPECT_TRUE(kirn::checkScriptNames(a, &err)) << err;
  // A single quote is written by closing the quoted string, adding an escaped quote and reopening
  // it.
  EXPECT_EQ(kirn::shellQuoted("it's"), "'it'\\''s'");
}

TEST(SlurmBatch, SubmitAndFollow) {
  ScriptedRunner runner;
  kirn::SlurmArray a;
  a.folder = "/shared/50%/sweep";
  a.sbatchOptions = {"--partition=short"};
  std::string id, err;
  // With --parsable, sbatch prints the job id, then a semicolon and the cluster name; only the id
  // is kept.
  runner.replies = {{true, false, 0, "4711;cluster\n"}};
  ASSERT_TRUE(kirn::submitArray(runner, a, "/shared/sweep/slurm/job.sh",
                                "/shared/sweep/slurm/todo-1.txt", 6, &id, &err));
  EXPECT_EQ(id, "4711");
  // Six tasks give --array=0-5, and the job is named after the folder's last component. The % in
  // the folder is doubled because Slurm reads % in --output as a pattern, which %A_%a uses for job
  // and task.
  EXPECT_EQ(runner.commands[0],
            (std::vector<std::string>{
                "sbatch", "--parsable", "--array=0-5", "--job-name=kirn-sweep",
                "--output=/shared/50%%/sweep/slurm/task-%A_%a.log", "--partition=short",
                "/shared/sweep/slurm/job.sh", "/shared/sweep/slurm/todo-1.txt"}));

  runner.replies = {{true, false, 1, "sbatch: error: invalid partition\n"}};
  EXPECT_FALSE(kirn::submitArray(runner, a, "job.sh", "todo", 1, &id, &err));
  // sbatch's error text reaches the caller's message.
  EXPECT_NE(err.find("invalid partition"), std::string::npos);
  runner.commands.clear();
  // squeue is asked until its answer is empty: two answers with tasks and one empty answer mean
  // three commands, with the callback run once after each answer that still lists tasks.
  runner.replies = {
      {true, false, 0, "4711_[3-5]\n4711_2\n"}, {true, false, 0, "4711_5\n"}, {true, false, 0, ""}};
  int ticks = 0;
  ASSERT_TRUE(kirn::waitForJob(
      runner, "4711", 0, [&] { return ++ticks > 0; }, &err))
      << err;
  EXPECT_EQ(runner.commands.size(), 3u);
  EXPECT_EQ(ticks, 2);

  runner.commands.clear();
  runner.replies = {{true, false, 0, "4711_1\n"}};
  // A callback that returns false makes waitForJob cancel the job with scancel and still return
  // true.
  ASSERT_TRUE(kirn::waitForJob(
      runner, "4711", 0, [] { return false; }, &err));
  ASSERT_EQ(runner.commands.size(), 2u);
  EXPECT_EQ(runner.commands[1], (std::vector<std::string>{"scancel", "4711"}));

  runner.replies = {{false, false, -1, ""}};
  // A reply whose first field is false makes waitForJob fail.
  EXPECT_FALSE(kirn::waitForJob(runner, "4711", 0, nullptr, &err));
}
