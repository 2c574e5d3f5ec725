// The results dock on its own: a run drawn, kept runs overlaid, a re-run of the same label
// redrawn in place, and an error that takes the current curves away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <algorithm>

#include "plot_view.h"
#include "results_dock.h"

namespace {

RunResults twoOutputs(double scale) {
  RunResults run;
  std::string err;
  std::string text = "T,FL3,FL6\n";
  for (int i = 0; i <= 10; ++i)
    text += std::to_string(i * 0.1) + "," + std::to_string(scale * i) + "," +
            std::to_string(scale * i * i) + "\n";
  EXPECT_TRUE(parseResults(text, "run.csv", &run, &err)) << err;
  run.path = "/work/Csv/run.csv";
  return run;
}

int seriesWithPoints(const PlotView& view) {
  int n = 0;
  for (const QLineSeries* s : view.series()) n += s->count() > 0;
  return n;
}

TEST(ResultsDock, KeptRunsStayUnderTheCurrentOne) {
  ResultsDock dock;
  dock.resize(600, 400);
  EXPECT_FALSE(dock.keepCurrent());
  ASSERT_TRUE(dock.showRun(twoOutputs(1), "rc"));
  EXPECT_EQ(seriesWithPoints(*dock.plotView()), 2);
  EXPECT_TRUE(dock.keepButton()->isEnabled());

  // The same label again replaces the current run, even from the same file.
  ASSERT_TRUE(dock.showRun(twoOutputs(2), "rc"));
  ASSERT_EQ(dock.plot().runs().size(), 1u);
  EXPECT_DOUBLE_EQ(dock.plot().runs()[0].maximum[1], 20);

  // Kept, it stays when the next run comes from the same file under the same label.
  ASSERT_TRUE(dock.keepCurrent());
  EXPECT_FALSE(dock.hasCurrent());
  ASSERT_TRUE(dock.showRun(twoOutputs(3), "rc"));
  ASSERT_EQ(dock.plot().runs().size(), 2u);
  EXPECT_EQ(dock.keptCount(), 1);
  EXPECT_DOUBLE_EQ(dock.plot().runs()[0].maximum[1], 20);
  EXPECT_DOUBLE_EQ(dock.plot().runs()[1].maximum[1], 30);
  EXPECT_NE(dock.plot().runs()[0].name, dock.plot().runs()[1].name);
  EXPECT_EQ(seriesWithPoints(*dock.plotView()), 4);

  dock.clearKept();
  EXPECT_EQ(dock.keptCount(), 0);
  ASSERT_TRUE(dock.hasCurrent());
  EXPECT_DOUBLE_EQ(dock.plot().runs()[0].maximum[1], 30);
}

TEST(ResultsDock, ARerunKeepsTheZoomAndANewLabelFitsAnew) {
  ResultsDock dock;
  dock.resize(600, 400);
  ASSERT_TRUE(dock.showRun(twoOutputs(1), "rc"));
  dock.plot().zoom(0.5, 0.5, 0.5);
  const Range zoomed = dock.plot().time();
  ASSERT_TRUE(dock.showRun(twoOutputs(1.5), "rc"));
  EXPECT_EQ(dock.plot().time(), zoomed);
  ASSERT_TRUE(dock.showRun(twoOutputs(1.5), "other"));
  EXPECT_NE(dock.plot().time(), zoomed);
  EXPECT_EQ(dock.plot().runs().size(), 1u);
}

TEST(ResultsDock, AnErrorRemovesTheCurrentCurvesAndKeepsTheKeptOnes) {
  ResultsDock dock;
  ASSERT_TRUE(dock.showRun(twoOutputs(1), "a"));
  ASSERT_TRUE(dock.keepCurrent());
  ASSERT_TRUE(dock.showRun(twoOutputs(2), "b"));
  int clicks = 0;
  QObject::connect(&dock, &ResultsDock::errorClicked, [&] { ++clicks; });
  dock.showMessage("temp.c:12: error: x undeclared", true);
  EXPECT_FALSE(dock.hasCurrent());
  EXPECT_EQ(dock.keptCount(), 1);
  EXPECT_TRUE(dock.messageIsError());
  auto* label = dock.findChild<QLabel*>("resultsMessage");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), "temp.c:12: error: x undeclared");

  // A good run clears the message; a results file that cannot be read shows the reader's.
  ASSERT_TRUE(dock.showRun(twoOutputs(2), "b"));
  EXPECT_TRUE(label->isHidden());
  EXPECT_FALSE(dock.showRunFile("/nonexistent/folder/x.csv", "c"));
  EXPECT_TRUE(dock.messageIsError());
  EXPECT_NE(dock.message().indexOf("x.csv"), -1);

  RunResults empty;
  EXPECT_FALSE(dock.showRun(empty, "d"));
  EXPECT_TRUE(dock.messageIsError());

  dock.setProgressText("T = 0.5 / 1");
  EXPECT_EQ(dock.progressText(), "T = 0.5 / 1");
  EXPECT_EQ(clicks, 0);
}

double highest(const QLineSeries* series) {
  double y = -1e300;
  for (const QPointF& p : series->points()) y = std::max(y, p.y());
  return y;
}

// A run made again under its label refills the series it has; they are made anew when what
// they show changes (here a kept run beside the current one).
TEST(ResultsDock, ARerunRefillsTheSameSeries) {
  ResultsDock dock;
  dock.resize(600, 400);
  ASSERT_TRUE(dock.showRun(twoOutputs(1), "rc"));
  const std::vector<QLineSeries*> made = dock.plotView()->series();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_DOUBLE_EQ(highest(made[0]), 10);
  ASSERT_TRUE(dock.showRun(twoOutputs(2), "rc"));
  EXPECT_EQ(dock.plotView()->series(), made);
  EXPECT_DOUBLE_EQ(highest(made[0]), 20);
  EXPECT_DOUBLE_EQ(highest(made[1]), 200);

  ASSERT_TRUE(dock.keepCurrent());
  ASSERT_TRUE(dock.showRun(twoOutputs(3), "rc"));
  ASSERT_EQ(dock.plotView()->series().size(), 4u);
  EXPECT_EQ(dock.plotView()->runKeys().size(), 2u);
  double top = 0;
  for (const QLineSeries* s : dock.plotView()->series()) top = std::max(top, highest(s));
  EXPECT_DOUBLE_EQ(top, 300);
}

// The progress line and the stop button come and go with each run without moving anything:
// the plot keeps its place and size.
TEST(ResultsDock, ARunStartingAndEndingMovesNothing) {
  ResultsDock dock;
  dock.resize(600, 400);
  dock.show();
  ASSERT_TRUE(dock.showRun(twoOutputs(1), "rc"));
  QApplication::processEvents();
  const QRect idle = dock.plotView()->geometry();
  ASSERT_FALSE(idle.isEmpty());
  dock.setProgressText("T = 0.5 / 1");
  dock.stopButton()->show();
  QApplication::processEvents();
  EXPECT_TRUE(dock.stopButton()->isVisible());
  EXPECT_EQ(dock.plotView()->geometry(), idle);
  dock.setProgressText(QString());
  dock.stopButton()->hide();
  QApplication::processEvents();
  EXPECT_EQ(dock.plotView()->geometry(), idle);
}

}  // namespace
