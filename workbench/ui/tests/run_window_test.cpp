// Runs from the window, offscreen: the QProcess runner and its event loop, the progress dialog
// naming each step and its cancel button, the whole road of the RC circuit with the real
// translator, compiler and program, RUN_KIR with its messages, the equation viewer and the
// results viewer started with programs that record their start, help and the run log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTextBrowser>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "folder_lock.h"
#include "main_window.h"
#include "out_variable_dialog.h"
#include "output_setting_dialog.h"
#include "qt_process_runner.h"
#include "kirt_dialogs.h"
#include "run_kir_dialog.h"
#include "run_log_window.h"
#include "simulation_folder.h"
#include "element_parameter_dialog.h"
#include "stroke_select_dialog.h"
#include "ui_test_support.h"
#include "user_questions.h"
#include "window_harness.h"
#include "window_run.h"

#ifdef KIRN_TRANSLATOR_DIR
#include "run_test_models.h"
#endif

namespace fs = std::filesystem;

namespace {

TEST(QtProcessRunner, KeepsTheEventLoopRunningAndCollectsOutput) {
  SimulationFolder folder;
  QtProcessRunner runner;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(20);
  const ProcessResult r =
      runner.run({{"/bin/sh", "-c", "sleep 0.5; echo out; echo err >&2; pwd; exit 4"},
                  folder.path().string()});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 4);
  EXPECT_EQ(r.output, "out\nerr\n" + folder.path().string() + "\n");
  EXPECT_GE(ticks, 5);  // the window's events went on while the program ran

  const ProcessResult missing = runner.run({{"kirn-no-such-program"}, folder.path().string()});
  EXPECT_FALSE(missing.started);
}

TEST(QtProcessRunner, CancelFromAnEventEndsTheShellAndItsChildren) {
  SimulationFolder folder;
  QtProcessRunner runner;
  QTimer::singleShot(300, [&runner] { runner.cancel(); });
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult r =
      runner.run({{"/bin/sh", "-c", "sleep 60; echo late > late"}, folder.path().string()});
  EXPECT_TRUE(r.cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(folder.exists("late"));
  EXPECT_TRUE(runner.run({{"true"}, folder.path().string()}).succeeded());
}

TEST(RunLog, ShowsCommandsAndEachProgramsOutput) {
  RunOutcome o;
  o.commands = {{{"ckirn3"}, "/w"}, {{"/bin/sh", "-c", "gcc -o temp temp.c"}, "/w"}};
  o.translatorOutput = "\x83\x47\x83\x89\x81\x5B\n";  // "エラー" in CP932
  o.compilerOutput = "temp.c:1: error: ‘x’ undeclared\n";
  o.message = "コンパイルできませんでした．";
  RunLogWindow window;
  window.showOutcome(o);
  const QString log = window.text();
  EXPECT_TRUE(log.contains("/w$ ckirn3\n/w$ /bin/sh -c gcc -o temp temp.c\n"));
  EXPECT_TRUE(log.contains("[翻訳プログラムの出力]\nエラー\n"));
  EXPECT_TRUE(log.contains("[コンパイラの出力 (R_Process.txt)]\ntemp.c:1: error: ‘x’ undeclared"));
  EXPECT_FALSE(log.contains("[計算プログラムの出力]"));
  EXPECT_TRUE(log.contains("[結果]\nコンパイルできませんでした．"));
  // A long diagnostic keeps its last lines in a message box.
  std::string many;
  for (int i = 1; i <= 40; ++i) many += "line " + std::to_string(i) + "\n";
  const QString shown = messageDetails(many);
  EXPECT_TRUE(shown.startsWith("(... 15 行省略"));
  EXPECT_TRUE(
      shown.endsWith("line 16\nline 17\nline 18\nline 19\nline 20\nline 21\nline 22\nline 23\nline "
                     "24\nline 25\nline 26\nline 27\nline 28\nline 29\nline 30\nline 31\nline "
                     "32\nline 33\nline 34\nline 35\nline 36\nline 37\nline 38\nline 39\nline 40"));
}

/// Records detached starts; runs nothing.
class DetachedRecorder : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand&) override { return {}; }
  bool startDetached(const ProcessCommand& c) override {
    started.push_back(c);
    return true;
  }
  void cancel() override {}
  std::vector<ProcessCommand> started;
};

