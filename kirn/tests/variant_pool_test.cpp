// Worker processes: results judged per variant, failures kept apart, Ctrl-C ends the workers.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "slurm_batch.h"
#include "variant_pool.h"

namespace fs = std::filesystem;

namespace {

// A stand-in for the compiled model: its behaviour depends on the folder it runs in.
const char kProgram[] =
    "#!/bin/sh\n"
    "case \"$PWD\" in\n"
    "  *slow*) sleep 30;;\n"
    "  *00002) echo 'state X[0] is not finite' >&2; exit 1;;\n"
    "  *00003) kill -9 $$;;\n"
    "  *00004) exit 0;;\n"
    "esac\n"
    "printf 'T,A\\n0,1\\n' > temp.csv\n";

struct Sweep {
  Sweep(int variants, const char* tag) {
    char name[] = "/tmp/kirn-pool-XXXXXX";
    dir = mkdtemp(name);
    program = (dir / "temp").string();
    std::ofstream(program) << kProgram;
    fs::permissions(program, fs::perms::owner_all);
    for (int k = 1; k <= variants; ++k) {
      folders.push_back(kirn::variantFolder((dir / tag).string(), k));
      fs::create_directories(folders.back());
    }
  }
  ~Sweep() { fs::remove_all(dir); }
  fs::path dir;
  std::string program;
  std::vector<std::string> folders;
};

}  // namespace

TEST(VariantPool, EachVariantJudgedOnItsOwn) {
  Sweep s(6, "sweep");
  int calls = 0;
  kirn::PoolProgress last;
  auto outcomes = kirn::runVariants(s.program, s.folders, 2, [&](const kirn::PoolProgress& p) {
    ++calls;
    last = p;
  });
  ASSERT_EQ(outcomes.size(), 6u);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(last.done, 6);
  EXPECT_EQ(last.failed, 3);
  EXPECT_TRUE(outcomes[0].ok && outcomes[4].ok && outcomes[5].ok);
  EXPECT_EQ(outcomes[1].reason, "exit status 1: state X[0] is not finite");
  EXPECT_EQ(outcomes[2].reason, "killed by signal 9");
  EXPECT_EQ(outcomes[3].reason, "no results in temp.csv");
  EXPECT_TRUE(outcomes[3].done);
}

TEST(VariantPool, InterruptEndsTheRunningVariants) {
  Sweep s(4, "slow");
  kirn::installInterruptHandler();
  pthread_t self = pthread_self();
  std::thread ctrlC([self] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pthread_kill(self, SIGINT);
  });
  auto start = std::chrono::steady_clock::now();
  auto outcomes = kirn::runVariants(s.program, s.folders, 2, nullptr);
  ctrlC.join();
  EXPECT_TRUE(kirn::interrupted());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  for (const auto& o : outcomes) {
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.reason, "cancelled");
  }
  signal(SIGINT, SIG_DFL);
}

TEST(VariantPool, ProgressLine) {
  kirn::PoolProgress p;
  p.total = 400;
  p.done = 100;
  p.failed = 3;
  p.elapsedSeconds = 20;
  EXPECT_EQ(kirn::progressLine(p, 8), "[==      ] 100/400 done, 3 failed, 01:00 left");
  p.done = 400;
  EXPECT_EQ(kirn::progressLine(p, 4), "[====] 400/400 done, 3 failed, finished");
}
