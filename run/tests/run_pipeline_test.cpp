// The run pipeline with a fake process runner that records every command line and acts as the
// translator, the compiler and the simulation program would on a working folder in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "equation_viewer_launch.h"
#include "integrator_copies.h"
#include "run_pipeline.h"
#include "run_test_models.h"
#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

/// Acts as the programs of a run: the translator writes its source and temp.PAR, the compile
/// line writes R_Process.txt and the program, ./temp writes temp.csv. Each can be made to fail.
class FakeRunner : public ProcessRunner {
 public:
  FakeRunner(MemoryFileAccess& files, std::string folder)
      : files_(files), folder_(std::move(folder)) {}

  ProcessResult run(const ProcessCommand& command) override {
    commands.push_back(command);
    ProcessResult r;
    r.started = true;
    r.exitStatus = 0;
    const std::string program = fs::path(command.argv[0]).filename().string();
    if (cancelAt == program) {
      r.cancelled = true;
      if (program == "temp") write("temp.csv", "T,EF3\n0,0\n");  // half written
      return r;
    }
    if (program == unstartable) {
      r.started = false;
      r.exitStatus = -1;
    } else if (program == "ckirn3" || program == "fkirn") {
      r.output = "listing of " + program + "\n" + translatorMessage;
      r.exitStatus = translatorStatus;
      if (translatorWritesSource) {
        write(program == "ckirn3" ? "temp.c" : "temp.f", "source of " + program);
        write("temp.PAR", "parameters");
      }
    } else if (program == "sh") {
      write("R_Process.txt", compilerOutput);
      if (compileSucceeds) {
        write("temp", "program");
        write("temp.o", "");
        write("runge.o", "");
      } else {
        r.exitStatus = 1;
      }
    } else if (program == "temp") {
      r.output = simulationOutput;
      if (command.onOutput) {  // as a pipe gives it: in pieces, cut anywhere
        const std::string_view all(simulationOutput);
        command.onOutput(all.substr(0, all.size() / 2));
        command.onOutput(all.substr(all.size() / 2));
      }
      r.exitStatus = simulationStatus;
      if (simulationWritesResults) write("temp.csv", "T,EF3\n0,0\n0.001,0.63\n");
    } else {
      r.started = false;
    }
    return r;
  }
  bool startDetached(const ProcessCommand& command) override {
    detached.push_back(command);
    return detachedStarts;
  }
  void cancel() override {}

  std::vector<ProcessCommand> commands;
  std::vector<ProcessCommand> detached;
  int translatorStatus = 0;
  bool translatorWritesSource = true;
  std::string translatorMessage;
  bool compileSucceeds = true;
  std::string compilerOutput;
  bool simulationWritesResults = true;
  int simulationStatus = 0;
  std::string simulationOutput;
  std::string cancelAt;     ///< program name whose run is cancelled
  std::string unstartable;  ///< program name that cannot be started
  bool detachedStarts = true;

 private:
  void write(const std::string& name, const std::string& text) {
    files_.files[folder_ + "/" + name] = text;
  }
  MemoryFileAccess& files_;
  std::string folder_;
};

/// A working folder "/w" in memory with the RC model drawn, the installed integrators in a
/// folder of their own, the fake runner and the recording prompts.
class RunPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"runge.c", "rungeauto.c", "rungestiff.c", "runge.f", "rungeauto.f"}) {
      files.files[std::string("/installed/") + name] = std::string("installed ") + name;
    }
    request.workFolder = kWork;
    request.compileCommand = "gcc -O2 -o temp";
    request.integratorFolder = "/installed";
    request.folders = {"Csv/",       "Advance/Par/", "Advance/KIR/",
                       "Advance/C/", "Advance/F/",   "Advance/Comp/"};
  }
  void draw(CompilerType compilerType) {
    request.compilerType = compilerType;
    ASSERT_NO_FATAL_FAILURE(drawRcModel(drawing, compilerType));
  }
  RunOutcome runDrawn() { return runDrawnModel(*drawing.model, request, files, runner, prompts); }
  RunOutcome runFile(const std::string& name) {
    return runKirFile(name, request, files, runner, prompts);
  }
  std::vector<std::string> commandLines() const {
    std::vector<std::string> lines;
    for (const ProcessCommand& c : runner.commands) {
      EXPECT_EQ(c.folder, kWork) << c.text();
      lines.push_back(c.argv.size() == 3 ? c.argv[2] : c.text());
    }
    return lines;
  }
  static std::string path(const std::string& name) { return kWork + "/" + name; }
  bool has(const std::string& name) const { return files.files.count(path(name)) != 0; }
  bool isFolder(const std::string& name) const { return files.folders.count(path(name)) != 0; }
  void write(const std::string& name, const std::string& text) { files.files[path(name)] = text; }
  std::string read(const std::string& name) const {
    const auto it = files.files.find(path(name));
    return it == files.files.end() ? "(missing)" : it->second;
  }

  static inline const std::string kWork = "/w";
  MemoryFileAccess files;
  Drawing drawing;
  RunRequest request;
  FakeRunner runner{files, kWork};
  RecordingPrompts prompts;
};

