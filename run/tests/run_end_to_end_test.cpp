// The whole road of a run with the real programs: the RC circuit drawn through the editing
// operations, the real ckirn3 or fkirn (found beside the workbench), gcc or gfortran through
// /bin/sh, ./temp, and the results filed and compared with the circuit's solution. Also the
// run from a file, a compile that fails, and the viewers started with fake programs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "equation_viewer_launch.h"
#include "run_pipeline.h"
#include "settings.h"
#include "run_test_models.h"
#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

/// The RC circuit's solution: v = 1 - exp(-t/tau), i = exp(-t/tau) / 1000, tau = 1 ms.
void expectRcSolution(const SimulationFolder& work, const std::string& filed) {
  SimulationFolder check;
  check.copyIn(work.path() / filed, "temp.csv");
  ResultsFile results;
  std::string err;
  ASSERT_TRUE(check.readResults(&results, &err)) << err;
  const int v = results.column("EF3"), i = results.column("FL2");
  ASSERT_GE(v, 0);
  ASSERT_GE(i, 0);
  ASSERT_GE(results.rows.size(), 500u);
  for (const auto& row : results.rows) {
    const double decay = std::exp(-row[0] / 1e-3);
    EXPECT_NEAR(row[v], 1 - decay, 1e-6) << "T=" << row[0];
    EXPECT_NEAR(row[i], decay / 1000, 1e-9) << "T=" << row[0];
  }
  EXPECT_NEAR(results.rows.back()[0], 5e-3, 1e-9);
}

class RunEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    request.workFolder = work.path().string();
    request.programFolder = KIRN_TRANSLATOR_DIR;
    request.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
    request.folders = {"Csv/",       "Advance/Par/", "Advance/KIR/",
                       "Advance/C/", "Advance/F/",   "Advance/Comp/"};
  }
  void use(CompilerType compilerType) {
    request.compilerType = compilerType;
    request.compileCommand =
        compilerType == CompilerType::C ? "gcc -O2 -o temp" : "gfortran -O2 -o temp";
    ASSERT_NO_FATAL_FAILURE(drawRcModel(drawing, compilerType));
  }

  SimulationFolder work;
  Drawing drawing;
  RunRequest request;
  PosixProcessRunner runner;
  DiskFileAccess disk;
  RecordingPrompts prompts;
};

TEST_F(RunEndToEnd, DrawnRcModelInCFilesItsSolution) {
  ASSERT_NO_FATAL_FAILURE(use(CompilerType::C));
  const RunOutcome out = runDrawnModel(*drawing.model, request, disk, runner, prompts);
  ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
  EXPECT_EQ(out.message, "計算終了!!!");
  ASSERT_NO_FATAL_FAILURE(expectRcSolution(work, "Csv/rc.csv"));
  EXPECT_NE(out.translatorOutput, "");
  for (const char* gone : {"temp", "temp.o", "runge.o", "rungeauto.o", "temp.csv"}) {
    EXPECT_FALSE(work.exists(gone)) << gone;
  }
  for (const char* kept : {"temp.c", "temp.KIR", "temp.PAR", "runge.c", "R_Process.txt"}) {
    EXPECT_TRUE(work.exists(kept)) << kept;
  }
  EXPECT_FALSE(work.exists("Advance"));
}

// The stiff choice compiles with rungestiff.c and the SUNDIALS libraries, copied in like the
// others.
TEST_F(RunEndToEnd, DrawnRcModelRunsWithTheStiffIntegrator) {
  ASSERT_NO_FATAL_FAILURE(use(CompilerType::C));
  request.autoTimeStep = true;
  request.stiff = true;
  const RunOutcome out = runDrawnModel(*drawing.model, request, disk, runner, prompts);
  ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
  ASSERT_NO_FATAL_FAILURE(expectRcSolution(work, "Csv/rc.csv"));
  EXPECT_TRUE(work.exists("rungestiff.c"));
  EXPECT_FALSE(work.exists("temp"));
}

