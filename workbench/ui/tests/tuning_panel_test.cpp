// The parameter panel on the DC motor compiled by the real translators and compilers: its rows,
// the slider runs (coalesced while one is in flight), the ranges, and "適用" into the model.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_access.h"
#include "model_document.h"
#include "run_test_models.h"
#include "simulation_folder.h"
#include "translator_fields.h"
#include "tuning_panel.h"

namespace fs = std::filesystem;

namespace {

int rowOf(const TuningPanel& panel, const QString& name) {
  for (int row = 0; row < panel.rows(); ++row)
    if (panel.parameterName(row) == name) return row;
  ADD_FAILURE() << "no row " << name.toStdString();
  return 0;
}

double panelValue(const TuningPanel& panel, const std::string& name) {
  return panel.value(rowOf(panel, QString::fromStdString(name)));
}

/// The value line of parameter `name` in the element that defines it.
std::string modelValue(const BondGraphModel& m, const std::string& name) {
  for (int i = 0; i < m.elementCount; ++i) {
    const auto names = splitLines(m.elements[i].parName.view());
    const auto values = splitLines(m.elements[i].parValue.view());
    for (size_t k = 0; k < names.size(); ++k)
      if (trimBlanks(names[k]) == name) return std::string(values.at(k));
  }
  return "(none)";
}

struct Built {
  const char* translator;
  const char* model;
  const char* compile;
  const char* kie;
  CompilerType compiler;
};

class TuningPanelDcMotor : public ::testing::TestWithParam<Built> {
 protected:
  void SetUp() override {
    const Built& b = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildExample(work.path().string(), KIRN_EXAMPLES_DIR, b.model,
                                         std::string(KIRN_TRANSLATOR_DIR) + "/" + b.translator,
                                         KIRN_RUNTIME_SOURCE_DIR, b.compile));
    std::string err;
    ASSERT_TRUE(document.open(std::string(KIRN_EXAMPLES_DIR) + "/kie/dcmotor.KIE", &err)) << err;
    document.addListener([this](DocumentEvent) { ++changes; });
    ASSERT_TRUE(panel.load(QString::fromStdString(work.path().string()),
                           QString::fromStdString(work.path().string()), b.compiler, "dcmotor"));
  }

  SimulationFolder work;
  DiskFileAccess disk;
  ModelDocument document{disk};
  PosixProcessRunner runner;
  TuningPanel panel{runner, document};
  int changes = 0;
};

TEST_P(TuningPanelDcMotor, SliderRunsTheProgramAndApplyWritesTheModel) {
  ASSERT_EQ(panel.rows(), 8);
  const int v0 = rowOf(panel, "V0");
  EXPECT_EQ(panel.value(v0), 12);
  EXPECT_EQ(panel.low(v0), 1.2);
  EXPECT_EQ(panel.high(v0), 120);
  EXPECT_TRUE(panel.logScale(v0));
  EXPECT_EQ(panel.slider(v0)->value(), TuningPanel::kSteps / 2);

  std::vector<std::pair<TuningRun, QString>> runs;
  QObject::connect(
      &panel, &TuningPanel::runEnded,
      [&runs](const TuningRun& r, const QString& label) { runs.emplace_back(r, label); });
  // The slider's step nearest 24 V: the value is the slider's, rounded to 4 digits.
  panel.slider(v0)->setValue(TuningPanel::sliderPosition(24, 1.2, 120, true));
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].first.ok) << runs[0].first.message;
  const double volts = panel.value(v0);
  EXPECT_NEAR(volts, 24, 0.2);
  EXPECT_EQ(panel.field(v0)->text().toDouble(), volts);
  EXPECT_EQ(runs[0].second, "V0=" + panel.field(v0)->text());
  const DcMotorSteadyState at =
      dcMotorSteadyState([this](const std::string& n) { return panelValue(panel, n); });
  const auto row = lastResultsRow(runs[0].first.results);
  EXPECT_NEAR(row.at("FL6"), at.speed, 1e-5 * at.speed);
  EXPECT_NEAR(row.at("FL3"), at.current, 1e-5 * 24);

  // Typed values run too; "適用" writes both into their elements as one edit.
  const int bl = rowOf(panel, "Bl");
  panel.field(bl)->setText("0.025");
  QTest::keyClick(panel.field(bl), Qt::Key_Return);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(panel.value(bl), 0.025);
  ASSERT_TRUE(panel.applyButton()->isEnabled());
  const std::string jm = modelValue(document.model(), "Jm");
  panel.applyButton()->click();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(modelValue(document.model(), "Bl"), "0.025");
  double written;
  ASSERT_TRUE(kirn::parseNumber(modelValue(document.model(), "V0"), &written));
  EXPECT_EQ(written, volts);
  EXPECT_NE(modelValue(document.model(), "V0").find('.'), std::string::npos);
  EXPECT_EQ(modelValue(document.model(), "Jm"), jm);
  EXPECT_FALSE(panel.applyButton()->isEnabled());
  EXPECT_FALSE(document.saved());
}