TEST(Help, HelpFileWithXdgOpenElseTheOwnHelpWindow) {
  SimulationFolder work;
  ScriptedQuestions questions;
  WindowRun run(questions);
  auto recorder = std::make_unique<DetachedRecorder>();
  DetachedRecorder* rec = recorder.get();
  run.setRunner(std::move(recorder));
  WorkbenchState state;
  state.settings.startPath = work.path().string();

  ASSERT_TRUE(run.showHelp(nullptr, state));
  ASSERT_NE(run.helpWindow(), nullptr);
  EXPECT_TRUE(run.helpWindow()->isVisible());
  const QString page = run.helpWindow()->browser()->toPlainText();
  for (const char* topic : {"モデルの描き方", "素子と特性式", "因果律", "計算の実行",
                            "出力変数と計算条件", "結果と方程式の見方", "作業フォルダのファイル"}) {
    EXPECT_TRUE(page.contains(QString::fromUtf8(topic))) << topic;
  }
  run.helpWindow()->grab().save("/tmp/kirn_help_window.png");
  EXPECT_TRUE(rec->started.empty());

  work.write("FarloVer1-4.chm", "help");
  run.helpWindow()->hide();
  ASSERT_TRUE(run.showHelp(nullptr, state));
  ASSERT_EQ(rec->started.size(), 1u);
  EXPECT_EQ(rec->started[0].argv,
            (std::vector<std::string>{"xdg-open", (work.path() / "FarloVer1-4.chm").string()}));
  EXPECT_FALSE(run.helpWindow()->isVisible());
}

TEST(RunKirDialog, InputMessagesKeepTheDialogOpenWithItsEntries) {
  KirRunState state;
  ScriptedQuestions questions;
  int runs = 0;
  RunKirDialog dialog(state, questions, "/work", [&runs](const KirRunState&) { ++runs; });
  dialog.show();
  dialog.grab().save("/tmp/kirn_run_kir_dialog.png");
  EXPECT_TRUE(dialog.cButton()->isChecked());
  dialog.fortranButton()->setChecked(true);
  dialog.fileEdit()->setText("/m/a.KIR");
  questions.answers = {Answer::Ok, Answer::Ok};
  dialog.execute();
  dialog.commandEdit()->setText("gfortran -O2 -o temp");
  dialog.fileEdit()->clear();
  dialog.execute();
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_EQ(questions.asked[0].text, "コマンドを入力してください");
  EXPECT_EQ(questions.asked[1].text, "ファイル名を入力してください");
  EXPECT_EQ(questions.asked[1].caption, "入力エラー");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(dialog.commandEdit()->text(), "gfortran -O2 -o temp");

  // "参照": the file dialog in Advance/KIR with the KIR filter; the chosen path lands in the edit.
  questions.paths = {"/work/Advance/KIR/b.KIR"};
  dialog.browse();
  ASSERT_EQ(questions.fileAsked.size(), 1u);
  EXPECT_EQ(questions.fileAsked[0].request.filter, "KIR File (*.KIR)");
  EXPECT_EQ(questions.fileAsked[0].request.defaultExtension, ".KIR");
  EXPECT_EQ(questions.fileAsked[0].request.initialFolder, "/work/Advance/KIR");
  EXPECT_EQ(dialog.fileEdit()->text(), "/work/Advance/KIR/b.KIR");

  // "閉じる" keeps the entries and the language for the next opening.
  dialog.closeKeeping();
  EXPECT_EQ(state.compilerType, CompilerType::Fortran);
  EXPECT_EQ(state.kirCommand, "gfortran -O2 -o temp");
  EXPECT_EQ(state.kirFileName, "/work/Advance/KIR/b.KIR");
  RunKirDialog again(state, questions, "/work", nullptr);
  EXPECT_TRUE(again.fortranButton()->isChecked());
  EXPECT_EQ(again.fileEdit()->text(), "/work/Advance/KIR/b.KIR");
}