TEST_F(RunEndToEnd, AdvancedModeFilesEveryCopyInCAndFortran) {
  for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
    SCOPED_TRACE(static_cast<int>(type));
    SimulationFolder fresh;
    request.workFolder = fresh.path().string();
    request.advanceMode = true;
    request.autoTimeStep = type == CompilerType::Fortran;
    Drawing d;
    request.compilerType = type;
    request.compileCommand = type == CompilerType::C ? "gcc -O2 -o temp" : "gfortran -O2 -o temp";
    ASSERT_NO_FATAL_FAILURE(drawRcModel(d, type));
    const RunOutcome out = runDrawnModel(*d.model, request, disk, runner, prompts);
    ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
    ASSERT_NO_FATAL_FAILURE(expectRcSolution(fresh, "Csv/rc.csv"));
    EXPECT_EQ(fresh.read("Advance/KIR/rc.kir"), fresh.read("temp.KIR"));
    EXPECT_EQ(fresh.read("Advance/Par/rc.par"), fresh.read("temp.PAR"));
    EXPECT_EQ(fresh.read("Advance/Comp/rc.txt"), fresh.read("R_Process.txt"));
    if (type == CompilerType::C) {
      EXPECT_EQ(fresh.read("Advance/C/rc.c"), fresh.read("temp.c"));
    } else {
      EXPECT_EQ(fresh.read("Advance/F/rc.f"), fresh.read("temp.f"));
      EXPECT_TRUE(fresh.exists("rungeauto.f"));
    }
    EXPECT_EQ(out.filed.size(), 5u);
  }
}

TEST_F(RunEndToEnd, RunFromFileWithItsOwnCleanUp) {
  for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
    SCOPED_TRACE(static_cast<int>(type));
    request.compilerType = type;
    request.compileCommand = type == CompilerType::C ? "gcc -O2 -o temp" : "gfortran -O2 -o temp";
    const std::string example =
        std::string(KIRN_EXAMPLES_DIR) + (type == CompilerType::C ? "/rc.KIR" : "/fortran/rc.KIR");
    const RunOutcome out = runKirFile(example, request, disk, runner, prompts);
    ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
    EXPECT_EQ(out.caption, "KIRファイルからの計算");
    ASSERT_NO_FATAL_FAILURE(expectRcSolution(work, "Csv/rc.csv"));
    for (const char* gone : {"temp", "temp.o", "runge.o", "temp.csv", "temp.c", "temp.f"}) {
      EXPECT_FALSE(work.exists(gone)) << gone;
    }
    EXPECT_TRUE(work.exists("temp.PAR"));
  }
}

// With the kept compiled integrator every choice of integrator gives the results of the one
// compile line, byte for byte; the second run compiles only the source.
TEST_F(RunEndToEnd, KeptIntegratorGivesTheSameResultsBitForBit) {
  struct Choice {
    CompilerType type;
    bool autoStep, stiff;
  };
  const Choice choices[] = {{CompilerType::C, false, false},
                            {CompilerType::C, true, false},
                            {CompilerType::C, true, true},
                            {CompilerType::Fortran, false, false},
                            {CompilerType::Fortran, true, false}};
  SimulationFolder cache;
  for (const Choice& c : choices) {
    SCOPED_TRACE(static_cast<int>(c.type) * 4 + c.autoStep * 2 + c.stiff);
    std::string results[3];
    for (int pass = 0; pass < 3; ++pass) {
      SimulationFolder fresh;
      request.workFolder = fresh.path().string();
      request.autoTimeStep = c.autoStep;
      request.stiff = c.stiff;
      request.integratorCache = pass == 0 ? "" : (cache.path() / "kirn").string();
      Drawing d;
      request.compilerType = c.type;
      request.compileCommand =
          c.type == CompilerType::C ? "gcc -O2 -o temp" : "gfortran -O2 -o temp";
      ASSERT_NO_FATAL_FAILURE(drawRcModel(d, c.type));
      DiskFileAccess files;
      const RunOutcome out = runDrawnModel(*d.model, request, files, runner, prompts);
      ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
      results[pass] = fresh.read("Csv/rc.csv");
      // translator, [version, object,] compile, ./temp
      const std::size_t programs[] = {3, 5, 4};
      EXPECT_EQ(out.commands.size(), programs[pass]) << pass;
      const std::string line = out.commands[out.commands.size() - 2].argv.back();
      EXPECT_EQ(line.find(c.stiff ? "rungestiff" : "runge") == std::string::npos, pass != 0)
          << line;
      EXPECT_FALSE(fresh.exists("temp"));
    }
    ASSERT_GT(results[0].size(), 1000u);
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);
  }
}

