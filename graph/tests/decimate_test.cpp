// Thinning curves to pixel columns: what a line drawn through the kept points covers must be
// what the full curve covers, column by column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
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

/// What the kept points show of each pixel column between x0 and x1 is what the curve holds
/// there: its first point, its lowest and its highest.
void expectColumnsKept(const Curve& c, double x0, double x1, int pixels,
                       const std::vector<PlotPoint>& out) {
  ASSERT_LE(out.size(), 4u * pixels + 2);
  ASSERT_TRUE(std::is_sorted(out.begin(), out.end(),
                             [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; }));
  struct Seen {
    double first = NAN, lo = INFINITY, hi = -INFINITY;
  };
  // Column k holds (x0 + k width, x0 + (k + 1) width], the first one its left edge too; both
  // the curve and the kept points are in the order of x, so each is swept once.
  const double width = (x1 - x0) / pixels;
  std::size_t curveAt = 0, keptAt = 0;
  for (int column = 0; column < pixels; ++column) {
    const double left = x0 + column * width;
    const double right = column + 1 == pixels ? x1 : x0 + (column + 1) * width;
    auto sweep = [&](std::size_t n, std::size_t* at, auto xOf, auto yOf) {
      Seen seen;
      while (*at < n && (xOf(*at) < left || (xOf(*at) == left && column > 0)))
        ++*at;
      for (; *at < n && xOf(*at) <= right; ++*at) {
        if (std::isnan(seen.first))
          seen.first = yOf(*at);
        seen.lo = std::min(seen.lo, yOf(*at)), seen.hi = std::max(seen.hi, yOf(*at));
      }
      return seen;
    };
    const Seen curve = sweep(
        c.x.size(), &curveAt, [&](std::size_t i) { return c.x[i]; },
        [&](std::size_t i) { return c.y[i]; });
    const Seen kept = sweep(
        out.size(), &keptAt, [&](std::size_t i) { return out[i].x; },
        [&](std::size_t i) { return out[i].y; });
    ASSERT_EQ(kept.lo, curve.lo) << "column " << column;
    ASSERT_EQ(kept.hi, curve.hi) << "column " << column;
    if (!std::isnan(curve.first)) {
      ASSERT_EQ(kept.first, curve.first) << "column " << column;
    }
  }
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
  ASSERT_GE(out.size(), 2u * pixels);
  EXPECT_LT(out.front().x, x0);
  EXPECT_GT(out.back().x, x1);
  expectColumnsKept(c, x0, x1, pixels, out);
}

TEST(Decimate, UnevenTimesAreSplitIntoTheirColumns) {
  // Bursts of many points at one time and long gaps: the columns' edges are found wherever the
  // points lie, not only where evenly spaced times would put them.
  Curve c;
  double t = 0;
  for (int i = 0; i < 200000; ++i) {
    if (i % 5000 < 3000)
      t += i % 5000 < 1500 ? 1e-6 : 0;  // dense, then one time repeated
    else
      t += (i % 7 + 1) * 1e-4;
    c.x.push_back(t);
    c.y.push_back(std::sin(i * 0.37) + (i % 1733 == 0 ? 9 : 0));
  }
  const BlockExtremes blocks = blockExtremes(c.y.data(), c.y.size());
  for (const auto& [x0, x1, pixels] : {std::tuple{0.0, t, 537}, std::tuple{0.1 * t, 0.2 * t, 61},
                                       std::tuple{0.3 * t, 0.9 * t, 3}}) {
    std::vector<PlotPoint> plain, fast;
    decimate(c.x.data(), c.y.data(), c.x.size(), x0, x1, pixels, nullptr, &plain);
    decimate(c.x.data(), c.y.data(), c.x.size(), x0, x1, pixels, &blocks, &fast);
    EXPECT_EQ(fast, plain);
    expectColumnsKept(c, x0, x1, pixels, plain);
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