#ifdef KIRN_TRANSLATOR_DIR

/// The window's run of the RC circuit in a scratch working folder with the real programs.
class WindowRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    state.settings.startPath = work.path().string();
    state.settings.iniPath = (work.path() / "kirn.ini").string();
    run.programFolder = KIRN_TRANSLATOR_DIR;
    run.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
    run.trustFile = (work.path() / "config/trusted-models").string();
  }
  void writeIni(const std::string& mode, const std::string& cCommand) {
    work.write("kirn.ini", "[Private]\nMode=" + mode +
                               "\n[Directory]\nData=Csv/\nPar=Advance/Par/\nKIR=Advance/KIR/\n"
                               "C=Advance/C/\nF=Advance/F/\nComp=Advance/Comp/\n"
                               "[Compiler]\nType=0\nC_Command=" +
                               cCommand + "\nF_Command=gfortran -O2 -o temp\n");
  }
  /// Polls the progress dialog while the run goes on: the step texts it showed.
  void watchProgress(const char* cancelAt = nullptr) {
    auto* timer = new QTimer(&owner);
    QObject::connect(timer, &QTimer::timeout, [this, cancelAt] {
      for (QProgressDialog* d : owner.findChildren<QProgressDialog*>()) {
        if (!d->isVisible()) continue;
        if (!steps.contains(d->labelText())) d->grab().save("/tmp/kirn_run_progress.png");
        steps.insert(d->labelText());
        if (cancelAt && d->labelText() == cancelAt) {
          d->findChild<QPushButton*>()->click();
        }
      }
    });
    timer->start(10);
  }
  OutputNameQuestion name(const std::string& n) {
    return [n](QWidget*, std::string* out) {
      *out = n;
      return true;
    };
  }

  SimulationFolder work;
  QWidget owner;
  ScriptedQuestions questions;
  WindowRun run{questions};
  WorkbenchState state;
  QSet<QString> steps;
};

double lastValue(const std::string& csv, int column) {
  const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
  std::string field = last;
  for (int k = 0; k < column; ++k) field = field.substr(field.find(',') + 1);
  return std::stod(field);
}

TEST_F(WindowRoad, DrawnModelRunsWithProgressAndFilesItsResults) {
  writeIni("Advance", "gcc -O2 -o temp");
  state.settings.advanceMode = true;
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  questions.answers = {Answer::Ok, Answer::Ok};
  watchProgress();
  EXPECT_TRUE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 2u) << questions.asked.back().text.toStdString();
  EXPECT_EQ(questions.asked[0].caption, "Compilation Status");
  EXPECT_EQ(questions.asked[0].text,
            "Compilation viewable in Advance folder. Press OK to continue.");
  EXPECT_EQ(questions.asked[1].text, "計算終了!!!");
  EXPECT_EQ(questions.asked[1].caption, "");
  EXPECT_TRUE(steps.contains("コンパイル中...")) << steps.values().join(",").toStdString();
  EXPECT_EQ(d.model->outFileName.str(), "rc");
  // v = 1 - exp(-5) at the end, 5 ms = 5 tau.
  const std::string csv = work.read("Csv/rc.csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_NEAR(lastValue(csv, 1), 1 - std::exp(-5.0), 1e-6) << csv.substr(0, 40);
  for (const char* copy :
       {"Advance/KIR/rc.kir", "Advance/Par/rc.par", "Advance/C/rc.c", "Advance/Comp/rc.txt"}) {
    EXPECT_TRUE(work.exists(copy)) << copy;
  }
  EXPECT_TRUE(run.showLog(&owner)->text().contains("[翻訳プログラムの出力]"));
}

