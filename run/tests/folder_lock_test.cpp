// One run at a time in a working folder.
#include "folder_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(FolderLock, ASecondRunIsRefusedOrWaits) {
  namespace fs = std::filesystem;
  // Cleared first so nothing left from an earlier test run stays in the folder.
  const fs::path folder = fs::path(::testing::TempDir()) / "folder_lock";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string err;
  FolderLock first, second;
  ASSERT_TRUE(first.tryLock(folder.string(), &err)) << err;
  // A second FolderLock is refused while the first holds the folder, even within one process.
  EXPECT_FALSE(second.tryLock(folder.string(), &err));
  EXPECT_EQ(err, "この作業フォルダでは別の計算が実行中です．");

  // A waiting run goes on once the first has ended.
  bool waited = false;
  std::thread waiter([&] {
    std::string why;
    waited = second.lock(folder.string(), &why);
  });
  // Gives the waiter time to block in lock(); the test still passes if it has not yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  first.unlock();
  waiter.join();
  EXPECT_TRUE(waited);
  EXPECT_FALSE(first.tryLock(folder.string(), &err));
  second.unlock();
  EXPECT_TRUE(first.tryLock(folder.string(), &err)) << err;

  FolderLock nowhere;
  // Locking a missing folder fails with ENOENT's text in err.
  EXPECT_FALSE(nowhere.tryLock((folder / "missing").string(), &err));
  EXPECT_NE(err.find(std::strerror(ENOENT)), std::string::npos) << err;
  fs::remove_all(folder);
}

}  // namespace