// Two runs filling the cache at once: each gets a whole object under the same name, and the
// next run finds it without compiling.
TEST(IntegratorCacheTogether, TwoRunsAtOnceShareOneWholeObject) {
  SimulationFolder cache, first, second;
  const std::string folder = (cache.path() / "kirn/integrators").string();
  for (const SimulationFolder* work : {&first, &second}) {
    work->copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / "runge.c", "runge.c");
  }
  const std::string text = first.read("runge.c");
  std::string paths[2];
  std::thread runs[2];
  for (int i = 0; i < 2; ++i) {
    runs[i] = std::thread([&, i] {
      PosixProcessRunner runner;
      DiskFileAccess files(folder);
      IntegratorCache cache(files, folder, runner);
      paths[i] = cache
                     .objectFor("gcc -O2 -o temp", "runge.c", text,
                                (i == 0 ? first : second).path().string(), "R_Process.txt")
                     .objectPath;
    });
  }
  for (std::thread& run : runs) run.join();
  ASSERT_NE(paths[0], "");
  EXPECT_EQ(paths[1], paths[0]);
  PosixProcessRunner runner;
  DiskFileAccess files(folder);
  const CachedIntegrator again =
      IntegratorCache(files, folder, runner)
          .objectFor("gcc -O2 -o temp", "runge.c", text, first.path().string(), "R_Process.txt");
  EXPECT_EQ(again.objectPath, paths[0]);
  EXPECT_EQ(again.commands.size(), 1u);  // the version only
  std::size_t hidden = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    hidden += entry.path().filename().string()[0] == '.';
  }
  EXPECT_EQ(hidden, 0u);
}

// A compile that fails shows gcc's own diagnostics; an earlier results file is not filed.
TEST_F(RunEndToEnd, FailedCompileShowsTheCompilersDiagnostics) {
  ASSERT_NO_FATAL_FAILURE(use(CompilerType::C));
  request.compileCommand = "gcc -O2 -o temp -lkirn_no_such_library";
  work.write("temp.csv", "T,EF3\n0,42\n");
  const RunOutcome out = runDrawnModel(*drawing.model, request, disk, runner, prompts);
  EXPECT_EQ(out.message, "コンパイルできませんでした．");
  EXPECT_NE(prompts.statusDiagnostics.find("kirn_no_such_library"), std::string::npos)
      << prompts.statusDiagnostics;
  EXPECT_EQ(out.details, prompts.statusDiagnostics);
  EXPECT_FALSE(work.exists("Csv/rc.csv"));
  EXPECT_EQ(out.commands.size(), 2u);

  // The same with the kept integrator: the link's diagnostics land in R_Process.txt.
  SimulationFolder cache;
  request.integratorCache = cache.path().string();
  request.compileCommand = "gcc -O2 -lkirn_no_such_library -o temp";
  RecordingPrompts again;
  const RunOutcome kept = runDrawnModel(*drawing.model, request, disk, runner, again);
  EXPECT_EQ(kept.message, "コンパイルできませんでした．");
  EXPECT_NE(again.statusDiagnostics.find("kirn_no_such_library"), std::string::npos)
      << again.statusDiagnostics;
  EXPECT_EQ(kept.commands.size(), 4u);
}

// A translator error: the message of ckirn3 instead of a compile of the old source.
TEST_F(RunEndToEnd, TranslatorErrorShowsItsMessage) {
  ASSERT_NO_FATAL_FAILURE(use(CompilerType::C));
  work.write("temp.c", "int stale;");
  work.write("bad.KIR", "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\nXX1    1\n/\n");
  request.compileCommand = "gcc -O2 -o temp";
  const RunOutcome out = runKirFile("bad.KIR", request, disk, runner, prompts);
  EXPECT_EQ(out.status, RunStatus::Failed);
  EXPECT_EQ(out.message, "temp.cが作成されませんでした．");
  EXPECT_NE(out.details, "");
  EXPECT_EQ(out.details, out.translatorOutput);
  EXPECT_EQ(out.commands.size(), 1u);
}

/// A program that records its start: its folder and the viewer settings it found.
void writeRecorder(const fs::path& path) {
  std::ofstream(path) << "#!/bin/sh\n{ pwd; cat TarnisIni.txt 2>/dev/null; } > started.tmp\n"
                         "mv started.tmp started\n";
  fs::permissions(path, fs::perms::owner_all);
}

