// Whole-token name substitution in statement lines.
#include "name_substitution.h"

#include <gtest/gtest.h>

#include "c_emitter.h"
#include "fortran_emitter.h"

namespace kirn {
namespace {

struct Pair {
  const char* oldName;
  const char* newText;
};

// Applies the pairs in order, as an element block does.
std::string substituteAll(std::initializer_list<Pair> pairs, std::string line,
                          const Emitter& emitter = CEmitter()) {
  std::string next;
  for (const auto& p : pairs) {
    EXPECT_TRUE(substituteName(p.oldName, p.newText, line, emitter.language(), &next));
    line = next;
  }
  return line;
}

TEST(NameSubstitutionTest, Cases) {
  struct Case {
    std::initializer_list<Pair> pairs;
    const char* line;
    const char* expected;
  } cases[] = {
      {{{"C", "C1"}, {"Cap", "PA[1]"}}, "C=Z/Cap;", "C1=Z/PA[1];"},
      {{{"E", "E1"}, {"E0", "PA[1]"}, {"w", "PA[2]"}}, "E=E0*sin(w*T);", "E1=PA[1]*sin(PA[2]*T);"},
      // the first K is followed by K: no K of the line is replaced
      {{{"K", "PA[1]"}}, "x=KK+K;", "x=KK+K;"},
      // after R, the next R is the one of Res, no token: the search for R ends there
      {{{"R", "R1"}}, "if(J==0) R=Z*Res; else R=Z/Res;", "if(J==0) R1=Z*Res; else R=Z/Res;"},
      {{{"K", "PA[1]"}}, "y[K]=1;", "y[K]=1;"},
      {{{"K", "PA[1]"}}, "K + 1", "PA[1]+ 1"},
      {{{"K", "PA[1]"}}, "x=K", "x=PA[1]"},
      {{{"K", "PA[1]"}}, "   K=2;   ", "   PA[1]=2;"},
      {{{"K", "PA[1]"}}, "x=a+K*K-K/K;", "x=a+PA[1]*PA[1]-PA[1]/PA[1];"},
      {{{"R", "R1"}}, "else R=1;", "else R1=1;"},  // "e" counts as a delimiter before
      {{{"K", "PA[1]"}}, "x=!K;", "x=!K;"},
      // the operators of a conditional expression separate tokens
      {{{"P1", "PA[1]"}, {"P2", "PA[2]"}}, "v=a>0?P1:P2;", "v=a>0?PA[1]:PA[2];"},
      {{{"K", "PA[1]"}}, "v=a ? K : 2;", "v=a ? PA[1]: 2;"},
      {{{"x", "X[0]"}}, "y=x>0?1:0;", "y=X[0]>0?1:0;"},
      {{{"", "PA[1]"}}, "a=b;", "a=b;"},
  };
  for (const auto& c : cases) EXPECT_EQ(substituteAll(c.pairs, c.line), c.expected) << c.line;
}

// Fortran delimiters: "." counts on both sides; ")", ";", "<" and ">" do not.
TEST(NameSubstitutionTest, FortranCases) {
  struct Case {
    std::initializer_list<Pair> pairs;
    const char* line;
    const char* expected;
  } cases[] = {
      {{{"E", "E1"}, {"E0", "PA(1)"}, {"W", "PA(2)"}},
       "      E=E0*SIN(W*T)",
       "      E1=PA(1)*SIN(PA(2)*T)"},
      {{{"C", "C1"}, {"Cap", "PA(3)"}}, "C=Z/Cap", "C1=Z/PA(3)"},
      {{{"X", "PA(1)"}}, "      IF(X.LT.2) Y=1", "      IF(PA(1).LT.2) Y=1"},
      {{{"R", "R1"}}, "      IF(J.EQ.0) R=Z", "      IF(J.EQ.0) R=Z"},
      {{{"E0", "PA(1)"}}, "      E=E0;", "      E=E0;"},
  };
  FortranEmitter f;
  for (const auto& c : cases) EXPECT_EQ(substituteAll(c.pairs, c.line, f), c.expected) << c.line;
}

TEST(NameSubstitutionTest, RefusesResultLongerThanTheLineBuffer) {
  CEmitter c;
  std::string line = "x=K";
  while (line.size() < 150) line += "+K";
  std::string out;
  EXPECT_FALSE(substituteName("K", "PA[10]", line, c.language(), &out));
  EXPECT_TRUE(substituteName("K", "P", line, c.language(), &out));
  for (char& ch : line)
    if (ch == 'K') ch = 'P';
  EXPECT_EQ(out, line);
}

}  // namespace
}  // namespace kirn
