// Numbering, widths, deletion with re-indexing, stale feedback marks, stroke defaults and
// capacities of the model.
#include "bond_graph_model.h"

#include <gtest/gtest.h>

#include "model_description_writer.h"

#include <memory>

#include "test_models.h"

namespace {

TEST(BondGraphModel, NumbersAreReusedLowestFirstAndCounterNeverFalls) {
  Drawing d;
  BondGraphModel& m = *d.model;
  d.place(ElementKind::C, 100, 100);
  d.place(ElementKind::C, 200, 100);
  d.place(ElementKind::C, 300, 100);
  EXPECT_EQ(m.elementLabel(1), "C2");
  m.deleteElement(1);
  const int again = d.place(ElementKind::C, 400, 100);
  EXPECT_EQ(m.elementLabel(again), "C2");
  const int next = d.place(ElementKind::C, 500, 100);
  EXPECT_EQ(m.elementLabel(next), "C4");
  EXPECT_EQ(m.kindCounter[0], 4);
  // Other kinds count on their own.
  EXPECT_EQ(m.elementLabel(d.place(ElementKind::R, 600, 100)), "R1");
}

TEST(BondGraphModel, WidthsFollowKindAndCounter) {
  struct Case {
    ElementKind kind;
    int small, large;
  };
  const Case cases[] = {{ElementKind::C, 30, 42},          {ElementKind::I, 21, 33},
                        {ElementKind::R, 30, 42},          {ElementKind::SE, 45, 57},
                        {ElementKind::SF, 42, 54},         {ElementKind::TF, 45, 57},
                        {ElementKind::GY, 51, 63},         {ElementKind::ZeroJunction, 15, 15},
                        {ElementKind::OneJunction, 15, 15}};
  for (const Case& c : cases) {
    auto m = std::make_unique<BondGraphModel>();
    const int k = static_cast<int>(c.kind);
    m->kindCounter[k] = 8;  // counter + 1 is 9: still the narrow box
    int i = m->placeElement(c.kind, 100, 100, nullptr);
    EXPECT_EQ(m->elements[i].width, c.small) << kindInfo(c.kind).label;
    EXPECT_EQ(m->elements[i].height, 30);
    m->kindCounter[k] = 9;  // the wide box, although number 2 is free and given
    i = m->placeElement(c.kind, 300, 100, nullptr);
    EXPECT_EQ(m->elements[i].width, c.large) << kindInfo(c.kind).label;
  }
}

TEST(BondGraphModel, NewKeepsCounterSoFirstNumberIsOneButBoxIsWide) {
  auto m = std::make_unique<BondGraphModel>();
  for (int n = 0; n < 9; ++n) m->placeElement(ElementKind::C, 100 + 60 * n, 100, nullptr);
  m->resetModel();
  EXPECT_EQ(m->elementCount, 0);
  const int i = m->placeElement(ElementKind::C, 100, 100, nullptr);
  EXPECT_EQ(m->elementLabel(i), "C1");
  EXPECT_EQ(m->elements[i].width, 42);
}

TEST(BondGraphModel, PlacementGeometryAndOverlapRefusal) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(ElementKind::SE, 101, 101, nullptr);
  const Element& e = m->elements[i];
  EXPECT_EQ(e.left, 101 - 22);
  EXPECT_EQ(e.top, 101 - 15);
  EXPECT_EQ(e.right, e.left + 45);
  EXPECT_EQ(e.bottom, e.top + 30);
  std::string err;
  EXPECT_EQ(m->placeElement(ElementKind::C, 120, 110, &err), -1);
  EXPECT_TRUE(err.empty());  // silent refusal
  // A box touching the right edge does not overlap (right is exclusive).
  EXPECT_GE(m->placeElement(ElementKind::ZeroJunction, e.right + 7, 101, nullptr), 0);
  EXPECT_EQ(m->elementCount, 2);
}

