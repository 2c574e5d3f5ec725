// Junction causality, shared parameter values, missing equations and unconnected elements.
#include "model_checks.h"

#include <gtest/gtest.h>

#include "decimal_text.h"

#include <memory>

#include "test_models.h"

namespace {

// A junction of `kind` with three bonds to one-port elements; `strokesAtJunction` of them
// carry their stroke at the junction end.
int junctionMarks(ElementKind kind, int strokesAtJunction) {
  auto m = std::make_unique<BondGraphModel>();
  const int j = m->placeElement(kind, 300, 300, nullptr);
  for (int k = 0; k < 3; ++k) {
    const int r = m->placeElement(ElementKind::R, 100 + 200 * k, 100, nullptr);
    m->addBond(j, k, r, 4, k >= strokesAtJunction, nullptr);
  }
  std::vector<int> marked;
  checkJunctions(*m, &marked);
  return static_cast<int>(marked.size());
}

TEST(ModelChecks, JunctionCausality) {
  EXPECT_EQ(junctionMarks(ElementKind::ZeroJunction, 1), 0);
  EXPECT_EQ(junctionMarks(ElementKind::ZeroJunction, 2), 1);
  EXPECT_EQ(junctionMarks(ElementKind::ZeroJunction, 0), 1);
  EXPECT_EQ(junctionMarks(ElementKind::OneJunction, 2), 0);
  EXPECT_EQ(junctionMarks(ElementKind::OneJunction, 3), 1);
  auto m = std::make_unique<BondGraphModel>();
  m->placeElement(ElementKind::C, 100, 100, nullptr);
  const int lone = m->placeElement(ElementKind::OneJunction, 300, 100, nullptr);
  std::vector<int> marked;
  EXPECT_FALSE(checkJunctions(*m, &marked));
  EXPECT_EQ(marked, std::vector<int>{lone});
}

TEST(ModelChecks, VariablesCompareByNumericValue) {
  auto m = std::make_unique<BondGraphModel>();
  const int c1 = m->placeElement(ElementKind::C, 100, 100, nullptr);
  m->placeElement(ElementKind::OneJunction, 200, 100, nullptr);
  const int c2 = m->placeElement(ElementKind::C, 300, 100, nullptr);
  m->setElementTexts(c1, "", "a\r\nk", "5\r\n1.0", "", "", nullptr);
  m->setElementTexts(c2, "", "k", "1", "", "", nullptr);
  std::string message;
  EXPECT_TRUE(checkVariables(*m, &message));
  EXPECT_EQ(message, "変数チェック終了");
  m->setElementTexts(c2, "", "k", "2", "", "", nullptr);
  EXPECT_FALSE(checkVariables(*m, &message));
  EXPECT_EQ(message, "C1 素子とC2 素子の\n変数名｢k｣の値が違います.");
  // A missing value line reads as 0.
  m->setElementTexts(c2, "", "x\r\na", "1", "", "", nullptr);
  EXPECT_FALSE(checkVariables(*m, &message));
  EXPECT_NE(message.find("｢a｣"), std::string::npos);
  // Empty name lines are names too: both become the same blank parameter name in the translator.
  m->setElementTexts(c1, "", "k\r\n", "1\r\n2", "", "", nullptr);
  m->setElementTexts(c2, "", "\r\nk", "3\r\n1", "", "", nullptr);
  EXPECT_FALSE(checkVariables(*m, &message));
  EXPECT_EQ(message, "C1 素子とC2 素子の\n変数名｢｣の値が違います.");
  m->setElementTexts(c2, "", "\r\nk", "2\r\n1", "", "", nullptr);
  EXPECT_TRUE(checkVariables(*m, &message));
}

// Names as the translators read them (blanks around dropped) and values with a decimal point
// whatever the process locale: the tests also run under a comma-decimal locale, where strtod
// would read 1.5 and 1.7 both as 1.
TEST(ModelChecks, VariablesCompareAsTheTranslatorsReadThem) {
  auto m = std::make_unique<BondGraphModel>();
  const int c1 = m->placeElement(ElementKind::C, 100, 100, nullptr);
  const int c2 = m->placeElement(ElementKind::C, 300, 100, nullptr);
  m->setElementTexts(c1, "", "k ", "1.5", "", "", nullptr);
  m->setElementTexts(c2, "", "k", "1.7", "", "", nullptr);
  std::string message;
  EXPECT_FALSE(checkVariables(*m, &message));
  EXPECT_EQ(message, "C1 素子とC2 素子の\n変数名｢k｣の値が違います.");
  m->setElementTexts(c2, "", "k", " 1.50", "", "", nullptr);
  EXPECT_TRUE(checkVariables(*m, &message)) << message;
  EXPECT_EQ(floatValue("2.5e-3"), 0.0025);
}

TEST(ModelChecks, EquationsThenConnections) {
  auto m = std::make_unique<BondGraphModel>();
  const int c = m->placeElement(ElementKind::C, 100, 100, nullptr);
  const int r = m->placeElement(ElementKind::R, 300, 100, nullptr);
  const int j = m->placeElement(ElementKind::ZeroJunction, 200, 300, nullptr);
  m->setElementTexts(r, " \r\n\t\n", "", "", "", "", nullptr);  // blank lines are no equation
  m->addBond(j, 1, c, 5, false, nullptr);
  std::string message;
  EXPECT_FALSE(checkEquations(*m, &message));
  EXPECT_EQ(message, "C1 R1 の特性式を入力してください.");
  m->setElementTexts(c, "E=Q/C;", "", "", "", "", nullptr);
  m->setElementTexts(r, "\r\n  F=E/R;", "", "", "", "", nullptr);
  EXPECT_TRUE(checkEquations(*m, &message));
  EXPECT_FALSE(checkConnections(*m, &message));
  EXPECT_EQ(message, "R1 に何もボンドがつながっていません");
  m->deleteElement(r);
  m->placeElement(ElementKind::OneJunction, 600, 600, nullptr);
  EXPECT_FALSE(checkConnections(*m, &message));
  EXPECT_EQ(message, "1接点に何もボンドがつながっていません");
}

// More junctions, parameter lines, longer names and longer messages than the fixed buffers
// of old held: every one is taken into account.
TEST(ModelChecks, NoLimitOnJunctionsLinesNamesOrMessageLength) {
  auto m = std::make_unique<BondGraphModel>();
  for (int k = 0; k < 150; ++k) {
    m->placeElement(ElementKind::ZeroJunction, 20 + 30 * (k % 40), 40 + 40 * (k / 40), nullptr);
  }
  std::vector<int> marked;
  EXPECT_FALSE(checkJunctions(*m, &marked));
  EXPECT_EQ(marked.size(), 150u);

  m->resetModel();
  std::string names, values;
  for (int k = 0; k < 29; ++k) {
    names += "p" + std::to_string(k) + "\r\n";
    values += "0\r\n";
  }
  const int c1 = m->placeElement(ElementKind::C, 100, 600, nullptr);
  const int c2 = m->placeElement(ElementKind::C, 200, 600, nullptr);
  ASSERT_TRUE(m->setElementTexts(c1, "", names + "longparamA", values + "1", "", "", nullptr));
  ASSERT_TRUE(m->setElementTexts(c2, "", "longparamB", "2", "", "", nullptr));
  std::string message;
  EXPECT_TRUE(checkVariables(*m, &message));  // differ in the tenth character
  ASSERT_TRUE(m->setElementTexts(c2, "", "longparamA", "2", "", "", nullptr));
  EXPECT_FALSE(checkVariables(*m, &message));  // line 30 of C1
  EXPECT_EQ(message, "C1 素子とC2 素子の\n変数名｢longparamA｣の値が違います.");

  for (int k = 0; k < 60; ++k) {
    ASSERT_GE(m->placeElement(ElementKind::R, 30 + 50 * (k % 25), 700 + 40 * (k / 25), nullptr), 0);
  }
  EXPECT_FALSE(checkEquations(*m, &message));
  EXPECT_EQ(message.rfind("C1 C2 R1 R2 ", 0), 0u);
  EXPECT_NE(message.find(" R59 R60 の特性式を入力してください."), std::string::npos) << message;
}

}  // namespace

