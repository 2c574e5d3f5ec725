/*
 * Checks each rewriting step on short texts. replaceVariables turns translator tokens into state
 * names and integrals, and expandBrackets multiplies out. The Equation tests cover cancelling, the
 * differential form, substitution, eliminability, mechanical and electrical renaming, and order
 * normalisation.
 */
#include <gtest/gtest.h>

#include "bracket_expansion.h"
#include "equation.h"
#include "renaming.h"
#include "variable_replacement.h"

namespace {

// The record index gives the mapping: X[0] is state f2 of element C1, and X[1] is e3 of L1.
const std::vector<SysVar> kRecords = {{"X[0]", "f2", "C1"}, {"X[1]", "e3", "L1"}};

}  // namespace

TEST(VariableReplacement, Texts) {
  // DX[i] becomes record i's variable, or "D" with the index when no record exists. X[i] becomes
  // its integral "$...d", and E1() becomes the source "E1t". Unknown tokens such as X[7] or PA[3]
  // vanish.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"DX[0]", "f2"},
      {"DX[1]", "e3"},
      {"DX[5]", "D5"},
      {"X[0]", "$f2d"},
      {"X[7]", ""},
      {"E1()", "E1t"},
      {"F2()", "F2t"},
      {"TF1(X[1])", "T1$e3d"},
      {"GY2(X[0])", "G2$f2d"},
      {"C1(X[0])", "C1$f2d"},
      {"-C1(X[0])", "-C1$f2d"},
      {"R1(1,(E1()-C1(X[0])))", "R1(E1t-C1$f2d)"},
      {"E1()-C1(X[0])", "(E1t-C1$f2d)"},
      {"2.0", "2.0"},
      {"PA[3]", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(replaceVariables(in, kRecords), out) << in;
}

TEST(VariableReplacement, LastMatchingRecordWins) {
  std::vector<SysVar> records = {{"X[0]", "f2", "C1"}, {"X[0]", "f9", "C2"}};
  EXPECT_EQ(replaceToken("X[0]", records), "$f9d");
  // A record with an empty name never matches.
  EXPECT_EQ(replaceToken("X", {{"", "f2", "C1"}}), "");
}

TEST(VariableReplacement, DeepNestingIsBounded) {
  std::string text = std::string(5000, '(') + "E1()" + std::string(5000, ')');
  std::string result = replaceVariables(text, kRecords);  // must return, without a crash
  EXPECT_FALSE(result.empty());
}

TEST(BracketExpansion, Texts) {
  // A factor before brackets is distributed with its sign, so "-C1(-a+b)" gives "+C1a-C1b". Nested
  // brackets multiply both factors in.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"R1E1t", "R1E1t"},
      {"R1(E1t-C1$f2d)", "R1E1t-R1C1$f2d"},
      {"-C1(a+b)", "-C1a-C1b"},
      {"-C1(-a+b)", "+C1a-C1b"},
      {"(-C1$f2d+R1e3)", "-C1$f2d+R1e3"},
      {"R1(C1(a+b)-c)", "R1C1a+R1C1b-R1c"},
      {"a+R1(b-c)", "a+R1b-R1c"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(expandBrackets(in), out) << in;
}

TEST(OppositeTerms, CancelPairsOnTheRight) {
  // Only a +/- pair of equal terms cancels; equal signs keep both terms.
  Equation e("f2=R1E1t-R1e2+R1e2");
  e.cancelOppositeTerms();
  EXPECT_EQ(e.displayString(), "f2=R1E1t");

  Equation same("f2=R1e2+R1e2");
  same.cancelOppositeTerms();
  EXPECT_EQ(same.displayString(), "f2=R1e2+R1e2");

  Equation first("f2=R1e2-R1e2+C1e3");
  first.cancelOppositeTerms();
  EXPECT_EQ(first.displayString(), "f2=C1e3");
}

TEST(DifferentialSubstitution, IntegralsBecomeDerivatives) {
  std::vector<SysVar> records = {{"X[0]", "f2", "C1"}};
  // Every right term gains C1, the element of state f2, and each C1$f2d then becomes e2, so the
  // left f2 turns into e2#1. For element L1, L1$e3d becomes f3 in the same way.
  Equation e("f2=R1E1t-R1C1$f2d");
  e.setTables(&records, nullptr);
  e.substituteDifferentials();
  EXPECT_EQ(e.displayString(), "e2#1=R1C1E1t-R1C1e2");

  std::vector<SysVar> inertia = {{"X[0]", "e3", "L1"}};
  Equation m("e3=E1t-R1L1$e3d");
  m.setTables(&inertia, nullptr);
  m.substituteDifferentials();
  EXPECT_EQ(m.equationText(), "f3#1=L1E1t-R1L1f3");
}

TEST(DifferentialSubstitution, NoMatchingLeftTermMultipliesNothing) {
  std::vector<SysVar> records = {{"X[0]", "f2", "C1"}};
  // The left e5 matches no record, so no term gains C1, but C1$f2d still becomes e2.
  Equation e("e5=R1E1t-R1C1$f2d");
  e.setTables(&records, nullptr);
  e.substituteDifferentials();
  EXPECT_EQ(e.equationText(), "e5=R1E1t-R1e2");
}

TEST(Substitution, ReplacesEveryOccurrence) {
  Equation aux("f2=x2#1");
  Equation q("f2=R1E1t-R1C1$f2d");
  EXPECT_TRUE(q.substitute(aux));
  EXPECT_EQ(q.equationText(), "x2#1=R1E1t-R1C1x2");

  // Several right terms are put in parentheses and multiplied out.
  Equation r("f4=C1e3");
  Equation two("e3=R1e5-R2f2");
  EXPECT_TRUE(r.substitute(two));
  EXPECT_EQ(r.equationText(), "f4=C1R1e5-C1R2f2");
}

TEST(Substitution, MatchesWholeNamesOnly) {
  // A name followed by a digit is another name: f2 is not in f23, but is in $f2d and f2#1.
  Equation q("e1=R1f23");
  EXPECT_FALSE(q.substitute(Equation("f2=x2#1")));
  EXPECT_EQ(q.equationText(), "e1=R1f23");

  // Orders add up, so $f2d becomes x2 and f2#1 becomes x2#2, while f23 on either side stays.
  Equation mixed("f23=R1f23-C1$f2d+f2#1");
  EXPECT_TRUE(mixed.substitute(Equation("f2=x2#1")));
  EXPECT_EQ(mixed.equationText(), "f23=R1f23-C1x2+x2#2");
}

TEST(Substitution, EmptySidesSubstituteNothing) {
  // Substitution reports false in four cases: the inserted equation is empty or has no right side,
  // the target has no right side, or the name never occurs.
  Equation q("f2=R1e2");
  EXPECT_FALSE(q.substitute(Equation("f2=")));
  EXPECT_FALSE(q.substitute(Equation("")));
  Equation noRight("f2");
  EXPECT_FALSE(noRight.substitute(Equation("f2=x2")));
  EXPECT_FALSE(q.substitute(Equation("e9=x9")));
}

TEST(Substitution, InsertedTextHoldingThePatternStops) {
  // f2 -> R1f23 would insert f2 again on every round.
  Equation q("e1=C1f2-R2f2");
  // The substitution is made once, so each f2 holds R1f23 and the call still reports true.
  EXPECT_TRUE(q.substitute(Equation("f2=R1f23")));
  EXPECT_EQ(q.equationText(), "e1=C1R1f23-R2R1f23");
}

TEST(Eliminability, FirstLeftVariableNotOnTheRight) {
  Equation a("f2=R1e3");
  EXPECT_TRUE(a.eliminable());
  EXPECT_EQ(a.leftVariables(), std::vector<std::string>{"f2"});
  EXPECT_EQ(a.rightVariables(), std::vector<std::string>{"e3"});
  EXPECT_FALSE(Equation("f2=R1E1t-R1C1$f2d").eliminable());
  EXPECT_FALSE(Equation("E1t=f2").eliminable());
  // Sources such as E1t are not variables, and a repeated variable is listed once; the lists are
  // read after eliminable() has run.
  Equation b("f2=e3+R1e3-x4+E1t");
  b.eliminable();
  EXPECT_EQ(b.rightVariables(), (std::vector<std::string>{"e3", "x4"}));
}

TEST(Renaming, MechanicalNames) {
  std::vector<OptionEntry> none;
  std::vector<OptionEntry> zero = {{"R1", 0}};
  std::vector<OptionEntry> one = {{"R1", 1}};
  std::vector<OptionEntry> twoDigits = {{"R12", 0}};
  // With no options, R1, E1 and C1 become C1, F1 and K1. An R1 option of 0 writes "/C1", while R12
  // stays "C12" under either an R12 or an R1 option of 0.
  EXPECT_EQ(renameMechanical("x2#1=R1E1t-R1C1x2", none), "x2#1=C1F1t-C1K1x2");
  EXPECT_EQ(renameMechanical("x2#1=R1E1t", zero), "x2#1=/C1F1t");
  EXPECT_EQ(renameMechanical("x2#1=R1E1t", one), "x2#1=C1F1t");
  EXPECT_EQ(renameMechanical("x2#1=R12E1t", twoDigits), "x2#1=C12F1t");
  EXPECT_EQ(renameMechanical("x2#1=R12E1t", zero), "x2#1=C12F1t");
  EXPECT_EQ(renameMechanical("e3=/L1x3#2", none), "e3=//m1x3#2");
  EXPECT_EQ(renameMechanical("x1=$F2d+$F3d", none), "x1=X2d+$V3d");
}

TEST(Renaming, ElectricalNames) {
  std::vector<OptionEntry> zero = {{"R1", 0}};
  // With the R1 option of 0, L1F1t is expected as "/L1I1t" and R1 as "/R1".
  EXPECT_EQ(renameElectrical("i2=R1E1t-R1C1$i2d", {}), "i2=R1V1t-R1/C1$i2d");
  EXPECT_EQ(renameElectrical("i2=L1F1t+R1i2", zero), "i2=/L1I1t+/R1i2");
}

TEST(Renaming, MechanicalMassEndsInTheNumerator) {
  std::vector<SysVar> none;
  std::vector<OptionEntry> options;
  Equation e("e3=/L1x3#2");
  e.setTables(&none, &options);
  e.renameMechanical();
  EXPECT_EQ(e.displayString(), "e3=m1x3#2");
}

TEST(OrderNormalisation, RaisesUntilNoIntegralIsLeft) {
  // The lowest order is -1, from $i2d, so every term rises by one. The source V1t becomes V1#1t
  // and the left i2 becomes i2#1.
  Equation e("i2=R1V1t-R1/C1$i2d");
  EXPECT_EQ(e.minimumOrder(), -1);
  e.normaliseOrders();
  EXPECT_EQ(e.displayString(), "i2#1=R1V1#1t-%{R1}{C1}i2");

  // Sources do not count towards the minimum, but are raised with the rest.
  Equation sources("x1=$$E1td+$$f2dd");
  sources.normaliseOrders();
  EXPECT_EQ(sources.equationText(), "x1#2=E1t+f2");

  Equation none("x1#1=R1x1");
  none.normaliseOrders();
  EXPECT_EQ(none.equationText(), "x1#1=R1x1");
}
