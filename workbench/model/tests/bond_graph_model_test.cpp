// Numbering, widths, deletion with re-indexing, stale feedback marks, stroke defaults and
// capacities of the model.
#include "bond_graph_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "test_models.h"

namespace {

TEST(BondGraphModel, NumbersAreReusedLowestFirstAndCounterNeverFalls) {
  Drawing d;
  BondGraphModel& m = *d.model;
  d.place(ElementKind::C, 100, 100);
  d.place(ElementKind::C, 200, 100);
  d.place(ElementKind::C, 300, 100);
  EXPECT_EQ(m.ElementLabel(1), "C2");
  m.DeleteElement(1);
  const int again = d.place(ElementKind::C, 400, 100);
  EXPECT_EQ(m.ElementLabel(again), "C2");
  const int next = d.place(ElementKind::C, 500, 100);
  EXPECT_EQ(m.ElementLabel(next), "C4");
  EXPECT_EQ(m.kindCounter[0], 4);
  // Other kinds count on their own.
  EXPECT_EQ(m.ElementLabel(d.place(ElementKind::R, 600, 100)), "R1");
}

TEST(BondGraphModel, WidthsFollowKindAndCounter) {
  struct Case {
    ElementKind kind;
    int small, large;
  };
  const Case cases[] = {{ElementKind::C, 30, 42},  {ElementKind::I, 21, 33},
                        {ElementKind::R, 30, 42},  {ElementKind::SE, 45, 57},
                        {ElementKind::SF, 42, 54}, {ElementKind::TF, 45, 57},
                        {ElementKind::GY, 51, 63}, {ElementKind::ZeroJunction, 15, 15},
                        {ElementKind::OneJunction, 15, 15}};
  for (const Case& c : cases) {
    auto m = std::make_unique<BondGraphModel>();
    const int k = static_cast<int>(c.kind);
    m->kindCounter[k] = 8;  // counter + 1 is 9: still the narrow box
    int i = m->PlaceElement(c.kind, 100, 100, nullptr);
    EXPECT_EQ(m->elements[i].width, c.small) << KindInfo(c.kind).label;
    EXPECT_EQ(m->elements[i].height, 30);
    m->kindCounter[k] = 9;  // the wide box, although number 2 is free and given
    i = m->PlaceElement(c.kind, 300, 100, nullptr);
    EXPECT_EQ(m->elements[i].width, c.large) << KindInfo(c.kind).label;
  }
}

TEST(BondGraphModel, NewKeepsCounterSoFirstNumberIsOneButBoxIsWide) {
  auto m = std::make_unique<BondGraphModel>();
  for (int n = 0; n < 9; ++n) m->PlaceElement(ElementKind::C, 100 + 60 * n, 100, nullptr);
  m->ResetModel();
  EXPECT_EQ(m->elementCount, 0);
  const int i = m->PlaceElement(ElementKind::C, 100, 100, nullptr);
  EXPECT_EQ(m->ElementLabel(i), "C1");
  EXPECT_EQ(m->elements[i].width, 42);
}

TEST(BondGraphModel, PlacementGeometryAndOverlapRefusal) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(ElementKind::SE, 101, 101, nullptr);
  const Element& e = m->elements[i];
  EXPECT_EQ(e.left, 101 - 22);
  EXPECT_EQ(e.top, 101 - 15);
  EXPECT_EQ(e.right, e.left + 45);
  EXPECT_EQ(e.bottom, e.top + 30);
  std::string err;
  EXPECT_EQ(m->PlaceElement(ElementKind::C, 120, 110, &err), -1);
  EXPECT_TRUE(err.empty());  // silent refusal
  // A box touching the right edge does not overlap (right is exclusive).
  EXPECT_GE(m->PlaceElement(ElementKind::ZeroJunction, e.right + 7, 101, nullptr), 0);
  EXPECT_EQ(m->elementCount, 2);
}

TEST(BondGraphModel, LabelsOfNumberedKindsAndJunctions) {
  auto m = std::make_unique<BondGraphModel>();
  const int se = m->PlaceElement(ElementKind::SE, 100, 100, nullptr);
  m->elements[se].number = 12;
  const int zero = m->PlaceElement(ElementKind::ZeroJunction, 300, 100, nullptr);
  EXPECT_EQ(m->ElementLabel(se), "SE12");
  EXPECT_EQ(m->ElementLabel(zero), "0");
  EXPECT_EQ(m->elements[zero].number, 1);
  EXPECT_EQ(m->FindElementByLabel("SE12"), se);
  EXPECT_EQ(m->FindElementByLabel("0"), -1);
}

