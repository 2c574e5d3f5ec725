// "--set" arguments, full products and Latin hypercube samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sweep_setting.h"

using kirn::SweepSetting;

TEST(SweepSetting, ListsAndRanges) {
  struct Case {
    const char* text;
    bool sampling;
    std::vector<double> values;
  };
  // FROM:TO:COUNT gives evenly spaced points, and a trailing :log makes them geometric (1 to 100
  // in 3 points gives 1, 10, 100). A COUNT of 1 gives FROM alone, and in sampling mode FROM:TO
  // keeps only the bounds, so there are no values.
  const Case cases[] = {
      {"Res=100,200,1e3", false, {100, 200, 1000}},
      {"Res=+5", false, {5}},
      {"Cap=1:3:3", false, {1, 2, 3}},
      {"Cap=1:100:3:log", false, {1, 10, 100}},
      {"Cap=2:2:1", false, {2}},
      {"Cap=0.1:0.3:1", false, {0.1}},
      {"Cap=1:5", true, {}},
  };
  for (const Case& c : cases) {
    SweepSetting s;
    std::string err;
    ASSERT_TRUE(kirn::parseSweepSetting(c.text, c.sampling, &s, &err)) << c.text << ": " << err;
    ASSERT_EQ(s.values.size(), c.values.size()) << c.text;
    for (size_t k = 0; k < c.values.size(); ++k)
      EXPECT_NEAR(s.values[k], c.values[k], 1e-12 * std::fabs(c.values[k])) << c.text;
  }
  SweepSetting s;
  std::string err;
  ASSERT_TRUE(kirn::parseSweepSetting("Cap=0.1:0.7:3", false, &s, &err));
  // The last point is the typed end value itself, not one reached by adding steps to FROM.
  EXPECT_EQ(s.values.back(), 0.7) << "the end point is taken as typed";
}

TEST(SweepSetting, RefusedWithTheirReason) {
  // Every number must be finite and complete, so an empty item, trailing letters and inf are all
  // refused; every message quotes the argument as typed.
  const std::pair<const char*, const char*> cases[] = {
      {"Res", "expected NAME="},
      {"=1,2", "expected NAME="},
      {"Res=", "no values"},
      {"Res=1,,2", "'' is not a number"},
      {"Res=1,abc", "'abc' is not a number"},
      {"Res=1,2x", "'2x' is not a number"},
      {"Res=1,inf", "'inf' is not a number"},
      {"Res=1,2.5", nullptr},
      {"Res=1:2", "expected NAME=FROM:TO:COUNT"},
      {"Res=1:2:0", "at least 1"},
      {"Res=1:2:-3", "at least 1"},
      {"Res=1:2:2.5", "not a whole number"},
      {"Res=3:3:4", "the range is empty"},
      {"Res=0:10:3:log", "bounds above 0"},
      {"Res=a:10:3", "'a' is not a number"},
  };
  for (const auto& [text, why] : cases) {
    SweepSetting s;
    std::string err;
    bool ok = kirn::parseSweepSetting(text, false, &s, &err);
    if (!why) {
      EXPECT_TRUE(ok) << text;
      continue;
    }
    EXPECT_FALSE(ok) << text;
    EXPECT_NE(err.find(why), std::string::npos) << text << " -> " << err;
    EXPECT_NE(err.find(text), std::string::npos) << "the message names the argument: " << err;
  }
}

TEST(SweepSetting, NumbersDoNotFollowTheLocale) {
  // Under a locale with a decimal comma, parseNumber still reads only the point. If the locale is
  // not installed, setlocale fails, and the test checks the C behaviour only.
  const char* old = setlocale(LC_NUMERIC, "de_DE.UTF-8");
  double v = 0;
  EXPECT_TRUE(kirn::parseNumber("1.5", &v));
  EXPECT_EQ(v, 1.5);
  EXPECT_FALSE(kirn::parseNumber("1,5", &v));
  setlocale(LC_NUMERIC, "C");
  (void)old;
}

