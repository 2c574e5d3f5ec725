// The results window on Qt's offscreen platform, driven as a user would: results of real runs
// of the RC model (ckirn3, gcc with the integrator, ./temp), picking outputs, two runs
// overlaid, zoom and pan by mouse, pictures and exported data, and each bad file's message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTranslator>
#include <QValueAxis>
#include <QWheelEvent>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "graph_texts.h"
#include "graph_window.h"
#include "plot_view.h"
#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

/// Answers the window's questions and records its messages.
class FakePrompts : public Prompts {
 public:
  void showError(const QString& message) override { errors << message; }
  QStringList chooseResultsFiles(const QString& folder) override {
    askedFolder = folder;
    return answer;
  }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }

  QStringList errors;
  QString askedFolder;
  QStringList answer;
};

/// Translate a model with ckirn3, compile it with runge.c and run it; the results file.
std::string runModel(const SimulationFolder& folder, const std::string& model) {
  folder.write("temp.KIR", model);
  EXPECT_EQ(folder.shell("'" KIRN_CKIRN3 "'").status, 0);
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / "runge.c", "runge.c");
  CommandResult compiled = folder.shell("gcc -O2 -o temp temp.c runge.c -lm");
  EXPECT_EQ(compiled.status, 0) << compiled.output;
  CommandResult run = folder.run();
  EXPECT_EQ(run.status, 0) << run.output;
  return folder.read("temp.csv");
}

class GraphWindowTest : public testing::Test {
 protected:
  /// rc.csv: the RC example (R = 1 kOhm, tau = 1 ms); rc_2k.csv: the same with R = 2 kOhm.
  static void SetUpTestSuite() {
    results_ = new SimulationFolder;
    SimulationFolder build;
    std::string model = readText(fs::path(KIRN_EXAMPLES_DIR) / "rc.KIR");
    results_->write("rc.csv", runModel(build, model));
    std::string::size_type at = model.find("1000.0 ");
    ASSERT_NE(at, std::string::npos);
    model.replace(at, 6, "2000.0");
    results_->write("rc_2k.csv", runModel(build, model));
  }
  static void TearDownTestSuite() { delete results_; }

  void SetUp() override {
    auto prompts = std::make_unique<FakePrompts>();
    prompts_ = prompts.get();
    window_ = std::make_unique<GraphWindow>(std::move(prompts));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  static QString File(const char* name) {
    return QString::fromStdString((results_->path() / name).string());
  }
  QStringList seriesNames() const {
    QStringList names;
    for (QLineSeries* s : window_->view()->series())
      names << s->name();
    return names;
  }
  QLineSeries* series(const QString& name) const {
    for (QLineSeries* s : window_->view()->series())
      if (s->name() == name)
        return s;
    ADD_FAILURE() << "no series " << name.toStdString();
    return nullptr;
  }
  QWidget* viewport() const { return window_->view()->viewport(); }
  QRectF plotArea() const { return window_->view()->chart()->plotArea(); }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(viewport(), &event);
  }
  void drag(QPointF from, QPointF to, Qt::MouseButton button) {
    mouse(QEvent::MouseButtonPress, from, button, button);
    mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    mouse(QEvent::MouseMove, to, Qt::NoButton, button);
    mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  }

  static SimulationFolder* results_;
  FakePrompts* prompts_ = nullptr;
  std::unique_ptr<GraphWindow> window_;
};

SimulationFolder* GraphWindowTest::results_ = nullptr;

/// The pixels of `area` within `tolerance` of `colour` in each channel (lines are antialiased).
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - colour.red()) < tolerance &&
               std::abs(c.green() - colour.green()) < tolerance &&
               std::abs(c.blue() - colour.blue()) < tolerance;
    }
  return count;
}

