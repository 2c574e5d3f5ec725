// The real kirn in a temporary folder: runs filed as the workbench files them, sweeps against
// the RC circuit's known solution, failing variants, bad arguments, and a sweep on a real
// single-node Slurm cluster.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "folder_lock.h"
#include "kie_file.h"
#include "run_pipeline.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a file that does not exist yet yields an empty string, which lets
// the polling loops keep checking err.txt before the child has written it.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits text at newlines; a trailing newline adds no empty entry, so a file with a header and 501
// rows counts as 502 lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Splits one CSV row at commas and converts each field with strtod; a field that is empty or not a
// number becomes 0.
std::vector<double> numbers(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(std::strtod(f.c_str(), nullptr));
  return out;
}

// Each test gets its own scratch folder and the path of the rc.KIR example; out and err hold the
// standard output and error of the latest kirn call.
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
    // The shell line moves into the scratch folder, applies the caller's environment prefix,
    // points the cache into the scratch folder and puts the translators' folder first on PATH;
    // output goes to out.txt and err.txt, which are read back afterwards.
    std::string command = "cd '" + dir.string() + "' && " + env + " XDG_CACHE_HOME='" +
                          (dir / "cache").string() + "' PATH='" +
                          fs::path(CKIRN3_PATH).parent_path().string() + ":" + getenv("PATH") +
                          "' '" + KIRN_PATH + "' " + args + " > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    out = readAll(dir / "out.txt");
    err = readAll(dir / "err.txt");
    // WEXITSTATUS only means something after a normal exit, so a kirn killed by a signal reports
    // -1, a value no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// Start kirn with `args` in the scratch folder without waiting; its process id.
  pid_t startKirn(const std::vector<std::string>& args) {
    // Removing the old err.txt makes the callers' polling wait for this process's output rather
    // than reading an earlier run's.
    fs::remove(dir / "err.txt");
    const pid_t pid = fork();
    if (pid == 0) {
      // The child leaves with _exit: 126 if setting up its folder or output files fails, 127 if
      // execv returns, following the usual shell codes.
      if (chdir(dir.c_str()) != 0) _exit(126);
      // These paths are relative to the folder just entered, so the output lands where kirn()
      // would put it.
      if (!freopen("out.txt", "w", stdout) || !freopen("err.txt", "w", stderr)) _exit(126);
      const std::string path = fs::path(CKIRN3_PATH).parent_path().string() + ":" + getenv("PATH");
      setenv("PATH", path.c_str(), 1);
      setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
      // execv does not search PATH, so KIRN_PATH serves as both the program and argv[0]; the
      // const_casts only fit execv's char* signature, and the list must end with nullptr.
      std::vector<char*> argv{const_cast<char*>(KIRN_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(KIRN_PATH, argv.data());
      _exit(127);
    }
    return pid;
  }

  /// Processes whose working folder lies in the scratch folder (what kirn left running).
  std::vector<std::string> processesInTheFolder() {
    // Entries in /proc whose cwd link cannot be read are skipped through the error code; that
    // covers files that are not processes, processes that have already exited and processes the
    // test may not inspect.
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      std::error_code e;
      const fs::path cwd = fs::read_symlink(entry.path() / "cwd", e);
      // rfind(prefix, 0) == 0 tests whether the path starts with the prefix. "self" is excluded
      // because it names the reading process itself. Each hit is recorded as "pid name", where the
      // name is read from comm and includes its newline.
      if (!e && cwd.string().rfind(dir.string(), 0) == 0 && entry.path().filename() != "self")
        found.push_back(entry.path().filename().string() + " " + readAll(entry.path() / "comm"));
    }
    return found;
  }

  /// A copy of the RC model that simulates for hours.
  std::string slowModel() {
    // Replaces the first occurrence of the 11-character text with another of the same length, so
    // the rest of the file keeps its layout.
    std::string kir = readAll(rc);
    const size_t at = kir.find("5.00000E-03");
    kir.replace(at, 11, "1.00000E+05");
    std::ofstream(dir / "slow.KIR", std::ios::binary) << kir;
    return (dir / "slow.KIR").string();
  }

  /// Every row of a sweep's long CSV follows u_C = E0 (1 - exp(-t / (R C))) with E0 = 1.
  void expectRcSolution(const fs::path& sweepCsv, size_t variants) {
    // Each variant contributes 501 rows after one header. Variant numbers run in blocks of 501:
    // for example, row 502 gives (502-1)/501+1 = 2.
    std::vector<std::string> rows = lines(readAll(sweepCsv));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "variant,Res,Cap,T,EF3,FL2,EN2");
    EXPECT_EQ(rows.size(), 1 + variants * 501);
    double worst = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
      std::vector<double> v = numbers(rows[i]);
      ASSERT_EQ(v.size(), 7u) << rows[i];
      EXPECT_EQ(v[0], static_cast<double>((i - 1) / 501 + 1)) << "the variant's number";
      // The columns are used as v[1]=Res, v[2]=Cap, v[3]=T and v[4]=EF3, and EF3 is compared
      // against the exact curve for that row's own R and C.
      double exact = 1 - std::exp(-v[3] / (v[1] * v[2]));
      worst = std::max(worst, std::fabs(v[4] - exact));
    }
    EXPECT_LT(worst, 1e-6);
  }

  /// A run as the workbench makes it in the folder "window" with a fresh "kirn.ini".
  RunRequest windowRequest() const {
    // Sets up the workbench pipeline to run in the folder "window", with results under Csv/ and a
    // compile step that builds "temp"; it uses the same translators' folder that kirn() puts on
    // PATH.
    RunRequest request;
    request.workFolder = (dir / "window").string();
    request.compileCommand = "gcc -O2 -o temp";
    request.folders.results = "Csv/";
    request.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
    request.programFolder = fs::path(CKIRN3_PATH).parent_path().string();
    return request;
  }

  fs::path dir;
  std::string rc, out, err;
};