// Loaded again after a new quick run of the same model, the rows stay and take the program's
// values with their default ranges; other parameters make other rows.
TEST_P(TuningPanelDcMotor, ALoadAgainRefillsTheRows) {
  const int v0 = rowOf(panel, "V0");
  QSlider* slider = panel.slider(v0);
  slider->setValue(TuningPanel::sliderPosition(24, 1.2, 120, true));
  ASSERT_NE(panel.value(v0), 12);
  const fs::path par = work.path() / "temp.PAR";
  std::string text;
  ASSERT_TRUE(disk.readFile(par.string(), &text));
  // The value field before the name, as either translator writes it.
  const std::size_t name = text.find(" V0 ");
  ASSERT_NE(name, std::string::npos) << text;
  const std::size_t at = text.rfind(' ', name - 1) + 1;
  text.replace(at, name - at, "6.0");
  ASSERT_TRUE(disk.writeFile(par.string(), text));
  const QString folder = QString::fromStdString(work.path().string());
  ASSERT_TRUE(panel.load(folder, folder, GetParam().compiler, "dcmotor"));
  ASSERT_EQ(panel.rows(), 8);
  EXPECT_EQ(panel.slider(v0), slider);
  EXPECT_EQ(panel.value(v0), 6);
  EXPECT_EQ(panel.low(v0), 0.6);
  EXPECT_EQ(panel.high(v0), 60);
  EXPECT_EQ(slider->value(), TuningPanel::kSteps / 2);
  EXPECT_EQ(panel.field(v0)->text().toDouble(), 6);
  EXPECT_FALSE(panel.applyButton()->isEnabled());

  // The last parameter gone: the rows are made anew.
  const std::size_t last = text.find("PA   8");
  ASSERT_NE(last, std::string::npos) << text;
  text.erase(last, text.find('\n', last) + 1 - last);
  ASSERT_TRUE(disk.writeFile(par.string(), text));
  ASSERT_TRUE(panel.load(folder, folder, GetParam().compiler, "dcmotor"));
  EXPECT_EQ(panel.rows(), 7);
  EXPECT_EQ(panel.value(rowOf(panel, "V0")), 6);

  // A load that fails (no program there) leaves no rows to run the earlier program with.
  const QString empty = QString::fromStdString((work.path() / "none").string());
  EXPECT_FALSE(panel.load(empty, folder, GetParam().compiler, "dcmotor"));
  EXPECT_EQ(panel.rows(), 0);
  ASSERT_TRUE(panel.load(folder, folder, GetParam().compiler, "dcmotor"));
  ASSERT_EQ(panel.rows(), 7);
  fs::remove(work.path() / "temp");
  EXPECT_FALSE(panel.load(folder, folder, GetParam().compiler, "dcmotor"));
  EXPECT_EQ(panel.rows(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TuningPanelDcMotor,
    ::testing::Values(Built{"ckirn3", "dcmotor.KIR", "gcc -O2 -o temp temp.c runge.c -lm",
                            "dcmotor.KIE", CompilerType::C},
                      Built{"fkirn", "fortran/dcmotor.KIR", "gfortran -O2 -o temp temp.f runge.f",
                            "dcmotor.KIE", CompilerType::Fortran}),
    [](const ::testing::TestParamInfo<Built>& info) {
      return std::string(info.param.compiler == CompilerType::C ? "C" : "Fortran");
    });

/// A program that takes long enough for the user to move the slider again and again: the
/// moves come as the window's event loop would deliver them during the wait. It records the
/// parameter file each run was given and leaves a results file.
class SlowRunner : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand& command) override {
    std::ifstream in(command.folder + "/temp.PAR");
    std::stringstream par;
    par << in.rdbuf();
    seen.push_back(par.str());
    if (duringRun) {
      auto moves = std::move(duringRun);
      moves();
    }
    std::ofstream(command.folder + "/temp.csv") << "T,FL6\n0,0\n";
    ProcessResult r;
    r.started = true;
    r.exitStatus = 0;
    return r;
  }
  bool startDetached(const ProcessCommand&) override { return false; }
  void cancel() override {}

  std::vector<std::string> seen;
  std::function<void()> duringRun;
};

