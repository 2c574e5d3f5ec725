// Text helpers and the line reader.
#include "text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "line_reader.h"

namespace kirn {
namespace {

TEST(TextTest, FindText) {
  struct Case {
    const char* text;
    const char* pattern;
    int expected;
  } cases[] = {
      {"temp.KIR", ".KIR", 4},
      {"temp.KIR", ".KIS", -1},
      // The mismatching "a" is not tried as a new start.
      {"aab", "ab", -1},
      {"aab+ab", "ab", 4},
      {"ab", "ab", 0},
      {"a", "ab", -1},
      {"", "a", -1},
      {"abc", "", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(findText(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

// firstNonBlank counts from 1 and gives 0 for an all-blank line. columns takes a 0-based start and
// a count, and gives empty text when the start lies past the end.
TEST(TextTest, LengthsAndPositions) {
  EXPECT_EQ(trimmedLength("    "), 0);
  EXPECT_EQ(trimmedLength(""), 0);
  EXPECT_EQ(trimmedLength(" ab  "), 3);
  EXPECT_EQ(firstNonBlank("  x"), 3);
  EXPECT_EQ(firstNonBlank("   "), 0);
  EXPECT_EQ(lengthToBlank("ab cd"), 2);
  EXPECT_EQ(lengthToBlank("abcd"), 4);
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  EXPECT_EQ(padRight("abcde", 4), "abcde");
  EXPECT_EQ(columns("abc", 5, 2), "");
  EXPECT_EQ(columns("abcdef", 2, 2), "cd");
}

// fitsText accepts 99 but not 100 or -10, which both print as three characters.
TEST(TextTest, IntToText) {
  EXPECT_EQ(intToText(0), "0");
  EXPECT_EQ(intToText(-7), "-7");
  EXPECT_EQ(intToText(99), "99");
  EXPECT_TRUE(fitsText(99));
  EXPECT_FALSE(fitsText(100));
  EXPECT_FALSE(fitsText(-10));
}

// Trailing and wholly blank text read as 0, and a minus sign is kept. In the last case 1*10 + ('a'
// - '0') = 10 + 49 = 59.
TEST(TextTest, TextToInt) {
  EXPECT_EQ(textToInt("12  "), 12);
  EXPECT_EQ(textToInt("-3"), -3);
  EXPECT_EQ(textToInt("   "), 0);
  EXPECT_EQ(textToInt(""), 0);
  EXPECT_EQ(textToInt("1a"), 10 + ('a' - '0'));  // every other character counts as a digit
}

TEST(TextTest, LeadingInteger) {
  EXPECT_EQ(leadingInteger("3"), 3);
  EXPECT_EQ(leadingInteger("03"), 3);
  EXPECT_EQ(leadingInteger("3   "), 3);
  EXPECT_EQ(leadingInteger("x"), 0);
  EXPECT_EQ(leadingInteger(""), 0);
  EXPECT_EQ(leadingInteger("12ab"), 12);
  // Digits past the int range clamp to INT_MAX instead of wrapping.
  EXPECT_EQ(leadingInteger("99999999999999"), 2147483647);
}

TEST(TextTest, ReadNumbers) {
  struct Case {
    const char* text;
    double expected;
  } reals[] = {
      {"1.0E-05", 1e-5},  {"  2.5", 2.5}, {"1000", 1000}, {"-3.e2x", -300}, {".5", 0.5},
      {"abc", 0},         {"", 0},        {"1e", 1},      {"inf", 0},       {"0x10", 0},
      {"1.00000E+00", 1},
  };
  // Only a leading decimal number is read: inf and 0x10 give 0 where strtod would accept them, and
  // an e without exponent digits is dropped, so 1e reads 1.
  for (const auto& c : reals) EXPECT_DOUBLE_EQ(readReal(c.text), c.expected) << c.text;
  EXPECT_EQ(readInteger("1000"), 1000);
  EXPECT_EQ(readInteger(" 12.5"), 12);
  EXPECT_EQ(readInteger("x1"), 0);
  EXPECT_EQ(readInteger("+7"), 7);
  // Too-large integers clamp to LONG_MAX; a real that overflows gives plus or minus HUGE_VAL, and
  // one that underflows gives 0.
  EXPECT_EQ(readInteger("99999999999999999999"), LONG_MAX);
  EXPECT_DOUBLE_EQ(readReal("+1.5e+2"), 150);
  EXPECT_EQ(readReal("1e999"), HUGE_VAL);
  EXPECT_EQ(readReal("-1e999"), -HUGE_VAL);
  EXPECT_EQ(readReal("1e-999"), 0);
}

TEST(TextTest, ScientificLikeCPrintf) {
  // The values include a rounding boundary at 9.9999995, three-digit exponents and the smallest
  // subnormal, each checked against the C library's own %.6e.
  for (double v : {0.0, 1e-5, -2.5, 123456789.0, 9.9999995, 1e100, -1e-300, 5e-324}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.6e", v);
    EXPECT_EQ(formatScientific(v, 6), expected) << v;
  }
}

TEST(LineReaderTest, AcceptsLfAndCrLf) {
  LineReader r("a\r\nb\n\nc\rd\ne");
  std::string_view line;
  // A lone CR is not a line end, a blank line still counts, and a last line without LF is
  // returned.
  const char* expected[] = {"a", "b", "", "c\rd", "e"};
  for (const char* e : expected) {
    ASSERT_TRUE(r.next(&line));
    EXPECT_EQ(line, e);
  }
  EXPECT_EQ(r.lineNumber(), 5);
  EXPECT_FALSE(r.next(&line));
  r.rewind();
  ASSERT_TRUE(r.next(&line));
  EXPECT_EQ(line, "a");
  EXPECT_EQ(r.lineNumber(), 1);
}

}  // namespace
}  // namespace kirn
