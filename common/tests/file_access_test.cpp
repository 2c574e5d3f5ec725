// The disk and the in-memory file access behave alike.
#include "file_access.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "small_disk.h"

namespace {

// Each implementation under test, with a fresh empty root holding a folder "sub".
class FileAccessTest : public ::testing::TestWithParam<bool> {
 protected:
  // With the parameter true, the test runs in a disk folder named after the first 20 characters of
  // the test's name, which keeps the two tests apart. remove_all clears whatever an interrupted
  // earlier run left, and "sub" exists before the test writes into it. With false, an empty
  // in-memory store is used and root_ stays empty.
  void SetUp() override {
    if (GetParam()) {
      root_ = std::filesystem::path(::testing::TempDir()) /
              ("file_access_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                   .substr(0, 20));
      std::filesystem::remove_all(root_);
      std::filesystem::create_directories(root_ / "sub");
      files_ = std::make_unique<DiskFileAccess>(root_.string());
    } else {
      files_ = std::make_unique<MemoryFileAccess>();
    }
  }
  // Only the disk case has a root to delete; for the memory case root_ is empty.
  void TearDown() override {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  std::unique_ptr<FileAccess> files_;
};

TEST_P(FileAccessTest, WritesReadsListsAndRemoves) {
  FileAccess& f = *files_;
  // Six bytes that include a NUL, so the length is given explicitly; without it the string would
  // end at the NUL. The CR LF checks that no line-ending conversion takes place.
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

  // The order is compared too: the names come back in name order, not in write order, since x.dat
  // was written first. The file inside "sub" does not appear in the root's list.
  EXPECT_EQ(f.listFiles(""), (std::vector<std::string>{"b.txt", "x.dat"}));  // no folders
  EXPECT_EQ(f.listFiles("sub"), std::vector<std::string>{"in.txt"});

  EXPECT_TRUE(f.removeFile("x.dat"));
  EXPECT_FALSE(f.exists("x.dat"));
  EXPECT_TRUE(f.removeFile("x.dat"));  // already gone
  EXPECT_EQ(f.listFiles(""), std::vector<std::string>{"b.txt"});
}

TEST_P(FileAccessTest, FoldersAndTheReasonOfAFailure) {
  FileAccess& f = *files_;
  std::string read;
  EXPECT_FALSE(f.readFile("missing.txt", &read));
  // The message carries the file name and the system's text for a missing file, for the memory
  // store as well as the disk.
  EXPECT_NE(f.lastError().find("missing.txt: No such file or directory"), std::string::npos)
      << f.lastError();
  // A trailing slash and missing parent folders are accepted, and the empty name also succeeds.
  EXPECT_TRUE(f.makeFolder("a/b/"));
  EXPECT_TRUE(f.makeFolder("a/b"));  // already there
  EXPECT_TRUE(f.makeFolder(""));
  ASSERT_TRUE(f.writeFile("a/b/c.txt", "c"));
  EXPECT_EQ(f.listFiles("a/b"), std::vector<std::string>{"c.txt"});
  EXPECT_FALSE(f.makeFolder("a/b/c.txt"));  // a file stands there
  // The refusal names the file that stands in the way.
  EXPECT_NE(f.lastError().find("c.txt"), std::string::npos) << f.lastError();
}

// Each parameterized test runs twice, with the instances named Disk and Memory instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileAccessTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

// A relative name is joined to the root with one slash even when the root ends in one. An absolute
// name ignores the root. A root of "." or no root leaves the name as given.
TEST(DiskFileAccess, AbsoluteNamesAndTheWorkingFolder) {
  EXPECT_EQ(DiskFileAccess("/tmp/root").pathOf("a.txt"), "/tmp/root/a.txt");
  EXPECT_EQ(DiskFileAccess("/tmp/root/").pathOf("a.txt"), "/tmp/root/a.txt");
  EXPECT_EQ(DiskFileAccess("/tmp/root").pathOf("/etc/x"), "/etc/x");
  EXPECT_EQ(DiskFileAccess(".").pathOf("a.txt"), "a.txt");
  EXPECT_EQ(DiskFileAccess().pathOf("a.txt"), "a.txt");
}

// The root folder is not created on demand: the write fails, nothing exists, and listing returns
// an empty list rather than failing.
TEST(DiskFileAccess, AMissingFolderIsNeitherWrittenNorListed) {
  DiskFileAccess f(::testing::TempDir() + "file_access_no_such_folder");
  EXPECT_FALSE(f.writeFile("x.txt", "x"));
  EXPECT_FALSE(f.exists("x.txt"));
  EXPECT_TRUE(f.listFiles("").empty());
}

// A write that does not fit on the disk leaves the earlier file whole and nothing beside it,
// and says which file and why.
TEST(DiskFileAccess, FullDiskKeepsTheEarlierFile) {
  // A 64 KiB tmpfs holds the 20 KiB file but not the 100 KiB one. Without root the test is skipped
  // with the reason.
  SmallDisk disk(64 * 1024);
  SKIP_WITHOUT_SMALL_DISK(disk);
  DiskFileAccess f(disk.path());
  const std::string earlier(20 * 1024, 'a');
  ASSERT_TRUE(f.writeFile("kirn.ini", earlier)) << f.lastError();
  EXPECT_FALSE(f.writeFile("kirn.ini", std::string(100 * 1024, 'b')));
  // The message is the full path followed by the system's text for ENOSPC.
  EXPECT_EQ(f.lastError(), disk.path() + "/kirn.ini: No space left on device");
  std::string read;
  ASSERT_TRUE(f.readFile("kirn.ini", &read));
  EXPECT_EQ(read, earlier);
  std::vector<std::string> left;
  // The folder is listed directly rather than through FileAccess, so a leftover file of any name
  // would show up.
  for (const auto& entry : std::filesystem::directory_iterator(disk.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"kirn.ini"});
  // After the failed write the space is free again for a small file.
  EXPECT_TRUE(f.writeFile("kirn.ini", "small")) << f.lastError();  // fits again
}

// Replacing a file keeps its permissions, and a link stays a link to the file it names.
TEST(DiskFileAccess, ReplacingKeepsModeAndLinks) {
  namespace fs = std::filesystem;
  // The link's target is relative, so it resolves from the root where the link sits.
  const fs::path root = fs::path(::testing::TempDir()) / "file_access_replace";
  fs::remove_all(root);
  fs::create_directories(root / "real");
  DiskFileAccess f(root.string());
  ASSERT_TRUE(f.writeFile("real/model.KIE", "one"));
  ::chmod((root / "real/model.KIE").c_str(), 0640);
  fs::create_symlink("real/model.KIE", root / "link.KIE");
  // The write goes through the link. The link must survive as a link, and the target must receive
  // the text while keeping its 0640 mode.
  ASSERT_TRUE(f.writeFile("link.KIE", "two")) << f.lastError();
  EXPECT_TRUE(fs::is_symlink(root / "link.KIE"));
  std::string read;
  ASSERT_TRUE(f.readFile("real/model.KIE", &read));
  EXPECT_EQ(read, "two");
  struct stat st {};
  ASSERT_EQ(::stat((root / "real/model.KIE").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  fs::remove_all(root);
}

// A name in readOnly is refused whether or not a file of that name exists, and a refused write or
// removal keeps the stored content.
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
