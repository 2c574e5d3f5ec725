// Live tuning in the window: after a quick run of the DC motor has left its program, the
// parameter panel appears in the results dock, and moving the supply-voltage slider redraws the
// speed over the kept run at the steady state the model's equations give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cstdlib>
#include <map>

#include "main_window.h"
#include "plot_view.h"
#include "results_dock.h"
#include "run_test_models.h"
#include "simulation_folder.h"
#include "tuning_panel.h"
#include "window_harness.h"

namespace {

/// The last value of output `label` in the dock's run `run`.
double lastValue(ResultsDock& dock, size_t run, const std::string& label) {
  const RunResults& r = dock.plot().runs().at(run);
  for (size_t c = 1; c < r.labels.size(); ++c)
    if (r.labels[c] == label) return r.columns[c].back();
  ADD_FAILURE() << "no " << label << " in run " << r.name;
  return 0;
}

struct Language {
  const char* translator;
  const char* model;
  const char* compile;
  CompilerType compiler;
};

const Language kC{"ckirn3", "dcmotor.KIR", "gcc -O2 -o temp temp.c runge.c -lm", CompilerType::C};

/// What a quick run of the DC motor leaves: the model in the window, its program and parameter
/// file in a folder of its own (`quick`), its curves in the dock, the tuning panel loaded.
void quickRunOfDcMotor(WindowHarness& h, const SimulationFolder& quick, const Language& l) {
  std::string err;
  ASSERT_TRUE(h.window().document().open(std::string(KIRN_EXAMPLES_DIR) + "/kie/dcmotor.KIE", &err))
      << err;
  h.window().state().compilerType = l.compiler;
  ASSERT_NO_FATAL_FAILURE(buildExample(quick.path().string(), KIRN_EXAMPLES_DIR, l.model,
                                       std::string(KIRN_TRANSLATOR_DIR) + "/" + l.translator,
                                       KIRN_RUNTIME_SOURCE_DIR, l.compile));
  ASSERT_EQ(quick.run().status, 0);
  ResultsDock& dock = *h.window().resultsDock();
  dock.setProgramFolder(QString::fromStdString(quick.path().string()));
  ASSERT_TRUE(dock.showRunFile((quick.path() / "temp.csv").string(), "dcmotor"));
  TuningPanel& panel = *h.window().tuningPanel();
  EXPECT_FALSE(panel.isVisibleTo(&dock)) << "no panel before a good quick run";
  emit dock.runFinished(true);
  ASSERT_TRUE(panel.isVisibleTo(&dock));
  ASSERT_EQ(panel.rows(), 8);
}

int rowOf(const TuningPanel& panel, const QString& name) {
  for (int row = 0; row < panel.rows(); ++row)
    if (panel.parameterName(row) == name) return row;
  ADD_FAILURE() << "no row " << name.toStdString();
  return 0;
}

class TuningWindow : public ::testing::TestWithParam<Language> {};

TEST_P(TuningWindow, SupplyVoltageSliderRedrawsTheSteadySpeedOverTheKeptRun) {
  WindowHarness h;
  SimulationFolder quick;
  ASSERT_NO_FATAL_FAILURE(quickRunOfDcMotor(h, quick, GetParam()));
  ResultsDock& dock = *h.window().resultsDock();
  TuningPanel& panel = *h.window().tuningPanel();
  ASSERT_TRUE(dock.keepCurrent());

  const int v0 = rowOf(panel, "V0");
  panel.slider(v0)->setValue(TuningPanel::sliderPosition(30, panel.low(v0), panel.high(v0), true));
  ASSERT_FALSE(dock.messageIsError()) << dock.message().toStdString();
  ASSERT_EQ(dock.plot().runs().size(), 2u) << "the kept run and the tuned one";
  EXPECT_EQ(dock.plot().runs()[1].name, "V0=" + panel.field(v0)->text().toStdString());

  auto parameter = [&panel](const std::string& name) {
    for (int row = 0; row < panel.rows(); ++row)
      if (panel.parameterName(row).toStdString() == name) return panel.value(row);
    ADD_FAILURE() << name;
    return 0.0;
  };
  const double tuned = dcMotorSteadyState(parameter).speed;
  EXPECT_NEAR(panel.value(v0), 30, 0.1);
  EXPECT_NEAR(lastValue(dock, 1, "FL6"), tuned, 1e-5 * tuned);
  // The kept run still shows the compiled supply's speed, 12 V against about 30 V.
  EXPECT_NEAR(lastValue(dock, 0, "FL6") * panel.value(v0) / 12, tuned, 1e-4 * tuned);
  // Both runs are drawn: the kept run's curves and the tuned run's.
  int fromKept = 0, fromTuned = 0;
  for (const Curve& c : dock.plot().curves()) (c.run == 0 ? fromKept : fromTuned) += 1;
  EXPECT_GT(fromKept, 0);
  EXPECT_EQ(fromTuned, fromKept);
  EXPECT_GE(dock.plotView()->series().size(), static_cast<size_t>(fromKept + fromTuned));
}

INSTANTIATE_TEST_SUITE_P(Languages, TuningWindow,
                         ::testing::Values(kC, Language{"fkirn", "fortran/dcmotor.KIR",
                                                        "gfortran -O2 -o temp temp.f runge.f",
                                                        CompilerType::Fortran}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.compiler == CompilerType::C ? "C"
                                                                                     : "Fortran");
                         });