TEST(BondGraphModel, LabelsOfNumberedKindsAndJunctions) {
  auto m = std::make_unique<BondGraphModel>();
  const int se = m->placeElement(ElementKind::SE, 100, 100, nullptr);
  m->elements[se].number = 12;
  const int zero = m->placeElement(ElementKind::ZeroJunction, 300, 100, nullptr);
  EXPECT_EQ(m->elementLabel(se), "SE12");
  EXPECT_EQ(m->elementLabel(zero), "0");
  EXPECT_EQ(m->elements[zero].number, 1);
  EXPECT_EQ(m->findElementByLabel("SE12"), se);
  EXPECT_EQ(m->findElementByLabel("0"), -1);
  // In lists a junction is named with its number; a bond by its two ends, tail first.
  EXPECT_EQ(m->elementName(se), "SE12");
  EXPECT_EQ(m->elementName(zero), "0J1");
  ASSERT_EQ(m->addBond(se, 4, zero, 0, false, nullptr), 0);
  EXPECT_EQ(m->bondEnds(0), "SE12-0J1");
}

TEST(BondGraphModel, DefaultStrokeRules) {
  using K = ElementKind;
  struct Case {
    K head, tail;
    StrokeRule rule;
  };
  const Case cases[] = {
      {K::C, K::OneJunction, StrokeRule::AtTail},
      {K::SE, K::ZeroJunction, StrokeRule::AtTail},
      {K::OneJunction, K::I, StrokeRule::AtTail},
      {K::ZeroJunction, K::SF, StrokeRule::AtTail},
      {K::C, K::I, StrokeRule::AtTail},
      {K::I, K::OneJunction, StrokeRule::AtHead},
      {K::SF, K::ZeroJunction, StrokeRule::AtHead},
      {K::OneJunction, K::C, StrokeRule::AtHead},
      {K::ZeroJunction, K::SE, StrokeRule::AtHead},
      {K::OneJunction, K::ZeroJunction, StrokeRule::Ask},
      {K::R, K::OneJunction, StrokeRule::Ask},
      {K::TF, K::OneJunction, StrokeRule::Ask},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultStroke(c.head, c.tail), c.rule)
        << kindInfo(c.head).label << " <- " << kindInfo(c.tail).label;
  }
}

// Three elements 0-junction(0), C(1), R(2) and bonds 0: C->0 ... set up by hand so that the
// indices are known: bond 0 joins 0 and 1, bond 1 joins 0 and 2.
struct ThreeElements : ::testing::Test {
  void SetUp() override {
    m = std::make_unique<BondGraphModel>();
    m->placeElement(ElementKind::ZeroJunction, 300, 300, nullptr);
    m->placeElement(ElementKind::C, 500, 300, nullptr);
    m->placeElement(ElementKind::R, 300, 500, nullptr);
    m->addBond(0, 4, 1, 0, false, nullptr);
    m->addBond(0, 6, 2, 2, false, nullptr);
  }
  std::unique_ptr<BondGraphModel> m;
};

TEST_F(ThreeElements, AddBondFillsBothPortsAndDefaults) {
  const Bond& b = m->bonds[1];
  EXPECT_EQ(b.tail, 0);
  EXPECT_EQ(b.head, 2);
  EXPECT_EQ(b.initValue.view(), "0.0000000E+00");
  EXPECT_FALSE(b.hasInit);
  EXPECT_EQ(m->elements[0].portBond[6], 1);
  EXPECT_EQ(m->elements[0].portPeer[6], 2);
  EXPECT_FALSE(m->elements[0].portIsHead[6]);
  EXPECT_EQ(m->elements[2].portBond[2], 1);
  EXPECT_EQ(m->elements[2].portPeer[2], 0);
  EXPECT_TRUE(m->elements[2].portIsHead[2]);
}

TEST_F(ThreeElements, DeletingElementZeroLowersEveryIndex) {
  m->addOutput("Effort", "1", nullptr);
  m->deleteElement(0);
  EXPECT_EQ(m->elementCount, 2);
  EXPECT_EQ(m->bondCount, 0);  // both bonds touched the junction
  EXPECT_EQ(m->elements[0].kind, ElementKind::C);
  EXPECT_EQ(m->elements[1].kind, ElementKind::R);
  EXPECT_FALSE(m->elements[0].hasBond());
  EXPECT_EQ(m->lowestDeleted, 0);
  EXPECT_EQ(m->outCount, 0);
}

