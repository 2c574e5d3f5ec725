// The plot's runs and outputs, its axes, its view and what it exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot.h"

namespace {

/// A run parsed from results text; the test stops when the text is bad.
RunResults makeRun(const std::string& path, const std::string& text) {
  RunResults run;
  std::string err;
  EXPECT_TRUE(parseResults(text, path, &run, &err)) << err;
  run.path = path;
  run.name = runName(path);
  return run;
}

std::vector<std::string> curveNames(const Plot& plot) {
  std::vector<std::string> names;
  for (const Curve& c : plot.curves())
    names.push_back(c.name + (c.rightAxis ? " >" : ""));
  return names;
}

const char kRc[] = "T,EF3,FL2,EN2\n0,0,1e-3,0\n1,0.6,4e-4,2e-7\n2,0.9,1e-4,4e-7\n";

TEST(SplitAxes, SizesAnOrderOfMagnitudeBelowTheOthersGoRight) {
  struct Case {
    std::vector<double> sizes;
    std::vector<bool> right;
  };
  const Case cases[] = {
      {{}, {}},
      {{1}, {false}},
      {{1, 0.11}, {false, false}},
      {{1, 0.1}, {false, true}},
      {{3e-7, 2, 0.5}, {true, false, false}},
      {{222, 22, 8.8, 3.4}, {false, true, true, true}},  // the widest gap decides
      {{1, 0.02, 1e-6}, {false, false, true}},
      {{0, 1, 1e-9}, {false, false, true}},
      {{0, 1e-9}, {false, false}},  // a zero curve fits either axis
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitAxes(c.sizes), c.right) << testing::PrintToString(c.sizes);
}

TEST(Plot, OneRunShowsEveryOutputAndSmallOnesOnTheSecondAxis) {
  Plot plot;
  plot.addRun(makeRun("/r/rc.csv", kRc));
  // EF3 and FL2 lie three orders of magnitude apart, FL2 and EN2 more: the widest gap splits.
  EXPECT_EQ(curveNames(plot), (std::vector<std::string>{"EF3", "FL2", "EN2 >"}));
  EXPECT_EQ(plot.time(), (Range{0, 2}));
  EXPECT_DOUBLE_EQ(plot.left().lo, -0.045);
  EXPECT_DOUBLE_EQ(plot.left().hi, 0.945);
  EXPECT_DOUBLE_EQ(plot.right().hi, 4.2e-7);

  plot.setOutputShown(0, false);  // without EF3 the rest fit one axis
  EXPECT_EQ(curveNames(plot), (std::vector<std::string>{"FL2", "EN2 >"}));
  plot.setOutputShown(1, false);
  EXPECT_EQ(curveNames(plot), (std::vector<std::string>{"EN2"}));
  plot.setOutputShown(0, true);
  plot.setSecondAxisAllowed(false);
  EXPECT_EQ(curveNames(plot), (std::vector<std::string>{"EF3", "EN2"}));
  EXPECT_FALSE(plot.hasRightAxis());
}

TEST(Plot, RunsOverlaidAreNamedReloadedAndClosed) {
  Plot plot;
  plot.setSecondAxisAllowed(false);
  plot.addRun(makeRun("/a/rc.csv", kRc));
  plot.addRun(makeRun("/b/rc2.csv", "T,EF3,FL9\n0,0,1\n4,1,2\n"));
  EXPECT_EQ(curveNames(plot), (std::vector<std::string>{"EF3 (rc)", "EF3 (rc2)", "FL2 (rc)",
                                                        "EN2 (rc)", "FL9 (rc2)"}));
  EXPECT_EQ(plot.time(), (Range{0, 4}));

  plot.addRun(makeRun("/c/rc.csv", "T,EF3\n0,0\n1,1\n"));  // another folder, same name
  EXPECT_EQ(plot.runs()[2].name, "rc (2)");
  plot.addRun(makeRun("/a/rc.csv", "T,EF3\n0,0\n1,5\n"));  // read again: replaced in place
  ASSERT_EQ(plot.runs().size(), 3u);
  EXPECT_EQ(plot.outputLabels(), (std::vector<std::string>{"EF3", "FL9"}));
  EXPECT_EQ(plot.runs()[0].name, "rc");
  EXPECT_EQ(plot.runs()[0].maximum[1], 5);

  plot.setRunShown(1, false);
  EXPECT_EQ(curveNames(plot), (std::vector<std::string>{"EF3 (rc)", "EF3 (rc (2))"}));
  EXPECT_EQ(plot.time(), (Range{0, 1}));
  plot.closeRun(1);  // FL9 was only in the closed run
  EXPECT_EQ(plot.outputLabels(), (std::vector<std::string>{"EF3"}));
  plot.closeRun(0);
  plot.closeRun(0);
  EXPECT_TRUE(plot.curves().empty());
  EXPECT_TRUE(plot.outputLabels().empty());
}

TEST(Plot, ZoomPanAndReset) {
  Plot plot;
  plot.setSecondAxisAllowed(false);
  plot.addRun(makeRun("/r/line.csv", "T,A\n0,0\n10,10\n"));
  const Range fitted = plot.left();
  EXPECT_EQ(fitted, (Range{-0.5, 10.5}));

  plot.zoom(0.5, 0.2, 0.5);  // about t = 2
  EXPECT_DOUBLE_EQ(plot.time().lo, 1);
  EXPECT_DOUBLE_EQ(plot.time().hi, 6);
  EXPECT_DOUBLE_EQ(plot.left().lo, 2.25);
  EXPECT_DOUBLE_EQ(plot.left().hi, 7.75);
  plot.pan(0.2, -0.5);
  EXPECT_DOUBLE_EQ(plot.time().lo, 2);
  EXPECT_DOUBLE_EQ(plot.left().hi, 5);
  plot.zoomTo(0.6, 0.2, 0, 1);  // a band drawn right to left
  EXPECT_DOUBLE_EQ(plot.time().lo, 3);
  EXPECT_DOUBLE_EQ(plot.time().hi, 5);
  std::vector<PlotPoint> points = plot.points(plot.curves()[0], 100);
  EXPECT_EQ(points, (std::vector<PlotPoint>{{0, 0}, {10, 10}}));

  const Range zoomed = plot.time();
  plot.zoomTo(0.5, 0.5, 0, 1);  // a click, not a band
  EXPECT_EQ(plot.time(), zoomed);
  for (int i = 0; i < 100; ++i)  // zooming in stops where the numbers cannot divide further
    plot.zoom(0.1, 0.5, 0.5);
  EXPECT_GT(plot.time().span(), 0);
  EXPECT_GT(plot.left().span(), 0);

  plot.resetView();
  EXPECT_EQ(plot.time(), (Range{0, 10}));
  EXPECT_EQ(plot.left(), fitted);
}

TEST(Plot, ConstantValuesAndASingleRowStillGetAnAxis) {
  Plot plot;
  plot.addRun(makeRun("/r/flat.csv", "T,A,Z\n2,3,0\n"));
  EXPECT_GT(plot.time().span(), 0);
  EXPECT_LT(plot.left().lo, 0);
  EXPECT_GT(plot.left().hi, 3);
}

TEST(Plot, CurvesDrawnOverOthersAreFound) {
  // B is A / 100: on axes fitted each to its own curves both have one shape on screen. C is
  // near A only at the start; D equals A but its run ends early, E is A a pixel higher.
  Plot plot;
  plot.addRun(makeRun("/r/m.csv", "T,A,B,C\n0,0,0,0\n1,200,2,100\n2,220,2.2,30\n3,221,2.21,0\n"));
  ASSERT_EQ(curveNames(plot), (std::vector<std::string>{"A", "B >", "C"}));
  EXPECT_EQ(plot.coveredBy(500, 300), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(plot.coveredBy(0, 0), (std::vector<int>{0, 0, 0}));

  plot.setSecondAxisAllowed(false);  // one axis: B lies far below A
  EXPECT_EQ(plot.coveredBy(500, 300), (std::vector<int>{0, 0, 0}));

  plot.addRun(makeRun("/r/d.csv", "T,A\n0,0\n1,200\n2,220\n"));
  plot.addRun(makeRun("/r/e.csv", "T,A\n0,1\n1,201\n2,221\n3,222\n"));
  plot.setOutputShown(1, false);
  plot.setOutputShown(2, false);
  // Left axis about -11 .. 233 on 300 pixels: one value unit is 1.23 pixels.
  ASSERT_EQ(curveNames(plot), (std::vector<std::string>{"A (m)", "A (d)", "A (e)"}));
  EXPECT_EQ(plot.coveredBy(500, 300), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(plot.coveredBy(500, 300, 1.0), (std::vector<int>{1, 0, 0}));
}

TEST(Plot, ReadoutNamesTheCurveNearestTheCursor) {
  Plot plot;
  plot.setSecondAxisAllowed(false);
  plot.addRun(makeRun("/r/two.csv", "T,Up,Down\n0,0,10\n10,10,0\n"));
  // Left axis -0.5 .. 10.5: at t = 2, Up = 2 lies near the bottom, Down = 8 near the top.
  EXPECT_EQ(plot.readout(2, 0.1), "T = 2   Up = 2");
  EXPECT_EQ(plot.readout(2, 0.9), "T = 2   Down = 8");
  EXPECT_EQ(plot.readout(11, 0.5), "T = 11");  // after the run
}

TEST(Plot, ExportsTheVisibleRows) {
  Plot plot;
  plot.addRun(makeRun("/r/rc.csv", kRc));
  plot.setOutputShown(2, false);
  plot.zoomTo(0.25, 1, 0, 1);  // t from 0.5 to 2
  std::string csv, err;
  ASSERT_TRUE(plot.exportVisible(&csv, &err)) << err;
  EXPECT_EQ(csv,
            "T,EF3,FL2\n"
            "1e+00,6e-01,4e-04\n"
            "2e+00,9e-01,1e-04\n");

  // A second run with the same times is exported beside the first.
  plot.addRun(makeRun("/r/rc2.csv", "T,EF3\n0,0\n1,0.5\n2,0.7\n"));
  plot.setOutputShown(1, false);
  ASSERT_TRUE(plot.exportVisible(&csv, &err)) << err;
  EXPECT_EQ(csv,
            "T,EF3 (rc),EF3 (rc2)\n"
            "0e+00,0e+00,0e+00\n"
            "1e+00,6e-01,5e-01\n"
            "2e+00,9e-01,7e-01\n");

  // The largest numbers are written so that they read again.
  plot.addRun(
      makeRun("/r/big.csv", "T,EF3\n0,-1.7976931348623157e308\n2,1.7976931348623157e308\n"));
  plot.setRunShown(0, false);
  plot.setRunShown(1, false);
  ASSERT_TRUE(plot.exportVisible(&csv, &err)) << err;
  EXPECT_EQ(csv, "T,EF3 (big)\n0e+00,-1.7976931348623157e+308\n2e+00,1.7976931348623157e+308\n");
  plot.closeRun(2);
  plot.setRunShown(0, true);
  plot.setRunShown(1, true);

  plot.addRun(makeRun("/r/other.csv", "T,EF3\n0,0\n1.5,1\n"));
  EXPECT_FALSE(plot.exportVisible(&csv, &err));
  EXPECT_NE(err.find("different output times"), std::string::npos) << err;
  plot.setOutputShown(0, false);
  EXPECT_FALSE(plot.exportVisible(&csv, &err));
  EXPECT_NE(err.find("nothing to export"), std::string::npos) << err;
}

}  // namespace
