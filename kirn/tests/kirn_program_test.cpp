// The real kirn in a temporary folder: runs filed as the workbench files them, sweeps against
// the RC circuit's known solution, failing variants, bad arguments, and a sweep on a real
// single-node Slurm cluster.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kie_file.h"
#include "run_pipeline.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(std::strtod(f.c_str(), nullptr));
  return out;
}

class KirnProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kirn-tool-XXXXXX";
    dir = mkdtemp(name);
    rc = std::string(KIRN_EXAMPLES_DIR) + "/rc.KIR";
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Run kirn with `args` in the scratch folder (the translators found on PATH).
  int kirn(const std::string& args, const std::string& env = "") {
    std::string command = "cd '" + dir.string() + "' && " + env + " PATH='" +
                          fs::path(CKIRN3_PATH).parent_path().string() + ":" + getenv("PATH") +
                          "' '" + KIRN_PATH + "' " + args + " > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    out = readAll(dir / "out.txt");
    err = readAll(dir / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// Every row of a sweep's long CSV follows u_C = E0 (1 - exp(-t / (R C))) with E0 = 1.
  void expectRcSolution(const fs::path& sweepCsv, size_t variants) {
    std::vector<std::string> rows = lines(readAll(sweepCsv));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Res,Cap,T,EF3,FL2,EN2");
    EXPECT_EQ(rows.size(), 1 + variants * 501);
    double worst = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
      std::vector<double> v = numbers(rows[i]);
      ASSERT_EQ(v.size(), 6u) << rows[i];
      double exact = 1 - std::exp(-v[2] / (v[0] * v[1]));
      worst = std::max(worst, std::fabs(v[3] - exact));
    }
    EXPECT_LT(worst, 1e-6);
  }

  /// A run as the workbench makes it in the folder "window" with a fresh "kirn.ini".
  RunRequest windowRequest() const {
    RunRequest request;
    request.workFolder = (dir / "window").string();
    request.compileCommand = "gcc -O2 -o temp";
    request.folders.data = "Csv/";
    request.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
    request.programFolder = fs::path(CKIRN3_PATH).parent_path().string();
    return request;
  }

  fs::path dir;
  std::string rc, out, err;
};

