// The quick run from the real window, offscreen, with the real translators, compilers and
// programs: F5 on the DC motor draws its current and speed in the results dock at the values
// the motor's equations give, files the results under the model's name and keeps the program
// for re-runs; an error in an equation shows the compiler's message there and selects the
// element; a Fortran model runs the same way. With KIRN_SCREENSHOT set to a file name the
// window with the DC motor's curves in the dock is written there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "canvas_view.h"
#include "kirt_dialogs.h"
#include "main_window.h"
#include "plot_view.h"
#include "results_dock.h"
#include "run_test_models.h"
#include "tuning_panel.h"
#include "window_harness.h"
#include "window_run.h"

#ifdef KIRN_TRANSLATOR_DIR

namespace fs = std::filesystem;

namespace {

// The DC motor at rest: V0 = Ra i + Km w and Km i = (Bm + Ng^2 Bl) w, reached well before
// the end time of 0.5 s (mechanical time constant about 37 ms).
constexpr double kV0 = 12, kRa = 1, kKm = 0.05, kBm = 1e-4, kNg = 0.1, kBl = 0.01;
constexpr double kLoad = kBm + kNg * kNg * kBl;
constexpr double kSpeed = kKm * kV0 / (kRa * kLoad + kKm * kKm);
constexpr double kCurrent = (kV0 - kKm * kSpeed) / kRa;

class QuickRun : public ::testing::Test {
 protected:
  QuickRun()
      : h([this](UserQuestions& questions) {
          auto r = std::make_unique<WindowRun>(questions);
          r->programFolder = KIRN_TRANSLATOR_DIR;
          r->integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
          run = r.get();
          struct Dialogs : KirtDialogs {
            Dialogs(UserQuestions& q, FileAccess& f, std::unique_ptr<WindowRun> w)
                : KirtDialogs(q, f, *w), owned(std::move(w)) {}
            std::unique_ptr<WindowRun> owned;
          };
          return std::make_unique<Dialogs>(questions, files, std::move(r));
        }) {
    std::ofstream(work("kirn.ini"))
        << "[Directory]\nData=Csv/\n[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n"
           "F_Command=gfortran -O2 -o temp\n";
  }

  std::string work(const char* name) const { return h.path(name).toStdString(); }

  void openDcMotor() {
    fs::copy_file(fs::path(KIRN_EXAMPLES_DIR) / "kie" / "dcmotor.KIE", work("dcmotor.KIE"));
    std::string err;
    ASSERT_TRUE(h.window().document().open(work("dcmotor.KIE"), &err)) << err;
  }

  void pressF5() {
    h.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window()));
    QTest::keyClick(h.window().view(), Qt::Key_F5);
  }

  /// The last value of an output's curve in the dock's current run.
  double lastValue(const char* label) const {
    ResultsDock* dock = h.window().resultsDock();
    const RunResults& run = dock->plot().runs().back();
    for (std::size_t c = 1; c < run.labels.size(); ++c)
      if (run.labels[c] == label) return run.columns[c].back();
    ADD_FAILURE() << label << " not drawn";
    return NAN;
  }

  bool commandNamed(const std::string& part) const {
    for (const ProcessCommand& c : run->lastOutcome().commands)
      if (c.text().find(part) != std::string::npos) return true;
    return false;
  }

  int elementLabelled(const char* label) const { return h.model().findElementByLabel(label); }

  /// The DC motor opened and quick-run, its curves in the dock and its panel loaded.
  void f5OnTheDcMotor() {
    ASSERT_NO_FATAL_FAILURE(openDcMotor());
    ASSERT_NO_FATAL_FAILURE(pressF5());
    ResultsDock* dock = h.window().resultsDock();
    ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
  }

  /// The panel's row of the supply voltage V0.
  int supplyVoltageRow() const {
    const TuningPanel* panel = h.window().tuningPanel();
    for (int row = 0; row < panel->rows(); ++row)
      if (panel->parameterName(row) == "V0") return row;
    ADD_FAILURE() << "no row V0";
    return 0;
  }

  DiskFileAccess files;
  WindowRun* run = nullptr;
  mutable WindowHarness h;
};