// When the workbench asks for an output name, this answers "first", matching --out first so the
// two results can be compared; compilation status is ignored.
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
  // On success kirn prints only the full path of the filed result, followed by a newline.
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
  // The CSV written by the command line must match the workbench's byte for byte.
  EXPECT_EQ(tool, readAll(dir / "window/Csv/first.csv"));
  // Afterwards neither the compiled program nor its raw CSV may remain in the work folder.
  EXPECT_FALSE(fs::exists(dir / "tool/temp")) << "the program is deleted after the run";
  EXPECT_FALSE(fs::exists(dir / "tool/temp.csv"));
}

TEST_F(KirnProgram, RunOfAWorkbenchModelFilesWhatItsDrawnRunFiles) {
  const std::string kie = std::string(KIRN_EXAMPLES_DIR) + "/kie/rc.KIE";
  // Without --out, the result is named after the model, rc.csv; the workbench run names its result
  // "first" through the prompts, so the two files differ in name and are compared by contents.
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

TEST_F(KirnProgram, SignalsEndTheRunAndItsPrograms) {
  const std::string slow = slowModel();
  // Each signal must end kirn with 128 plus the signal number: SIGINT (2) gives 130 and SIGTERM
  // (15) gives 143.
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    const pid_t kirnPid = startKirn({"run", slow, "--folder", "w"});
    // Waits up to 1200 × 50 ms, that is 60 s, for kirn to report that it is simulating before
    // sending the signal.
    for (int i = 0; i < 1200 && readAll(dir / "err.txt").find("simulating") == std::string::npos;
         ++i)
      usleep(50000);
    ASSERT_NE(readAll(dir / "err.txt").find("simulating"), std::string::npos)
        << readAll(dir / "err.txt");
    // The pause gives a progress display time to appear if one were written; since stderr is a
    // file, none should.
    usleep(300000);
    EXPECT_EQ(readAll(dir / "err.txt").find('%'), std::string::npos)
        << "the simulation's progress shows on a terminal only, not in a file";
    kill(kirnPid, signal);
    int how = 0;
    ASSERT_EQ(waitpid(kirnPid, &how, 0), kirnPid);
    ASSERT_TRUE(WIFEXITED(how));
    EXPECT_EQ(WEXITSTATUS(how), status) << readAll(dir / "err.txt");
    // An empty list means the simulation program kirn started was ended along with kirn.
    EXPECT_EQ(processesInTheFolder(), std::vector<std::string>{}) << "./temp is not left running";
    EXPECT_FALSE(fs::exists(dir / "w/Csv/slow.csv")) << "nothing filed as a result";
  }
}