TEST_F(RunPipelineTest, DrawnModelRunsTheStepsInOrderAndFilesTheResults) {
  draw(CompilerType::C);
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.status, RunStatus::Finished);
  EXPECT_EQ(out.message, "計算終了!!!");
  EXPECT_EQ(out.caption, "");
  EXPECT_EQ(
      commandLines(),
      (std::vector<std::string>{
          "ckirn3", "gcc -O2 -o temp temp.c runge.c -lm > \"R_Process.txt\" 2>&1", "./temp"}));
  EXPECT_EQ(runner.commands[1].argv[0], "/bin/sh");
  EXPECT_EQ(runner.commands[1].argv[1], "-c");
  EXPECT_EQ(prompts.events,
            (std::vector<std::string>{"翻訳中...", "name?", "コンパイル中...",
                                      "Compilation Status: Compilation viewable in Advance folder. "
                                      "Press OK to continue.",
                                      "計算中..."}));
  EXPECT_EQ(prompts.statusDiagnostics, "");
  EXPECT_EQ(read("Csv/rc.csv"), "T,EF3\n0,0\n0.001,0.63\n");
  EXPECT_EQ(out.filed, std::vector<std::string>{path("Csv/rc.csv")});
  EXPECT_EQ(out.outFileName, "rc");
  for (const char* gone : {"temp.csv", "temp", "temp.o", "runge.o"})
    EXPECT_FALSE(has(gone)) << gone;
  for (const char* kept : {"temp.c", "temp.KIR", "temp.PAR"}) EXPECT_TRUE(has(kept)) << kept;
  EXPECT_FALSE(isFolder("Advance"));
  EXPECT_EQ(out.translatorOutput, "listing of ckirn3\n");
  // The model written for the translator is the drawn one.
  EXPECT_NE(read("temp.KIR").find("BC: EF3   EF3\nBC: FL2   FL2\n"), std::string::npos);
}

// The compile line by language and step form; a run from a file always takes runge. The stiff
// choice counts only with the automatic step.
TEST_F(RunPipelineTest, CompileLineByLanguageAndStepForm) {
  struct Case {
    CompilerType compilerType;
    bool autoStep;
    bool fromFile;
    const char* translator;
    const char* line;
    bool stiff = false;
  };
  const char* stiffLine =
      "gcc -O2 -o temp temp.c rungestiff.c -lsundials_cvode -lsundials_nvecserial -lm > "
      "\"R_Process.txt\" 2>&1";
  const Case cases[] = {
      {CompilerType::C, true, false, "ckirn3",
       "gcc -O2 -o temp temp.c rungeauto.c -lm > \"R_Process.txt\" 2>&1"},
      {CompilerType::Fortran, false, false, "fkirn",
       "gfortran -O2 -o temp temp.f runge.f > \"R_Process.txt\" 2>&1"},
      {CompilerType::Fortran, true, false, "fkirn",
       "gfortran -O2 -o temp temp.f rungeauto.f > \"R_Process.txt\" 2>&1"},
      {CompilerType::C, true, true, "ckirn3",
       "gcc -O2 -o temp temp.c runge.c -lm > \"R_Process.txt\" 2>&1"},
      {CompilerType::Fortran, true, true, "fkirn",
       "gfortran -O2 -o temp temp.f runge.f > \"R_Process.txt\" 2>&1"},
      {CompilerType::C, true, false, "ckirn3", stiffLine, true},
      {CompilerType::C, false, false, "ckirn3",
       "gcc -O2 -o temp temp.c runge.c -lm > \"R_Process.txt\" 2>&1", true},
      {CompilerType::C, true, true, "ckirn3",
       "gcc -O2 -o temp temp.c runge.c -lm > \"R_Process.txt\" 2>&1", true},
  };
  draw(CompilerType::C);
  write("model.KIR", "a model");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    runner.commands.clear();
    request.compilerType = c.compilerType;
    request.autoTimeStep = c.autoStep;
    request.stiff = c.stiff;
    request.compileCommand =
        c.compilerType == CompilerType::C ? "gcc -O2 -o temp" : "gfortran -O2 -o temp";
    const RunOutcome out = c.fromFile ? runFile("model.KIR") : runDrawn();
    EXPECT_EQ(out.status, RunStatus::Finished) << out.message;
    EXPECT_EQ(commandLines(), (std::vector<std::string>{c.translator, c.line, "./temp"}));
  }
}

// With a cache of compiled integrators, a command that is not "compiler options -o temp", or a
// compiler that does not answer, compiles with the one line as before.
TEST_F(RunPipelineTest, KeptIntegratorFallsBackToTheOneCompileLine) {
  draw(CompilerType::C);
  SimulationFolder cache;
  request.integratorCache = (cache.path() / "kirn").string();
  request.compileCommand = "\"/opt/my cc/gcc\" -O2 -o temp";
  ASSERT_EQ(runDrawn().status, RunStatus::Finished);
  EXPECT_EQ(
      commandLines(),
      (std::vector<std::string>{
          "ckirn3", "\"/opt/my cc/gcc\" -O2 -o temp temp.c runge.c -lm > \"R_Process.txt\" 2>&1",
          "./temp"}));
  runner.commands.clear();
  request.compileCommand = "gcc -O2 -o temp";
  runner.unstartable = "gcc";
  ASSERT_EQ(runDrawn().status, RunStatus::Finished);
  EXPECT_EQ(commandLines(),
            (std::vector<std::string>{"ckirn3", "gcc --version",
                                      "gcc -O2 -o temp temp.c runge.c -lm > \"R_Process.txt\" 2>&1",
                                      "./temp"}));
  EXPECT_FALSE(fs::exists(cache.path() / "kirn"));
}