/// A panel on a parameter file of its own, the program being the slow runner's.
struct ScriptedPanel {
  explicit ScriptedPanel(const std::string& par) {
    work.write("temp", "");
    work.write("temp.PAR", par);
    loaded = panel.load(QString::fromStdString(work.path().string()), QString(), CompilerType::C);
  }
  SimulationFolder work;
  DiskFileAccess disk;
  ModelDocument document{disk};
  SlowRunner runner;
  TuningPanel panel{runner, document};
  bool loaded = false;
};

TEST(TuningPanel, MovesDuringARunAreCoalescedAndTheLatestWins) {
  ScriptedPanel p(
      "PA   1   1.200000e+01 V0    :V              supply voltage\n"
      "PA   2   1.000000e+00 Ra    :Ohm            armature resistance\nEND\n");
  ASSERT_TRUE(p.loaded);
  TuningPanel& panel = p.panel;
  SlowRunner& runner = p.runner;
  ASSERT_EQ(panel.rows(), 2);
  int ended = 0;
  QObject::connect(&panel, &TuningPanel::runEnded,
                   [&ended](const TuningRun&, const QString&) { ++ended; });
  runner.duringRun = [&panel] {
    EXPECT_TRUE(panel.running());
    panel.slider(0)->setValue(100);
    panel.slider(1)->setValue(900);
    panel.slider(0)->setValue(1000);  // the last position of V0: 120
  };
  panel.slider(0)->setValue(700);
  ASSERT_EQ(runner.seen.size(), 2u) << "one run in flight, one after it";
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(panel.running());
  EXPECT_NE(runner.seen[1].find("PA   1   1.200000e+02 V0"), std::string::npos) << runner.seen[1];
  EXPECT_EQ(panel.value(0), 120);
  // The resistance moved during the first run goes into the second.
  kirn::ParameterRecords second;
  std::string err;
  ASSERT_TRUE(second.parse(runner.seen[1], &err)) << err;
  EXPECT_EQ(second.parameters()[1].value, panel.value(1));
  EXPECT_NE(panel.value(1), 1);
}