// Two kept runs under the current one, the panel beside them. With KIRN_SCREENSHOT set to a file
// name the dock's picture is written there (tools/shot_tuning.sh).
TEST(TuningWindow, TwoKeptRunsUnderTheCurrentOne) {
  WindowHarness h;
  SimulationFolder quick;
  ASSERT_NO_FATAL_FAILURE(quickRunOfDcMotor(h, quick, kC));
  ResultsDock& dock = *h.window().resultsDock();
  TuningPanel& panel = *h.window().tuningPanel();
  dock.setFloating(true);
  dock.resize(1180, 520);
  auto values = [&panel] {
    std::map<std::string, double> byName;
    for (int row = 0; row < panel.rows(); ++row)
      byName[panel.parameterName(row).toStdString()] = panel.value(row);
    return byName;
  };
  ASSERT_TRUE(dock.keepCurrent());  // 12 V, as compiled
  panel.setValue(rowOf(panel, "V0"), 18);
  const std::map<std::string, double> first = values();
  ASSERT_TRUE(dock.keepCurrent());
  panel.setValue(rowOf(panel, "V0"), 24);
  panel.setValue(rowOf(panel, "Bl"), 0.02);
  EXPECT_EQ(dock.keptCount(), 2);
  ASSERT_EQ(dock.plot().runs().size(), 3u);
  EXPECT_EQ(dock.plot().runs()[2].name, "V0=24 Bl=0.02");
  const std::map<std::string, double> runValues[] = {first, values()};
  for (size_t run = 1; run < 3; ++run) {
    const std::map<std::string, double>& v = runValues[run - 1];
    const DcMotorSteadyState at =
        dcMotorSteadyState([&v](const std::string& n) { return v.at(n); });
    EXPECT_NEAR(lastValue(dock, run, "FL6"), at.speed, 1e-5 * at.speed) << run;
  }
  QApplication::processEvents();
  const QImage shot = dock.grab().toImage();
  EXPECT_EQ(shot.width(), dock.width());
  const QString path = qEnvironmentVariable("KIRN_SCREENSHOT");
  if (!path.isEmpty()) {
    EXPECT_TRUE(shot.save(path));
  }
}

TEST(TuningWindow, AFailedTunedRunShowsItsMessageInTheDock) {
  WindowHarness h;
  SimulationFolder quick;
  quick.write("temp", "#!/bin/sh\necho 'temp.PAR line 2: unreadable PA record' >&2\nexit 1\n");
  std::filesystem::permissions(quick.path() / "temp", std::filesystem::perms::owner_all);
  quick.write("temp.PAR", "PA   1   1.200000e+01 V0    \nEND\n");
  ResultsDock& dock = *h.window().resultsDock();
  dock.setProgramFolder(QString::fromStdString(quick.path().string()));
  emit dock.runFinished(true);
  TuningPanel& panel = *h.window().tuningPanel();
  ASSERT_EQ(panel.rows(), 1);
  panel.setValue(0, 20);
  EXPECT_TRUE(dock.messageIsError());
  EXPECT_NE(dock.message().indexOf("unreadable PA record"), -1) << dock.message().toStdString();
  EXPECT_NE(dock.message().indexOf("exit status 1"), -1);
}

}  // namespace
