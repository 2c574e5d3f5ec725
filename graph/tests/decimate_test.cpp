// Thinning curves to pixel columns: what a line drawn through the kept points covers must be
// what the full curve covers, column by column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "decimate.h"

namespace {

struct Curve {
  std::vector<double> x, y;
};

Curve ramp(int n) {
  Curve c;
  for (int i = 0; i < n; ++i)
    c.x.push_back(i), c.y.push_back(10 * i);
  return c;
}

TEST(Decimate, FewPointsAreKeptWithTheNeighboursBeyondTheEnds) {
  Curve c = ramp(10);
  std::vector<PlotPoint> out;
  decimate(c.x.data(), c.y.data(), c.x.size(), 2.5, 5.5, 100, nullptr, &out);
  EXPECT_EQ(out, (std::vector<PlotPoint>{{2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}}));
  decimate(c.x.data(), c.y.data(), c.x.size(), 3, 5, 100, nullptr, &out);  // ends on points
  EXPECT_EQ(out, (std::vector<PlotPoint>{{2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}}));
  decimate(c.x.data(), c.y.data(), c.x.size(), 20, 30, 100, nullptr, &out);  // after the curve
  EXPECT_EQ(out, (std::vector<PlotPoint>{{9, 90}}));
  decimate(c.x.data(), c.y.data(), c.x.size(), -5, -1, 100, nullptr, &out);  // before it
  EXPECT_EQ(out, (std::vector<PlotPoint>{{0, 0}}));
  decimate(c.x.data(), c.y.data(), c.x.size(), 5, 5, 100, nullptr, &out);  // empty range
  EXPECT_TRUE(out.empty());
}

TEST(Decimate, EachColumnKeepsItsExtremesAndEnds) {
  // A noisy curve with single-point spikes: every spike must survive the thinning.
  const int n = 60001;
  Curve c;
  for (int i = 0; i < n; ++i) {
    c.x.push_back(i * 1e-5);
    double y = std::sin(i * 1e-3) + 0.01 * ((i * 7919) % 13);
    if (i % 997 == 0)
      y += (i % 2 ? 5 : -5);
    c.y.push_back(y);
  }
  const double x0 = 0.1, x1 = 0.5;
  const int pixels = 100;
  std::vector<PlotPoint> out;
  decimate(c.x.data(), c.y.data(), n, x0, x1, pixels, nullptr, &out);
  // The block extremes give the same points, with or without equal values in a column.
  const BlockExtremes blocks = blockExtremes(c.y.data(), n);
  std::vector<PlotPoint> fast;
  decimate(c.x.data(), c.y.data(), n, x0, x1, pixels, &blocks, &fast);
  EXPECT_EQ(fast, out);
  std::vector<double> steps(n);
  for (int i = 0; i < n; ++i)
    steps[i] = std::floor(c.y[i] * 2);
  std::vector<PlotPoint> plain;
  const BlockExtremes stepBlocks = blockExtremes(steps.data(), n);
  decimate(c.x.data(), steps.data(), n, x0, x1, pixels, nullptr, &plain);
  decimate(c.x.data(), steps.data(), n, x0, x1, pixels, &stepBlocks, &fast);
  EXPECT_EQ(fast, plain);
  // Columns of many thousand points go through the coarse blocks as well.
  for (int wide : {1, 3, 7}) {
    for (const auto& [y, b] : {std::pair{&c.y, &blocks}, std::pair{&steps, &stepBlocks}}) {
      decimate(c.x.data(), y->data(), n, 0.01, 0.59, wide, nullptr, &plain);
      decimate(c.x.data(), y->data(), n, 0.01, 0.59, wide, b, &fast);
      EXPECT_EQ(fast, plain) << wide << " columns";
    }
  }
  ASSERT_LE(out.size(), 4u * pixels + 2);
  ASSERT_GE(out.size(), 2u * pixels);
  EXPECT_LT(out.front().x, x0);
  EXPECT_GT(out.back().x, x1);
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end(),
                             [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; }));
  const double width = (x1 - x0) / pixels;
  for (int column = 0; column < pixels; ++column) {
    // Column k holds (x0 + k width, x0 + (k + 1) width], the first one its left edge too.
    double left = x0 + column * width;
    double right = column + 1 == pixels ? x1 : x0 + (column + 1) * width;
    auto inside = [&](double x) { return (x > left || (column == 0 && x == left)) && x <= right; };
    double lo = INFINITY, hi = -INFINITY, keptLo = INFINITY, keptHi = -INFINITY;
    double first = NAN, keptFirst = NAN;
    for (int i = 0; i < n; ++i)
      if (inside(c.x[i])) {
        if (std::isnan(first))
          first = c.y[i];
        lo = std::min(lo, c.y[i]), hi = std::max(hi, c.y[i]);
      }
    for (const PlotPoint& p : out)
      if (inside(p.x)) {
        if (std::isnan(keptFirst))
          keptFirst = p.y;
        keptLo = std::min(keptLo, p.y), keptHi = std::max(keptHi, p.y);
      }
    ASSERT_EQ(keptLo, lo) << "column " << column;
    ASSERT_EQ(keptHi, hi) << "column " << column;
    ASSERT_EQ(keptFirst, first) << "column " << column;
  }
}

TEST(Decimate, ValueAtInterpolatesAndHoldsTheEnds) {
  const std::vector<double> x = {0, 1, 1, 3};
  const std::vector<double> y = {0, 10, 20, 40};
  struct Case {
    double at, value;
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25, 2.5}, Case{1, 20}, Case{2, 30}, Case{3, 40},
                 Case{9, 40}})
    EXPECT_DOUBLE_EQ(valueAt(x.data(), y.data(), x.size(), c.at), c.value) << c.at;
}

}  // namespace