// A model whose equations call a function outside the math library runs only when the user
// says yes to the list of its calls; the answer is remembered for that code, not in the model.
TEST_F(WindowRoad, ModelCallingOutsideTheMathLibraryRunsOnlyWhenAccepted) {
  writeIni("", "gcc -O2 -o temp");
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  int r = 0;
  while (d.model->elements[static_cast<std::size_t>(r)].kind != ElementKind::R) ++r;
  Element& resistor = d.model->elements[static_cast<std::size_t>(r)];
  const std::string plain = resistor.equation.str();
  resistor.equation.assign(plain + "\r\nfflush(NULL);");

  questions.answers = {Answer::No};
  EXPECT_FALSE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].caption, "モデルの確認");
  EXPECT_TRUE(questions.asked[0].text.contains("fflush")) << questions.asked[0].text.toStdString();
  EXPECT_FALSE(work.exists("temp.KIR")) << "nothing written, nothing run";

  questions.asked.clear();
  questions.answers = {Answer::Yes, Answer::Ok, Answer::Ok};
  EXPECT_TRUE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 3u);
  EXPECT_EQ(questions.asked[2].text, "計算終了!!!");
  EXPECT_TRUE(work.exists("Csv/rc.csv"));

  questions.asked.clear();  // accepted once: not asked again
  questions.answers = {Answer::Ok, Answer::Ok};
  EXPECT_TRUE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_EQ(questions.asked[0].caption, "Compilation Status");

  questions.asked.clear();  // other code is asked about again
  resistor.equation.assign(plain + "\r\nfflush(stdout);");
  questions.answers = {Answer::No};
  EXPECT_FALSE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].caption, "モデルの確認");
}

// The run's own checks reach the user from the window (the output dialog no longer makes
// them), and a second run is refused while another holds the working folder.
TEST_F(WindowRoad, RefusalsOfTheRunReachTheUser) {
  writeIni("", "gcc -O2 -o temp");
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  ASSERT_TRUE(d.model->setElementTexts(3, "", "Cap", "1.0E-06", "F", "", nullptr));
  questions.answers = {Answer::Ok, Answer::Ok};
  EXPECT_FALSE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].caption, "特性式エラー");
  EXPECT_EQ(questions.asked[0].text, "C1 の特性式を入力してください.");

  ASSERT_TRUE(d.model->setElementTexts(3, "C=Z/Cap;", "Cap", "1.0E-06", "F", "", nullptr));
  FolderLock other;
  std::string err;
  ASSERT_TRUE(other.tryLock(state.settings.startPath, &err)) << err;
  EXPECT_FALSE(run.runDrawnModel(&owner, *d.model, state, name("rc")));
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_EQ(questions.asked[1].text, "この作業フォルダでは別の計算が実行中です．");
  EXPECT_FALSE(work.exists("temp.KIR"));
}