class RecordingPrompts : public RunPrompts {
 public:
  bool askOutputFileName(std::string* name) override {
    *name = "first";
    return true;
  }
  void showCompilationStatus(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace

TEST_F(KirnProgram, RunFilesWhatTheWorkbenchFiles) {
  ASSERT_EQ(kirn("run '" + rc + "' --out first --folder tool"), 0) << err;
  EXPECT_EQ(out, (dir / "tool/Csv/first.csv").string() + "\n");

  // The workbench's run of the same file, with the same pipeline, in another folder.
  fs::create_directory(dir / "window");
  fs::copy_file(rc, dir / "window/rc.KIR");
  RunRequest request = windowRequest();
  PosixProcessRunner runner;
  RecordingPrompts prompts;
  DiskFileAccess disk;
  RunOutcome outcome = runKirFile("rc.KIR", request, disk, runner, prompts);
  ASSERT_EQ(outcome.status, RunStatus::Finished) << outcome.message << outcome.details;

  std::string tool = readAll(dir / "tool/Csv/first.csv");
  EXPECT_EQ(lines(tool).size(), 502u);
  EXPECT_EQ(tool, readAll(dir / "window/Csv/first.csv"));
  EXPECT_FALSE(fs::exists(dir / "tool/temp")) << "the program is deleted after the run";
  EXPECT_FALSE(fs::exists(dir / "tool/temp.csv"));
}

TEST_F(KirnProgram, RunOfAWorkbenchModelFilesWhatItsDrawnRunFiles) {
  const std::string kie = std::string(KIRN_EXAMPLES_DIR) + "/kie/rc.KIE";
  ASSERT_EQ(kirn("run '" + kie + "' --folder tool"), 0) << err;
  EXPECT_EQ(out, (dir / "tool/Csv/rc.csv").string() + "\n");

  BondGraphModel model;
  DiskFileAccess disk;
  std::string why;
  ASSERT_TRUE(loadKieFile(disk, kie, &model, &why)) << why;
  fs::create_directory(dir / "window");
  RunRequest request = windowRequest();
  PosixProcessRunner runner;
  RecordingPrompts prompts;
  RunOutcome outcome = runDrawnModel(model, request, disk, runner, prompts);
  ASSERT_EQ(outcome.status, RunStatus::Finished) << outcome.message << outcome.details;
  std::string tool = readAll(dir / "tool/Csv/rc.csv");
  EXPECT_EQ(lines(tool).size(), 502u);
  EXPECT_EQ(tool, readAll(dir / "window/Csv/first.csv"));
}

TEST_F(KirnProgram, FailedRunsSayWhy) {
  std::ofstream(dir / "broken.KIR") << "BOND SYMBOL\nSE1    1\nXX1    1\n";
  EXPECT_EQ(kirn("run broken.KIR"), 1);
  EXPECT_NE(err.find("temp.cが作成されませんでした"), std::string::npos) << err;
}

TEST_F(KirnProgram, SweepFollowsTheKnownSolution) {
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500:2000:3 --set Cap=1e-6,2e-6 --jobs 2 --folder s"),
            0)
      << err;
  EXPECT_NE(out.find("6 of 6 variants ok"), std::string::npos) << out;
  expectRcSolution(dir / "s/sweep.csv", 6);
  std::vector<std::string> summary = lines(readAll(dir / "s/summary.csv"));
  ASSERT_EQ(summary.size(), 7u);
  EXPECT_EQ(summary[0], "variant,Res,Cap,status,EF3,FL2,EN2,reason");
  EXPECT_EQ(summary[2].substr(0, 18), "2,500,2e-06,ok,9.9");
  EXPECT_EQ(summary[6].substr(0, 16), "6,2000,2e-06,ok,");

  // Latin hypercube draws within the ranges, repeatable by seed.
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500:2000 --set Cap=1e-6:4e-6:log --sample 5 "
                 "--seed 9 --folder lhs"),
            0)
      << err;
  expectRcSolution(dir / "lhs/sweep.csv", 5);
  std::string plan = readAll(dir / "lhs/plan.csv");
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500:2000 --set Cap=1e-6:4e-6:log --sample 5 "
                 "--seed 9 --folder lhs2"),
            0);
  EXPECT_EQ(readAll(dir / "lhs2/plan.csv"), plan);
}

TEST_F(KirnProgram, FailingVariantIsListedAndTheOthersFinish) {
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,0,2e-6 --folder f"), 1);
  EXPECT_NE(err.find("1 variants failed"), std::string::npos) << err;
  std::vector<std::string> summary = lines(readAll(dir / "f/summary.csv"));
  ASSERT_EQ(summary.size(), 4u);
  EXPECT_EQ(summary[1].substr(0, 11), "1,1e-06,ok,");
  EXPECT_EQ(summary[2].rfind("2,0,failed,,,,exit status 1: ", 0), 0u) << summary[2];
  EXPECT_NE(summary[2].find("not finite"), std::string::npos) << "the program's own reason";
  EXPECT_EQ(summary[3].substr(0, 11), "3,2e-06,ok,");
  EXPECT_EQ(lines(readAll(dir / "f/sweep.csv")).size(), 1 + 2 * 501u);

  // A retry runs only what failed; with the same settings it fails the same way.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,0,2e-6 --folder f --retry"), 1);
  EXPECT_EQ(lines(readAll(dir / "f/summary.csv")), summary);
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,3e-6 --folder f --retry"), 2);
  EXPECT_NE(err.find("holds another sweep"), std::string::npos) << err;
}