TEST_F(RunPipelineTest, AdvancedModeFilesEveryCopyUnderTheRunsName) {
  for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
    SCOPED_TRACE(static_cast<int>(type));
    MemoryFileAccess fresh = files;  // the installed integrators only
    request.workFolder = "/fresh";
    FakeRunner fake(fresh, "/fresh");
    Drawing d;
    ASSERT_NO_FATAL_FAILURE(drawRcModel(d, type));
    request.compilerType = type;
    request.advanceMode = true;
    prompts.name = "step1";
    const RunOutcome out = runDrawnModel(*d.model, request, fresh, fake, prompts);
    ASSERT_EQ(out.status, RunStatus::Finished) << out.message;
    const std::string source = type == CompilerType::C ? "Advance/C/step1.c" : "Advance/F/step1.f";
    std::vector<std::string> expected;
    for (const std::string& name :
         std::vector<std::string>{"Csv/step1.csv", "Advance/KIR/step1.kir", "Advance/Par/step1.par",
                                  source, "Advance/Comp/step1.txt"}) {
      expected.push_back("/fresh/" + name);
    }
    EXPECT_EQ(out.filed, expected);
    EXPECT_EQ(fresh.files["/fresh/Advance/KIR/step1.kir"], fresh.files["/fresh/temp.KIR"]);
    EXPECT_EQ(fresh.files["/fresh/Advance/Par/step1.par"], "parameters");
    EXPECT_EQ(fresh.files["/fresh/" + source],
              type == CompilerType::C ? "source of ckirn3" : "source of fkirn");
    // Every advanced folder exists, also the one of the other language.
    EXPECT_EQ(
        fresh.folders.count(type == CompilerType::C ? "/fresh/Advance/F" : "/fresh/Advance/C"), 1u);
  }
}

// Each failure message of the end of a run, with what it leaves behind.
TEST_F(RunPipelineTest, TranslatorThatLeavesNoSourceStopsBeforeTheCompile) {
  for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
    SCOPED_TRACE(static_cast<int>(type));
    runner.commands.clear();
    request.compilerType = type;
    Drawing d;
    ASSERT_NO_FATAL_FAILURE(drawRcModel(d, type));
    runner.translatorWritesSource = false;
    runner.translatorStatus = 1;
    runner.translatorMessage = "unknown element code";
    const RunOutcome out = runDrawnModel(*d.model, request, files, runner, prompts);
    EXPECT_EQ(out.status, RunStatus::Failed);
    EXPECT_EQ(out.message, type == CompilerType::C ? "temp.cが作成されませんでした．"
                                                   : "temp.fが作成されませんでした．");
    EXPECT_EQ(out.caption, "エラー");
    EXPECT_NE(out.details.find("unknown element code"), std::string::npos);
    EXPECT_EQ(runner.commands.size(), 1u);
  }
}

// A source an earlier run left must not be compiled when the translator stops with an error
// (fkirn leaves the part it wrote; ckirn3 the earlier file when it could not start).
TEST_F(RunPipelineTest, TranslatorErrorIsReportedEvenWithAnOldSourceInTheFolder) {
  draw(CompilerType::Fortran);
  write("temp.f", "an earlier model");
  runner.translatorStatus = 1;
  runner.translatorMessage = "ERROR IN BOND SECTION";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.message, "temp.fが作成されませんでした．");
  EXPECT_NE(out.details.find("ERROR IN BOND SECTION"), std::string::npos);
  EXPECT_EQ(commandLines(), std::vector<std::string>{"fkirn"});

  // A translator that cannot be started at all.
  runner.commands.clear();
  write("temp.f", "an earlier model");
  runner.unstartable = "fkirn";
  const RunOutcome unstarted = runDrawn();
  EXPECT_EQ(unstarted.message, "temp.fが作成されませんでした．");
  EXPECT_EQ(unstarted.details, "fkirn: 起動できませんでした．");
  EXPECT_EQ(runner.commands.size(), 1u);
  EXPECT_FALSE(has("temp.f"));
}

TEST_F(RunPipelineTest, MissingResultsAreAFailedCompileAndOnlyTheCompilesFilesGo) {
  draw(CompilerType::C);
  runner.simulationWritesResults = false;
  runner.simulationStatus = 1;
  runner.simulationOutput = "File could not open";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.status, RunStatus::Failed);
  EXPECT_EQ(out.message, "コンパイルできませんでした．");
  EXPECT_EQ(out.caption, "エラー");
  EXPECT_EQ(out.details, "File could not open");
  EXPECT_TRUE(out.filed.empty());
  for (const char* gone : {"temp", "temp.o", "runge.o"}) EXPECT_FALSE(has(gone)) << gone;
  for (const char* kept : {"temp.c", "temp.KIR", "temp.PAR", "R_Process.txt"}) {
    EXPECT_TRUE(has(kept)) << kept;
  }
}