// A program that hangs: the progress dialog names the step and its button ends the run.
TEST_F(WindowRoad, HangingSimulationIsCancelledFromTheProgressDialog) {
  writeIni("", "printf '#!/bin/sh\\nsleep 60\\n' > temp && chmod +x temp; true");
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  questions.answers = {Answer::Ok, Answer::Ok};
  watchProgress("計算中...");
  const auto start = std::chrono::steady_clock::now();
  run.runDrawnModel(&owner, *d.model, state, name("hang"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_EQ(questions.asked[1].text, "計算を中止しました．");
  EXPECT_EQ(run.lastOutcome().status, RunStatus::Cancelled);
  EXPECT_FALSE(work.exists("temp"));
  EXPECT_FALSE(work.exists("Csv/hang.csv"));
}

// A long simulation shows in the dialog how far it is and the time left; cancel still ends it,
// and the run log keeps none of the progress lines.
TEST_F(WindowRoad, SimulationShowsItsPercentageAndTimeLeft) {
  writeIni("",
           "printf '#!/bin/sh\\necho progress 5.0000000000e-01 0.0000000000e+00 "
           "1.0000000000e+00 >&2\\nsleep 60\\n' > temp && chmod +x temp; true");
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  questions.answers = {Answer::Ok, Answer::Ok};
  QString shownText;
  int shownValue = -1, shownMaximum = -1;
  auto* timer = new QTimer(&owner);
  QObject::connect(timer, &QTimer::timeout, [&] {
    for (QProgressDialog* dialog : owner.findChildren<QProgressDialog*>()) {
      if (!dialog->isVisible() || !dialog->labelText().contains('%')) continue;
      shownText = dialog->labelText();
      shownValue = dialog->value();
      shownMaximum = dialog->maximum();
      dialog->grab().save("/tmp/kirn_run_progress_percent.png");
      dialog->findChild<QPushButton*>()->click();
    }
  });
  timer->start(10);
  run.runDrawnModel(&owner, *d.model, state, name("long"));
  EXPECT_EQ(shownValue, 50);
  EXPECT_EQ(shownMaximum, 100);
  EXPECT_TRUE(shownText.startsWith("計算中...")) << shownText.toStdString();
  EXPECT_TRUE(shownText.contains("50 %")) << shownText.toStdString();
  EXPECT_TRUE(shownText.contains("残り約")) << shownText.toStdString();
  EXPECT_EQ(run.lastOutcome().status, RunStatus::Cancelled);
  EXPECT_EQ(run.lastOutcome().simulationOutput.find("progress"), std::string::npos);
}

TEST_F(WindowRoad, FailedCompileShowsTheDiagnosticsAndTheLog) {
  writeIni("", "gcc -O2 -o temp -lkirn_no_such_library");
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  questions.answers = {Answer::Ok, Answer::Ok};
  run.runDrawnModel(&owner, *d.model, state, name("rc"));
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_TRUE(questions.asked[0].text.contains("kirn_no_such_library"));
  EXPECT_TRUE(questions.asked[1].text.startsWith("コンパイルできませんでした．\n\n"));
  ASSERT_NE(run.logWindow(), nullptr);
  EXPECT_TRUE(run.logWindow()->isVisible());
  EXPECT_TRUE(run.logWindow()->text().contains("kirn_no_such_library"));
}

TEST_F(WindowRoad, RunFromKirFileInFortranLeavesTheCompilerChoice) {
  writeIni("", "gcc -O2 -o temp");
  state.compilerType = static_cast<decltype(state.compilerType)>(CompilerType::C);
  run.kirState() = {CompilerType::Fortran, "gfortran -O2 -o temp",
                    std::string(KIRN_EXAMPLES_DIR) + "/fortran/rc.KIR"};
  questions.answers = {Answer::Ok, Answer::Ok};
  // The dialog is modal: press "実行" once it shows.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<RunKirDialog*>(w); d && d->isVisible()) d->execute();
    }
  });
  auto model = std::make_unique<BondGraphModel>();
  ASSERT_TRUE(run.runFromKirFile(&owner, *model, state, name("kir")));
  EXPECT_EQ(model->outFileName.str(), "kir");
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_EQ(questions.asked[1].text, "計算終了!!!");
  EXPECT_EQ(questions.asked[1].caption, "KIRファイルからの計算");
  EXPECT_EQ(run.lastOutcome().commands[0].argv[0], std::string(KIRN_TRANSLATOR_DIR) + "/fkirn");
  EXPECT_NEAR(lastValue(work.read("Csv/kir.csv"), 1), 1 - std::exp(-5.0), 1e-6);
  EXPECT_FALSE(work.exists("temp.f"));
  EXPECT_FALSE(work.exists("temp.csv"));
  EXPECT_EQ(static_cast<CompilerType>(state.compilerType), CompilerType::C);
}

/// A stand-in for a viewer: writes its folder and the viewer settings it found into "started".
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

TEST_F(WindowRoad, EquationViewerAndResultsViewerStartWithoutWaiting) {
  SimulationFolder bin;
  writeRecorder(bin.path() / "Tarnis");
  writeRecorder(bin.path() / "Graph");
  fs::copy_file(fs::path(KIRN_TRANSLATOR_DIR) / "ckirn3", bin.path() / "ckirn3");
  run.programFolder = bin.path().string();
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  EXPECT_TRUE(run.showEquations(&owner, *d.model, state, false));
  EXPECT_EQ(waitFor(work, "started"), work.path().string() + "\n0\n0\n");
  EXPECT_TRUE(questions.asked.empty());
  fs::remove(work.path() / "started");
  EXPECT_TRUE(run.startResultsViewer(&owner, state));
  EXPECT_EQ(waitFor(work, "started"), work.path().string() + "\n0\n0\n");

  // No Graph anywhere: the button says so.
  run.programFolder = work.path().string();
  questions.answers = {Answer::Ok};
  EXPECT_FALSE(run.startResultsViewer(&owner, state));
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].text, "Graphを起動できませんでした．");
}

