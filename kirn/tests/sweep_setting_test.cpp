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
  EXPECT_EQ(s.values.back(), 0.7) << "the end point is taken as typed";
}

TEST(SweepSetting, RefusedWithTheirReason) {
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
  const char* old = setlocale(LC_NUMERIC, "de_DE.UTF-8");
  double v = 0;
  EXPECT_TRUE(kirn::parseNumber("1.5", &v));
  EXPECT_EQ(v, 1.5);
  EXPECT_FALSE(kirn::parseNumber("1,5", &v));
  setlocale(LC_NUMERIC, "C");
  (void)old;
}

TEST(SweepSetting, ProductVariesTheFirstSettingSlowest) {
  std::vector<SweepSetting> s(2);
  s[0].values = {1, 2};
  s[1].values = {10, 20, 30};
  auto v = kirn::productVariants(s);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0], (std::vector<double>{1, 10}));
  EXPECT_EQ(v[2], (std::vector<double>{1, 30}));
  EXPECT_EQ(v[3], (std::vector<double>{2, 10}));
}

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
