/*
 * Tests Term, splitSide and Equation on the text form of the equations. A Term is read from one
 * signed product and written back as text(), the canonical text form, and as markup(), the
 * renderer's form with %{numerator}{denominator} fractions. It also reports its variable and its
 * order: "#" derivative marks count up, and each "$"…"d" integral pair counts down by one.
 * splitSide cuts a side into terms at outer signs. Equation splits a statement at "=" and builds
 * displayString and equationText from the two sides.
 */
#include "term.h"

#include <gtest/gtest.h>

#include "equation.h"

struct TermCase {
  const char* input;
  const char* text;
  const char* markup;
  const char* variable;
  int order;
};

TEST(Term, ParsesAndWrites) {
  // Notable cases: in "$d/C1e2#1" one integral mark and one derivative mark cancel to order 0 and
  // leave the text. The digits of "#12" add, 1+2 = 3. "#9#3" reads as 9+3 = 12.
  const TermCase cases[] = {
      {"", "", "", "", 0},
      {"-R1C1$f2d", "-R1C1$f2d", "-R1C1$f2d", "f2", -1},
      {"$d/C1e2#1", "/C1e2", "%{!}{C1}e2", "e2", 0},
      {"T1/G2C3e4", "T1/G2C3e4", "%{T1}{G2}C3e4", "e4", 0},
      {"T1e2", "T1e2", "T1*e2", "e2", 0},
      {"X[0]", "X[0]", "X[0]", "", 0},
      {"D5", "D5", "D5", "", 0},
      {"@", "@", "@", "", 0},
      {"-(b+c)", "-(b+c)", "-(b+c)", "", 0},
      {"E1#1t", "E1#1t", "E1#1t", "E1t", 1},
      {"e2#1", "e2#1", "e2#1", "e2", 1},
      {"+R1E1t", "+R1E1t", "+R1E1t", "E1t", 0},
      {"$$i2dd", "$$i2dd", "$$i2dd", "i2", -2},
      // Numeric constants vanish; a "/" before the variable divides the next factor.
      {"2.5R1f3", "R1f3", "R1f3", "f3", 0},
      {"/f3C1", "/C1f3", "%{!}{C1}f3", "f3", 0},
      // Multi-digit orders add their digits.
      {"x1#12", "x1#3", "x1#3", "x1", 3},
      // Orders above 9 are written as "#" groups that read back as the same order.
      {"x1#9#3", "x1#9#3", "x1#9#3", "x1", 12},
      {"V1#9#9t", "V1#9#9t", "V1#9#9t", "V1t", 18},
  };
  for (const TermCase& c : cases) {
    Term t(c.input);
    EXPECT_EQ(t.text(), c.text) << c.input;
    EXPECT_EQ(t.markup(), c.markup) << c.input;
    EXPECT_EQ(t.variable(), c.variable) << c.input;
    EXPECT_EQ(t.order(), c.order) << c.input;
    // Reading the text form back must give the same text, so text() is a fixed point of parsing.
    EXPECT_EQ(Term(t.text()).text(), t.text()) << "text form reads back: " << c.input;
  }
}

TEST(Term, SetOrderRewritesMarks) {
  // -2 writes two "$" before the variable and two "d" after it. 10 is written as "#9#1" because
  // each mark holds one digit. 0 removes every mark.
  Term t("R1f2");
  t.setOrder(-2);
  EXPECT_EQ(t.text(), "R1$$f2dd");
  t.setOrder(10);
  EXPECT_EQ(t.text(), "R1f2#9#1");
  EXPECT_EQ(Term(t.text()).order(), 10);
  t.setOrder(0);
  EXPECT_EQ(t.text(), "R1f2");
}

TEST(Term, SignAndParts) {
  // The sign stays apart from the parameters, and the "$" marks are kept apart from the "d"
  // suffix. A raw generated name such as X[0] is a special term, with no variable.
  Term t("-R1C1$f2d");
  EXPECT_EQ(t.sign(), "-");
  EXPECT_EQ(t.parameters().numerator(), (std::vector<std::string>{"R1", "C1"}));
  EXPECT_EQ(t.integralMarks(), "$");
  EXPECT_FALSE(t.special());
  EXPECT_TRUE(Term("X[0]").special());
}

struct SideCase {
  const char* side;
  std::vector<std::string> terms;
};

TEST(Side, SplitsAtOuterSigns) {
  // Only "+" and "-" outside parentheses start a new term, and a leading sign stays with its term.
  // An empty side gives no terms.
  const SideCase cases[] = {
      {"", {}},
      {"-a+b", {"-a", "+b"}},
      {"a-(b+c)", {"a", "-(b+c)"}},
      {"R1(1,(E1()-C1(X[0])))", {"R1(1,(E1()-C1(X[0])))"}},
      {"+a", {"+a"}},
  };
  for (const SideCase& c : cases) EXPECT_EQ(splitSide(c.side), c.terms) << c.side;
}

struct EquationCase {
  const char* statement;
  const char* left;
  const char* right;
  const char* display;
  const char* text;
};

TEST(Equation, ParsesStatements) {
  // A statement in parentheses is unwrapped, and one without "=" has an empty left side and no
  // display. displayString drops the leading "+" of the first right-hand term, while equationText
  // keeps it.
  const EquationCase cases[] = {
      {"f2=R1E1t-R1C1$f2d", "f2", "R1E1t-R1C1$f2d", "f2=R1E1t-R1C1$f2d", "f2=R1E1t-R1C1$f2d"},
      {"(f2=a)", "f2", "", "", ""},
      {"(f2=R1e2)", "f2", "R1e2", "f2=R1e2", "f2=R1e2"},
      {"R1e2", "", "R1e2", "", ""},
      {"", "", "", "", ""},
      {"e2#1=+R1C1E1t", "e2#1", "+R1C1E1t", "e2#1=R1C1E1t", "e2#1=+R1C1E1t"},
      {"x3#2=/L1e3", "x3#2", "/L1e3", "x3#2=%{!}{L1}e3", "x3#2=/L1e3"},
      {"i2#1=R1V1#1t-R1/C1i2", "i2#1", "R1V1#1t-R1/C1i2", "i2#1=R1V1#1t-%{R1}{C1}i2",
       "i2#1=R1V1#1t-R1/C1i2"},
  };
  for (const EquationCase& c : cases) {
    Equation e(c.statement);
    EXPECT_EQ(e.leftText(), c.left) << c.statement;
    EXPECT_EQ(e.rightText(), c.right) << c.statement;
    EXPECT_EQ(e.displayString(), c.display) << c.statement;
    EXPECT_EQ(e.equationText(), c.text) << c.statement;
  }
}
