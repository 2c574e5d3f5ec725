// Finding the results to open at start: the newest ".csv" of the results folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "results_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a new folder from mkdtemp, so files left by other runs cannot be the newest;
// TearDown removes the folder with everything written into it.
class ResultsFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kirn-graph-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  /// Write a file `age` seconds old.
  void write(const std::string& name, const std::string& text, int age = 0) {
    // Missing parent folders are made first, so "Csv/old.csv" works in an empty fixture; the time
    // is set back after writing, because the write itself makes the file new.
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name) << text;
    fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  fs::path dir_;
};

// Ages 300, 200 and 100 make each .csv newer than the one before. notes.txt is newest of all and
// folder.csv is a folder, yet run.CSV is chosen, so both are passed over and the extension matches
// in either case. A missing folder gives "", and a trailing slash changes nothing.
TEST_F(ResultsFolderTest, NewestCsvIsChosen) {
  EXPECT_EQ(newestResultsFile((dir_ / "missing").string()), "");
  write("Csv/old.csv", "", 300);
  EXPECT_EQ(newestResultsFile((dir_ / "Csv").string()), (dir_ / "Csv/old.csv").string());
  write("Csv/run.CSV", "", 200);
  write("Csv/notes.txt", "", 0);
  fs::create_directory(dir_ / "Csv/folder.csv");
  EXPECT_EQ(newestResultsFile((dir_ / "Csv").string()), (dir_ / "Csv/run.CSV").string());
  write("Csv/new.csv", "", 100);
  EXPECT_EQ(newestResultsFile((dir_ / "Csv/").string()), (dir_ / "Csv/new.csv").string());
}

}  // namespace