// A model whose equations call a function outside the math library is refused, with the calls
// named, until --trust; that is remembered in the user's settings for this code only.
TEST_F(KirnProgram, AModelCallingOutsideTheMathLibraryNeedsTrust) {
  std::string kir = readAll(rc);
  // Adding 0 times the call leaves the value unchanged but puts a call to fflush into the
  // equations; 8 is the length of "C=Z/Cap;".
  kir.replace(kir.find("C=Z/Cap;"), 8, "C=Z/Cap+0*fflush(NULL);");
  std::ofstream(dir / "calls.KIR", std::ios::binary) << kir;
  // XDG_CONFIG_HOME points into the scratch folder, so the remembered trust is written there and
  // each test starts with none.
  const std::string config = "XDG_CONFIG_HOME='" + (dir / "config").string() + "'";
  EXPECT_EQ(kirn("run calls.KIR --folder w", config), 1);
  EXPECT_NE(err.find("outside the math library: fflush"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "w/temp.KIR")) << "nothing written, nothing run";
  EXPECT_EQ(kirn("sweep calls.KIR --set Res=1000,2000 --folder s", config), 1);
  EXPECT_NE(err.find("fflush"), std::string::npos) << err;

  ASSERT_EQ(kirn("run calls.KIR --folder w --trust", config), 0) << err;
  EXPECT_EQ(lines(readAll(dir / "w/Csv/calls.csv")).size(), 502u);
  // This run has no --trust; its success shows that the earlier --trust was remembered in the
  // config folder.
  ASSERT_EQ(kirn("run calls.KIR --folder w --out again", config), 0) << err;  // remembered
  ASSERT_EQ(kirn("sweep calls.KIR --set Res=1000,2000 --folder s", config), 0) << err;

  // Changing the argument to stdout changes the model's code, so the trust remembered for the
  // previous code no longer applies.
  kir.replace(kir.find("fflush(NULL)"), 12, "fflush(stdout)");
  std::ofstream(dir / "calls.KIR", std::ios::binary) << kir;
  EXPECT_EQ(kirn("run calls.KIR --folder w", config), 1) << "other code is asked about again";
}

// One sweep at a time in a folder: a second one, also with --retry, refuses at once and leaves
// the folder to the first.
TEST_F(KirnProgram, ASecondSweepIntoTheSameFolderRefusesAtOnce) {
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=1000,2000 --folder s"), 0) << err;
  const std::string summary = readAll(dir / "s/summary.csv");
  // The test process takes the folder's lock itself, so every following kirn call finds the folder
  // busy.
  FolderLock first;  // held as a running sweep holds it
  std::string why;
  ASSERT_TRUE(first.tryLock((dir / "s").string(), &why)) << why;
  for (const char* again : {"--force", "--retry"}) {
    SCOPED_TRACE(again);
    const auto start = std::chrono::steady_clock::now();
    // Both --force and --retry must give up with status 1 within 30 s, print both messages and
    // leave summary.csv untouched.
    EXPECT_EQ(kirn("sweep '" + rc + "' --set Res=1000,2000 --folder s " + again), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "no waiting";
    EXPECT_NE(err.find("この作業フォルダでは別の計算が実行中です．"), std::string::npos) << err;
    EXPECT_NE(err.find("another sweep or run"), std::string::npos) << err;
    EXPECT_EQ(readAll(dir / "s/summary.csv"), summary);
  }
  first.unlock();
  // Once the lock is released, a retry of the finished sweep succeeds.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Res=1000,2000 --folder s --retry"), 0) << err;
}

TEST_F(KirnProgram, AVariantPastItsTimeLimitIsEnded) {
  const std::string slow = slowModel();
  const auto start = std::chrono::steady_clock::now();
  // With a 1-second limit per variant and 2 jobs, both slow variants are ended; finishing in under
  // 120 s and exiting with 1 show the limit took effect.
  EXPECT_EQ(kirn("sweep '" + slow + "' --set Res=1000,2000 --timeout 1 --jobs 2 --folder t"), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
  std::vector<std::string> summary = lines(readAll(dir / "t/summary.csv"));
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[1], "1,1000,timed out,timed out");
  EXPECT_EQ(summary[2], "2,2000,timed out,timed out");
  // No program may still be running in the folder after the sweep ends.
  EXPECT_EQ(processesInTheFolder(), std::vector<std::string>{});
}

TEST_F(KirnProgram, FailedRunsSayWhy) {
  // The third line names an element the translator rejects.
  std::ofstream(dir / "broken.KIR") << "BOND SYMBOL\nSE1    1\nXX1    1\n";
  // err must consist of exactly these three lines, in this order.
  EXPECT_EQ(kirn("run broken.KIR"), 1);
  // The system's message quoted, then the translator's reason, not its whole listing.
  EXPECT_EQ(err,
            "kirn: translating\n"
            "kirn: the run failed: \"temp.cが作成されませんでした．\"\n"
            "kirn: the translator stopped with: \"INPUT LINE NO.3 ***DATA INPUT ERROR XX 1\"\n");
  // equations reports the same translator reason on a single line and exits with 1.
  EXPECT_EQ(kirn("equations broken.KIR"), 1);
  EXPECT_EQ(err,
            "kirn: the model does not translate: \"INPUT LINE NO.3 ***DATA INPUT ERROR XX 1\"\n");
}

TEST_F(KirnProgram, ACommandLineToolsManners) {
  ASSERT_EQ(kirn("--help"), 0);
  EXPECT_NE(out.find("Commands:"), std::string::npos) << out;
  ASSERT_EQ(kirn("sweep --help"), 0);
  EXPECT_NE(out.find("--timeout SECONDS"), std::string::npos) << out;
  // With --help, the usage is printed and kirn exits with 0 before the model is read or run.
  ASSERT_EQ(kirn("run '" + rc + "' --help"), 0) << "help before anything runs";
  EXPECT_EQ(out.rfind("usage: kirn run MODEL", 0), 0u) << out;
  ASSERT_EQ(kirn("--version"), 0);
  EXPECT_EQ(out, "kirn (KIRN version 2.2)\n");

  // Started from the build folder with no translator on PATH, and --out with its extension.
  const std::string command = "cd '" + dir.string() + "' && PATH=/usr/bin:/bin '" + KIRN_PATH +
                              "' run '" + rc + "' --out rc2.csv > out.txt 2> err.txt";
  // PATH holds only the system folders, so no translator can be found through it; with no --folder
  // given, the result is filed under Csv in the current folder.
  ASSERT_EQ(std::system(command.c_str()), 0) << readAll(dir / "err.txt");
  EXPECT_EQ(readAll(dir / "out.txt"), (dir / "Csv/rc2.csv").string() + "\n");

  // A sample without --seed says which seed draws it again.
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500:2000 --sample 3 --folder a"), 0) << err;
  const size_t at = err.find("kirn: --seed ");
  ASSERT_NE(at, std::string::npos) << err;
  // "kirn: --seed " is 13 characters long, so the seed runs from at+13 to the next space; for
  // example, "kirn: --seed 42 draws" yields "42".
  const std::string seed = err.substr(at + 13, err.find(' ', at + 13) - at - 13);
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500:2000 --sample 3 --seed " + seed + " --folder b"),
            0);
  // The same seed must produce the same plan in a different folder.
  EXPECT_EQ(readAll(dir / "b/plan.csv"), readAll(dir / "a/plan.csv"));
}