TEST_F(GraphWindowTest, RealRunIsPlottedAgainstTime) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  EXPECT_EQ(seriesNames(), (QStringList{"EF3", "FL2", "EN2"}));
  EXPECT_EQ(window_->windowTitle(), "Graph - rc");
  // 500 output intervals: 501 rows, few enough to be drawn unthinned.
  QLineSeries* v = series("EF3");
  ASSERT_EQ(v->count(), 501);
  EXPECT_EQ(v->at(0), QPointF(0, 0));
  EXPECT_DOUBLE_EQ(v->at(500).x(), 5e-3);
  EXPECT_NEAR(v->at(500).y(), 1 - std::exp(-5.0), 1e-6);
  QLineSeries* i = series("FL2");
  EXPECT_NEAR(i->at(0).y(), 1e-3, 1e-12);
  EXPECT_NEAR(i->at(500).y(), 1e-3 * std::exp(-5.0), 1e-9);
  EXPECT_NEAR(series("EN2")->at(500).y(), 5e-7 * (1 - std::exp(-10.0)), 1e-11);
  // The dissipated energy (about 5e-7 J) is drawn against the second axis.
  EXPECT_TRUE(series("EN2")->attachedAxes().contains(window_->view()->rightAxis()));
  EXPECT_TRUE(series("EF3")->attachedAxes().contains(window_->view()->leftAxis()));
  EXPECT_TRUE(window_->view()->rightAxis()->isVisible());
  EXPECT_DOUBLE_EQ(window_->view()->timeAxis()->min(), 0);
  EXPECT_DOUBLE_EQ(window_->view()->timeAxis()->max(), 5e-3);
}

TEST_F(GraphWindowTest, OutputsArePickedInTheList) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  QListWidget* outputs = window_->outputList();
  ASSERT_EQ(outputs->count(), 3);
  outputs->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(seriesNames(), (QStringList{"EF3", "EN2"}));
  outputs->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(seriesNames(), (QStringList{"EN2"}));
  EXPECT_FALSE(window_->view()->rightAxis()->isVisible());  // one curve needs one axis
  outputs->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(seriesNames(), (QStringList{"FL2", "EN2"}));
  window_->showOutputs({"EF3"});
  EXPECT_EQ(seriesNames(), (QStringList{"EF3"}));
  EXPECT_EQ(outputs->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(GraphWindowTest, LabelsInTheModelsEncodingAreShownAsTheyRead) {
  // "電圧" (voltage) in CP932 as the model holds it, and a UTF-8 run name.
  results_->write("\xe5\xae\x9f\xe9\xa8\x93.csv", "T,\x93\x64\x88\xb3,EF3\n0,1,2\n1,2,3\n");
  ASSERT_TRUE(window_->openFiles({File("実験.csv")}));
  EXPECT_EQ(seriesNames(), (QStringList{"電圧", "EF3"}));
  EXPECT_EQ(window_->outputList()->item(0)->text(), "電圧");
  EXPECT_EQ(window_->runList()->item(0)->text(), "実験");
}

TEST_F(GraphWindowTest, TwoRunsAreOverlaidWithTheirNames) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv"), File("rc_2k.csv")}));
  EXPECT_EQ(seriesNames(), (QStringList{"EF3 (rc)", "EF3 (rc_2k)", "FL2 (rc)", "FL2 (rc_2k)",
                                        "EN2 (rc)", "EN2 (rc_2k)"}));
  // Twice the resistance: tau = 2 ms, half the first current.
  EXPECT_NEAR(series("EF3 (rc_2k)")->at(500).y(), 1 - std::exp(-2.5), 1e-6);
  EXPECT_NEAR(series("FL2 (rc_2k)")->at(0).y(), 5e-4, 1e-12);
  EXPECT_NE(series("EF3 (rc)")->pen().style(), series("EF3 (rc_2k)")->pen().style());
  EXPECT_EQ(series("EF3 (rc)")->pen().color(), series("EF3 (rc_2k)")->pen().color());

  // The legend: each output once, in its colour, then each run in its line style.
  QStringList legend;
  for (QLegendMarker* marker : window_->view()->chart()->legend()->markers())
    if (marker->isVisible())
      legend << marker->label();
  ASSERT_EQ(legend.size(), 5) << legend.join(" | ").toStdString();
  EXPECT_TRUE(legend[0].startsWith("EF3")) << legend[0].toStdString();
  EXPECT_EQ(legend.mid(3), (QStringList{"rc", "rc_2k"}));
  ASSERT_EQ(window_->view()->runKeys().size(), 2u);
  EXPECT_EQ(window_->view()->runKeys()[1]->pen().style(), series("EF3 (rc_2k)")->pen().style());
  EXPECT_EQ(window_->view()->runKeys()[1]->count(), 0);

  ASSERT_EQ(window_->runList()->count(), 2);
  window_->runList()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(seriesNames(), (QStringList{"EF3 (rc_2k)", "FL2 (rc_2k)", "EN2 (rc_2k)"}));
}