// A failed compile shows the compiler's diagnostics with the status message, runs no program,
// and a temp.csv of an earlier run is neither filed nor taken as this run's results.
TEST_F(RunPipelineTest, FailedCompileShowsDiagnosticsAndNeverFilesOldResults) {
  draw(CompilerType::C);
  write("temp.csv", "T,EF3\n0,99\n");
  write("temp", "an earlier program");
  runner.compileSucceeds = false;
  runner.compilerOutput = "temp.c:3:1: error: expected ';'\n";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.message, "コンパイルできませんでした．");
  EXPECT_EQ(prompts.statusDiagnostics, "temp.c:3:1: error: expected ';'\n");
  EXPECT_EQ(out.details, "temp.c:3:1: error: expected ';'\n");
  EXPECT_EQ(out.compilerOutput, "temp.c:3:1: error: expected ';'\n");
  EXPECT_EQ(runner.commands.size(), 2u);
  EXPECT_FALSE(has("Csv/rc.csv"));
  EXPECT_FALSE(has("temp.csv"));
}

// Results that cannot be filed stay as temp.csv and the run says so.
TEST_F(RunPipelineTest, ResultsThatCannotBeFiledAreKept) {
  draw(CompilerType::C);
  files.readOnly.insert(path("Csv/rc.csv"));
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.status, RunStatus::Failed);
  EXPECT_EQ(out.message, "計算結果を保存できませんでした．");
  EXPECT_EQ(out.details, path("Csv/rc.csv") + ": Permission denied");
  EXPECT_TRUE(has("temp.csv"));
}

// A program that ends with an error is not reported as a finished calculation; what it wrote
// is filed under a name that says so, and a good result of the same name stays as it was.
TEST_F(RunPipelineTest, SimulationEndingWithAnErrorFilesPartialResultsApart) {
  draw(CompilerType::C);
  request.advanceMode = true;
  write("Csv/rc.csv", "a good result");
  write("Advance/C/rc.c", "the good result's source");
  runner.simulationStatus = 1;
  runner.simulationOutput = "integration failed\n";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.status, RunStatus::Failed);
  EXPECT_EQ(out.message, "計算が正常に終了しませんでした．");
  const std::string partial = path("Csv/rc.partial.csv");
  EXPECT_EQ(out.details, "integration failed\n途中までの結果: " + partial);
  EXPECT_EQ(read("Csv/rc.csv"), "a good result");
  EXPECT_EQ(read("Csv/rc.partial.csv"), "T,EF3\n0,0\n0.001,0.63\n");
  EXPECT_EQ(read("Advance/C/rc.c"), "the good result's source");
  EXPECT_EQ(read("Advance/C/rc.partial.c"), "source of ckirn3");
  EXPECT_EQ(out.filed.front(), partial);
  for (const std::string& f : out.filed) EXPECT_NE(f.find(".partial."), std::string::npos) << f;
  EXPECT_FALSE(has("temp.csv"));
}

// The program's progress lines reach the prompts as they come and stay out of its output, so
// they fill neither the run log nor the failure message.
TEST_F(RunPipelineTest, ProgressLinesGoToThePromptsAndNotIntoTheOutput) {
  draw(CompilerType::C);
  runner.simulationStatus = 1;
  runner.simulationOutput =
      "progress 2.5000000000e-01 0.0000000000e+00 1.0000000000e+00\n"
      "progress 5.0000000000e-01 0.0000000000e+00 1.0000000000e+00\n"
      "state X[0] is not finite at T=5.1000000000e-01\n";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(prompts.percents, (std::vector<int>{25, 50}));
  EXPECT_EQ(out.simulationOutput, "state X[0] is not finite at T=5.1000000000e-01\n");
  EXPECT_EQ(out.details.find("progress"), std::string::npos) << out.details;
}

// A compile that could not start leaves no compiler messages; an earlier run's are not filed
// as this run's.
TEST_F(RunPipelineTest, StaleCompilerMessagesAreNeverFiled) {
  draw(CompilerType::C);
  request.advanceMode = true;
  write("R_Process.txt", "messages of an earlier compile");
  runner.unstartable = "sh";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.message, "コンパイルできませんでした．");
  EXPECT_EQ(out.compilerOutput, "/bin/sh: 起動できませんでした．");
  EXPECT_FALSE(has("R_Process.txt"));
  for (const char* ending : {".txt", ".partial.txt"}) {
    EXPECT_FALSE(has(std::string("Advance/Comp/rc") + ending)) << ending;
  }
}