TEST_F(ThreeElements, DeletingAnEndElementKeepsOtherLinksConsistent) {
  m->deleteElement(1);  // the C, on bond 0
  ASSERT_EQ(m->bondCount, 1);
  const Bond& b = m->bonds[0];
  EXPECT_EQ(b.tail, 0);
  EXPECT_EQ(b.head, 1);  // the R moved down from index 2
  EXPECT_EQ(m->elements[0].portBond[6], 0);
  EXPECT_EQ(m->elements[0].portPeer[6], 1);
  EXPECT_EQ(m->elements[1].portBond[2], 0);
  EXPECT_FALSE(m->elements[0].portUsed[4]);
}

// A 1-junction with three bonds; element C on bond 2 (index 1).
struct StaleFeedback : ::testing::Test {
  void SetUp() override {
    m = std::make_unique<BondGraphModel>();
    m->placeElement(ElementKind::OneJunction, 300, 300, nullptr);  // 0
    m->placeElement(ElementKind::SE, 100, 300, nullptr);           // 1
    m->placeElement(ElementKind::C, 300, 100, nullptr);            // 2
    m->placeElement(ElementKind::R, 500, 300, nullptr);            // 3
    m->placeElement(ElementKind::I, 300, 500, nullptr);            // 4
    m->addBond(1, 4, 0, 0, true, nullptr);                         // bond 1
    m->addBond(0, 2, 2, 6, false, nullptr);                        // bond 2: the C
    m->addBond(0, 4, 3, 0, true, nullptr);                         // bond 3
    m->addFbVar(3, "a", "Effort", "2", nullptr);
    m->addFbVar(4, "b", "Flow", "3", nullptr);
    m->addFbVar(1, "c", "Flow", "1", nullptr);
  }
  std::unique_ptr<BondGraphModel> m;
};

TEST_F(StaleFeedback, DeletingTheElementMarksNumbersAboveTheRemovedBond) {
  m->deleteElement(2);
  m->markStaleFeedback();
  EXPECT_EQ(m->bondCount, 2);
  EXPECT_EQ(m->bonds[1].head, 2);  // former bond 3 is bond 2, its R now index 2
  EXPECT_EQ(m->elements[0].portBond[4], 1);
  EXPECT_TRUE(m->elements[2].fbWarn);   // R named bond 2
  EXPECT_TRUE(m->elements[3].fbWarn);   // I named bond 3
  EXPECT_FALSE(m->elements[1].fbWarn);  // SE named bond 1
  EXPECT_EQ(m->lowestDeleted, 10000);
}

TEST_F(StaleFeedback, DeletingTheBondAloneRenumbersButMarksNothing) {
  m->deleteBond(1);
  m->markStaleFeedback();
  EXPECT_EQ(m->bondCount, 2);
  EXPECT_EQ(m->elements[0].portBond[4], 1);
  EXPECT_EQ(m->elements[3].portBond[0], 1);
  EXPECT_FALSE(m->elements[2].portUsed[6]);
  EXPECT_EQ(m->elements[2].portBond[6], -1);
  for (int i = 0; i < m->elementCount; ++i) EXPECT_FALSE(m->elements[i].fbWarn) << i;
}

TEST(BondGraphModel, InitialValueSideFromTheBondEnds) {
  auto m = std::make_unique<BondGraphModel>();
  m->placeElement(ElementKind::OneJunction, 300, 300, nullptr);
  m->placeElement(ElementKind::C, 500, 300, nullptr);
  m->placeElement(ElementKind::R, 100, 300, nullptr);
  m->placeElement(ElementKind::I, 300, 100, nullptr);
  m->addBond(0, 4, 1, 0, false, nullptr);
  m->addBond(0, 0, 2, 4, false, nullptr);
  m->addBond(0, 2, 3, 6, true, nullptr);
  ASSERT_TRUE(m->prepareInitialValue(0));
  EXPECT_EQ(m->initKind, 0);
  EXPECT_EQ(m->bonds[0].initName.view(), "DP1");
  EXPECT_FALSE(m->prepareInitialValue(1));
  EXPECT_EQ(m->bonds[1].initName.view(), "");
  ASSERT_TRUE(m->prepareInitialValue(2));
  EXPECT_EQ(m->bonds[2].initName.view(), "MN3");

  // The dialog's OK: checked stores the value, unchecked keeps it but drops hasInit.
  std::string err;
  ASSERT_TRUE(m->setInitialValue(2, true, "1.5E-03", CompilerType::C, &err));
  EXPECT_TRUE(m->bonds[2].hasInit);
  ASSERT_TRUE(m->setInitialValue(2, false, "ignored", CompilerType::C, &err));
  EXPECT_FALSE(m->bonds[2].hasInit);
  EXPECT_EQ(m->bonds[2].initValue.view(), "1.5E-03");
}