TEST_F(GraphWindowTest, MouseZoomsPansAndShowsTheValue) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  QApplication::processEvents();  // the chart's layout, as the event loop would run it
  const Plot& plot = window_->plot();
  const Range full = plot.time();
  QRectF area = plotArea();
  ASSERT_GT(area.width(), 100);

  QPointF centre = area.center();
  QWheelEvent wheel(centre, viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport(), &wheel);
  EXPECT_NEAR(plot.time().span(), 0.8 * full.span(), 1e-12);
  EXPECT_NEAR(window_->view()->timeAxis()->max(), plot.time().hi, 1e-15);

  // A rubber band over the first quarter of the plot area zooms to it.
  mouse(QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(plot.time(), full);
  drag(area.topLeft() + QPointF(1, 1), QPointF(area.left() + area.width() / 4, area.bottom() - 1),
       Qt::LeftButton);
  EXPECT_NEAR(plot.time().hi, full.span() / 4, full.span() / 100);
  EXPECT_LT(series("EF3")->count(), 501);

  // Dragging with the right button moves the view along with the mouse.
  const Range before = plot.time();
  drag(centre, centre - QPointF(area.width() / 2, 0), Qt::RightButton);
  EXPECT_NEAR(plot.time().lo, before.lo + before.span() / 2, before.span() / 100);

  // The read-out follows the cursor: near the start the voltage is near zero.
  mouse(QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
  QApplication::processEvents();
  area = plotArea();  // the labels of the fitted view may take other room
  // EF3 lies at 0.89 of the height there, EN2 (right axis) at 0.95: 0.85 is nearer EF3.
  mouse(QEvent::MouseMove,
        QPointF(area.left() + area.width() / 2, area.bottom() - 0.85 * area.height()), Qt::NoButton,
        Qt::NoButton);
  EXPECT_TRUE(window_->readout()->text().startsWith("T = 0.0025   EF3 = 0.917"))
      << window_->readout()->text().toStdString();
}

TEST_F(GraphWindowTest, PicturesAndVisibleDataAreWritten) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  SimulationFolder out;
  const QString png = QString::fromStdString((out.path() / "plot.png").string());
  const QString svg = QString::fromStdString((out.path() / "plot.svg").string());
  ASSERT_TRUE(window_->savePng(png));
  ASSERT_TRUE(window_->saveSvg(svg));

  QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), window_->view()->size() * window_->devicePixelRatio());
  // The voltage's colour (antialiased: near it) is inside the plot area, away from the legend:
  // the curves were drawn, not just the frame.
  const QRect area = plotArea().toRect().adjusted(2, 2, -2, -2);
  ASSERT_TRUE(image.rect().contains(area));
  EXPECT_GT(pixelsNear(image, area, series("EF3")->pen().color(), 40), 100);

  std::string text = out.read("plot.svg");
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("<polyline"), std::string::npos);
  EXPECT_NE(text.find(">EN2<"), std::string::npos);  // the legend

  window_->copyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->image().size(), image.size());

  // The last fifth of the run, numbers with a point even under a comma-decimal locale.
  window_->plot().zoomTo(0.799, 1, 0, 1);
  window_->showOutputs({"EF3", "EN2"});
  const QString csv = QString::fromStdString((out.path() / "visible.csv").string());
  ASSERT_TRUE(window_->exportCsv(csv));
  std::string exported = out.read("visible.csv");
  EXPECT_EQ(exported.substr(0, exported.find('\n')), "T,EF3,EN2");
  RunResults back;
  std::string err;
  ASSERT_TRUE(readResultsFile(csv.toStdString(), &back, &err)) << err;
  EXPECT_EQ(back.rows(), 101u);  // t = 4 ms .. 5 ms
  EXPECT_DOUBLE_EQ(back.columns[0].front(), 4e-3);
  EXPECT_NEAR(back.columns[1].back(), 1 - std::exp(-5.0), 1e-6);
  EXPECT_TRUE(prompts_->errors.isEmpty()) << prompts_->errors.join("\n").toStdString();
}

