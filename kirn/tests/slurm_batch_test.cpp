// Slurm job arrays: chunks, array specs, the job script run by /bin/sh, sbatch and squeue
// through a fake runner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

#include "slurm_batch.h"
#include "variant_pool.h"

namespace fs = std::filesystem;

namespace {

class ScriptedRunner : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand& c) override {
    commands.push_back(c.argv);
    ProcessResult r = replies.empty() ? ProcessResult{true, false, 0, ""} : replies.front();
    if (!replies.empty()) replies.pop_front();
    return r;
  }
  bool startDetached(const ProcessCommand&) override { return false; }
  void cancel() override {}

  std::vector<std::vector<std::string>> commands;
  std::deque<ProcessResult> replies;
};

}  // namespace

TEST(SlurmBatch, ChunksAndArraySpecs) {
  EXPECT_EQ(kirn::chunkSize(200, 200), 1);
  EXPECT_EQ(kirn::chunkSize(201, 200), 2);
  EXPECT_EQ(kirn::chunkSize(5000, 200), 25);
  kirn::SlurmArray a;
  a.variants = 201;
  a.chunk = 2;
  EXPECT_EQ(kirn::taskCount(a), 101);
  EXPECT_EQ(kirn::taskOf(a, 1), 0);
  EXPECT_EQ(kirn::taskOf(a, 2), 0);
  EXPECT_EQ(kirn::taskOf(a, 201), 100);
  EXPECT_EQ(kirn::arraySpec({0, 1, 2, 3, 7, 9, 10}), "0-3,7,9-10");
  EXPECT_EQ(kirn::arraySpec({5}), "5");
  EXPECT_EQ(kirn::variantFolder("/s", 42), "/s/variants/00042");
}

TEST(SlurmBatch, JobScriptRunsItsChunkAndRecordsEachStatus) {
  char name[] = "/tmp/kirn-slurm-XXXXXX";
  fs::path dir = mkdtemp(name);
  kirn::SlurmArray a;
  a.folder = (dir / "it's here").string();
  a.variants = 5;
  a.chunk = 2;
  a.program = (dir / "prog").string();
  for (int k = 1; k <= 5; ++k) fs::create_directories(kirn::variantFolder(a.folder, k));
  // The fake model fails in the variant whose folder ends in 4, and writes results elsewhere.
  std::ofstream(a.program) << "#!/bin/sh\ncase \"$PWD\" in *4) echo broken >&2; exit 3;; esac\n"
                              "printf 'T,A\\n0,1\\n' > temp.csv\n";
  fs::permissions(a.program, fs::perms::owner_all);
  std::ofstream(dir / "job.sh") << kirn::jobScript(a);
  for (int task : {1, 2}) {
    std::string command = "SLURM_ARRAY_TASK_ID=" + std::to_string(task) + " sh '" +
                          (dir / "job.sh").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  int code = -1;
  EXPECT_FALSE(kirn::readStatus(kirn::variantFolder(a.folder, 1), &code)) << "task 0 not run";
  ASSERT_TRUE(kirn::readStatus(kirn::variantFolder(a.folder, 3), &code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(kirn::judgeVariant(kirn::variantFolder(a.folder, 3), code).ok);
  ASSERT_TRUE(kirn::readStatus(kirn::variantFolder(a.folder, 4), &code));
  EXPECT_EQ(code, 3);
  kirn::VariantOutcome o = kirn::judgeVariant(kirn::variantFolder(a.folder, 4), code);
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.reason, "exit status 3: broken");
  ASSERT_TRUE(kirn::readStatus(kirn::variantFolder(a.folder, 5), &code));
  fs::remove_all(dir);
}

TEST(SlurmBatch, SubmitAndFollow) {
  ScriptedRunner runner;
  kirn::SlurmArray a;
  a.folder = "/shared/sweep";
  a.sbatchOptions = {"--partition=short"};
  std::string id, err;
  runner.replies = {{true, false, 0, "4711;cluster\n"}};
  ASSERT_TRUE(kirn::submitArray(runner, a, "/shared/sweep/slurm/job.sh", {0, 1, 2, 5}, &id, &err));
  EXPECT_EQ(id, "4711");
  EXPECT_EQ(runner.commands[0],
            (std::vector<std::string>{"sbatch", "--parsable", "--array=0-2,5", "--partition=short",
                                      "/shared/sweep/slurm/job.sh"}));

  runner.replies = {{true, false, 1, "sbatch: error: invalid partition\n"}};
  EXPECT_FALSE(kirn::submitArray(runner, a, "job.sh", {0}, &id, &err));
  EXPECT_NE(err.find("invalid partition"), std::string::npos);

  runner.commands.clear();
  runner.replies = {{true, false, 0, "4711_[3-5]\n4711_2\n"}, {true, false, 0, "4711_5\n"},
                    {true, false, 0, ""}};
  int ticks = 0;
  ASSERT_TRUE(kirn::waitForJob(runner, "4711", 0, [&] { return ++ticks > 0; }, &err)) << err;
  EXPECT_EQ(runner.commands.size(), 3u);
  EXPECT_EQ(ticks, 2);

  runner.commands.clear();
  runner.replies = {{true, false, 0, "4711_1\n"}};
  ASSERT_TRUE(kirn::waitForJob(runner, "4711", 0, [] { return false; }, &err));
  ASSERT_EQ(runner.commands.size(), 2u);
  EXPECT_EQ(runner.commands[1], (std::vector<std::string>{"scancel", "4711"}));

  runner.replies = {{false, false, -1, ""}};
  EXPECT_FALSE(kirn::waitForJob(runner, "4711", 0, nullptr, &err));
}