// The whole road in the main window: the run button, the output variables dialog's "計算開始",
// the output file name dialog, the real programs, and the results filed as <name>.csv.
TEST(MainWindowRun, RunButtonToFiledResults) {
  SimulationFolder work;
  work.write("kirn.ini",
             "[Directory]\nData=None\n[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n"
             "F_Command=gfortran -O2 -o temp\n");
  ScriptedQuestions questions;
  DiskFileAccess files;
  WindowRun run(questions);
  run.programFolder = KIRN_TRANSLATOR_DIR;
  run.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
  KirtDialogs dialogs(questions, files, run);
  MainWindow window(dialogs, questions, QString::fromStdString(work.path().string()));
  window.show();
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(drawRcModel(d, CompilerType::C));
  window.model() = *d.model;

  // The user: "計算開始" in the output variables dialog, "step" in the file name dialog.
  QStringList seen;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&seen] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (qobject_cast<OutputSettingDialog*>(w) && !seen.contains("outputs")) {
        seen << "outputs";
        // Clicked from a fresh event: the run goes on inside the click, and this timer does not
        // fire again while its own handler runs.
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
          if (b->text() == "計算開始") QTimer::singleShot(0, b, &QPushButton::click);
        }
      } else if (auto* name = qobject_cast<OutVariableDialog*>(w)) {
        seen << "name";
        name->findChild<QLineEdit*>()->setText("step");
        name->accept();
      }
    }
  });
  user.start(20);
  questions.answers = {Answer::Ok, Answer::Ok};
  window.runCommand(kToolRun);
  user.stop();
  EXPECT_EQ(seen, (QStringList{"outputs", "name"}));
  ASSERT_EQ(questions.asked.size(), 2u);
  EXPECT_EQ(questions.asked[0].caption, "Compilation Status");
  EXPECT_EQ(questions.asked[1].text, "計算終了!!!");
  const std::string csv = work.read("Csv/step.csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_NEAR(lastValue(csv, 1), 1 - std::exp(-5.0), 1e-6);
  EXPECT_EQ(window.model().outFileName.str(), "step");
  EXPECT_FALSE(work.exists("temp.csv"));

  // After a run that went well its log is still there to read, from the menu.
  window.runCommand(kMenuRunLog);
  RunLogWindow* log = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<RunLogWindow*>(w); l && l->isVisible()) log = l;
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->text().contains("[翻訳プログラムの出力]")) << log->text().toStdString();
  EXPECT_TRUE(log->text().contains("ckirn3")) << log->text().toStdString();
}