/// The numbers of an SVG attribute ("1,0,0,1,82.5,29.5", "0,0.5 15,0.5 "), read as SVG writes
/// them whatever the locale.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> out;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    double value = 0;
    std::from_chars_result r = std::from_chars(p, end, value);
    if (r.ec == std::errc())
      out.push_back(value), p = r.ptr;
    else
      ++p;
  }
  return out;
}

/// The points of every polyline drawn in `colour` in an SVG picture, each moved by the
/// transform of its group.
std::vector<QPointF> svgLinePoints(const std::string& svg, const QColor& colour) {
  std::vector<QPointF> points;
  const std::regex element(
      R"re(<g [^>]*stroke="([^"]*)"[^>]*transform="matrix\(([^)]*)\)"|<polyline [^>]*points="([^"]*)")re");
  double m[6] = {1, 0, 0, 1, 0, 0};
  bool wanted = false;
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    if ((*it)[1].matched) {
      wanted = QColor(QString::fromStdString((*it)[1].str())) == colour;
      std::vector<double> matrix = numbers((*it)[2].str());
      if (matrix.size() == 6)
        std::copy(matrix.begin(), matrix.end(), m);
      continue;
    }
    std::vector<double> list = numbers((*it)[3].str());
    for (std::size_t i = 0; wanted && i + 1 < list.size(); i += 2)
      points.emplace_back(m[0] * list[i] + m[2] * list[i + 1] + m[4],
                          m[1] * list[i] + m[3] * list[i + 1] + m[5]);
  }
  return points;
}

TEST_F(GraphWindowTest, SvgIsCutToThePlotAreaAfterAZoom) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  QApplication::processEvents();
  // A small box that the voltage crosses: before and after it, it runs far outside.
  window_->plot().zoomTo(0.4, 0.5, 0.8, 0.9);
  window_->view()->refresh();
  QApplication::processEvents();
  SimulationFolder out;
  const QString svg = QString::fromStdString((out.path() / "zoomed.svg").string());
  ASSERT_TRUE(window_->saveSvg(svg));
  const std::vector<QPointF> points =
      svgLinePoints(out.read("zoomed.svg"), series("EF3")->pen().color());
  const QRectF area = plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
  int inside = 0;
  for (const QPointF& p : points) {
    if (p.y() > area.bottom() + 20)
      continue;  // the legend's short line
    EXPECT_TRUE(area.contains(p)) << p.x() << "," << p.y() << " outside the plot area";
    ++inside;
  }
  EXPECT_GT(inside, 10);  // the voltage was drawn
  // The window's own lines are whole again after the picture.
  EXPECT_GT(series("EF3")->count(), 2);
}