// A run's name whose copy would land on a file the run writes, reads or removes in the working
// folder is refused before anything is compiled, whatever road the run takes.
TEST_F(RunPipelineTest, RunNamesThatWouldReplaceWorkingFilesAreRefused) {
  struct Case {
    const char* name;
    bool advanced;
    const char* data;   ///< the results folder; the advanced folders are all "" (working folder)
    const char* clash;  ///< "" when the run goes on
  };
  const Case cases[] = {
      {"temp", false, "", "temp.csv"},
      {"TEMP", false, "", "temp.csv"},
      {"temp", false, "Csv/", ""},
      {"temp", true, "Csv/", "temp.KIR"},
      {"runge", true, "Csv/", "runge.c"},
      {"runge", false, "Csv/", ""},
      {"R_Process", true, "Csv/", "R_Process.txt"},
      {"kirn", false, "./", ""},
      {"temp", false, "WORK", "temp.csv"},  // the working folder named by its full path
  };
  draw(CompilerType::C);
  write("runge.c", "the integrator");
  write("model.KIR", "a model");
  for (const Case& c : cases) {
    for (bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + " " + c.data + (fromFile ? " from a file" : ""));
      runner.commands.clear();
      prompts.name = c.name;
      request.advanceMode = c.advanced;
      const std::string data = c.data;
      request.folders = {data == "WORK" ? kWork + "/" : data, "", "", "", "", ""};
      const RunOutcome out = fromFile ? runFile("model.KIR") : runDrawn();
      if (*c.clash) {
        EXPECT_EQ(out.message, std::string("出力ファイル名 ") + c.name + " は作業フォルダの " +
                                   c.clash + " と重なるため使えません．");
        EXPECT_EQ(out.caption, "入力エラー");
        EXPECT_EQ(runner.commands.size(), 1u);  // the translator only
      } else {
        EXPECT_EQ(out.status, RunStatus::Finished) << out.message;
      }
      EXPECT_EQ(read("runge.c"), "the integrator");
    }
  }
}

TEST_F(RunPipelineTest, RunWithoutOutputVariablesIsRefused) {
  draw(CompilerType::C);
  while (drawing.model->outCount > 0) drawing.model->deleteOutput(0);
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.status, RunStatus::Refused);
  EXPECT_EQ(out.message, "出力変数を選択してください");
  EXPECT_EQ(out.caption, "入力エラー");
  EXPECT_TRUE(runner.commands.empty());
  EXPECT_FALSE(has("temp.KIR"));
}

TEST_F(RunPipelineTest, CancelledStepEndsTheRunAndCleansUp) {
  draw(CompilerType::C);
  for (const char* step : {"ckirn3", "sh", "temp"}) {
    SCOPED_TRACE(step);
    runner.commands.clear();
    runner.cancelAt = step;
    const RunOutcome out = runDrawn();
    EXPECT_EQ(out.status, RunStatus::Cancelled);
    EXPECT_EQ(out.message, "計算を中止しました．");
    EXPECT_EQ(fs::path(runner.commands.back().argv[0]).filename().string(), step);
    for (const char* gone : {"temp", "temp.csv", "temp.o", "runge.o"}) EXPECT_FALSE(has(gone));
    EXPECT_FALSE(has("Csv/rc.csv"));
  }
}

TEST_F(RunPipelineTest, OutputFileName) {
  draw(CompilerType::C);
  // Closed without OK: the previous name is used.
  prompts.answer = false;
  request.outFileName = "previous";
  EXPECT_EQ(runDrawn().outFileName, "previous");
  EXPECT_TRUE(has("Csv/previous.csv"));
  // An empty name files ".csv".
  prompts.answer = true;
  prompts.name = "";
  EXPECT_EQ(runDrawn().status, RunStatus::Finished);
  EXPECT_TRUE(has("Csv/.csv"));
  // A name cannot lead out of the results folder.
  prompts.name = "../../x";
  runner.commands.clear();
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.message, "出力ファイル名に / は使えません．");
  EXPECT_EQ(out.caption, "入力エラー");
  EXPECT_EQ(runner.commands.size(), 1u);
}

// The installed integrators are copied in when missing, and over an unmodified copy of an
// earlier shipped version; the user's own copy wins. The log says which.
TEST_F(RunPipelineTest, IntegratorsCopiedWhenMissingOrAnOldShippedVersion) {
  draw(CompilerType::C);
  // Today's runge.c is a shipped version older than the fake installed one.
  std::string old;
  ASSERT_TRUE(DiskFileAccess(KIRN_RUNTIME_SOURCE_DIR).readFile("runge.c", &old));
  write("runge.c", old);
  write("runge.f", "my own integrator");
  RunOutcome out = runDrawn();
  EXPECT_EQ(read("runge.c"), "installed runge.c");
  EXPECT_EQ(read("runge.f"), "my own integrator");
  EXPECT_EQ(read("rungeauto.c"), "installed rungeauto.c");
  EXPECT_EQ(read("rungestiff.c"), "installed rungestiff.c");
  EXPECT_EQ(out.notes,
            (std::vector<std::string>{"runge.c: 作業フォルダの古い版を新しい版に置き換えました．",
                                      "runge.f: 作業フォルダの変更された版を使います．"}));

  // The old version changed by one byte is the user's own.
  old.back() = old.back() == '\n' ? ' ' : '\n';
  write("runge.c", old);
  out = runDrawn();
  EXPECT_EQ(read("runge.c"), old);
  EXPECT_EQ(out.notes.front(), "runge.c: 作業フォルダの変更された版を使います．");
}

