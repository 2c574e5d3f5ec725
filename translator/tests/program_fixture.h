// The real translator programs run in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kirn::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder per test, removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "translator-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `command` in the folder; stdout and stderr go to files. Returns the exit status.
  int run(const std::string& command) {
    std::string line = "cd '" + dir_.string() + "' && " + command + " >stdout.txt 2>stderr.txt";
    int status = std::system(line.c_str());
    stdout_ = readFile(dir_ / "stdout.txt");
    stderr_ = readFile(dir_ / "stderr.txt");
    fs::remove(dir_ / "stdout.txt");
    fs::remove(dir_ / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int ckirn3() { return run(std::string("'") + CKIRN3_PATH + "'"); }
  int fkirn() { return run(std::string("'") + FKIRN_PATH + "'"); }

  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  /// Copy examples/<model>.KIR (a path below examples/, without ".KIR") to "temp.KIR".
  void useExample(const std::string& model) {
    fs::copy_file(fs::path(KIRN_EXAMPLES_DIR) / (model + ".KIR"), dir_ / "temp.KIR",
                  fs::copy_options::overwrite_existing);
  }

  fs::path dir_;
  std::string stdout_, stderr_;
};

}  // namespace kirn::testing