TEST_F(GraphWindowTest, LegendNamesTheAxisAndCoveredCurvesStayVisible) {
  // The DC motor: FL9 is FL6 through the gear ratio, so with FL6 on the left axis and FL9 on
  // the right, each fitted to its curves, FL9 is drawn exactly over FL6.
  ASSERT_TRUE(window_->openFiles({QStringLiteral(KIRN_GRAPH_TEST_DATA "/dcmotor.csv")}));
  QApplication::processEvents();
  ASSERT_EQ(seriesNames(), (QStringList{"FL3", "FL6", "FL9", "EN2"}));
  auto legend = [&](const char* name) {
    QList<QLegendMarker*> markers = window_->view()->chart()->legend()->markers(series(name));
    return markers.isEmpty() ? QString() : markers[0]->label();
  };
  EXPECT_EQ(legend("FL6"), "FL6 (left axis)");
  EXPECT_EQ(legend("FL9"), "FL9 (right axis)");
  EXPECT_EQ(legend("FL3"), "FL3 (right axis)");

  // FL6's colour shows in the plot area beside FL9's.
  const QImage image = window_->picture();
  const QRect area = plotArea().toRect().adjusted(2, 2, -2, -2);
  EXPECT_GT(pixelsNear(image, area, series("FL6")->pen().color(), 30), 300);
  EXPECT_GT(series("FL6")->pen().widthF(), series("FL9")->pen().widthF());

  // With one axis nothing coincides, and the legend names no axis.
  window_->showOutputs({"FL3", "FL6"});
  window_->plot().setSecondAxisAllowed(false);
  window_->view()->rebuild();
  EXPECT_EQ(legend("FL6"), "FL6");
  EXPECT_EQ(series("FL3")->pen().widthF(), 1);
}

TEST_F(GraphWindowTest, AxisLabelsAreRoundedAndBoundedForAnyValues) {
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  EXPECT_EQ(window_->view()->timeAxis()->categoriesLabels(),
            (QStringList{"0", "0.001", "0.002", "0.003", "0.004", "0.005"}));
  EXPECT_TRUE(window_->view()->leftAxis()->categoriesLabels().contains("0"));
  // A column that varies only in its last bit is drawn as the constant it is to the eye.
  results_->write("lastbit.csv", "T,A\n0,1\n1,1.0000000000000002\n2,1\n");
  ASSERT_TRUE(window_->openFiles({File("lastbit.csv")}));
  const QStringList labels = window_->view()->leftAxis()->categoriesLabels();
  EXPECT_GE(labels.size(), 3);
  EXPECT_LE(labels.size(), 12);
  EXPECT_TRUE(labels.contains("1.00")) << labels.join(" ").toStdString();
}

TEST_F(GraphWindowTest, BadFilesAreReportedAndTheRestStaysOpen) {
  struct BadFile {
    const char* name;
    const char* text;  // nullptr: the file does not exist
    const char* message;
  };
  const BadFile cases[] = {
      {"missing.csv", nullptr, "missing.csv: the file does not exist"},
      {"empty.csv", "", "empty.csv: the file is empty"},
      {"header.csv", "T,EF3,FL2\n", "header.csv: the header has no rows below it"},
      {"short.csv", "T,EF3,FL2\n0,1,2\n1e-3,1\n", "short.csv line 3: 2 fields, the header has 3"},
      {"word.csv", "T,EF3\n0,1\n1,volt\n",
       "word.csv line 3: field 2 (EF3) \"volt\" is not a number"},
      {"nan.csv", "T,EF3\n0,nan\n", "nan.csv line 2: field 2 (EF3) \"nan\" is not a finite number"},
      {"inf.csv", "T,EF3\n0,1\ninf,1\n",
       "inf.csv line 3: field 1 (T) \"inf\" is not a finite number"},
  };
  ASSERT_TRUE(window_->openFiles({File("rc.csv")}));
  QStringList all;
  for (const BadFile& c : cases) {
    if (c.text)
      results_->write(c.name, c.text);
    all << File(c.name);
    prompts_->errors.clear();
    EXPECT_FALSE(window_->openFiles({File(c.name)})) << c.name;
    ASSERT_EQ(prompts_->errors.size(), 1) << c.name;
    std::string expected = (results_->path() / c.message).string();
    EXPECT_NE(prompts_->errors[0].toStdString().find(expected), std::string::npos)
        << prompts_->errors[0].toStdString() << "\nexpected: " << expected;
    EXPECT_EQ(seriesNames(), (QStringList{"EF3", "FL2", "EN2"})) << c.name;
  }
  // Added together with a good file: one message naming every bad one, the good one opened.
  prompts_->errors.clear();
  all << File("rc_2k.csv");
  EXPECT_FALSE(window_->openFiles(all, GraphWindow::OpenAs::kAdding));
  ASSERT_EQ(prompts_->errors.size(), 1);
  for (const BadFile& c : cases)
    EXPECT_TRUE(prompts_->errors[0].contains(File(c.name))) << c.name;
  EXPECT_EQ(window_->runList()->count(), 2);
}