// Every installed integrator is a shipped version, so that a folder holding today's copy gets
// the next fix: add the hash of a changed integrator to the list in integrator_copies.cpp.
TEST(IntegratorCopies, TheInstalledIntegratorsAreListedAsShipped) {
  DiskFileAccess runtime(KIRN_RUNTIME_SOURCE_DIR);
  for (const char* name : {"runge.c", "rungeauto.c", "rungestiff.c", "runge.f", "rungeauto.f"}) {
    std::string bytes;
    ASSERT_TRUE(runtime.readFile(name, &bytes)) << runtime.lastError();
    EXPECT_TRUE(isShippedIntegrator(name, bytes))
        << name << " is not listed; its hash is 0x" << std::hex << integratorHash(bytes);
  }
  EXPECT_FALSE(isShippedIntegrator("runge.f", "anything else"));
}

// The stiff integrator exists in C only: with Fortran every entry that compiles refuses before
// it writes or starts anything, and says why.
TEST_F(RunPipelineTest, StiffIntegratorWithFortranIsRefused) {
  draw(CompilerType::Fortran);
  request.autoTimeStep = true;
  request.stiff = true;
  write("model.KIR", "a model");
  const RunOutcome outcomes[] = {
      runDrawn(), runModelDescription(path("model.KIR"), request, files, runner, prompts),
      buildProgram(request, files, runner, prompts)};
  for (const RunOutcome& out : outcomes) {
    EXPECT_EQ(out.status, RunStatus::Refused);
    EXPECT_EQ(out.caption, "エラー");
    EXPECT_NE(out.message.find("rungestiff.c"), std::string::npos) << out.message;
    EXPECT_NE(out.message.find("C 言語"), std::string::npos) << out.message;
  }
  EXPECT_TRUE(runner.commands.empty());
  EXPECT_FALSE(has("temp.KIR"));
  request.stiff = false;
  EXPECT_EQ(runDrawn().status, RunStatus::Finished);
}

TEST_F(RunPipelineTest, ChecksBeforeTheRunRefuseAndStartNothing) {
  draw(CompilerType::C);
  ASSERT_TRUE(drawing.model->setElementTexts(3, "", "Cap", "1.0E-06", "F", "", nullptr));
  RunOutcome out = runDrawn();
  EXPECT_EQ(out.status, RunStatus::Refused);
  EXPECT_EQ(out.caption, "特性式エラー");
  EXPECT_EQ(out.message, "C1 の特性式を入力してください.");
  ASSERT_TRUE(drawing.model->setElementTexts(3, "C=Z/Cap;", "Cap", "1.0E-06", "F", "", nullptr));
  ASSERT_GE(drawing.place(ElementKind::I, 800, 600), 0);
  ASSERT_TRUE(drawing.model->setElementTexts(4, "L=Z/La;", "", "", "", "", nullptr));
  out = runDrawn();
  EXPECT_EQ(out.caption, "素子エラー");
  EXPECT_EQ(out.message, "I1 に何もボンドがつながっていません");
  EXPECT_TRUE(runner.commands.empty());
  EXPECT_FALSE(has("temp.KIR"));
}

// Fortran chosen for equations written in C: the log says so before the compile, and the
// compiler's messages are led by it.
TEST_F(RunPipelineTest, EquationsInTheOtherLanguageAreNamed) {
  const std::string note = "特性式はC言語の書き方に見えます (Fortranが選ばれています)．";
  draw(CompilerType::C);
  request.compilerType = CompilerType::Fortran;
  runner.compileSucceeds = false;
  runner.compilerOutput = "temp.f:12: Error: Invalid character in name\n";
  const RunOutcome out = runDrawn();
  EXPECT_EQ(out.notes, std::vector<std::string>{note});
  EXPECT_EQ(out.details, note + "\ntemp.f:12: Error: Invalid character in name\n");
  EXPECT_EQ(prompts.statusDiagnostics, out.details);
  // The translator that stops says it too; the right language says nothing.
  runner.translatorStatus = 1;
  EXPECT_EQ(runDrawn().details.rfind(note + "\n", 0), 0u);
  request.compilerType = CompilerType::C;
  runner.translatorStatus = 0;
  runner.compileSucceeds = true;
  EXPECT_TRUE(runDrawn().notes.empty());
}

// kirn's sweep and equations take the model description in memory: the same checks and the
// same message as a run that writes temp.KIR.
TEST_F(RunPipelineTest, ModelDescriptionInMemoryPassesTheSameChecks) {
  draw(CompilerType::Fortran);
  std::string text;
  RunOutcome out;
  ASSERT_TRUE(modelDescriptionForRun(*drawing.model, CompilerType::Fortran, &text, &out));
  EXPECT_EQ(runDrawn().status, RunStatus::Finished);
  EXPECT_EQ(text, read("temp.KIR"));

  drawing.model->timeStep.assign("1.0000000000E-06");  // runs into the number of points
  const RunOutcome run = runDrawn();
  EXPECT_EQ(run.status, RunStatus::Failed);
  EXPECT_FALSE(run.message.empty());
  EXPECT_FALSE(modelDescriptionForRun(*drawing.model, CompilerType::Fortran, &text, &out));
  EXPECT_EQ(out.status, RunStatus::Failed);
  EXPECT_EQ(out.message, run.message);

  ASSERT_TRUE(drawing.model->setElementTexts(0, "", "E0", "1.0", "V", "", nullptr));
  EXPECT_FALSE(modelDescriptionForRun(*drawing.model, CompilerType::Fortran, &text, &out));
  EXPECT_EQ(out.status, RunStatus::Refused);
  EXPECT_EQ(out.caption, "特性式エラー");
}