TEST(SweepSetting, ProductVariesTheFirstSettingSlowest) {
  std::vector<SweepSetting> s(3);
  s[0].values = {1, 2};
  s[1].values = {10, 20, 30};
  s[2].values = {7};
  kirn::VariantPlan v(s);
  ASSERT_EQ(v.size(), 6u);
  // The index is split like a mixed-radix number: 5 = 1·3 + 2 selects the second value of the
  // first setting and the third of the second, giving {2, 30, 7}.
  EXPECT_EQ(v.values(0), (std::vector<double>{1, 10, 7}));
  EXPECT_EQ(v.values(2), (std::vector<double>{1, 30, 7}));
  EXPECT_EQ(v.values(3), (std::vector<double>{2, 10, 7}));
  EXPECT_EQ(v.values(5), (std::vector<double>{2, 30, 7}));
  EXPECT_EQ(kirn::productCount(s, 6), 6u);
  // productCount returns 0 when the product exceeds the given limit, so callers can refuse before
  // building anything.
  EXPECT_EQ(kirn::productCount(s, 5), 0u) << "above the limit";
}

TEST(SweepSetting, HugeProductsAreCountedNotBuilt) {
  std::vector<SweepSetting> s(3);
  std::string err;
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(
        kirn::parseSweepSetting("P" + std::to_string(k) + "=1:10:100000", false, &s[k], &err))
        << err;
  // 100000 cubed is 10^15 variants; they are counted, and the plan computes any variant from its
  // index without storing the list.
  EXPECT_EQ(kirn::productCount(s, UINT64_MAX), 1000000000000000u);
  EXPECT_EQ(kirn::productCount(s, 1000000), 0u);
  kirn::VariantPlan plan(s);
  EXPECT_EQ(plan.size(), 1000000000000000u);
  EXPECT_EQ(plan.values(plan.size() - 1), (std::vector<double>{10, 10, 10}));
}

TEST(SweepSetting, RangePointsAreTheDecimalsOfTheGrid) {
  SweepSetting s;
  std::string err;
  ASSERT_TRUE(kirn::parseSweepSetting("C=0.01:0.1:10", false, &s, &err)) << err;
  // Each point equals the decimal of its grid position, so 0.03 compares equal to the literal
  // rather than to 0.01 plus two steps.
  EXPECT_EQ(s.values,
            (std::vector<double>{0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1}));
  ASSERT_TRUE(kirn::parseSweepSetting("C=0.5:5.6:52", false, &s, &err)) << err;
  EXPECT_EQ(s.values[51], 5.6);
  EXPECT_EQ(s.values[50], 5.5);
  EXPECT_EQ(s.values[1], 0.6);
}

TEST(SweepSetting, ValuesThatAreTheSameNumberRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"Res=1000,1000.0", "'1000' and '1000.0' are the same number (1000)"},
      {"Res=0.1,2,0.10000000000000001", "'0.1' and '0.10000000000000001' are the same number"},
      {"Res=1:1.0000000000000002:5", "point 1 and point 2 are the same number"},
  };
  for (const auto& [text, why] : cases) {
    SweepSetting s;
    std::string err;
    EXPECT_FALSE(kirn::parseSweepSetting(text, false, &s, &err)) << text;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
  SweepSetting s;
  std::string err;
  EXPECT_TRUE(kirn::parseSweepSetting("Res=1000,1000.0001", false, &s, &err)) << err;
}

// Res is split into 50 equal linear strata, and Cap into 50 equal strata of log10 over its four
// decades. Every stratum must hold exactly one sample, and the seed alone fixes the draw.
TEST(SweepSetting, LatinHypercubeUsesEveryStratumOnce) {
  std::vector<SweepSetting> s(2);
  std::string err;
  ASSERT_TRUE(kirn::parseSweepSetting("Res=100:200", true, &s[0], &err));
  ASSERT_TRUE(kirn::parseSweepSetting("Cap=1e-6:1e-2:log", true, &s[1], &err));
  const int n = 50;
  auto v = kirn::latinHypercube(s, n, 7);
  ASSERT_EQ(v.size(), static_cast<size_t>(n));
  std::vector<int> linear(n, 0), logarithmic(n, 0);
  for (const auto& row : v) {
    ASSERT_EQ(row.size(), 2u);
    int a = static_cast<int>((row[0] - 100) / 100 * n);
    int b = static_cast<int>((std::log10(row[1]) + 6) / 4 * n);
    ASSERT_TRUE(a >= 0 && a < n && b >= 0 && b < n) << row[0] << " " << row[1];
    ++linear[a];
    ++logarithmic[b];
  }
  EXPECT_TRUE(std::all_of(linear.begin(), linear.end(), [](int c) { return c == 1; }));
  EXPECT_TRUE(std::all_of(logarithmic.begin(), logarithmic.end(), [](int c) { return c == 1; }));
  EXPECT_EQ(kirn::latinHypercube(s, n, 7), v) << "the same seed draws the same sample";
  EXPECT_NE(kirn::latinHypercube(s, n, 8), v);
}