TEST_F(KirnProgram, SweepFollowsTheKnownSolution) {
  // Res=500:2000:3 gives three values and Cap gives two, so the sweep has 6 variants.
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500:2000:3 --set Cap=1e-6,2e-6 --jobs 2 --folder s"),
            0)
      << err;
  EXPECT_NE(out.find("6 of 6 variants ok"), std::string::npos) << out;
  expectRcSolution(dir / "s/sweep.csv", 6);
  std::vector<std::string> summary = lines(readAll(dir / "s/summary.csv"));
  ASSERT_EQ(summary.size(), 7u);
  EXPECT_EQ(summary[0], "variant,Res,Cap,status,EF3,FL2,EN2,reason");
  // Row 2 holds Res 500 with Cap 2e-06 and row 6 holds Res 2000 with Cap 2e-06, so the later --set
  // varies fastest.
  EXPECT_EQ(summary[2].substr(0, 18), "2,500,2e-06,ok,9.9");
  EXPECT_EQ(summary[6].substr(0, 16), "6,2000,2e-06,ok,");
  // The sweep's build kept its compiled integrator for the next build.
  std::size_t objects = 0;
  // The cache is the scratch "cache" folder set in kirn(); exactly one .o file shows the
  // integrator was compiled once for all six variants and kept.
  for (const auto& entry : fs::directory_iterator(dir / "cache/kirn/integrators")) {
    objects += entry.path().extension() == ".o";
  }
  EXPECT_EQ(objects, 1u);

  // Latin hypercube draws within the ranges, repeatable by seed.
  ASSERT_EQ(kirn("sweep '" + rc +
                 "' --set Res=500:2000 --set Cap=1e-6:4e-6:log --sample 5 "
                 "--seed 9 --folder lhs"),
            0)
      << err;
  // Whatever values the Latin hypercube draws, every row must still follow the exact curve; the
  // plan from seed 9 is then compared against a second run with the same seed.
  expectRcSolution(dir / "lhs/sweep.csv", 5);
  std::string plan = readAll(dir / "lhs/plan.csv");
  ASSERT_EQ(kirn("sweep '" + rc +
                 "' --set Res=500:2000 --set Cap=1e-6:4e-6:log --sample 5 "
                 "--seed 9 --folder lhs2"),
            0);
  EXPECT_EQ(readAll(dir / "lhs2/plan.csv"), plan);
}