TEST(RunKirInputs, EmptyCommandIsReportedBeforeEmptyFileName) {
  struct Case {
    const char* command;
    const char* file;
    const char* message;
  };
  const Case cases[] = {{"", "", "コマンドを入力してください"},
                        {"", "a.KIR", "コマンドを入力してください"},
                        {"gcc -o temp", "", "ファイル名を入力してください"},
                        {"gcc -o temp", "a.KIR", ""}};
  for (const Case& c : cases) {
    std::string message, caption;
    EXPECT_EQ(checkKirInputs(c.command, c.file, &message, &caption), *c.message == '\0');
    EXPECT_EQ(message, c.message);
    if (*c.message) {
      EXPECT_EQ(caption, "入力エラー");
    }
  }
}

// Fortran chosen in the dialog: fkirn, temp.f with runge.f, temp.f filed and deleted, the
// dialog's own clean-up and caption.
TEST_F(RunPipelineTest, RunFromFileUsesItsOwnLanguageAndCleansUp) {
  write("dir/model.KIR", "the chosen model");
  write("temp.KIR", "an older model");
  request.compilerType = CompilerType::Fortran;
  request.compileCommand = "gfortran -O2 -o temp";
  request.advanceMode = true;
  const RunOutcome out = runFile(path("dir/model.KIR"));
  EXPECT_EQ(out.status, RunStatus::Finished);
  EXPECT_EQ(out.message, "計算終了!!!");
  EXPECT_EQ(out.caption, "KIRファイルからの計算");
  EXPECT_EQ(
      commandLines(),
      (std::vector<std::string>{
          "fkirn", "gfortran -O2 -o temp temp.f runge.f > \"R_Process.txt\" 2>&1", "./temp"}));
  EXPECT_EQ(read("temp.KIR"), "the chosen model");
  EXPECT_EQ(read("Advance/F/rc.f"), "source of fkirn");
  EXPECT_EQ(read("Csv/rc.csv"), "T,EF3\n0,0\n0.001,0.63\n");
  for (const char* gone : {"temp", "runge.o", "temp.o", "temp.csv", "temp.f"}) {
    EXPECT_FALSE(has(gone)) << gone;
  }
  EXPECT_TRUE(has("temp.PAR"));

  // A file that cannot be read does not run the older temp.KIR.
  runner.commands.clear();
  const RunOutcome missing = runFile("none.KIR");
  EXPECT_EQ(missing.status, RunStatus::Failed);
  EXPECT_EQ(missing.caption, "KIRファイルからの計算");
  EXPECT_TRUE(runner.commands.empty());

  // Results that never came are not reported as a finished calculation.
  runner.simulationWritesResults = false;
  const RunOutcome none = runFile(path("dir/model.KIR"));
  EXPECT_EQ(none.message, "コンパイルできませんでした．");
  EXPECT_EQ(none.caption, "KIRファイルからの計算");
}

TEST_F(RunPipelineTest, ProgramsAreFoundBesideTheWorkbenchThenInTheFolderThenOnPath) {
  SimulationFolder bin, work;
  auto executable = [](const SimulationFolder& f, const char* name) {
    f.write(name, "#!/bin/sh\n");
    fs::permissions(f.path() / name, fs::perms::owner_all);
  };
  EXPECT_EQ(findProgram("Graph", bin.path().string(), work.path().string()), "Graph");
  executable(work, "Graph");
  EXPECT_EQ(findProgram("Graph", bin.path().string(), work.path().string()),
            (work.path() / "Graph").string());
  executable(bin, "Graph");
  EXPECT_EQ(findProgram("Graph", bin.path().string(), work.path().string()),
            (bin.path() / "Graph").string());
  work.write("Tarnis", "not executable");
  EXPECT_EQ(findProgram("Tarnis", "", work.path().string()), "Tarnis");

  request.workFolder = work.path().string();
  request.programFolder = bin.path().string();
  EXPECT_TRUE(startResultsViewer(request, runner));
  ASSERT_EQ(runner.detached.size(), 1u);
  EXPECT_EQ(runner.detached[0].argv, std::vector<std::string>{(bin.path() / "Graph").string()});
  EXPECT_EQ(runner.detached[0].folder, work.path().string());
  EXPECT_TRUE(runner.commands.empty());
}