// ckirn3 reads an initial value to its line end, fkirn from the 15 columns 8 to 22: a value is
// refused only where its translator would cut it, and always when empty or holding a blank.
TEST(BondGraphModel, InitialValuesAsTheChosenTranslatorReadsThem) {
  auto m = std::make_unique<BondGraphModel>();
  m->placeElement(ElementKind::ZeroJunction, 300, 300, nullptr);
  m->placeElement(ElementKind::C, 500, 300, nullptr);
  m->addBond(0, 4, 1, 0, false, nullptr);
  ASSERT_TRUE(m->prepareInitialValue(0));
  struct Case {
    const char* value;
    CompilerType compiler;
    bool ok;
  };
  const Case cases[] = {
      {"-1.0000000E-06", CompilerType::C, true},  // 14 characters
      {"-1.0000000E-06", CompilerType::Fortran, true},
      {"-1.00000000E-06", CompilerType::Fortran, true},  // 15
      {"-1.000000000E-06", CompilerType::Fortran, false},
      {"-1.000000000E-06", CompilerType::C, true},
      {"-1.00000000000E-06", CompilerType::C, true},  // 18
      {"", CompilerType::C, false},
      {"1.0 E-05", CompilerType::C, false},
      {"1.0E-05 ", CompilerType::Fortran, false},
      {"25", CompilerType::Fortran, false},  // 0.00000025 for fkirn
      {"-0", CompilerType::Fortran, true},
      {"25", CompilerType::C, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + (c.compiler == CompilerType::C ? " C" : " Fortran"));
    ASSERT_TRUE(m->setInitialValue(0, false, "", CompilerType::C, nullptr));
    std::string err;
    EXPECT_EQ(m->setInitialValue(0, true, c.value, c.compiler, &err), c.ok) << err;
    EXPECT_EQ(err.empty(), c.ok);
    EXPECT_EQ(m->bonds[0].hasInit, c.ok);
    if (std::string_view(c.value).size() > 15 && !c.ok) {
      EXPECT_NE(err.find("15"), std::string::npos) << err;  // the limit is stated
    }
  }
}

// The name of an initial value carries the bond's number; a deletion that renumbers the bond
// renumbers the name, and the writer writes the number the bond has (also for a file saved
// with a stale name), so the translator initialises the state of this bond.
TEST(BondGraphModel, InitialValueNamesFollowTheBondNumber) {
  auto m = std::make_unique<BondGraphModel>();
  const int j = m->placeElement(ElementKind::ZeroJunction, 300, 300, nullptr);
  const int se = m->placeElement(ElementKind::SE, 100, 300, nullptr);
  const int r = m->placeElement(ElementKind::R, 300, 100, nullptr);
  const int c = m->placeElement(ElementKind::C, 500, 300, nullptr);
  const int i = m->placeElement(ElementKind::I, 300, 500, nullptr);
  m->addBond(se, 4, j, 0, false, nullptr);  // bond 1
  m->addBond(j, 2, r, 6, false, nullptr);   // bond 2
  m->addBond(j, 4, c, 0, false, nullptr);   // bond 3: C
  m->addBond(j, 6, i, 2, true, nullptr);    // bond 4: I
  std::string err;
  for (int b : {2, 3}) {
    ASSERT_TRUE(m->prepareInitialValue(b));
    ASSERT_TRUE(m->setInitialValue(b, true, "1.5", CompilerType::C, &err)) << err;
  }
  EXPECT_EQ(m->bonds[2].initName.view(), "DP3");
  m->deleteBond(1);
  EXPECT_EQ(m->bonds[1].initName.view(), "DP2");
  EXPECT_EQ(m->bonds[2].initName.view(), "MN3");
  std::string text;
  ASSERT_TRUE(modelDescriptionText(*m, CompilerType::C, &text, &err)) << err;
  EXPECT_NE(text.find("\nDP2    1.5\nMN3    1.5\n/\n"), std::string::npos) << text;

  m->bonds[1].initName.assign("DP3");  // as an older file may hold it
  ASSERT_TRUE(modelDescriptionText(*m, CompilerType::C, &text, &err)) << err;
  EXPECT_NE(text.find("\nDP2    1.5\nMN3    1.5\n/\n"), std::string::npos) << text;
}