TEST_F(QuickRun, F5OnTheDcMotorDrawsCurrentAndSpeedInTheDock) {
  ASSERT_NO_FATAL_FAILURE(openDcMotor());
  ASSERT_EQ(h.window().action(kMenuQuickRun)->shortcut(), QKeySequence(Qt::Key_F5));
  h.window().resize(1000, 900);
  ASSERT_NO_FATAL_FAILURE(pressF5());
  ResultsDock* dock = h.window().resultsDock();
  ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
  EXPECT_TRUE(dock->isVisible());
  EXPECT_TRUE(h.questions.asked.empty());  // no "Compilation Status", no "計算終了!!!"
  EXPECT_NEAR(lastValue("FL3"), kCurrent, 1e-3 * kCurrent);
  EXPECT_NEAR(lastValue("FL6"), kSpeed, 1e-3 * kSpeed);
  EXPECT_EQ(dock->plot().runs().back().name, "dcmotor");
  // The curves and the parameters leave the drawing the larger part of the window.
  QApplication::processEvents();
  EXPECT_LT(dock->height(), h.window().centralWidget()->height())
      << "dock " << dock->height() << ", window " << h.window().height();
  if (const QString shot = qEnvironmentVariable("KIRN_SCREENSHOT"); !shot.isEmpty()) {
    h.window().resize(1000, 760);
    QApplication::processEvents();
    EXPECT_TRUE(h.window().grab().save(shot));
  }
  EXPECT_GE(dock->plotView()->series().size(), 2u);
  EXPECT_TRUE(dock->progressText().isEmpty());
  EXPECT_FALSE(dock->stopButton()->isVisible());

  // Filed as the described run files, under the model's name; the program left the working
  // folder for the dock's program folder, where it runs again without a compile.
  EXPECT_TRUE(fs::exists(work("Csv/dcmotor.csv")));
  EXPECT_FALSE(fs::exists(work("temp")));
  EXPECT_TRUE(commandNamed(programOnPath("tcc").empty() ? "gcc -O2 -o temp" : "tcc -o temp"));
  const QString kept = dock->programFolder();
  ASSERT_FALSE(kept.isEmpty());
  QProcess again;
  again.setWorkingDirectory(kept);
  again.start(kept + "/temp");
  ASSERT_TRUE(again.waitForFinished(60000));
  EXPECT_EQ(again.exitCode(), 0);
  QFile rerun(kept + "/temp.csv"), filed(h.path("Csv/dcmotor.csv"));
  ASSERT_TRUE(rerun.open(QIODevice::ReadOnly) && filed.open(QIODevice::ReadOnly));
  EXPECT_EQ(rerun.readAll(), filed.readAll());

  // The stiff integrator chosen in the numerical conditions reaches the quick run; the same
  // model's run replaces its curves over a kept one.
  ASSERT_TRUE(dock->keepCurrent());
  h.model().autoTimeStep = true;
  h.model().stiffSolver = true;
  h.window().runCommand(kToolQuickRun);
  ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
  EXPECT_TRUE(commandNamed("-lsundials_cvode"));
  EXPECT_EQ(dock->keptCount(), 1);
  EXPECT_NEAR(lastValue("FL6"), kSpeed, 1e-3 * kSpeed);
}

TEST_F(QuickRun, CompilerMessageInTheDockAndItsElementSelected) {
  ASSERT_NO_FATAL_FAILURE(openDcMotor());
  const int r2 = elementLabelled("R2");
  ASSERT_GE(r2, 0);
  h.model().elements[r2].equation.assign("if(J==0) R=Z*Bm*undefinedq;\r\nif(J!=0) R=Z/Bm;");
  ASSERT_NO_FATAL_FAILURE(pressF5());
  ResultsDock* dock = h.window().resultsDock();
  EXPECT_FALSE(dock->hasCurrent());
  EXPECT_TRUE(dock->messageIsError());
  EXPECT_NE(dock->message().indexOf("undefinedq"), -1) << dock->message().toStdString();
  EXPECT_TRUE(h.questions.asked.empty());
  EXPECT_TRUE(h.window().editor().selValid);
  EXPECT_TRUE(h.window().editor().selIsElement);
  EXPECT_EQ(h.window().editor().selIndex, r2);
  EXPECT_FALSE(fs::exists(work("Csv/dcmotor.csv")));
  EXPECT_TRUE(dock->programFolder().isEmpty());
  // Selected elsewhere, a click on the message selects the element again.
  h.window().editor().selIndex = 0;
  QTest::mouseClick(dock->findChild<QLabel*>("resultsMessage"), Qt::LeftButton);
  EXPECT_EQ(h.window().editor().selIndex, r2);

  // A model without outputs is refused in the dock, and nothing is selected then.
  h.window().editor().selValid = false;
  h.model().outCount = 0;
  ASSERT_NO_FATAL_FAILURE(pressF5());
  EXPECT_TRUE(dock->messageIsError());
  EXPECT_NE(dock->message().indexOf("出力変数を選択してください"), -1);
  EXPECT_FALSE(h.window().editor().selValid);
}

TEST_F(QuickRun, FortranModelRunsIntoTheSameDock) {
  ASSERT_NO_FATAL_FAILURE(openDcMotor());
  h.window().state().compilerType = CompilerType::Fortran;
  BondGraphModel& m = h.model();
  for (int i = 0; i < m.elementCount; ++i) {
    Element& e = m.elements[i];
    const std::string p = e.parName.str().substr(0, e.parName.str().find_first_of("\r\n"));
    switch (e.kind) {
      case ElementKind::SE:
        e.equation.assign("      E=" + p);
        break;
      case ElementKind::R:
        e.equation.assign("      R=Z*" + p + "**(1-2*J)");
        break;
      case ElementKind::I:
        e.equation.assign("      L=Z/" + p);
        break;
      case ElementKind::GY:
        e.equation.assign("      GY=" + p);
        break;
      case ElementKind::TF:
        e.equation.assign("      TF=" + p);
        break;
      default:
        break;
    }
  }
  ASSERT_NO_FATAL_FAILURE(pressF5());
  ResultsDock* dock = h.window().resultsDock();
  ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
  EXPECT_TRUE(commandNamed("gfortran -O2 -o temp"));
  EXPECT_NEAR(lastValue("FL3"), kCurrent, 1e-3 * kCurrent);
  EXPECT_NEAR(lastValue("FL6"), kSpeed, 1e-3 * kSpeed);
  EXPECT_TRUE(h.questions.asked.empty());
}