// A user who types no equation: the series RLC circuit drawn with the mouse (each bond dragged
// from one element to the other), each element's dialog opened with a double click and closed
// with OK on its template, one output chosen, and run with the real programs in C and in
// Fortran. Every value is 1, so the charge is
// q = 1 - exp(-t/2) (cos wt + sin wt / (2w)), w = sqrt(3)/2. The test counts the user's mouse
// clicks (the README of this folder gives the count): a toolbar button, a canvas click, a drag
// and a dialog button are one each, a double click two, a choice from a drop-down list two (open,
// pick); typing the run's name is no click. With KIRN_SCREENSHOT set, the window with the
// circuit is saved there (tools/shot_rlc.sh).
TEST(MainWindowRun, SeriesRlcRunsOnTheTemplatesAlone) {
  for (const CompilerType language : {CompilerType::C, CompilerType::Fortran}) {
    SCOPED_TRACE(language == CompilerType::C ? "C" : "Fortran");
    DiskFileAccess files;
    WindowHarness h([&files](UserQuestions& questions) {
      auto run = std::make_unique<WindowRun>(questions);
      run->programFolder = KIRN_TRANSLATOR_DIR;
      run->integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
      struct Dialogs : KirtDialogs {
        Dialogs(UserQuestions& q, FileAccess& f, std::unique_ptr<WindowRun> r)
            : KirtDialogs(q, f, *r), run(std::move(r)) {}
        std::unique_ptr<WindowRun> run;
      };
      return std::make_unique<Dialogs>(questions, files, std::move(run));
    });
    ASSERT_TRUE(QDir(h.path(".")).mkpath("Csv"));
    std::ofstream(h.path("kirn.ini").toStdString())
        << "[Directory]\nData=Csv/\n[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n"
           "F_Command=gfortran -O2 -o temp\n";
    h.window().state().compilerType = language;

    // The user's answers to every dialog the drawing and the run open.
    int clicks = 0;
    QStringList seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&seen, &clicks] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || !w->isVisible() || w->property("answered").toBool()) return;
      w->setProperty("answered", true);
      if (qobject_cast<ElementParameterDialog*>(w) || qobject_cast<StrokeSelectDialog*>(w)) {
        seen << w->windowTitle().section(' ', 0, 0);
        ++clicks;  // OK
        QTimer::singleShot(0, w, [w] { clickButton(w, 1); });
      } else if (qobject_cast<OutputSettingDialog*>(w)) {
        seen << "outputs";
        auto* kinds = controlById<QComboBox>(w, 2530);
        auto* bonds = controlById<QComboBox>(w, 2531);
        kinds->setCurrentIndex(kinds->findText("Displacement"));
        bonds->setCurrentIndex(bonds->findData(QString("3")));
        clickButton(w, 2533);
        clicks += 2 + 2 + 1 + 1;  // the quantity, the bond, "追加", "計算開始"
        QTimer::singleShot(0, w, [w] { clickButton(w, 1); });
      } else if (auto* name = qobject_cast<OutVariableDialog*>(w)) {
        seen << "name";
        name->findChild<QLineEdit*>()->setText("rlc");
        ++clicks;  // OK
        QTimer::singleShot(0, name, &QDialog::accept);
      }
    });
    user.start(20);

    using K = ElementKind;
    for (const auto& [kind, at] : {std::pair{K::SE, QPoint(100, 200)},
                                   {K::OneJunction, {300, 200}},
                                   {K::R, {300, 80}},
                                   {K::C, {500, 200}},
                                   {K::I, {300, 320}}}) {
      ASSERT_GE(h.place(kind, at), 0);
      clicks += 2;  // the kind's button, the canvas
    }
    h.tool(kToolBond);
    ++clicks;
    for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {1, 3}, {1, 4}}) {
      h.drag(h.centre(from), h.centre(to));
      ++clicks;  // one press, dragged to the other element
    }
    ASSERT_EQ(h.model().bondCount, 4);
    for (int i : {0, 2, 3, 4}) {
      h.doubleClick(h.centre(i));
      clicks += 2;
    }
    if (const QString shot = qEnvironmentVariable("KIRN_SCREENSHOT");
        !shot.isEmpty() && language == CompilerType::C) {
      h.window().resize(640, 480);
      EXPECT_TRUE(h.window().grab().save(shot));
    }
    h.questions.answers = {Answer::Ok, Answer::Ok};
    h.window().runCommand(kToolRun);
    clicks += 1 + 2;  // the run button; OK to "Compilation Status" and to "計算終了!!!"
    user.stop();
    EXPECT_EQ(seen, (QStringList{"Causality", "SE1", "R1", "C1", "I1", "outputs", "name"}));
    ASSERT_EQ(h.questions.asked.size(), 2u);
    EXPECT_EQ(h.questions.asked[1].text, "計算終了!!!");
    const std::string csv = readFileBytes(h.path("Csv/rlc.csv").toStdString());
    ASSERT_FALSE(csv.empty());
    const double t = 1.0, w = std::sqrt(3.0) / 2;
    EXPECT_NEAR(lastValue(csv, 1),
                1 - std::exp(-t / 2) * (std::cos(w * t) + std::sin(w * t) / (2 * w)), 1e-6)
        << csv.substr(0, 40);
    // The count the README states.
    EXPECT_EQ(clicks, 38);
  }
}

#endif  // KIRN_TRANSLATOR_DIR

}  // namespace