TEST(BondGraphModel, DefaultStrokeRules) {
  using K = ElementKind;
  struct Case {
    K head, tail;
    StrokeRule rule;
  };
  const Case cases[] = {
      {K::C, K::OneJunction, StrokeRule::AtTail},  {K::SE, K::ZeroJunction, StrokeRule::AtTail},
      {K::OneJunction, K::I, StrokeRule::AtTail},  {K::ZeroJunction, K::SF, StrokeRule::AtTail},
      {K::C, K::I, StrokeRule::AtTail},            {K::I, K::OneJunction, StrokeRule::AtHead},
      {K::SF, K::ZeroJunction, StrokeRule::AtHead}, {K::OneJunction, K::C, StrokeRule::AtHead},
      {K::ZeroJunction, K::SE, StrokeRule::AtHead}, {K::OneJunction, K::ZeroJunction, StrokeRule::Ask},
      {K::R, K::OneJunction, StrokeRule::Ask},      {K::TF, K::OneJunction, StrokeRule::Ask},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultStroke(c.head, c.tail), c.rule)
        << KindInfo(c.head).label << " <- " << KindInfo(c.tail).label;
  }
}

// Three elements 0-junction(0), C(1), R(2) and bonds 0: C->0 ... set up by hand so that the
// indices are known: bond 0 joins 0 and 1, bond 1 joins 0 and 2.
struct ThreeElements : ::testing::Test {
  void SetUp() override {
    m = std::make_unique<BondGraphModel>();
    m->PlaceElement(ElementKind::ZeroJunction, 300, 300, nullptr);
    m->PlaceElement(ElementKind::C, 500, 300, nullptr);
    m->PlaceElement(ElementKind::R, 300, 500, nullptr);
    m->AddBond(0, 4, 1, 0, 0, nullptr);
    m->AddBond(0, 6, 2, 2, 0, nullptr);
  }
  std::unique_ptr<BondGraphModel> m;
};

TEST_F(ThreeElements, AddBondFillsBothPortsAndDefaults) {
  const Bond& b = m->bonds[1];
  EXPECT_EQ(b.tail, 0);
  EXPECT_EQ(b.head, 2);
  EXPECT_EQ(b.initValue.view(), "0.0000000E+00");
  EXPECT_EQ(b.hasInit, 0);
  EXPECT_EQ(m->elements[0].portBond[6], 1);
  EXPECT_EQ(m->elements[0].portPeer[6], 2);
  EXPECT_EQ(m->elements[0].portIsHead[6], 0);
  EXPECT_EQ(m->elements[2].portBond[2], 1);
  EXPECT_EQ(m->elements[2].portPeer[2], 0);
  EXPECT_EQ(m->elements[2].portIsHead[2], 1);
}

TEST_F(ThreeElements, DeletingElementZeroLowersEveryIndex) {
  m->AddOutput("Effort", "1", nullptr);
  m->DeleteElement(0);
  EXPECT_EQ(m->elementCount, 2);
  EXPECT_EQ(m->bondCount, 0);  // both bonds touched the junction
  EXPECT_EQ(m->elements[0].kind, ElementKind::C);
  EXPECT_EQ(m->elements[1].kind, ElementKind::R);
  EXPECT_FALSE(m->elements[0].hasBond());
  EXPECT_EQ(m->lowestDeleted, 0);
  EXPECT_EQ(m->outCount, 0);
}

TEST_F(ThreeElements, DeletingAnEndElementKeepsOtherLinksConsistent) {
  m->DeleteElement(1);  // the C, on bond 0
  ASSERT_EQ(m->bondCount, 1);
  const Bond& b = m->bonds[0];
  EXPECT_EQ(b.tail, 0);
  EXPECT_EQ(b.head, 1);  // the R moved down from index 2
  EXPECT_EQ(m->elements[0].portBond[6], 0);
  EXPECT_EQ(m->elements[0].portPeer[6], 1);
  EXPECT_EQ(m->elements[1].portBond[2], 0);
  EXPECT_EQ(m->elements[0].portUsed[4], 0);
}

// A 1-junction with three bonds; element C on bond 2 (index 1).
struct StaleFeedback : ::testing::Test {
  void SetUp() override {
    m = std::make_unique<BondGraphModel>();
    m->PlaceElement(ElementKind::OneJunction, 300, 300, nullptr);  // 0
    m->PlaceElement(ElementKind::SE, 100, 300, nullptr);           // 1
    m->PlaceElement(ElementKind::C, 300, 100, nullptr);            // 2
    m->PlaceElement(ElementKind::R, 500, 300, nullptr);            // 3
    m->PlaceElement(ElementKind::I, 300, 500, nullptr);            // 4
    m->AddBond(1, 4, 0, 0, 1, nullptr);  // bond 1
    m->AddBond(0, 2, 2, 6, 0, nullptr);  // bond 2: the C
    m->AddBond(0, 4, 3, 0, 1, nullptr);  // bond 3
    m->AddFbVar(3, "a", "Effort", "2", nullptr);
    m->AddFbVar(4, "b", "Flow", "3", nullptr);
    m->AddFbVar(1, "c", "Flow", "1", nullptr);
  }
  std::unique_ptr<BondGraphModel> m;
};