// Live tuning after the quick run: the supply-voltage slider runs the kept program again and
// the dock draws the speed at the steady state of the new voltage over the kept run.
TEST_F(QuickRun, SupplyVoltageSliderAfterF5RedrawsTheSteadySpeed) {
  ASSERT_NO_FATAL_FAILURE(f5OnTheDcMotor());
  ResultsDock* dock = h.window().resultsDock();
  TuningPanel* panel = h.window().tuningPanel();
  ASSERT_TRUE(panel->isVisibleTo(dock));
  ASSERT_TRUE(dock->keepCurrent());
  const int v0 = supplyVoltageRow();
  panel->slider(v0)->setValue(
      TuningPanel::sliderPosition(30, panel->low(v0), panel->high(v0), true));
  ASSERT_FALSE(dock->messageIsError()) << dock->message().toStdString();
  ASSERT_EQ(dock->plot().runs().size(), 2u);
  const DcMotorSteadyState at = dcMotorSteadyState([panel](const std::string& name) {
    for (int row = 0; row < panel->rows(); ++row)
      if (panel->parameterName(row).toStdString() == name) return panel->value(row);
    ADD_FAILURE() << name;
    return 0.0;
  });
  EXPECT_NEAR(panel->value(v0), 30, 0.1);
  EXPECT_NEAR(lastValue("FL6"), at.speed, 1e-5 * at.speed);
  EXPECT_NEAR(lastValue("FL3"), at.current, 1e-5 * 30);
  EXPECT_FALSE(fs::exists(work("temp.csv"))) << "the tuned runs stay out of the working folder";
}

// F5 while a parameter run waits for its program starts the quick run when that run has
// ended, not inside its wait.
TEST_F(QuickRun, F5DuringAParameterRunStartsWhenItHasEnded) {
  ASSERT_NO_FATAL_FAILURE(f5OnTheDcMotor());
  ResultsDock* dock = h.window().resultsDock();
  TuningPanel* panel = h.window().tuningPanel();
  const int v0 = supplyVoltageRow();

  std::vector<std::string> order;
  QObject::connect(panel, &TuningPanel::runEnded, [&] { order.push_back("tuned"); });
  QObject::connect(dock, &ResultsDock::runFinished,
                   [&](bool good) { order.push_back(good ? "quick" : "quick failed"); });
  bool pressedDuringTheRun = false;
  // Handled by the first event loop to run: the parameter run's, while its program runs.
  QTimer::singleShot(0, [&] {
    pressedDuringTheRun = panel->running();
    h.window().action(kMenuQuickRun)->trigger();
  });
  panel->slider(v0)->setValue(
      TuningPanel::sliderPosition(30, panel->low(v0), panel->high(v0), true));
  for (int i = 0; i < 600 && order.size() < 2; ++i) QTest::qWait(50);
  EXPECT_TRUE(pressedDuringTheRun);
  EXPECT_EQ(order, (std::vector<std::string>{"tuned", "quick"}));
  ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
  EXPECT_EQ(panel->value(v0), 12) << "loaded again from the new program";
  EXPECT_NEAR(lastValue("FL6"), kSpeed, 1e-5 * kSpeed);
}

// The window's runner hands a command's settings to its program, however it starts it (the
// quick run's program writes its results in blocks through one).
TEST(QtProcessRunner, TheCommandsEnvironmentReachesTheProgram) {
  QTemporaryDir folder;
  QtProcessRunner runner;
  const std::string print = "echo \"$KIRN_RESULTS_BUFFERED|${PATH:+path}\"";
  ProcessCommand run{{"/bin/sh", "-c", print}, folder.path().toStdString()};
  run.environment = {"KIRN_RESULTS_BUFFERED=1"};
  EXPECT_EQ(runner.run(run).output, "1|path\n");
  run.environment.clear();
  qunsetenv("KIRN_RESULTS_BUFFERED");
  EXPECT_EQ(runner.run(run).output, "|path\n");

  ProcessCommand detached{{"/bin/sh", "-c", print + " > part && mv part done"},
                          folder.path().toStdString()};
  detached.environment = {"KIRN_RESULTS_BUFFERED=2"};
  ASSERT_TRUE(runner.startDetached(detached));
  const QString done = folder.filePath("done");
  for (int i = 0; i < 100 && !QFile::exists(done); ++i) QTest::qWait(50);
  QFile file(done);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "2|path\n");
}

}  // namespace

#endif