TEST_F(GraphWindowTest, FileFaultsAreShownThroughTheTranslation) {
  // A translation that puts the fields in another order: the file name, the line, the label
  // and the field land where the translated text has them.
  class Reordering : public QTranslator {
   public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override {
      if (QByteArrayView(context) == kGraphTextContext &&
          QByteArrayView(text) == kLabelledNotANumber)
        return QStringLiteral("«%5» in %4 (Feld %3) ist keine Zahl: Zeile %2 von %1");
      return {};
    }
  } translator;
  QCoreApplication::installTranslator(&translator);
  results_->write("volt.csv", "T,EF3\n0,1\n1,volt %2\n");
  EXPECT_FALSE(window_->openFiles({File("volt.csv")}));
  // Another fault of the same file, not translated: its source text, fields put in.
  results_->write("back.csv", "T,EF3\n1,1\n0,1\n");
  EXPECT_FALSE(window_->openFiles({File("back.csv")}));
  QCoreApplication::removeTranslator(&translator);
  ASSERT_EQ(prompts_->errors.size(), 2);
  EXPECT_TRUE(prompts_->errors[0].endsWith(
      "\n«volt %2» in EF3 (Feld 2) ist keine Zahl: Zeile 3 von " + File("volt.csv")))
      << prompts_->errors[0].toStdString();
  EXPECT_TRUE(prompts_->errors[1].endsWith("\n" + File("back.csv") +
                                           " line 3: the time goes back (0 after 1)"))
      << prompts_->errors[1].toStdString();
}

QAction* action(QWidget* window, const QString& text) {
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text)
      return a;
  ADD_FAILURE() << "no command " << text.toStdString();
  return nullptr;
}

TEST_F(GraphWindowTest, OpenReplacesAddOverlaysAndARewrittenFileIsReadAgain) {
  SimulationFolder work;
  work.copyIn(results_->path() / "rc.csv", "study.csv");
  const QString study = QString::fromStdString((work.path() / "study.csv").string());
  prompts_->answer = {study};
  action(window_.get(), "&Open...")->trigger();
  prompts_->answer = {File("rc_2k.csv")};
  action(window_.get(), "&Add Run...")->trigger();
  EXPECT_EQ(window_->windowTitle(), "Graph - study, rc_2k");
  // Each run's line style in the legend: markers drawn from their series.
  EXPECT_EQ(window_->view()->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
  prompts_->answer = {study};
  action(window_.get(), "&Open...")->trigger();
  EXPECT_EQ(window_->windowTitle(), "Graph - study");

  // A new run of the same name: written beside and renamed over the file, as the run side
  // files results. The zoom stays; the curve is the new one.
  window_->plot().zoomTo(0, 0.5, 0, 1);
  window_->view()->refresh();
  const Range zoomed = window_->plot().time();
  EXPECT_NEAR(series("FL2")->at(0).y(), 1e-3, 1e-12);
  work.copyIn(results_->path() / "rc_2k.csv", "study.csv.new");
  fs::rename(work.path() / "study.csv.new", work.path() / "study.csv");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return std::abs(series("FL2")->at(0).y() - 5e-4) < 1e-12; }, 10000));
  EXPECT_EQ(window_->plot().time(), zoomed);
  ASSERT_EQ(window_->runList()->count(), 1);
  // Written again in place, while the view shows everything: fitted to the new results.
  window_->plot().resetView();
  work.write("study.csv", "T,EF3,FL2,EN2\n0,0,1,0\n0.01,1,0,1\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_->plot().time().hi == 0.01; }, 10000));
  EXPECT_EQ(series("FL2")->count(), 2);
  EXPECT_TRUE(prompts_->errors.isEmpty()) << prompts_->errors.join("\n").toStdString();
}

