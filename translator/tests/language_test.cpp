// Both translators through one fixture: the shipped examples against their golden files, and the
// bad-input tables with the files each stop leaves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "translate_fixture.h"

namespace kirn {
namespace {

using testing::BadCase;
using testing::readFile;
using testing::RunResult;
using testing::translate;

// Holds one translator's run function, where its examples and golden files lie, and what the
// folder must hold afterwards; both tests read every field through GetParam.
struct LanguageCase {
  const char* name;  // golden/<name>/<model>/
  int (*run)(FileAccess&, std::string*);
  const char* examples;                  // below examples/
  std::vector<std::string> goldenFiles;  // besides the listing
  std::set<std::string> filesAfterRun;   // the whole folder after a complete run
  std::set<std::string> filesAfterStop;  // ... and after a stop
  std::vector<std::pair<std::string, std::string>> heldAfterRun;  // name, contents
  std::vector<std::string> emptyAfterStop;                        // left empty by a stop
  // Returns the bad-input table, cBadCases or fortranBadCases, with each model paired with the
  // console tail its stop must end with.
  std::vector<BadCase> (*badCases)();
};

// C examples lie directly below examples/. A stop leaves neither temp.c nor KIR_ERROR, while a
// complete run leaves KIR_ERROR present and empty.
const LanguageCase kC = {
    "c",
    runCkirn3,
    "",
    {"temp.c", "temp.PAR", "sysvar.txt"},
    {"temp.KIR", "temp.c", "temp.PAR", "sysvar.txt", "proto1", "proto2", "SCRATCH", "KIR_ERROR"},
    {"temp.KIR", "temp.PAR", "sysvar.txt", "proto1", "proto2", "SCRATCH"},
    {{"KIR_ERROR", ""}},
    {},
    cBadCases};

// Fortran examples lie below examples/fortran/. A complete run writes temp into Rfile, and a stop
// leaves sub.bat present but empty.
const LanguageCase kFortran = {
    "fortran",
    runFkirn,
    "fortran/",
    {"temp.f", "temp.PAR", "sysvar.txt", "sub.bat"},
    {"temp.KIR", "temp.f", "temp.PAR", "sysvar.txt", "Rfile", "sub.bat"},
    {"temp.KIR", "temp.PAR", "sysvar.txt", "Rfile", "sub.bat"},  // no source, no scratch file
    {{"Rfile", "temp\n"}},
    {"sub.bat"},
    fortranBadCases};

// Keeps only the names, so a missing or extra file shows as a set difference while contents are
// compared file by file.
std::set<std::string> names(const RunResult& r) {
  std::set<std::string> s;
  for (const auto& [name, text] : r.folder.files) s.insert(name);
  return s;
}

class LanguageTest : public ::testing::TestWithParam<const LanguageCase*> {};

TEST_P(LanguageTest, ExamplesMatchTheirGoldenFiles) {
  const LanguageCase& lang = *GetParam();
  for (const char* model : {"rc", "msd", "dcmotor", "dummy", "parallel_rc"}) {
    RunResult r = translate(
        readFile(std::string(KIRN_EXAMPLES_DIR) + "/" + lang.examples + model + ".KIR"), lang.run);
    // ASSERT ends the test at the first model that fails and prints its console, before its
    // missing files turn into a row of mismatches.
    ASSERT_EQ(r.status, 0) << model << r.console;
    std::string golden =
        std::string(KIRN_TRANSLATOR_GOLDEN_DIR) + "/" + lang.name + "/" + model + "/";
    EXPECT_EQ(r.console, readFile(golden + "listing.txt")) << model;
    for (const auto& file : lang.goldenFiles)
      EXPECT_EQ(r.file(file), readFile(golden + file)) << model << " " << file;
    EXPECT_EQ(names(r), lang.filesAfterRun) << model;
    for (const auto& [file, text] : lang.heldAfterRun)
      EXPECT_EQ(r.file(file), text) << model << " " << file;
  }
}

TEST_P(LanguageTest, BadInputStopsWithItsMessage) {
  const LanguageCase& lang = *GetParam();
  for (const auto& c : lang.badCases()) {
    RunResult r = translate(c.model, lang.run);
    EXPECT_EQ(r.status, 1) << c.name;
    // On a mismatch, the last 600 characters of the console are printed, or all of it when it is
    // shorter.
    EXPECT_TRUE(r.console.ends_with(c.tail))
        << c.name << "\n--- console tail:\n"
        << r.console.substr(r.console.size() > 600 ? r.console.size() - 600 : 0);
    EXPECT_EQ(names(r), lang.filesAfterStop) << c.name;
    for (const auto& file : lang.emptyAfterStop)
      EXPECT_EQ(r.file(file), "") << c.name << " " << file;
  }
}

// Each instance is named after its language, c or fortran.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::Values(&kC, &kFortran),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace kirn