std::string waitFor(const SimulationFolder& folder, const std::string& name) {
  for (int i = 0; i < 200 && !folder.exists(name); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return folder.read(name);
}

TEST_F(RunEndToEnd, EquationViewerAndResultsViewerAreStartedWithoutWaiting) {
  ASSERT_NO_FATAL_FAILURE(use(CompilerType::Fortran));
  SimulationFolder bin;
  writeRecorder(bin.path() / "Tarnis");
  request.programFolder = bin.path().string();
  // The translator is found in the working folder when it is not beside the workbench.
  fs::copy_file(fs::path(KIRN_TRANSLATOR_DIR) / "fkirn", work.path() / "fkirn");
  const RunOutcome out = launchEquationViewer(*drawing.model, EquationForm::Differential, request,
                                              disk, runner, prompts);
  ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
  EXPECT_EQ(waitFor(work, "started"), work.path().string() + "\n1\n1\n");
  EXPECT_TRUE(work.exists("temp.f"));

  fs::remove(work.path() / "started");
  fs::rename(bin.path() / "Tarnis", bin.path() / "Graph");
  ASSERT_TRUE(startResultsViewer(request, runner));
  EXPECT_EQ(waitFor(work, "started"), work.path().string() + "\n1\n1\n");
}

}  // namespace

namespace {

/// The largest difference between two results files of the same shape, relative to the size
/// of the values (at least 1).
double largestDifference(const std::string& a, const std::string& b) {
  SimulationFolder fa, fb;
  fa.write("temp.csv", a);
  fb.write("temp.csv", b);
  ResultsFile ra, rb;
  std::string err;
  if (!fa.readResults(&ra, &err) || !fb.readResults(&rb, &err)) {
    ADD_FAILURE() << err;
    return INFINITY;
  }
  if (ra.header != rb.header || ra.rows.size() != rb.rows.size()) return INFINITY;
  double worst = 0;
  for (std::size_t r = 0; r < ra.rows.size(); ++r) {
    if (ra.rows[r].size() != rb.rows[r].size()) return INFINITY;
    for (std::size_t c = 0; c < ra.rows[r].size(); ++c) {
      const double x = ra.rows[r][c], y = rb.rows[r][c];
      worst = std::max(worst, std::abs(x - y) / std::max(1.0, std::abs(x)));
    }
  }
  return worst;
}

}  // namespace

// The quick run's compiler: every example's results with tcc agree with gcc's to 1e-12, with
// each step form, and the kept integrators of the two compilers never stand in for each other
// (one cache folder for both).
TEST_F(RunEndToEnd, TccResultsAgreeWithGccOnTheExamples) {
  if (programOnPath("tcc").empty()) GTEST_SKIP() << "tcc is not installed";
  SimulationFolder cache;
  request.integratorCache = (cache.path() / "kirn").string();
  request.compilerType = CompilerType::C;
  for (const char* example : {"dcmotor", "dummy", "msd", "parallel_rc", "rc", "transformer"}) {
    for (int form = 0; form < 3; ++form) {
      SCOPED_TRACE(std::string(example) + " form " + std::to_string(form));
      request.autoTimeStep = form > 0;
      request.stiff = form == 2;
      std::string results[2], links[2];
      for (int pass = 0; pass < 2; ++pass) {
        SimulationFolder fresh;
        request.workFolder = fresh.path().string();
        request.compileCommand = pass == 0 ? "gcc -O2 -o temp" : "tcc -o temp";
        DiskFileAccess files;
        const RunOutcome out =
            runModelDescription(std::string(KIRN_EXAMPLES_DIR) + "/" + example + ".KIR", request,
                                files, runner, prompts);
        ASSERT_EQ(out.status, RunStatus::Finished) << out.message << "\n" << out.details;
        ASSERT_FALSE(out.filed.empty());
        results[pass] = readText(out.filed.front());
        // The program was linked against a kept integrator compiled by this pass's compiler.
        const std::string link = out.commands[out.commands.size() - 2].argv.back();
        EXPECT_EQ(link.rfind(pass == 0 ? "gcc" : "tcc", 0), 0u) << link;
        EXPECT_NE(link.find(request.integratorCache), std::string::npos) << link;
        links[pass] = link.substr(link.find(request.integratorCache));
      }
      EXPECT_NE(links[0], links[1]);
      ASSERT_GT(results[0].size(), 100u);
      EXPECT_LE(largestDifference(results[0], results[1]), 1e-12);
    }
  }
}