TEST_F(StaleFeedback, DeletingTheElementMarksNumbersAboveTheRemovedBond) {
  m->DeleteElement(2);
  m->MarkStaleFeedback();
  EXPECT_EQ(m->bondCount, 2);
  EXPECT_EQ(m->bonds[1].head, 2);  // former bond 3 is bond 2, its R now index 2
  EXPECT_EQ(m->elements[0].portBond[4], 1);
  EXPECT_EQ(m->elements[2].fbWarn, 1);  // R named bond 2
  EXPECT_EQ(m->elements[3].fbWarn, 1);  // I named bond 3
  EXPECT_EQ(m->elements[1].fbWarn, 0);  // SE named bond 1
  EXPECT_EQ(m->lowestDeleted, 10000);
}

TEST_F(StaleFeedback, DeletingTheBondAloneRenumbersButMarksNothing) {
  m->DeleteBond(1);
  m->MarkStaleFeedback();
  EXPECT_EQ(m->bondCount, 2);
  EXPECT_EQ(m->elements[0].portBond[4], 1);
  EXPECT_EQ(m->elements[3].portBond[0], 1);
  EXPECT_EQ(m->elements[2].portUsed[6], 0);
  EXPECT_EQ(m->elements[2].portBond[6], -1);
  for (int i = 0; i < m->elementCount; ++i) EXPECT_EQ(m->elements[i].fbWarn, 0) << i;
}

TEST(BondGraphModel, InitialValueSideFromTheBondEnds) {
  auto m = std::make_unique<BondGraphModel>();
  m->PlaceElement(ElementKind::OneJunction, 300, 300, nullptr);
  m->PlaceElement(ElementKind::C, 500, 300, nullptr);
  m->PlaceElement(ElementKind::R, 100, 300, nullptr);
  m->PlaceElement(ElementKind::I, 300, 100, nullptr);
  m->AddBond(0, 4, 1, 0, 0, nullptr);
  m->AddBond(0, 0, 2, 4, 0, nullptr);
  m->AddBond(0, 2, 3, 6, 1, nullptr);
  ASSERT_TRUE(m->PrepareInitialValue(0));
  EXPECT_EQ(m->initKind, 0);
  EXPECT_EQ(m->bonds[0].initName.view(), "DP1");
  EXPECT_FALSE(m->PrepareInitialValue(1));
  EXPECT_EQ(m->bonds[1].initName.view(), "");
  ASSERT_TRUE(m->PrepareInitialValue(2));
  EXPECT_EQ(m->bonds[2].initName.view(), "MN3");

  // The dialog's OK: checked stores the value, unchecked keeps it but drops hasInit.
  std::string err;
  ASSERT_TRUE(m->SetInitialValue(2, true, "1.5E-03", &err));
  EXPECT_EQ(m->bonds[2].hasInit, 1);
  ASSERT_TRUE(m->SetInitialValue(2, false, "ignored", &err));
  EXPECT_EQ(m->bonds[2].hasInit, 0);
  EXPECT_EQ(m->bonds[2].initValue.view(), "1.5E-03");
  // The translator reads the value from 13 columns; longer, empty or blank values are refused.
  EXPECT_TRUE(m->SetInitialValue(2, true, "-1.234567E+00", &err)) << err;
  ASSERT_TRUE(m->SetInitialValue(2, false, "", &err));
  for (const char* bad : {"1.000000000E-05", "", "1.0 E-05"}) {
    err.clear();
    EXPECT_FALSE(m->SetInitialValue(2, true, bad, &err)) << bad;
    EXPECT_FALSE(err.empty()) << bad;
  }
  EXPECT_EQ(m->bonds[2].hasInit, 0);
  EXPECT_EQ(m->bonds[2].initValue.view(), "-1.234567E+00");
}