TEST(BondGraphModel, CapacitiesAreRefusedWithAMessage) {
  auto m = std::make_unique<BondGraphModel>();
  for (int n = 0; n < kMaxElements; ++n) {
    ASSERT_GE(
        m->placeElement(ElementKind::ZeroJunction, 10 + 20 * (n % 90), 10 + 40 * (n / 90), nullptr),
        0);
  }
  std::string err;
  EXPECT_EQ(m->placeElement(ElementKind::C, 5000, 5000, &err), -1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(m->elementCount, kMaxElements);

  m->bondCount = kMaxBonds;
  err.clear();
  EXPECT_EQ(m->addBond(0, 0, 1, 4, false, &err), -1);
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(m->elements[0].portUsed[0]);

  for (int k = 0; k < kMaxUseVars; ++k) ASSERT_TRUE(m->addUseVar(0, "x", "v", "", nullptr));
  err.clear();
  EXPECT_FALSE(m->addUseVar(0, "x", "v", "", &err));
  EXPECT_FALSE(err.empty());
  for (int k = 0; k < kMaxFbVars; ++k) ASSERT_TRUE(m->addFbVar(0, "f", "Flow", "1", nullptr));
  EXPECT_FALSE(m->addFbVar(0, "f", "Flow", "1", nullptr));
  for (int k = 0; k < kMaxOutputs; ++k) ASSERT_TRUE(m->addOutput("Flow", "1", nullptr));
  EXPECT_FALSE(m->addOutput("Flow", "1", nullptr));
  EXPECT_EQ(m->outCount, kMaxOutputs);
}

TEST(BondGraphModel, OverlongTextsAreRefusedWholeNotCut) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(ElementKind::C, 100, 100, nullptr);
  std::string err;
  EXPECT_FALSE(m->addUseVar(i, kRealTypeText, "abcdefghij", "", &err));  // 10 > 9
  EXPECT_EQ(m->elements[i].useVarCount, 0);
  EXPECT_TRUE(m->addUseVar(i, kRealTypeText, "abcdefghi", "fourteen chars", &err));
  EXPECT_FALSE(m->addFbVar(i, "x", "Effort", "12345", &err));  // 5 > 4
  EXPECT_FALSE(m->setElementTexts(i, std::string(2100, 'x'), "", "", "", "", &err));
  EXPECT_TRUE(m->setElementTexts(i, std::string(2099, 'x'), "", "", "", "", &err));
  EXPECT_FALSE(
      m->setNumericalConditions("0", "12345678901234567890", "1", "1", CompilerType::C, &err));
  EXPECT_EQ(m->endTime.view(), "1.00000E+00");
}