TEST_F(RunPipelineTest, EquationViewerGetsItsSettingsAfterTheTranslator) {
  struct Case {
    CompilerType compilerType;
    EquationForm form;
    const char* translator;
    const char* ini;
  };
  const Case cases[] = {{CompilerType::C, EquationForm::Integral, "ckirn3", "0\n0\n"},
                        {CompilerType::Fortran, EquationForm::Differential, "fkirn", "1\n1\n"}};
  draw(CompilerType::C);
  for (const Case& c : cases) {
    runner.commands.clear();
    runner.detached.clear();
    request.compilerType = c.compilerType;
    const RunOutcome out =
        launchEquationViewer(*drawing.model, c.form, request, files, runner, prompts);
    EXPECT_EQ(out.status, RunStatus::Finished);
    EXPECT_EQ(commandLines(), std::vector<std::string>{c.translator});
    EXPECT_EQ(read("TarnisIni.txt"), c.ini);
    ASSERT_EQ(runner.detached.size(), 1u);
    EXPECT_EQ(runner.detached[0].argv, std::vector<std::string>{"Tarnis"});
  }
  // A failed translation starts no viewer; neither does a failed check, which writes nothing.
  runner.detached.clear();
  runner.translatorStatus = 1;
  EXPECT_EQ(
      launchEquationViewer(*drawing.model, EquationForm::Integral, request, files, runner, prompts)
          .message,
      "temp.fが作成されませんでした．");
  files.files.erase(path("temp.KIR"));
  ASSERT_TRUE(drawing.model->setElementTexts(0, "", "E0", "1.0", "V", "", nullptr));
  EXPECT_EQ(
      launchEquationViewer(*drawing.model, EquationForm::Integral, request, files, runner, prompts)
          .caption,
      "特性式エラー");
  EXPECT_FALSE(has("temp.KIR"));
  EXPECT_TRUE(runner.detached.empty());
}

TEST(RunSettings, CommandOfTheLanguageAndTheSixFolders) {
  MemoryFileAccess files;
  files.files["/w/kirn.ini"] =
      "[Directory]\nData=/w/Csv/\nPar=/w/Advance/Par/\nKIR=k/\nC=c/\nF=f/\nComp=comp/\n"
      "[Compiler]\nType=0\nC_Command=gcc -o temp\nF_Command=gfortran -o temp\n";
  RunRequest r;
  r.compilerType = CompilerType::Fortran;
  readRunSettings(files, "/w/kirn.ini", &r);
  EXPECT_EQ(r.compileCommand, "gfortran -o temp");
  EXPECT_EQ(r.folders.results, "/w/Csv/");
  EXPECT_EQ(r.folders.par, "/w/Advance/Par/");
  EXPECT_EQ(r.folders.kir + r.folders.c + r.folders.f + r.folders.comp, "k/c/f/comp/");
  r.compilerType = CompilerType::C;
  readRunSettings(files, "/v/kirn.ini", &r);  // no file: the results go to the folder's Csv/
  EXPECT_EQ(r.compileCommand, "");
  EXPECT_EQ(r.folders.results, "/v/Csv/");
}

}  // namespace

namespace {

// Where copies are filed, as the pipeline files them and the name dialog checks them.
TEST(FiledCopyPath, FolderNameAndEnding) {
  EXPECT_EQ(filedCopyPath("/w", "Csv/", "rc", ".csv"), "/w/Csv/rc.csv");
  EXPECT_EQ(filedCopyPath("/w", "", "rc", ".csv"), "/w/rc.csv");
  EXPECT_EQ(filedCopyPath("/w", "/data/out/", "rc", ".csv"), "/data/out/rc.csv");
  EXPECT_EQ(filedCopyPath("/w", "Csv/", "", ""), "/w/Csv/");
  EXPECT_EQ(filedCopyPath("/w", "", "", ""), "/w/");
}

}  // namespace

// A run asked to keep its program leaves "temp" only when it ended well; the objects go.
// The program writes its results row by row for anyone following the file; a run whose
// results are read only at the end (the quick run) has it write them in blocks.
TEST_F(RunPipelineTest, ResultsWrittenInBlocksOnlyWhenNoOneWatches) {
  draw(CompilerType::C);
  for (const bool unwatched : {false, true}) {
    SCOPED_TRACE(unwatched);
    request.resultsUnwatched = unwatched;
    runner.commands.clear();
    ASSERT_EQ(runDrawn().status, RunStatus::Finished);
    ASSERT_EQ(runner.commands.size(), 3u);
    EXPECT_EQ(runner.commands[2].argv, std::vector<std::string>{"./temp"});
    EXPECT_EQ(runner.commands[2].environment,
              unwatched ? std::vector<std::string>{"KIRN_RESULTS_BUFFERED=1"}
                        : std::vector<std::string>{});
    EXPECT_TRUE(runner.commands[0].environment.empty());
    EXPECT_TRUE(runner.commands[1].environment.empty());
  }
}

TEST_F(RunPipelineTest, KeptProgramOnlyAfterAGoodRun) {
  struct Case {
    const char* what;
    bool compiles;
    int simulationStatus;
    bool kept;
  };
  draw(CompilerType::C);
  request.keepProgram = true;
  for (const Case& c : {Case{"good", true, 0, true}, Case{"simulation failed", true, 1, false},
                        Case{"compile failed", false, 0, false}}) {
    SCOPED_TRACE(c.what);
    write("temp", "program of an earlier run");
    runner.compileSucceeds = c.compiles;
    runner.simulationStatus = c.simulationStatus;
    const RunOutcome out = runDrawn();
    EXPECT_EQ(out.status == RunStatus::Finished, c.kept);
    EXPECT_EQ(has("temp"), c.kept);
    EXPECT_FALSE(has("temp.o"));
    EXPECT_FALSE(has("runge.o"));
    EXPECT_TRUE(has("temp.PAR"));
  }
}