TEST(TuningPanel, RangesAndSliderSteps) {
  // Log scale: the ends and the middle of a decade each way; 4 significant digits between.
  EXPECT_EQ(TuningPanel::sliderValue(0, 1.2, 120, true), 1.2);
  EXPECT_EQ(TuningPanel::sliderValue(TuningPanel::kSteps, 1.2, 120, true), 120);
  EXPECT_EQ(TuningPanel::sliderValue(TuningPanel::kSteps / 2, 1.2, 120, true), 12);
  EXPECT_EQ(TuningPanel::sliderValue(1, 1.2, 120, true), 1.206);  // 1.2 * 100^(1/1000)
  EXPECT_EQ(TuningPanel::sliderValue(TuningPanel::kSteps / 2, -10, 10, false), 0);
  EXPECT_EQ(TuningPanel::sliderValue(301, -10, 10, false), -3.98);
  for (int position : {0, 1, 137, 500, 999, 1000})
    for (bool log : {true, false})
      EXPECT_EQ(TuningPanel::sliderPosition(TuningPanel::sliderValue(position, 0.5, 50, log), 0.5,
                                            50, log),
                position)
          << position << " " << log;

  ScriptedPanel p(
      "PA   1   0.000000e+00 X0    \nPA   2  -2.000000e+00 K     \nPA   3   5.000000e-01 G     "
      "\nEND\n");
  ASSERT_TRUE(p.loaded);
  TuningPanel& panel = p.panel;
  SlowRunner& runner = p.runner;
  // Zero and negative values get a linear range around them.
  EXPECT_EQ(panel.low(0), -1);
  EXPECT_EQ(panel.high(0), 1);
  EXPECT_FALSE(panel.logScale(0));
  EXPECT_LT(panel.low(1), -2);
  EXPECT_GT(panel.high(1), 0);
  EXPECT_FALSE(panel.logScale(1));
  EXPECT_EQ(panel.slider(1)->value(),
            TuningPanel::sliderPosition(-2, panel.low(1), panel.high(1), false));
  // The user's range: reversed or empty ranges are refused, a range through zero is linear.
  EXPECT_FALSE(panel.setRange(2, 1, 1));
  EXPECT_FALSE(panel.setRange(2, 2, 1));
  EXPECT_EQ(panel.low(2), 0.05);
  panel.field(2)->setText("-3");
  QTest::keyClick(panel.field(2), Qt::Key_Return);
  EXPECT_EQ(panel.value(2), -3) << "a value outside the range widens it";
  EXPECT_LE(panel.low(2), -3);
  EXPECT_FALSE(panel.logScale(2));
  EXPECT_EQ(runner.seen.size(), 1u);
  panel.field(2)->setText("abc");
  QTest::keyClick(panel.field(2), Qt::Key_Return);
  EXPECT_EQ(runner.seen.size(), 1u) << "no run for a text that is not a number";
  EXPECT_EQ(panel.field(2)->text(), "-3");
  EXPECT_NE(panel.status().indexOf("abc"), -1);
}

TEST(TuningPanel, ValueTextsForTheTranslators) {
  const std::pair<double, const char*> cases[] = {
      {24, "24.0"},
      {0.025, "0.025"},
      {1e-5, "1.0E-05"},
      {-2.5e-300, "-2.5E-300"},
      {1.0 / 3, "0.3333333333333"},
      {6.02214076e23, "6.02214076E+23"},
  };
  for (const auto& [value, text] : cases) {
    const std::string t = parameterValueText(value);
    EXPECT_EQ(t, text) << value;
    EXPECT_LE(t.size(), 15u);
    std::string err;
    EXPECT_TRUE(parameterValueFits(t, "", CompilerType::Fortran, &err)) << t << ": " << err;
  }
}

TEST(TuningPanel, ApplyRefusesAParameterNoElementHasAndChangesNothing) {
  ScriptedPanel p("PA   1   1.200000e+01 V0    \nPA   2   1.000000e+00 Zz    \nEND\n");
  ASSERT_TRUE(p.loaded);
  ModelDocument& document = p.document;
  TuningPanel& panel = p.panel;
  std::string err;
  ASSERT_TRUE(document.open(std::string(KIRN_EXAMPLES_DIR) + "/kie/dcmotor.KIE", &err)) << err;
  int changes = 0;
  document.addListener([&changes](DocumentEvent) { ++changes; });
  panel.setValue(0, 20);
  panel.setValue(1, 2);
  EXPECT_FALSE(panel.apply());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(modelValue(document.model(), "V0"), "12.0") << "all or nothing";
  EXPECT_NE(panel.status().indexOf("Zz"), -1);
  EXPECT_TRUE(document.saved());
}

}  // namespace
