// The disk and the in-memory file access behave alike.
#include "file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Each implementation under test, with a fresh empty root holding a folder "sub".
class FileAccessTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      root_ = std::filesystem::path(::testing::TempDir()) /
              ("file_access_" + std::string(::testing::UnitTest::GetInstance()
                                                ->current_test_info()
                                                ->name())
                                    .substr(0, 20));
      std::filesystem::remove_all(root_);
      std::filesystem::create_directories(root_ / "sub");
      files_ = std::make_unique<DiskFileAccess>(root_.string());
    } else {
      files_ = std::make_unique<MemoryFileAccess>();
    }
  }
  void TearDown() override {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  std::unique_ptr<FileAccess> files_;
};

TEST_P(FileAccessTest, WritesReadsListsAndRemoves) {
  FileAccess& f = *files_;
  const std::string bytes("a\r\n\0\x90\xae", 6);
  std::string read = "old";
  EXPECT_FALSE(f.exists("x.dat"));
  EXPECT_FALSE(f.readFile("x.dat", &read));
  EXPECT_EQ(read, "old");  // untouched on failure

  ASSERT_TRUE(f.writeFile("x.dat", bytes));
  ASSERT_TRUE(f.writeFile("b.txt", "first"));
  ASSERT_TRUE(f.writeFile("b.txt", "second"));  // replaced, not appended
  ASSERT_TRUE(f.writeFile("sub/in.txt", "inner"));
  EXPECT_TRUE(f.exists("x.dat"));
  ASSERT_TRUE(f.readFile("x.dat", &read));
  EXPECT_EQ(read, bytes);
  ASSERT_TRUE(f.readFile("b.txt", &read));
  EXPECT_EQ(read, "second");
  ASSERT_TRUE(f.readFile("sub/in.txt", &read));
  EXPECT_EQ(read, "inner");

  EXPECT_EQ(f.listFiles(""), (std::vector<std::string>{"b.txt", "x.dat"}));  // no folders
  EXPECT_EQ(f.listFiles("sub"), std::vector<std::string>{"in.txt"});

  EXPECT_TRUE(f.removeFile("x.dat"));
  EXPECT_FALSE(f.exists("x.dat"));
  EXPECT_TRUE(f.removeFile("x.dat"));  // already gone
  EXPECT_EQ(f.listFiles(""), std::vector<std::string>{"b.txt"});
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileAccessTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

TEST(DiskFileAccess, AbsoluteNamesAndTheWorkingFolder) {
  EXPECT_EQ(DiskFileAccess("/tmp/root").pathOf("a.txt"), "/tmp/root/a.txt");
  EXPECT_EQ(DiskFileAccess("/tmp/root/").pathOf("a.txt"), "/tmp/root/a.txt");
  EXPECT_EQ(DiskFileAccess("/tmp/root").pathOf("/etc/x"), "/etc/x");
  EXPECT_EQ(DiskFileAccess(".").pathOf("a.txt"), "a.txt");
  EXPECT_EQ(DiskFileAccess().pathOf("a.txt"), "a.txt");
}

TEST(DiskFileAccess, AMissingFolderIsNeitherWrittenNorListed) {
  DiskFileAccess f(::testing::TempDir() + "file_access_no_such_folder");
  EXPECT_FALSE(f.writeFile("x.txt", "x"));
  EXPECT_FALSE(f.exists("x.txt"));
  EXPECT_TRUE(f.listFiles("").empty());
}

TEST(MemoryFileAccess, ReadOnlyNamesRefuseWritesAndRemoval) {
  MemoryFileAccess f;
  f.files["kept.txt"] = "x";
  f.readOnly.insert("kept.txt");
  f.readOnly.insert("new.txt");
  EXPECT_FALSE(f.writeFile("kept.txt", "y"));
  EXPECT_FALSE(f.writeFile("new.txt", "y"));
  EXPECT_FALSE(f.removeFile("kept.txt"));
  EXPECT_EQ(f.files["kept.txt"], "x");
  EXPECT_FALSE(f.exists("new.txt"));
}

}  // namespace