// The stiff integrator: a sweep follows the solution; a run compiles the working folder's
// rungestiff.c (here one planted to fail); Fortran is refused.
TEST_F(KirnProgram, SweepAndRunWithTheStiffIntegrator) {
  ASSERT_EQ(kirn("sweep '" + rc +
                 "' --set Res=500,2000 --set Cap=1e-6 --integrator stiff --folder stiff"),
            0)
      << err;
  // The stiff integrator's rows must match the exact curve just as closely.
  expectRcSolution(dir / "stiff/sweep.csv", 2);
  fs::create_directory(dir / "planted");
  // The #error line makes any compilation of this file fail, so finding its text in err shows that
  // the run compiled the working folder's copy.
  std::ofstream(dir / "planted/rungestiff.c") << "#error planted rungestiff.c\n";
  EXPECT_EQ(kirn("run '" + rc + "' --integrator stiff --folder planted"), 1);
  EXPECT_NE(err.find("planted rungestiff.c"), std::string::npos) << err;
  // Status 2 here marks arguments refused before anything runs, as opposed to 1 for a run that
  // failed.
  EXPECT_EQ(kirn("run '" + rc + "' --integrator stiff --fortran"), 2);
  EXPECT_NE(err.find("C models only"), std::string::npos) << err;
}

TEST_F(KirnProgram, StudySettingsAndInitialValuesFromTheCommandLine) {
  // u_C = E0 + (q0 / C - E0) exp(-t / (R C)): a charge of 1e-6 on 1e-6 F starts at E0 = 1.
  ASSERT_EQ(kirn("sweep '" + rc +
                 "' --set DP3=0,1e-6 --end 0.01 --step 2e-6 --outputs 10 "
                 "--folder i"),
            0)
      << err;
  std::vector<std::string> rows = lines(readAll(dir / "i/sweep.csv"));
  // --outputs 10 gives 11 rows per variant, one of them at t = 0, for 2 variants, plus the header.
  ASSERT_EQ(rows.size(), 1u + 2 * 11);
  EXPECT_EQ(rows[0], "variant,DP3,T,EF3,FL2,EN2");
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<double> v = numbers(rows[i]);
    const double q0 = v[1], t = v[2];
    // With RC = 1e-3: q0 = 0 gives 1 - exp(-t/1e-3), and q0 = 1e-6 gives a constant 1.
    EXPECT_NEAR(v[3], 1 + (q0 / 1e-6 - 1) * std::exp(-t / 1e-3), 1e-6) << rows[i];
  }
  EXPECT_EQ(numbers(rows.back())[2], 0.01) << "the end time given";
  // The --step value must appear in the first variant's parameter file.
  EXPECT_NE(readAll(dir / "i/variants/00001/temp.PAR").find("PT  3   2.000000e-06"),
            std::string::npos);
  // DP9 is not in the model, so the sweep is refused with 2 and the message lists the model's
  // initial values.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set DP9=1"), 2);
  EXPECT_NE(err.find("its initial values: DP3"), std::string::npos) << err;
}

TEST_F(KirnProgram, FailingVariantIsListedAndTheOthersFinish) {
  // A Cap of 0 makes variant 2 fail while variants 1 and 3 still finish; the exit status is 1.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,0,2e-6 --folder f"), 1);
  EXPECT_NE(err.find("1 variants failed"), std::string::npos) << err;
  std::vector<std::string> summary = lines(readAll(dir / "f/summary.csv"));
  ASSERT_EQ(summary.size(), 4u);
  EXPECT_EQ(summary[1].substr(0, 11), "1,1e-06,ok,");
  // The failed row has empty result columns, and its reason starts with the program's exit status.
  EXPECT_EQ(summary[2].rfind("2,0,failed,,,,exit status 1: ", 0), 0u) << summary[2];
  EXPECT_NE(summary[2].find("not finite"), std::string::npos) << "the program's own reason";
  EXPECT_EQ(summary[3].substr(0, 11), "3,2e-06,ok,");
  // sweep.csv holds only the two successful variants: 2 × 501 rows plus the header.
  EXPECT_EQ(lines(readAll(dir / "f/sweep.csv")).size(), 1 + 2 * 501u);

  // A retry runs only what failed; with the same settings it fails the same way.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,0,2e-6 --folder f --retry"), 1);
  // The retry reruns only variant 2, which fails again, so the summary is unchanged.
  EXPECT_EQ(lines(readAll(dir / "f/summary.csv")), summary);
  // Different --set values do not match the study already in the folder, so the retry is refused
  // with 2.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,3e-6 --folder f --retry"), 2);
  EXPECT_NE(err.find("holds another sweep"), std::string::npos) << err;

  // --keep: the results stay whole while the variants' folders go (all of them, or the ok ones).
  for (const char* keep : {"none", "failed"}) {
    SCOPED_TRACE(keep);
    const std::string k = std::string("k") + keep;
    EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6,0,2e-6 --keep " + keep + " --folder " + k),
              1);
    EXPECT_EQ(lines(readAll(dir / k / "summary.csv")), summary);
    EXPECT_EQ(readAll(dir / k / "sweep.csv"), readAll(dir / "f/sweep.csv"));
    EXPECT_FALSE(fs::exists(dir / k / "variants/00001"));
    EXPECT_FALSE(fs::exists(dir / k / "variants/00003"));
    EXPECT_EQ(fs::exists(dir / k / "variants/00002/stderr.txt"), keep == std::string("failed"));
    EXPECT_EQ(fs::exists(dir / k / "variants"), keep == std::string("failed"));
  }
  // An unknown --keep value is refused with 2 before anything runs.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Cap=1e-6 --keep some"), 2);
  EXPECT_NE(err.find("--keep takes all, failed or none, not 'some'"), std::string::npos) << err;
}

