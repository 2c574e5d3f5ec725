// Tuning a compiled model: the DC motor translated by the real ckirn3 and fkirn, compiled with
// gcc and gfortran, then run again from a scratch folder with new values; and the faults of the
// program, the parameter file and the data files, with small scripts in the program's place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "run_test_models.h"
#include "simulation_folder.h"
#include "tuning.h"

namespace fs = std::filesystem;

namespace {

// Flags a missing name without stopping the test, and returns 0 so the caller can go on.
double valueOf(const Tuning& t, const std::string& name) {
  for (const Tuning::Parameter& p : t.parameters())
    if (p.name == name) return p.value;
  ADD_FAILURE() << "no parameter " << name;
  return 0;
}

// Compares the last results row with the analytic steady state for the tuning's current values, so
// it stays valid after setValue.
void expectSteadyState(const Tuning& t, const std::string& results) {
  const DcMotorSteadyState at =
      dcMotorSteadyState([&t](const std::string& n) { return valueOf(t, n); });
  const std::map<std::string, double> row = lastResultsRow(results);
  ASSERT_TRUE(row.count("FL6") && row.count("FL3") && row.count("FL9")) << results.substr(0, 80);
  // Both speeds share a tolerance relative to the motor speed; the current's tolerance scales with
  // V0/Ra, the current with the rotor at rest.
  EXPECT_NEAR(row.at("FL6"), at.speed, 1e-5 * at.speed);
  EXPECT_NEAR(row.at("FL9"), at.loadSpeed, 1e-5 * at.speed);
  EXPECT_NEAR(row.at("FL3"), at.current, 1e-5 * valueOf(t, "V0") / valueOf(t, "Ra"));
}

const char kCompileC[] = "gcc -O2 -o temp temp.c runge.c -lm";
const char kCompileFortran[] = "gfortran -O2 -o temp temp.f runge.f";

struct Language {
  const char* name;
  const char* translator;
  const char* model;
  const char* compile;
};

class TuningDcMotor : public ::testing::TestWithParam<Language> {};

TEST_P(TuningDcMotor, NewValuesGiveTheModelsSteadyStateAndLeaveTheWorkingFolder) {
  const Language& l = GetParam();
  SimulationFolder work, scratchParent;
  ASSERT_NO_FATAL_FAILURE(buildExample(work.path().string(), KIRN_EXAMPLES_DIR, l.model,
                                       std::string(KIRN_TRANSLATOR_DIR) + "/" + l.translator,
                                       KIRN_RUNTIME_SOURCE_DIR, l.compile));
  // Kept so the end of the test can show that tuning never rewrites the working folder's parameter
  // file.
  const std::string par = work.read("temp.PAR");

  Tuning t;
  std::string err;
  // The scratch folder lies two levels below a fresh folder that does not exist yet, so prepare
  // must create it.
  const std::string scratch = (scratchParent.path() / "tuning" / "dcmotor").string();
  ASSERT_TRUE(t.prepare((work.path() / "temp").string(), par, scratch, &err)) << err;
  std::vector<std::string> names;
  for (const Tuning::Parameter& p : t.parameters()) names.push_back(p.name);
  // Parameters come out in the order of the PA lines of temp.PAR.
  EXPECT_EQ(names, (std::vector<std::string>{"V0", "Ra", "La", "Km", "Jm", "Bm", "Ng", "Bl"}));
  // Each comment starts with the unit field, here V, followed by the description.
  EXPECT_EQ(t.parameters()[0].comment.substr(0, 1), "V");
  EXPECT_NE(t.parameters()[0].comment.find("supply voltage"), std::string::npos);

  PosixProcessRunner runner;
  TuningRun r = t.run(runner);
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_NO_FATAL_FAILURE(expectSteadyState(t, r.results));
  const double first = lastResultsRow(r.results).at("FL6");

  // Twice the voltage, a heavier load: the same program, no compile.
  ASSERT_TRUE(t.setValue("V0", 2 * valueOf(t, "V0")));
  ASSERT_TRUE(t.setValue("Bl", 0.03));
  EXPECT_FALSE(t.setValue("Vx", 1));
  r = t.run(runner);
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_NO_FATAL_FAILURE(expectSteadyState(t, r.results));
  // Doubling the supply must move the motor speed by more than 1, which shows the new value
  // reached the program without recompiling.
  EXPECT_GT(std::abs(lastResultsRow(r.results).at("FL6") - first), 1.0);
  EXPECT_GT(r.runSeconds, 0);

  // The model's own files are as the translator left them; the runs lie in the scratch folder.
  EXPECT_EQ(work.read("temp.PAR"), par);
  EXPECT_FALSE(work.exists("temp.csv"));
  EXPECT_TRUE(fs::exists(fs::path(scratch) / "temp.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TuningDcMotor,
    ::testing::Values(Language{"C", "ckirn3", "dcmotor.KIR", kCompileC},
                      Language{"Fortran", "fkirn", "fortran/dcmotor.KIR", kCompileFortran}),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

// The smallest parameter file prepare accepts: one label line, one parameter, and the END line
// whose absence the next test checks.
const char kPar[] =
    "LA  1  FL3            FL3\n"
    "PA   1   1.200000e+01 V0    :V              supply voltage\n"
    "END\n";

/// A script standing in for the compiled program.
std::string script(const SimulationFolder& f, const std::string& body) {
  f.write("prog", "#!/bin/sh\n" + body + "\n");
  // owner_all includes the execute bit, so the runner can start the script directly.
  fs::permissions(f.path() / "prog", fs::perms::owner_all);
  return (f.path() / "prog").string();
}

TEST(Tuning, RefusesWhatCannotRun) {
  SimulationFolder f;
  Tuning t;
  std::string err;
  const std::string scratch = (f.path() / "s").string();
  // Without END the file is refused, and the message names the missing line.
  EXPECT_FALSE(t.prepare(script(f, "exit 0"), "PA   1   1.0e+00 V0\n", scratch, &err));
  EXPECT_NE(err.find("END"), std::string::npos) << err;
  EXPECT_FALSE(t.prepare((f.path() / "missing").string(), kPar, scratch, &err));
  EXPECT_NE(err.find("no compiled program"), std::string::npos) << err;
  f.write("file", "x");
  // The scratch path runs through a regular file, so its folders cannot be made.
  EXPECT_FALSE(t.prepare(script(f, "exit 0"), kPar, (f.path() / "file" / "s").string(), &err));
  EXPECT_NE(err.find("file"), std::string::npos) << err;
  PosixProcessRunner runner;
  // After only failed prepares, run must fail as well.
  EXPECT_FALSE(t.run(runner).ok) << "not prepared";
}

TEST(Tuning, AFailedRunNeverShowsAnEarlierRunsResults) {
  SimulationFolder f;
  Tuning t;
  std::string err;
  // The program fails once V0 is no longer 12 (it reads the file the tuning wrote).
  const std::string program =
      script(f,
             "grep -q '1.200000e+01 V0' temp.PAR || { echo 'bad supply' >&2; exit 3; }\n"
             "echo 'T,FL3' > temp.csv; echo '0,1' >> temp.csv");
  ASSERT_TRUE(t.prepare(program, kPar, (f.path() / "s").string(), &err)) << err;
  PosixProcessRunner runner;
  TuningRun r = t.run(runner);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.results, "T,FL3\n0,1\n");
  ASSERT_TRUE(t.setValue("V0", 13));
  r = t.run(runner);
  EXPECT_FALSE(r.ok);
  // The earlier good results are not carried over into the failed run.
  EXPECT_EQ(r.results, "");
  EXPECT_NE(r.message.find("exit status 3"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("bad supply"), std::string::npos) << r.message;
  // The temp.csv of the first run is gone from the scratch folder, so the results of two runs
  // cannot be mixed.
  EXPECT_FALSE(fs::exists(f.path() / "s" / "temp.csv"));
}

TEST(Tuning, DataFilesOfTheWorkingFolderAreReachedFromTheScratchFolder) {
  SimulationFolder work, f;
  fs::create_directory(work.path() / "data");
  work.write("data/in.dat", "2\n0 1\n1 2\n");
  work.write("top.dat", "1\n0 5\n");
  // The script reads both data files through their relative paths, and fails if temp.PAR is a link
  // instead of the file the tuning writes.
  const std::string program = script(f, "cat data/in.dat top.dat > temp.csv && test ! -L temp.PAR");
  Tuning t;
  std::string err;
  ASSERT_TRUE(t.prepare(program, kPar, (f.path() / "s").string(), &err, work.path().string(),
                        {"data/in.dat", "top.dat", "/nowhere/abs.dat", "temp.PAR"}))
      << err;
  // A nested path is reached by linking its top folder, data, into the scratch folder.
  EXPECT_TRUE(fs::is_symlink(f.path() / "s" / "data"));
  // An absolute path is left alone, since the program reaches it from any folder.
  EXPECT_FALSE(fs::exists(f.path() / "s" / "nowhere"));
  PosixProcessRunner runner;
  const TuningRun r = t.run(runner);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.results, "2\n0 1\n1 2\n1\n0 5\n");
  // Prepared again (a new quick run), the links are kept, not refused.
  EXPECT_TRUE(t.prepare(program, kPar, (f.path() / "s").string(), &err, work.path().string(),
                        {"data/in.dat"}))
      << err;
}

}  // namespace
