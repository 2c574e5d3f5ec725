// Reading the bond section: columns, relations, junctions, known expressions, label resolution.
#include "bond_section.h"

#include <gtest/gtest.h>

#include "c_dialect.h"
#include "c_emitter.h"
#include "solver.h"
#include "variable_label.h"

namespace kirn {
namespace {

// Fields are five columns wide from column 8, with one separator column between them. A field
// opens as soon as the line has the column just before it, so trailing blanks or a stray character
// there add an empty field.
TEST(SplitBondLineTest, Columns) {
  struct Case {
    const char* line;
    const char* code;
    const char* name;
    std::vector<std::string> fields;
  } cases[] = {
      {"SE1    1", "SE", "1   ", {"1"}},
      {"OJ     -1    2     3", "OJ", "    ", {"-1", "2", "3"}},
      {"TF1    2     5", "TF", "1   ", {"2", "5"}},
      {"ZJ     4     -5    6", "ZJ", "    ", {"4", "-5", "6"}},
      {"SE1    ", "SE", "1   ", {""}},  // an element without bonds
      {"OJ     1     2   ", "OJ", "    ", {"1", "2"}},
      {"OJ     1     2     ", "OJ", "    ", {"1", "2", ""}},  // blanks past the field: one more
      {"RE12345", "RE", "1234", {""}},
      {"SE", "SE", "    ", {}},
      {"RE1    12345", "RE", "1   ", {"12345"}},  // a full last field stays on its line
  };
  for (const auto& c : cases) {
    BondLine b = CDialect().splitBondLine(c.line);
    EXPECT_EQ(b.code, c.code) << c.line;
    EXPECT_EQ(b.nameField, c.name) << c.line;
    EXPECT_EQ(b.fields, c.fields) << c.line;
  }
  std::string twelve = "OJ    ";
  for (int i = 1; i <= 12; ++i) twelve += " " + std::to_string(i) + (i < 10 ? "    " : "   ");
  // splitBondLine returns all twelve fields, one more than limits::kBondFields.
  EXPECT_EQ(CDialect().splitBondLine(twelve).fields.size(), 12u);
}

TEST(BondGraphTest, RegisterAndFind) {
  BondGraph g;
  EXPECT_EQ(g.registerElement(kSE, "1   "), 1);
  EXPECT_EQ(g.registerElement(kSF, "1   "), 1);
  // A name already used for the same kind gives -1; each kind keeps its own numbering.
  EXPECT_EQ(g.registerElement(kSE, "1   "), -1);
  EXPECT_EQ(g.registerElement(kSE, "2"), 2);
  // Names are padded with blanks to eight characters.
  EXPECT_EQ(g.NCNAME[kSE][2], "2       ");
  g.addBond("3");
  g.addBond("x");
  // Bond names are matched by numeric value, so "03" and "3   " both find bond "3".
  EXPECT_EQ(g.findBond("03"), 1);
  EXPECT_EQ(g.findBond("3   "), 1);
  EXPECT_EQ(g.findBond("y"), 2);  // names without digits all have the value 0
  EXPECT_EQ(g.findBond("4"), 0);
}

// A translation of `bondSection` (with its end line) through the full pass.
struct Fixture {
  // text, c and d are declared before t, so they are constructed before t receives them.
  explicit Fixture(const std::string& bondSection) : text(bondSection), t(text, c, d) {}
  bool read() { return readBondSection(t); }
  std::string text;
  CEmitter c;
  CDialect d;
  Translation t;
};

TEST(BondSectionTest, JunctionRelationsAndKnownExpressions) {
  Fixture f("SE1    1\nOJ     -1    2     3\nCI1    2\nRE1    3\n/\n");
  ASSERT_TRUE(f.read()) << f.t.console.text();
  const BondGraph& g = f.t.graph;
  // Each bond b has effort variable 2b-1 and flow variable 2b. The two EQ relations chain flows 2,
  // 4 and 6, and RE1 takes flow 6 to effort 5.
  ASSERT_EQ(g.NREL(), 3);
  EXPECT_STREQ(kRelations[g.REL[1]].code, "EQ");
  EXPECT_EQ(g.IS[1], 2);
  EXPECT_EQ(g.ID[1], 4);
  EXPECT_EQ(g.IS[2], 4);
  EXPECT_EQ(g.ID[2], 6);
  EXPECT_STREQ(kRelations[g.REL[3]].code, "RE");
  EXPECT_EQ(g.IS[3], 6);
  EXPECT_EQ(g.ID[3], 5);
  EXPECT_EQ(g.NUM[3], "1");
  EXPECT_EQ(g.IVN[1], (std::vector<int>{1, 3, 5}));
  // The -1 on bond 1 in the junction line gives that bond sign -1.
  EXPECT_EQ(g.ISG[1], (std::vector<int>{-1, 1, 1}));
  EXPECT_EQ(g.expression(1), "E1()");
  EXPECT_EQ(g.expression(3), "C1(X[0])");
  EXPECT_EQ(g.NIN[1], "DP2");
  EXPECT_EQ(g.NIG1[1], 4);
  EXPECT_EQ(f.t.systemVariables, "X[0] f2_C1   \n");

  Resolved r;
  // DP on bond 2 resolves to the existing integral variable 1. EN on bond 3 adds integral variable
  // 2 with NIG1 5 and NIG2 6, and PW on "03" gives the pair 5, 6.
  ASSERT_TRUE(resolveLabel(f.t, "DP", "2", &r));
  EXPECT_EQ(r.u, 0);
  EXPECT_EQ(r.w, 1);
  ASSERT_TRUE(resolveLabel(f.t, "EN", "3", &r));
  EXPECT_EQ(r.w, 2);
  EXPECT_EQ(f.t.graph.NIN[2], "EN3");
  EXPECT_EQ(f.t.graph.NIG1[2], 5);
  EXPECT_EQ(f.t.graph.NIG2[2], 6);
  ASSERT_TRUE(resolveLabel(f.t, "PW", "03", &r));
  EXPECT_EQ(r.u, 5);
  EXPECT_EQ(r.w, 6);

  ASSERT_TRUE(solveEquations(f.t));
  // Effort 5 is the only unknown junction entry, with sign 1. Effort 1 has the other sign and goes
  // in unchanged, while effort 3 shares the sign and is subtracted.
  EXPECT_EQ(g.expression(5), "(E1()-C1(X[0]))");
  for (int v : {2, 4, 6}) EXPECT_EQ(g.expression(v), "R1(1,(E1()-C1(X[0])))");
  EXPECT_EQ(g.IAD[2], g.IAD[6]);  // shared through the EQ relations, stored once
}

TEST(BondSectionTest, TransformerGyratorAndDummyRelations) {
  Fixture f("TF1    2     5\nGY1    2     5\nDE1    4\nDF1    6\n/\n");
  ASSERT_TRUE(f.read()) << f.t.console.text();
  const BondGraph& g = f.t.graph;
  // bonds in order of appearance: 2 -> 1, 5 -> 2, 4 -> 3, 6 -> 4
  EXPECT_STREQ(kRelations[g.REL[1]].code, "TE");
  // TE links the efforts of bonds 1 and 2 (variables 1 and 3) and TF their flows (2 and 4). The
  // gyrator relations cross them: GE goes into flow 4 and GF into effort 3.
  EXPECT_EQ(g.IS[1], 1);
  EXPECT_EQ(g.ID[1], 3);
  EXPECT_STREQ(kRelations[g.REL[2]].code, "TF");
  EXPECT_EQ(g.IS[2], 2);
  EXPECT_EQ(g.ID[2], 4);
  EXPECT_STREQ(kRelations[g.REL[3]].code, "GE");
  EXPECT_EQ(g.ID[3], 4);
  EXPECT_STREQ(kRelations[g.REL[4]].code, "GF");
  EXPECT_EQ(g.ID[4], 3);
  EXPECT_EQ(g.expression(5), "DE(1)");
  EXPECT_EQ(g.expression(8), "DF(1)");
  // IDF[1] is the flow of the DE bond (bond 3) and IDE[1] the effort of the DF bond (bond 4). One
  // DE and one DF line give two dummy inputs.
  EXPECT_EQ(g.IDF[1], 6);
  EXPECT_EQ(g.IDE[1], 7);
  EXPECT_EQ(g.NDUM, 2);
}

TEST(SolverTest, TransformerAndGyratorUsedBackward) {
  // SF1 drives port 2 of TF1; SE2 and SE3 drive both ports of GY1.
  Fixture f("SF1    5\nTF1    2     5\nSE1    2\nSE2    6\nGY1    6     7\nSE3    7\n/\n");
  ASSERT_TRUE(f.read()) << f.t.console.text();
  ASSERT_TRUE(solveEquations(f.t)) << f.t.console.text();
  const BondGraph& g = f.t.graph;
  int b2 = g.findBond("2"), b5 = g.findBond("5"), b6 = g.findBond("6"), b7 = g.findBond("7");
  EXPECT_EQ(g.expression(flowOf(b2)), "F1()/TF1()");    // TF backward
  EXPECT_EQ(g.expression(effortOf(b5)), "E1()/TF1()");  // TE forward
  EXPECT_EQ(g.expression(flowOf(b7)), "E2()/GY1()");    // GE forward
  EXPECT_EQ(g.expression(flowOf(b6)), "E3()/GY1()");    // GF backward
  // Backward GE: effort of port 1 from the flow of port 2, printed before the solutions.
  Fixture h("SF1    7\nGY1    6     7\nSF2    6\n/\n");
  ASSERT_TRUE(h.read());
  ASSERT_TRUE(solveEquations(h.t));
  EXPECT_EQ(h.t.graph.expression(effortOf(h.t.graph.findBond("6"))), "GY1()*F1()");
  EXPECT_NE(h.t.console.text().find("GY1()*F1()\n *** SOLUTIONS OF VARIABLES ***\n"),
            std::string::npos);
}

TEST(SolverTest, AlgebraicLoopStops) {
  // Bond 1's effort comes from SE1, but efforts 3 and 5 stay unknown together. No junction then
  // has a single unknown, and no flow is known to drive the resistors, so propagation stalls.
  Fixture f("SE1    1\nOJ     -1    2     3\nRE1    2\nRE2    3\n/\n");
  ASSERT_TRUE(f.read());
  EXPECT_FALSE(solveEquations(f.t));
  EXPECT_TRUE(f.t.console.text().ends_with(
      " *** BOND GRAPH MODEL ERROR ***\n *** UNSOLVED VARIABLES EXIST ***\n"
      " *** DECOMPOSITION IS NECESSARY ***\n"
      " *** UNSOLVED : FL1 EF2 FL2 EF3 FL3 ***\n"));
}

}  // namespace
}  // namespace kirn