TEST_F(KirnProgram, AStudyIsNeitherMixedNorLostSilently) {
  // Values a 7-digit parameter file would merge are simulated as given.
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=1000,1000.0001 --folder s"), 0) << err;
  // The two values differ only in the eighth significant digit; both the plan and the parameter
  // file keep them apart.
  EXPECT_EQ(readAll(dir / "s/plan.csv"), "variant,Res\n1,1000\n2,1000.0001\n");
  EXPECT_NE(readAll(dir / "s/variants/00002/temp.PAR").find("PA   2   1.0000001e+03 Res"),
            std::string::npos);
  const std::string summary = readAll(dir / "s/summary.csv");
  std::ofstream(dir / "s/notes.txt") << "mine";
  std::ofstream(dir / "s/variants/00001/mine.txt") << "mine";

  // The folder holds a study: it is neither run over nor mixed with another model.
  EXPECT_EQ(kirn("sweep '" + rc + "' --set Res=1000,1000.0001 --folder s"), 2);
  // Running again into a folder that holds a study, with neither --retry nor --force, is refused
  // with 2.
  EXPECT_NE(err.find("holds an earlier sweep; --retry continues it, --force replaces it"),
            std::string::npos)
      << err;
  std::string changed = readAll(rc);
  // Replacing 7 characters changes one line of the model, so a retry is refused with that line
  // quoted and no variant run.
  changed.replace(changed.find("1.0E-06"), 7, "2.0E-06");
  std::ofstream(dir / "changed.KIR", std::ios::binary) << changed;
  EXPECT_EQ(kirn("sweep changed.KIR --set Res=1000,1000.0001 --folder s --retry"), 2);
  EXPECT_NE(err.find("the model changed since the earlier sweep (temp.KIR: line 21 reads "
                     "'PA: Cap    2.0E-06"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("variants ok"), std::string::npos);

  // A replacement whose build fails (an equation the compiler refuses) leaves the earlier
  // study as it was.
  std::string broken = readAll(rc);
  // "Cap+;" is an expression the compiler rejects, so the --force build fails with 1.
  broken.replace(broken.find("C=Z/Cap;"), 8, "C=Z/Cap+;");
  std::ofstream(dir / "broken.KIR", std::ios::binary) << broken;
  EXPECT_EQ(kirn("sweep broken.KIR --set Res=1 --folder s --force"), 1);
  EXPECT_NE(err.find("the folder is left as it was"), std::string::npos) << err;
  // The earlier summary and model/temp survive, and no model.new folder is left behind.
  EXPECT_EQ(readAll(dir / "s/summary.csv"), summary);
  EXPECT_TRUE(fs::exists(dir / "s/model/temp"));
  EXPECT_FALSE(fs::exists(dir / "s/model.new"));

  // --force replaces kirn's own files only.
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=500 --folder s --force"), 0) << err;
  // --force with a single variant leaves a summary of the header plus one row and removes variant
  // 00002, while files kirn did not write stay.
  EXPECT_EQ(lines(readAll(dir / "s/summary.csv")).size(), 2u);
  EXPECT_FALSE(fs::exists(dir / "s/variants/00002")) << "the earlier variant's folder is gone";
  EXPECT_EQ(readAll(dir / "s/notes.txt"), "mine");
  EXPECT_EQ(readAll(dir / "s/variants/00001/mine.txt"), "mine");
}

TEST_F(KirnProgram, BadArgumentsStopBeforeAnythingRuns) {
  std::ofstream(dir / "plain") << "x";
  const std::pair<std::string, const char*> cases[] = {
      {"sweep RC --set Rx=1,2",
       "the model has no parameter Rx (its parameters: E0, Res, Cap; its initial values: DP3)"},
      {"sweep RC --set Res=5:5:3", "the range is empty"},
      {"sweep RC --set Res=1:5:0", "the count must be at least 1"},
      {"sweep RC --set Res=ten", "'ten' is not a number"},
      {"sweep missing.KIR --set Res=1", "model missing.KIR not found"},
      {"run missing.KIE", "model missing.KIE not found"},
      {"sweep RC --set Res=1 --folder plain/sub", "cannot create the folder"},
      {"run RC --folder plain", "cannot create the folder"},
      {"sweep RC", "a sweep needs at least one --set"},
      {"sweep RC --set Res=1:10:100000 --set Cap=1e-6:1e-5:100000",
       "the plan has 10000000000 variants, more than the 100000 allowed (--max-variants N raises "
       "it)"},
      {"sweep RC --set Res=1:10:11 --max-variants 10", "the plan has 11 variants"},
      {"sweep RC --set Res=1,1.0", "'1' and '1.0' are the same number"},
  };
  // Each case must be refused with 2, contain its message and never reach translation.
  for (auto [args, message] : cases) {
    size_t at = args.find(" RC");
    // " RC" becomes the quoted example path: at+1 skips the space and 2 is the length of "RC"; for
    // example, "sweep RC --set" becomes "sweep '/…/rc.KIR' --set".
    if (at != std::string::npos) args.replace(at + 1, 2, "'" + rc + "'");
    EXPECT_EQ(kirn(args), 2) << args;
    EXPECT_NE(err.find(message), std::string::npos) << args << "\n" << err;
    EXPECT_EQ(err.find("kirn: translating"), std::string::npos) << "nothing ran: " << args;
  }
  // None of the refused sweeps may have created the folder sweep-rc.
  EXPECT_FALSE(fs::exists(dir / "sweep-rc"));
}

TEST_F(KirnProgram, SweepOnASingleNodeSlurmCluster) {
  // Skipped unless the test runs as root and both slurmctld and munged are on PATH.
  if (geteuid() != 0 || std::system("command -v slurmctld > /dev/null 2>&1") != 0 ||
      std::system("command -v munged > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs root and Debian's slurm-wlm and munge";
  const std::string cluster = (dir / "cluster").string();
  const std::string script = std::string(KIRN_TEST_SOURCE_DIR) + "/slurm_cluster.sh";
  ASSERT_EQ(std::system(("sh '" + script + "' start '" + cluster + "'").c_str()), 0);
  // Stop's destructor runs the stop script whenever the test leaves this scope, including early
  // returns from a failed ASSERT.
  struct Stop {
    std::string command;
    ~Stop() { std::system(command.c_str()); }
  } stop{"sh '" + script + "' stop '" + cluster + "'"};

  const std::string conf = "SLURM_CONF='" + cluster + "/slurm.conf'";
  // 20 Res values times 10 Cap values make 200 variants; --max-tasks 20 with --chunk 10 gives 20
  // tasks of 10 variants each.
  int status = kirn("sweep '" + rc +
                        "' --set Res=100:1000:20 --set Cap=1e-6:1e-5:10 --slurm "
                        "--max-tasks 20 --chunk 10 --folder slurm-sweep",
                    conf);
  ASSERT_EQ(status, 0) << err << readAll(cluster + "/log/slurmctld.log").substr(0, 3000);
  EXPECT_NE(err.find("20 tasks of 10 variants each"), std::string::npos) << err;
  EXPECT_NE(out.find("200 of 200 variants ok"), std::string::npos) << out;
  expectRcSolution(dir / "slurm-sweep/sweep.csv", 200);

  // Without --chunk a task gets about a second of work: these variants take milliseconds.
  ASSERT_EQ(kirn("sweep '" + rc + "' --set Res=100:1000:40 --slurm --folder measured", conf), 0)
      << err;
  const size_t of = err.find(" tasks of ");
  ASSERT_NE(of, std::string::npos) << err;
  // atoi reads the number after " tasks of " (10 characters), the variants per task, which must be
  // at least 2.
  EXPECT_GE(std::atoi(err.c_str() + of + 10), 2) << "more than one variant a task: " << err;
  EXPECT_NE(out.find("40 of 40 variants ok"), std::string::npos) << out;

  // Three variants fail (a resistance of 0); a retry interrupted by Ctrl-C keeps what finished.
  const std::string failing =
      "sweep '" + rc + "' --set Res=1000,0 --set Cap=1e-6,2e-6,3e-6 --slurm --folder r";
  // Res=0 with three Cap values makes 3 of the 6 variants fail, so the sweep exits with 1.
  ASSERT_EQ(kirn(failing, conf), 1) << err;
  EXPECT_NE(out.find("3 of 6 variants ok"), std::string::npos) << out;
  const std::string first = readAll(dir / "r/variants/00003/temp.csv");
  ASSERT_FALSE(first.empty());
  // startKirn does not take an environment prefix, so SLURM_CONF is set in the test's own
  // environment for the child to inherit, and removed again once the child has been reaped.
  setenv("SLURM_CONF", (cluster + "/slurm.conf").c_str(), 1);
  const pid_t retry = startKirn({"sweep", rc, "--set", "Res=1000,0", "--set", "Cap=1e-6,2e-6,3e-6",
                                 "--slurm", "--folder", "r", "--retry"});
  // Waits up to 600 × 20 ms, that is 12 s, for the job to be submitted before interrupting the
  // retry.
  for (int i = 0; i < 600 && readAll(dir / "err.txt").find("Slurm job") == std::string::npos; ++i)
    usleep(20000);
  kill(retry, SIGINT);
  int how = 0;
  ASSERT_EQ(waitpid(retry, &how, 0), retry);
  unsetenv("SLURM_CONF");
  EXPECT_TRUE(WIFEXITED(how) && WEXITSTATUS(how) == 130) << how << readAll(dir / "err.txt");
  EXPECT_NE(readAll(dir / "out.txt").find("3 of 6 variants ok"), std::string::npos)
      << readAll(dir / "out.txt");
  // Variant 3, which had already succeeded, keeps its earlier temp.csv.
  EXPECT_EQ(readAll(dir / "r/variants/00003/temp.csv"), first) << "a finished result is kept";

  // A retry runs exactly the three variants that are not ok.
  ASSERT_EQ(kirn(failing + " --retry", conf), 1) << err;
  EXPECT_NE(out.find("3 of 6 variants ok"), std::string::npos) << out;
  // The retry submits only the 3 variants that are not ok.
  EXPECT_NE(err.find("to run 3 of 3,"), std::string::npos) << err;
  EXPECT_EQ(readAll(dir / "r/variants/00003/temp.csv"), first);

  // A retry after the model changed is refused before anything is submitted.
  std::string changed = readAll(rc);
  // Changing the 6-character value makes the model differ, so the retry is refused with 2 and no
  // Slurm job is mentioned in err.
  changed.replace(changed.find("1000.0"), 6, "2000.0");
  std::ofstream(dir / "changed.KIR", std::ios::binary) << changed;
  EXPECT_EQ(kirn("sweep changed.KIR --set Res=1000,0 --set Cap=1e-6,2e-6,3e-6 --slurm --folder r "
                 "--retry",
                 conf),
            2);
  EXPECT_NE(err.find("the model changed since the earlier sweep"), std::string::npos) << err;
  EXPECT_EQ(err.find("Slurm job"), std::string::npos);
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
  // Each display mode must print the same line for the C model and for the Fortran model.
  for (const auto& [mode, display] : displays) {
    ASSERT_EQ(kirn("equations '" + model + "' --mode " + std::to_string(mode)), 0) << err;
    EXPECT_EQ(out, display) << "mode " << mode;
    ASSERT_EQ(kirn("equations '" + fortranModel + "' --fortran --mode " + std::to_string(mode)), 0)
        << err;
    EXPECT_EQ(out, display) << "Fortran, mode " << mode;
  }
  ASSERT_EQ(kirn("equations '" + model + "' --mode 1 --latex"), 0) << err;
  EXPECT_EQ(out, "\\[ \\dot{e}_{2}=R_{1}C_{1}E_{1}(t)-R_{1}C_{1}e_{2} \\]\n");
  // equations must not leave the translator's temp.c in the current folder.
  EXPECT_FALSE(fs::exists(dir / "temp.c")) << "nothing is left in the folder";
  std::ofstream(dir / "broken.KIR") << "BOND SYMBOL\nSE1    1\nXX1    1\n";
  EXPECT_EQ(kirn("equations broken.KIR"), 1);
  EXPECT_NE(err.find("the model does not translate"), std::string::npos) << err;
}

TEST_F(KirnProgram, EquationsOfAModelWithDummyVariables) {
  const std::string model = std::string(KIRN_EXAMPLES_DIR) + "/dummy.KIR";
  // The output lists the equations, while err notes the dummy variables the model uses.
  ASSERT_EQ(kirn("equations '" + model + "'"), 0) << err;
  EXPECT_EQ(out,
            "DX[0]=DF(1)\n"
            "DX[1]=R2(0,DF(1))*DF(1)\n"
            "DE(1)=(R2(0,DF(1))+C1(X[0]))\n"
            "DF(1)=R1(1,(E1()-DE(1)))\n");
  EXPECT_NE(err.find("dummy variables (DE, DF)"), std::string::npos) << err;
  // --latex is refused with 1 and prints nothing, since these forms are not covered.
  EXPECT_EQ(kirn("equations '" + model + "' --latex"), 1);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("the viewer's forms do not cover"), std::string::npos) << err;
}