// Each condition must leave a blank before the next column of its line in the model
// description file and read as one field (C), or stay inside its fixed field (Fortran: start
// time 14 characters, end time 13, time step 12, points 9).
TEST(BondGraphModel, NumericalConditionsMustReadBackAsFourFields) {
  constexpr CompilerType C = CompilerType::C;
  constexpr CompilerType F = CompilerType::Fortran;
  struct Case {
    CompilerType compiler;
    const char *start, *end, *step, *points;
    bool ok;
    const char* limit;  // stated in the message
  };
  const Case cases[] = {
      {C, "0.00000E+00", "1.00000E+00", "1.00000E-05", "1000", true, ""},
      {C, "123456789012345678", "123456789012345678", "123456789012345", "123456789", true, ""},
      {C, "1234567890123456789", "1", "1", "1", false, "18"},  // start fills its 19 columns
      {C, "0", "1234567890123456789", "1", "1", false, "18"},
      {C, "0", "1", "1234567890123456", "1", false, "15"},  // step fills its 16 columns
      {C, "0", "1", "1", "1234567890", false, "9"},         // more than 9 characters of points
      {C, "", "1", "1", "1", false, ""},                    // an empty start shifts the fields
      {C, "0", "1", "1", "", false, ""},
      {C, "0", "1.0 E+00", "1", "1", false, ""},
      {C, "0", "1", "1e-5\t", "1", false, ""},
      {C, "0.0", "1.00000000E+01", "1.0000000E-03", "1000", true, ""},
      {F, "0.0", "1.0000000E+01", "1.000000E-03", "1000", true, ""},
      {F, "1234567890.123", "123456789.123", "12345678.123", "123456789", true, ""},
      {F, "0.0", "1.0", "1.0000000E-03", "1000", false, "12"},  // read as 1.0 by fkirn
      {F, "0.0", "1.00000000E+01", "1.0E-03", "1000", false, "13"},
      {F, "123456789012345", "1.0", "1.0E-03", "1000", false, "14"},
      {F, "0.0", "1.0", "1.0E-03", "1234567890", false, "9"},
      // fkirn reads digits without a point with 8 implied decimals: 10 as 0.0000001.
      {F, "0", "10", "1.0E-03", "1000", false, "10"},
      {F, "0", "10.", "1E-3", "1000", true, ""},
      {C, "0", "10", "1E-3", "1000", true, ""},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<BondGraphModel>();
    std::string err;
    EXPECT_EQ(m->setNumericalConditions(c.start, c.end, c.step, c.points, c.compiler, &err), c.ok)
        << c.start << "|" << c.end << "|" << c.step << "|" << c.points;
    EXPECT_EQ(err.empty(), c.ok) << err;
    EXPECT_NE(err.find(c.limit), std::string::npos) << err;
    EXPECT_EQ(m->timeStep.view(), c.ok ? c.step : "1.00000E-05");
  }
}

TEST(BondGraphModel, DeletingVariablesKeepsOrder) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(ElementKind::C, 100, 100, nullptr);
  for (const char* n : {"a", "b", "c"}) m->addUseVar(i, kRealTypeText, n, "", nullptr);
  m->deleteUseVar(i, 0);
  m->deleteUseVar(i, 1);
  ASSERT_EQ(m->elements[i].useVarCount, 1);
  EXPECT_EQ(m->elements[i].useVars[0].name.view(), "b");
  EXPECT_TRUE(m->elements[i].useVars[1].name.empty());
  for (const char* b : {"1", "2", "3"}) m->addOutput("Flow", b, nullptr);
  m->deleteOutput(1);
  ASSERT_EQ(m->outCount, 2);
  EXPECT_EQ(m->outBond[1].view(), "3");
}

}  // namespace

namespace {

// Deleting keeps the outputs of the surviving bonds, renumbered with them, and returns the
// ones that went; a bond text that is not a number stays as it stands.
TEST(OutputsAfterDeletion, SurvivingBondsKeepTheirOutputs) {
  Drawing d;
  drawRcCircuit(d);  // bonds: 1 SE-junction, 2 junction-C, 3 junction-R
  BondGraphModel& m = *d.model;
  m.clearOutputs();
  for (auto [name, bond] : {std::pair{"Effort", "1"},
                            {"Flow", "2"},
                            {"Effort", "3"},
                            {"Power", "2"},
                            {"Energy", "x"}}) {
    ASSERT_TRUE(m.addOutput(name, bond, nullptr));
  }
  // The C, on bond 2: bond 3 becomes bond 2.
  EXPECT_EQ(m.deleteElement(2), (std::vector<std::string>{"Flow 2", "Power 2"}));
  ASSERT_EQ(m.outCount, 3);
  const std::pair<std::string, std::string> expected[] = {
      {"Effort", "1"}, {"Effort", "2"}, {"Energy", "x"}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(m.outName[k].str(), expected[k].first) << k;
    EXPECT_EQ(m.outBond[k].str(), expected[k].second) << k;
  }
  // A bond deleted by itself: the same rule.
  EXPECT_EQ(m.deleteBond(0), std::vector<std::string>{"Effort 1"});
  ASSERT_EQ(m.outCount, 2);
  EXPECT_EQ(m.outBond[0].str(), "1");
}

}  // namespace