TEST_F(GraphWindowTest, OutputsNameTheirElementsWhereTheModelSays) {
  // The DC motor's results in a working folder whose last translation was of that model.
  SimulationFolder work;
  const auto now = fs::file_time_type::clock::now();
  work.copyIn(fs::path(KIRN_EXAMPLES_DIR) / "dcmotor.KIR", "temp.KIR");
  fs::last_write_time(work.path() / "temp.KIR", now - std::chrono::minutes(2));
  fs::create_directory(work.path() / "Csv");
  work.copyIn(fs::path(KIRN_GRAPH_TEST_DATA) / "dcmotor.csv", "Csv/motor.csv");
  fs::last_write_time(work.path() / "Csv/motor.csv", now - std::chrono::minutes(1));
  const QString results = QString::fromStdString((work.path() / "Csv/motor.csv").string());
  window_->setWorkingFolder(QString::fromStdString(work.path().string()));
  ASSERT_TRUE(window_->openFiles({results}));
  EXPECT_EQ(seriesNames(), (QStringList{"FL3 (I1)", "FL6 (I2)", "FL9 (R3)", "EN2 (R1)"}));
  EXPECT_EQ(window_->outputList()->item(0)->text(), "FL3 (I1)");

  // The folder's model translated after the run: it may be another model, so no names.
  fs::last_write_time(work.path() / "temp.KIR", now);
  ASSERT_TRUE(window_->openFiles({results}));
  EXPECT_EQ(seriesNames(), (QStringList{"FL3", "FL6", "FL9", "EN2"}));

  // Without temp.KIR (the equation viewer removed it), the states' list of that translation.
  fs::remove(work.path() / "temp.KIR");
  work.write("sysvar.txt", "X[0] e3_L1  \nX[1] e6_L2  \n");
  fs::last_write_time(work.path() / "sysvar.txt", now - std::chrono::minutes(2));
  ASSERT_TRUE(window_->openFiles({results}));
  EXPECT_EQ(seriesNames(), (QStringList{"FL3 (I1)", "FL6 (I2)", "FL9", "EN2"}));

  // A model with other outputs is another model.
  work.write("temp.KIR", readText(fs::path(KIRN_EXAMPLES_DIR) / "rc.KIR"));
  fs::last_write_time(work.path() / "temp.KIR", now - std::chrono::minutes(2));
  ASSERT_TRUE(window_->openFiles({results}));
  EXPECT_EQ(seriesNames(), (QStringList{"FL3", "FL6", "FL9", "EN2"}));
}

TEST_F(GraphWindowTest, StartOpensTheNewestFiledResultsOrAsks) {
  SimulationFolder work;
  work.write("kirn.ini", "[Directory]\nData=None\n");
  fs::create_directory(work.path() / "Csv");
  work.copyIn(results_->path() / "rc_2k.csv", "Csv/older.csv");
  fs::last_write_time(work.path() / "Csv/older.csv",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  work.copyIn(results_->path() / "rc.csv", "Csv/newer.csv");
  window_->openStartup(QString::fromStdString(work.path().string()));
  EXPECT_EQ(window_->windowTitle(), "Graph - newer");
  EXPECT_TRUE(prompts_->askedFolder.isEmpty());

  // Without results in the folder the user is asked, starting there.
  auto* asked = new FakePrompts;
  GraphWindow third{std::unique_ptr<Prompts>(asked)};
  fs::remove(work.path() / "Csv/older.csv");
  fs::remove(work.path() / "Csv/newer.csv");
  asked->answer = {File("rc_2k.csv")};
  third.openStartup(QString::fromStdString(work.path().string()));
  EXPECT_EQ(asked->askedFolder.toStdString(), (work.path() / "Csv/").string());
  EXPECT_EQ(third.windowTitle(), "Graph - rc_2k");
}

}  // namespace

int main(int argc, char** argv) {
  // Also when the tests are only listed, at build time.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