namespace {

// The reason of a marked junction names its bonds and the strokes at its end.
TEST(ModelChecks, JunctionProblemSaysWhy) {
  struct Case {
    ElementKind kind;
    int strokesAtJunction;
    const char* reason;
  };
  const Case cases[] = {
      {ElementKind::ZeroJunction, 2,
       "0接合(ボンド 1, 2, 3): 接合側の因果ストロークが 2 本(ボンド 1, 2)です. 1 "
       "本でなければなりません."},
      {ElementKind::ZeroJunction, 0,
       "0接合(ボンド 1, 2, 3): 接合側の因果ストロークが 0 本です. 1 本でなければなりません."},
      {ElementKind::OneJunction, 3,
       "1接合(ボンド 1, 2, 3): 接合側の因果ストロークが 3 本(ボンド 1, 2, 3)です. 2 "
       "本でなければなりません."},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<BondGraphModel>();
    const int j = m->placeElement(c.kind, 300, 300, nullptr);
    for (int k = 0; k < 3; ++k) {
      const int r = m->placeElement(ElementKind::R, 100 + 200 * k, 100, nullptr);
      m->addBond(j, k, r, 4, k >= c.strokesAtJunction, nullptr);
    }
    EXPECT_EQ(junctionProblem(*m, j), c.reason);
  }
  auto m = std::make_unique<BondGraphModel>();
  const int lone = m->placeElement(ElementKind::OneJunction, 300, 100, nullptr);
  EXPECT_EQ(junctionProblem(*m, lone), "1接合にボンドがありません.");
}

}  // namespace