TEST_F(KirnProgram, BadArgumentsStopBeforeAnythingRuns) {
  std::ofstream(dir / "plain") << "x";
  const std::pair<std::string, const char*> cases[] = {
      {"sweep RC --set Rx=1,2", "the model has no parameter Rx (its parameters: E0, Res, Cap)"},
      {"sweep RC --set Res=5:5:3", "the range is empty"},
      {"sweep RC --set Res=1:5:0", "the count must be at least 1"},
      {"sweep RC --set Res=ten", "'ten' is not a number"},
      {"sweep missing.KIR --set Res=1", "model missing.KIR not found"},
      {"run missing.KIE", "model missing.KIE not found"},
      {"sweep RC --set Res=1 --folder plain/sub", "cannot create the folder"},
      {"run RC --folder plain", "cannot create the folder"},
      {"sweep RC", "a sweep needs at least one --set"},
  };
  for (auto [args, message] : cases) {
    size_t at = args.find(" RC");
    if (at != std::string::npos) args.replace(at + 1, 2, "'" + rc + "'");
    EXPECT_EQ(kirn(args), 2) << args;
    EXPECT_NE(err.find(message), std::string::npos) << args << "\n" << err;
    EXPECT_EQ(err.find("kirn: translating"), std::string::npos) << "nothing ran: " << args;
  }
  EXPECT_FALSE(fs::exists(dir / "sweep-rc"));
}

TEST_F(KirnProgram, SweepOnASingleNodeSlurmCluster) {
  if (geteuid() != 0 || std::system("command -v slurmctld > /dev/null 2>&1") != 0 ||
      std::system("command -v munged > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs root and Debian's slurm-wlm and munge";
  const std::string cluster = (dir / "cluster").string();
  const std::string script = std::string(KIRN_TEST_SOURCE_DIR) + "/slurm_cluster.sh";
  ASSERT_EQ(std::system(("sh '" + script + "' start '" + cluster + "'").c_str()), 0);
  struct Stop {
    std::string command;
    ~Stop() { std::system(command.c_str()); }
  } stop{"sh '" + script + "' stop '" + cluster + "'"};

  int status = kirn("sweep '" + rc + "' --set Res=100:1000:20 --set Cap=1e-6:1e-5:10 --slurm "
                    "--max-tasks 20 --folder slurm-sweep",
                    "SLURM_CONF='" + cluster + "/slurm.conf'");
  ASSERT_EQ(status, 0) << err << readAll(cluster + "/log/slurmctld.log").substr(0, 3000);
  EXPECT_NE(err.find("20 tasks of 10 variants each"), std::string::npos) << err;
  EXPECT_NE(out.find("200 of 200 variants ok"), std::string::npos) << out;
  expectRcSolution(dir / "slurm-sweep/sweep.csv", 200);
}

TEST_F(KirnProgram, EquationsOfTheSeriesRcModel) {
  const std::string model = std::string(KIRN_VIEWER_TEST_DIR) + "/series_rc.KIR";
  const std::string fortranModel = std::string(KIRN_VIEWER_TEST_DIR) + "/series_rc_fortran.KIR";
  const std::pair<int, const char*> displays[] = {
      {0, "f2=R1E1t-R1C1$f2d\n"},
      {1, "e2#1=R1C1E1t-R1C1e2\n"},
      {2, "x2#1=C1F1t-C1K1x2\n"},
      {3, "i2#1=R1V1#1t-%{R1}{C1}i2\n"},
  };
  for (const auto& [mode, display] : displays) {
    ASSERT_EQ(kirn("equations '" + model + "' --mode " + std::to_string(mode)), 0) << err;
    EXPECT_EQ(out, display) << "mode " << mode;
    ASSERT_EQ(kirn("equations '" + fortranModel + "' --fortran --mode " + std::to_string(mode)), 0)
        << err;
    EXPECT_EQ(out, display) << "Fortran, mode " << mode;
  }
  ASSERT_EQ(kirn("equations '" + model + "' --mode 1 --latex"), 0) << err;
  EXPECT_EQ(out, "\\[ \\dot{e}_{2}=R_{1}C_{1}E_{1}(t)-R_{1}C_{1}e_{2} \\]\n");
  EXPECT_FALSE(fs::exists(dir / "temp.c")) << "nothing is left in the folder";
  std::ofstream(dir / "broken.KIR") << "BOND SYMBOL\nSE1    1\nXX1    1\n";
  EXPECT_EQ(kirn("equations broken.KIR"), 1);
  EXPECT_NE(err.find("the model does not translate"), std::string::npos) << err;
}
