// Reading the simulation programs' progress lines out of their output, and the estimate.
#include "progress_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgressLine, ReadsOnlyTheFixedForm) {
  struct Case {
    const char* line;
    bool ok;
    // The zero defaults let the rejected cases leave out the three expected numbers.
    double time = 0, start = 0, end = 0;
  };
  // The accepted form is lowercase "progress" followed by exactly three numbers, each after a
  // single blank, with only a CR allowed after them; nan, inf and hex numbers are refused.
  const Case cases[] = {
      {"progress 2.5000000000e+00 0.0000000000e+00 1.0000000000e+01", true, 2.5, 0, 10},
      {"progress -1.0000000000e-03 -2.0000000000e+00 1.0000000000e-308", true, -1e-3, -2, 1e-308},
      {"progress 0.25 0 1\r", true, 0.25, 0, 1},  // a CR line end
      {"progress 1e+100 0 1e+100", true, 1e100, 0, 1e100},
      {"progress 0.25 0", false},
      {"progress 0.25 0 1 2", false},
      {"progress 0.25 0 1 ", false},
      {"progress  0.25 0 1", false},
      {"progress 0.25,0,1", false},
      {"progress nan 0 1", false},
      {"progress inf 0 1", false},
      {"progress 0x1p3 0 1", false},
      {"progresses 0.25 0 1", false},
      {" progress 0.25 0 1", false},
      {"Progress 0.25 0 1", false},
      {"progress", false},
      {"step size too small at T=1.0000000000e-01: the accuracy asked for", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The -7 values show that a rejected line leaves the result untouched.
    ProgressLine p{-7, -7, -7};
    EXPECT_EQ(parseProgressLine(c.line, &p), c.ok);
    if (c.ok) {
      EXPECT_EQ(p.time, c.time);
      EXPECT_EQ(p.start, c.start);
      EXPECT_EQ(p.end, c.end);
    } else {
      EXPECT_EQ(p.time, -7) << "left alone";
    }
  }
}

// The output arrives in pieces cut anywhere; every other line stays as it was, in its order,
// and a last line without its line end is kept.
TEST(ProgressLine, FilterPassesEveryOtherLineWhereverTheOutputIsCut) {
  const std::string output =
      "warning: a\n"
      "progress 1.0000000000e+00 0.0000000000e+00 4.0000000000e+00\n"
      "progress 2.0000000000e+00 0.0000000000e+00 4.0000000000e+00\r\n"
      "\n"
      "progress 3 0 4 extra\n"
      "state X[0] is not finite at T=3.5000000000e+00\n"
      "progress 3.0000000000e+00 0.0000000000e+00 4.0000000000e+00\n"
      "no line end";
  const std::string expected =
      "warning: a\n\nprogress 3 0 4 extra\nstate X[0] is not finite at T=3.5000000000e+00\n"
      "no line end";
  // Every cut position is tried, including inside "\r\n" and inside the last line, so no split of
  // the output changes what is passed or reported.
  for (std::size_t cut = 0; cut <= output.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::vector<double> times;
    ProgressLineFilter filter([&](const ProgressLine& p) { times.push_back(p.time); });
    filter.feed(std::string_view(output).substr(0, cut));
    filter.feed(std::string_view(output).substr(cut));
    filter.finish();
    EXPECT_EQ(filter.passed(), expected);
    // "progress 3 0 4 extra" is not of the fixed form, so it passes through as ordinary text, and
    // the empty line is kept as well.
    EXPECT_EQ(times, (std::vector<double>{1, 2, 3}));
  }
  EXPECT_EQ(withoutProgressLines(output), expected);
  EXPECT_EQ(withoutProgressLines(""), "");
}

TEST(ProgressLine, EstimateScalesTheWallTimeByWhatIsLeft) {
  // 100.0 is the wall-clock time at the start; later updates give elapsed seconds against it.
  ProgressEstimate estimate(100.0);
  EXPECT_FALSE(estimate.known());
  EXPECT_LT(estimate.secondsLeft(), 0);

  // The fraction is (3 − 2) / (6 − 2) = 0.25 after 102 − 100 = 2 s, so what is left takes 2 × 0.75
  // / 0.25 = 6 s.
  estimate.update({3.0, 2.0, 6.0}, 102.0);  // a quarter of 2 .. 6 in 2 s
  EXPECT_TRUE(estimate.known());
  EXPECT_DOUBLE_EQ(estimate.fraction(), 0.25);
  EXPECT_EQ(estimate.percent(), 25);
  EXPECT_DOUBLE_EQ(estimate.secondsLeft(), 6.0);

  // A fraction of 0 cannot be scaled, so the time left is reported as negative, meaning unknown.
  estimate.update({2.0, 2.0, 6.0}, 100.5);  // nothing done yet: no time to tell
  EXPECT_EQ(estimate.percent(), 0);
  EXPECT_LT(estimate.secondsLeft(), 0);

  estimate.update({6.5, 2.0, 6.0}, 110.0);  // beyond the end, or an empty span: done
  EXPECT_EQ(estimate.percent(), 100);
  EXPECT_DOUBLE_EQ(estimate.secondsLeft(), 0);
  estimate.update({1.0, 1.0, 1.0}, 110.0);
  EXPECT_EQ(estimate.percent(), 100);

  // (5.98 − 2) / 4 = 0.995 gives 99: the percentage is truncated, not rounded, so 100 appears only
  // when the run is done.
  estimate.update({5.98, 2.0, 6.0}, 110.0);  // 99.5 % is not yet 100 %
  EXPECT_EQ(estimate.percent(), 99);
}

TEST(ProgressLine, DurationText) {
  // Under a minute whole seconds are shown; from a minute on, the seconds are padded to two
  // digits; from an hour on, the seconds are dropped; a negative time shows as 0 s.
  EXPECT_EQ(durationText(0.2), "0 s");
  EXPECT_EQ(durationText(59.4), "59 s");
  EXPECT_EQ(durationText(125), "2 min 05 s");
  EXPECT_EQ(durationText(3720), "1 h 02 min");
  EXPECT_EQ(durationText(-3), "0 s");
}

}  // namespace