TEST(BondGraphModel, CapacitiesAreRefusedWithAMessage) {
  auto m = std::make_unique<BondGraphModel>();
  for (int n = 0; n < kMaxElements; ++n) {
    ASSERT_GE(m->PlaceElement(ElementKind::ZeroJunction, 10 + 20 * (n % 90), 10 + 40 * (n / 90),
                              nullptr),
              0);
  }
  std::string err;
  EXPECT_EQ(m->PlaceElement(ElementKind::C, 5000, 5000, &err), -1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(m->elementCount, kMaxElements);

  m->bondCount = kMaxBonds;
  err.clear();
  EXPECT_EQ(m->AddBond(0, 0, 1, 4, 0, &err), -1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(m->elements[0].portUsed[0], 0);

  for (int k = 0; k < kMaxUseVars; ++k) ASSERT_TRUE(m->AddUseVar(0, "x", "v", "", nullptr));
  err.clear();
  EXPECT_FALSE(m->AddUseVar(0, "x", "v", "", &err));
  EXPECT_FALSE(err.empty());
  for (int k = 0; k < kMaxFbVars; ++k) ASSERT_TRUE(m->AddFbVar(0, "f", "Flow", "1", nullptr));
  EXPECT_FALSE(m->AddFbVar(0, "f", "Flow", "1", nullptr));
  for (int k = 0; k < kMaxOutputs; ++k) ASSERT_TRUE(m->AddOutput("Flow", "1", nullptr));
  EXPECT_FALSE(m->AddOutput("Flow", "1", nullptr));
  EXPECT_EQ(m->outCount, kMaxOutputs);
}

TEST(BondGraphModel, OverlongTextsAreRefusedWholeNotCut) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(ElementKind::C, 100, 100, nullptr);
  std::string err;
  EXPECT_FALSE(m->AddUseVar(i, kRealTypeText, "abcdefghij", "", &err));  // 10 > 9
  EXPECT_EQ(m->elements[i].useVarCount, 0);
  EXPECT_TRUE(m->AddUseVar(i, kRealTypeText, "abcdefghi", "fourteen chars", &err));
  EXPECT_FALSE(m->AddFbVar(i, "x", "Effort", "12345", &err));  // 5 > 4
  EXPECT_FALSE(m->SetElementTexts(i, std::string(2100, 'x'), "", "", "", "", &err));
  EXPECT_TRUE(m->SetElementTexts(i, std::string(2099, 'x'), "", "", "", "", &err));
  EXPECT_FALSE(m->SetNumericalConditions("0", "12345678901234567890", "1", "1", &err));
  EXPECT_EQ(m->endTime.view(), "1.00000E+00");
}

// Each condition must leave a blank before the next column of its line in the model
// description file and read as one field.
TEST(BondGraphModel, NumericalConditionsMustReadBackAsFourFields) {
  struct Case {
    const char *start, *end, *step, *points;
    bool ok;
  };
  const Case cases[] = {
      {"0.00000E+00", "1.00000E+00", "1.00000E-05", "1000", true},
      {"123456789012345678", "123456789012345678", "123456789012345", "123456789", true},
      {"1234567890123456789", "1", "1", "1", false},  // start fills its 19 columns
      {"0", "1234567890123456789", "1", "1", false},
      {"0", "1", "1234567890123456", "1", false},  // step fills its 16 columns
      {"0", "1", "1", "1234567890", false},        // more than 9 characters of points
      {"", "1", "1", "1", false},                  // an empty start shifts the fields
      {"0", "1", "1", "", false},
      {"0", "1.0 E+00", "1", "1", false},
      {"0", "1", "1e-5\t", "1", false},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<BondGraphModel>();
    std::string err;
    EXPECT_EQ(m->SetNumericalConditions(c.start, c.end, c.step, c.points, &err), c.ok)
        << c.start << "|" << c.end << "|" << c.step << "|" << c.points;
    EXPECT_EQ(err.empty(), c.ok) << err;
    EXPECT_EQ(m->timeStep.view(), c.ok ? c.step : "1.00000E-05");
  }
}

TEST(BondGraphModel, DeletingVariablesKeepsOrder) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(ElementKind::C, 100, 100, nullptr);
  for (const char* n : {"a", "b", "c"}) m->AddUseVar(i, kRealTypeText, n, "", nullptr);
  m->DeleteUseVar(i, 0);
  m->DeleteUseVar(i, 1);
  ASSERT_EQ(m->elements[i].useVarCount, 1);
  EXPECT_EQ(m->elements[i].useVarName[0].view(), "b");
  EXPECT_TRUE(m->elements[i].useVarName[1].empty());
  for (const char* b : {"1", "2", "3"}) m->AddOutput("Flow", b, nullptr);
  m->DeleteOutput(1);
  ASSERT_EQ(m->outCount, 2);
  EXPECT_EQ(m->outBond[1].view(), "3");
}

}  // namespace
