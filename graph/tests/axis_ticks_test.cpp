// Axis ticks: a 1-2-5 step, labels rounded to it, and a bounded count for any range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "axis_ticks.h"

namespace {

std::vector<std::string> texts(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  for (const Tick& t : ticks)
    out.push_back(t.text);
  return out;
}

TEST(AxisTicks, LabelsAreRoundedToTheStep) {
  struct Case {
    Range range;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{0, 5e-3}, {"0", "0.001", "0.002", "0.003", "0.004", "0.005"}},
      // Steps of 0.1 from below zero: the tick at zero reads "0", not "-2.776e-16".
      {{-0.3, 0.25}, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}},
      {{-11.05, 232.05}, {"0", "50", "100", "150", "200"}},
      {{0.96, 1.04}, {"0.96", "0.98", "1.00", "1.02", "1.04"}},
      {{-7, -2}, {"-7", "-6", "-5", "-4", "-3", "-2"}},
      {{-4.5e-7, 4.2e-7}, {"-4e-07", "-2e-07", "0", "2e-07", "4e-07"}},
      {{2.1e6, 3.2e6}, {"2.2e+06", "2.4e+06", "2.6e+06", "2.8e+06", "3e+06", "3.2e+06"}},
      {{-1e307, 1e307}, {"-1e+307", "-5e+306", "0", "5e+306", "1e+307"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texts(axisTicks(c.range)), c.labels) << c.range.lo << " .. " << c.range.hi;
}

TEST(AxisTicks, RangesNearTheRoundingOfTheirNumbersStayBounded) {
  // A column varying only in its last bit, zoomed and fitted as it may be.
  const double one = 1.0, next = std::nextafter(1.0, 2.0);
  const Range ranges[] = {{one, next},
                          {one - 1e-17, next + 1e-17},
                          {1e300, std::nextafter(1e300, 2e300)},
                          {0, 1e-320},
                          {1, 1},
                          {2, 1},
                          {0, INFINITY},
                          {NAN, 1}};
  for (const Range& r : ranges) {
    std::vector<Tick> ticks = axisTicks(r);
    EXPECT_LE(ticks.size(), 12u) << r.lo << " .. " << r.hi;
    for (std::size_t i = 1; i < ticks.size(); ++i)
      EXPECT_NE(ticks[i].text, ticks[i - 1].text);
  }
  EXPECT_TRUE(axisTicks({1, 1}).empty());
  EXPECT_TRUE(axisTicks({0, INFINITY}).empty());
  EXPECT_EQ(texts(axisTicks({0, 10}, 3)), (std::vector<std::string>{}));  // 6 ticks, at most 3
}

}  // namespace
