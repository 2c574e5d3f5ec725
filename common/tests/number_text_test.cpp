// Numbers and labels as the system's CSV files write them.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Each value, zero included, must read back exactly through strtod under whatever C locale
// test_main set.
TEST(NumberText, ShortestTextReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3, 6.02214076e23, -2.5e-300, 0.0, 1e-7}) {
    std::string t = numberText(v);
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
  }
  // The shortest forms: plain decimal where that is shorter, otherwise an exponent with at least
  // two digits.
  EXPECT_EQ(numberText(0.001), "0.001");
  EXPECT_EQ(numberText(1e-7), "1e-07");
}

TEST(NumberText, CsvFieldQuotesOnlyWhatNeedsIt) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"EF3", "EF3"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  // Only a comma, a double quote, CR or LF triggers quoting, and the empty text stays empty.
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}
