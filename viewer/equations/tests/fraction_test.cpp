/*
 * Checks textEqual and the Fraction type. The Fraction tests cover parsing factor strings with "/"
 * and cancelling or merging equal factors. They also cover writing the result as plain text,
 * "%{num}{den}" markup and starred markup, plus the segment lists, the counts and raisePower.
 */
#include "fraction.h"

#include <gtest/gtest.h>

#include "text_equal.h"

// Only the same whole text matches, and two empty texts compare unequal.
TEST(TextEqual, EmptyTextsAreUnequal) {
  EXPECT_TRUE(textEqual("C1", "C1"));
  EXPECT_FALSE(textEqual("", ""));
  EXPECT_FALSE(textEqual("C1", "C12"));
}

struct FractionCase {
  const char* input;
  const char* text;
  const char* markup;
  const char* starred;
};

TEST(Fraction, ParsesSimplifiesAndWrites) {
  // Equal factors on both sides cancel ("R1C1/C1" gives "R1"), and adjacent equal factors become a
  // power. "!" stands for an empty numerator. Each extra "/" switches side, so "//C1" is back in
  // the numerator.
  const FractionCase cases[] = {
      {"", "", "", ""},
      {"R1C1/L2", "R1C1/L2", "%{R1C1}{L2}", "%{R1*C1}{L2}"},
      {"/C1", "/C1", "%{!}{C1}", "%{!}{C1}"},
      {"C1/C1", "", "", ""},
      {"C1C1", "C1^2", "C1^2", "C1^2*"},
      {"C1C1C1", "C1^3", "C1^3", "C1^3*"},
      {"C1^2C1", "C1^3", "C1^3", "C1^3*"},
      {"C1C1^2", "C1C1^2", "C1C1^2", "C1*C1^2"},
      {"T1", "T1", "T1", "T1*"},
      {"T1*G2", "T1G2", "T1G2", "T1*G2"},
      {"T1/G2", "T1/G2", "%{T1}{G2}", "%{T1}{G2}"},
      {"R1/C1/C1", "R1/C1^2", "%{R1}{C1^2}", "%{R1}{C1^2}"},
      {"R1C1/C1", "R1", "R1", "R1*"},
      {"//C1", "C1", "C1", "C1*"},
      {"///C1", "/C1", "%{!}{C1}", "%{!}{C1}"},
      // A repeated power past one digit counts on in decimal.
      {"C1^9C1", "C1^10", "C1^10", "C1^10*"},
      {"C1^99C1", "C1^100", "C1^100", "C1^100*"},
  };
  for (const FractionCase& c : cases) {
    Fraction f(c.input);
    EXPECT_EQ(f.text(), c.text) << c.input;
    EXPECT_EQ(f.markup(), c.markup) << c.input;
    EXPECT_EQ(f.starredMarkup(), c.starred) << c.input;
  }
}

// The empty fraction keeps one empty string per side, yet both counts are zero.
TEST(Fraction, EmptyFractionHasOneEmptySlotEach) {
  Fraction f("");
  EXPECT_EQ(f.numerator(), std::vector<std::string>{""});
  EXPECT_EQ(f.denominator(), std::vector<std::string>{""});
  EXPECT_EQ(f.numeratorCount(), 0);
  EXPECT_EQ(f.denominatorCount(), 0);
}

TEST(Fraction, CountsAndSegments) {
  Fraction f("R1C1^2/L2");
  EXPECT_EQ(f.numerator(), (std::vector<std::string>{"R1", "C1^2"}));
  EXPECT_EQ(f.denominator(), std::vector<std::string>{"L2"});
  EXPECT_EQ(f.numeratorCount(), 2);
  EXPECT_EQ(f.denominatorCount(), 1);
}

TEST(Fraction, RaisePower) {
  EXPECT_EQ(raisePower("C1"), "C1^2");
  EXPECT_EQ(raisePower("C1^2"), "C1^3");
  EXPECT_EQ(raisePower("C1^9"), "C1^10");
  EXPECT_EQ(raisePower("C1^"), "C1^2");
}
