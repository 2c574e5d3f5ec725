// Causality assignment: hand-built graphs with known outcomes, the shipped examples, and
// random graphs checked against a brute-force search.
#include "causality.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "file_access.h"
#include "kie_file.h"
#include "model_checks.h"
#include "random_bond_graph.h"

namespace {

bool strokeAt(const BondGraphModel& m, const std::vector<bool>& s, int j, int e) {
  return s[j] == (m.bonds[j].head == e);
}

/// The laws every assignment must keep: sources, junctions, TF and GY.
bool lawful(const BondGraphModel& m, const std::vector<bool>& s) {
  std::vector<std::vector<int>> bondsOf(m.elementCount);
  for (int j = 0; j < m.bondCount; ++j) {
    bondsOf[m.bonds[j].tail].push_back(j);
    bondsOf[m.bonds[j].head].push_back(j);
  }
  for (int e = 0; e < m.elementCount; ++e) {
    const std::vector<int>& b = bondsOf[e];
    int at = 0;
    for (int j : b) at += strokeAt(m, s, j, e) ? 1 : 0;
    switch (m.elements[e].kind) {
      case ElementKind::SE:
        if (at != 0) return false;
        break;
      case ElementKind::SF:
        if (at != 1) return false;
        break;
      case ElementKind::ZeroJunction:
        if (at != 1) return false;
        break;
      case ElementKind::OneJunction:
        if (at != static_cast<int>(b.size()) - 1) return false;
        break;
      case ElementKind::TF:
        if (at != 1) return false;
        break;
      case ElementKind::GY:
        if (at == 1) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

bool integral(const BondGraphModel& m, const std::vector<bool>& s, int e) {
  for (int j = 0; j < m.bondCount; ++j) {
    if (m.bonds[j].tail != e && m.bonds[j].head != e) continue;
    return strokeAt(m, s, j, e) == (m.elements[e].kind == ElementKind::I);
  }
  return false;
}

std::vector<bool> strokesOf(const BondGraphModel& m) {
  std::vector<bool> s(m.bondCount);
  for (int j = 0; j < m.bondCount; ++j) s[j] = m.bonds[j].strokeAtHead;
  return s;
}

TEST(Causality, RcCircuitGetsIntegralCausalityAndPassesTheJunctionCheck) {
  Graph g;
  const int se = g.add(ElementKind::SE), j = g.add(ElementKind::OneJunction);
  const int c = g.add(ElementKind::C), r = g.add(ElementKind::R);
  g.bond(se, j, false);
  g.bond(j, c, true);  // both drawn wrong on purpose
  g.bond(j, r, false);
  const CausalityResult res = assignCausality(*g.m, CausalityMode::AssignAll);
  EXPECT_TRUE(res.integralEverywhere());
  EXPECT_EQ(res.strokeAtHead, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(describeCausality(*g.m, res), "すべての蓄積素子が積分因果律になりました．\n");
  EXPECT_TRUE(applyCausality(*g.m, res));
  std::vector<int> marked;
  EXPECT_TRUE(checkJunctions(*g.m, &marked));
  EXPECT_FALSE(applyCausality(*g.m, res));
}

TEST(Causality, TransformerPassesEffortAndGyratorTurnsItIntoFlow) {
  // SE -> TF -> I: the I takes the effort (integral). SE -> GY -> C: the C gives the effort.
  Graph g;
  const int se = g.add(ElementKind::SE), tf = g.add(ElementKind::TF), i = g.add(ElementKind::I);
  const int se2 = g.add(ElementKind::SE), gy = g.add(ElementKind::GY), c = g.add(ElementKind::C);
  g.bond(se, tf);
  g.bond(tf, i);
  g.bond(se2, gy);
  g.bond(gy, c);
  const CausalityResult res = assignCausality(*g.m, CausalityMode::AssignAll);
  EXPECT_TRUE(res.integralEverywhere()) << describeCausality(*g.m, res);
  EXPECT_TRUE(lawful(*g.m, res.strokeAtHead));
  EXPECT_TRUE(integral(*g.m, res.strokeAtHead, i));
  EXPECT_TRUE(integral(*g.m, res.strokeAtHead, c));
}

TEST(Causality, StorageForcedIntoDerivativeCausalityIsNamedWithItsChain) {
  // SE -> 0 -> C: the source sets the junction's effort, so the C must take it.
  Graph g;
  const int se = g.add(ElementKind::SE), z = g.add(ElementKind::ZeroJunction);
  const int c = g.add(ElementKind::C);
  g.bond(se, z);
  g.bond(z, c);
  const CausalityResult res = assignCausality(*g.m, CausalityMode::AssignAll);
  ASSERT_EQ(res.issues.size(), 1u);
  EXPECT_EQ(res.issues[0].finding, CausalityFinding::DerivativeStorage);
  EXPECT_EQ(res.issues[0].element, c);
  EXPECT_EQ(res.issues[0].bonds, (std::vector<int>{1, 0}));
  EXPECT_FALSE(res.hasConflict());
  EXPECT_TRUE(lawful(*g.m, res.strokeAtHead));
  EXPECT_EQ(describeCausality(*g.m, res), "C1 は微分因果律になります (SE1 からボンド 2 ← 1)．\n");

  // Two capacitors on one 0-junction driven by a flow source: the second is dependent.
  Graph h;
  const int sf = h.add(ElementKind::SF), z2 = h.add(ElementKind::ZeroJunction);
  const int c1 = h.add(ElementKind::C), c2 = h.add(ElementKind::C);
  h.bond(sf, z2);
  h.bond(z2, c1);
  h.bond(z2, c2);
  const CausalityResult r2 = assignCausality(*h.m, CausalityMode::AssignAll);
  ASSERT_EQ(r2.issues.size(), 1u);
  EXPECT_EQ(r2.issues[0].element, c2);
  EXPECT_EQ(r2.issues[0].forcedBy, c1);
  EXPECT_TRUE(integral(*h.m, r2.strokeAtHead, c1));
}

TEST(Causality, ResistorsLeftOpenFormAnAlgebraicLoop) {
  // SF -> 0 -> R1 and 0 -> 1 -> R2, 1 -> C: the C fixes the 1-junction's flow partly, the
  // choice between R1 and R2 stays open.
  Graph g;
  const int sf = g.add(ElementKind::SF), z = g.add(ElementKind::ZeroJunction);
  const int r1 = g.add(ElementKind::R), o = g.add(ElementKind::OneJunction);
  const int r2 = g.add(ElementKind::R), c = g.add(ElementKind::C);
  g.bond(sf, z);
  g.bond(z, r1);
  g.bond(z, o);
  g.bond(o, r2);
  g.bond(o, c);
  const CausalityResult res = assignCausality(*g.m, CausalityMode::AssignAll);
  ASSERT_EQ(res.issues.size(), 1u) << describeCausality(*g.m, res);
  EXPECT_EQ(res.issues[0].finding, CausalityFinding::AlgebraicLoop);
  EXPECT_EQ(res.issues[0].bonds, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(lawful(*g.m, res.strokeAtHead));
  EXPECT_EQ(describeIssue(*g.m, res.issues[0]),
            "代数ループ: R1, R2 (ボンド 2, 3, 4)．ダミー対が必要です．");
  (void)r1;
  (void)r2;
  (void)c;
}

TEST(Causality, ALoopOfJunctionsNoSourceOrStorageDecidesIsNamed) {
  // A 0-junction and two 1-junctions joined in a ring; the sources and storage elements on
  // them leave the ring's strokes open, and the translator could not solve it one variable at a
  // time either.
  Graph g;
  const int z = g.add(ElementKind::ZeroJunction), a = g.add(ElementKind::OneJunction);
  const int b = g.add(ElementKind::OneJunction);
  g.bond(z, a);
  g.bond(a, b);
  g.bond(b, z);
  g.bond(z, g.add(ElementKind::I));
  g.bond(g.add(ElementKind::SF), z);
  g.bond(g.add(ElementKind::SE), a);
  g.bond(b, g.add(ElementKind::C));
  g.bond(g.add(ElementKind::SE), b);
  const CausalityResult res = assignCausality(*g.m, CausalityMode::AssignAll);
  ASSERT_EQ(res.issues.size(), 1u) << describeCausality(*g.m, res);
  EXPECT_EQ(res.issues[0].finding, CausalityFinding::AlgebraicLoop);
  EXPECT_FALSE(res.hasConflict());
  EXPECT_TRUE(lawful(*g.m, res.strokeAtHead));
  EXPECT_EQ(describeIssue(*g.m, res.issues[0]).rfind("接合の閉路: ボンド ", 0), 0u)
      << describeIssue(*g.m, res.issues[0]);
}

TEST(Causality, ConflictsNameTheJunctionAndTheBonds) {
  // Two effort sources on one 0-junction.
  Graph g;
  const int se1 = g.add(ElementKind::SE), z = g.add(ElementKind::ZeroJunction);
  const int se2 = g.add(ElementKind::SE), r = g.add(ElementKind::R);
  g.bond(se1, z);
  g.bond(se2, z);
  g.bond(z, r);
  const CausalityResult res = assignCausality(*g.m, CausalityMode::AssignAll);
  ASSERT_TRUE(res.hasConflict());
  ASSERT_EQ(res.issues[0].finding, CausalityFinding::SourceConflict);
  EXPECT_EQ(res.issues[0].element, se2);
  EXPECT_EQ(describeIssue(*g.m, res.issues[0]),
            "因果律の衝突: SE2 のボンド 2 ← 1 は SE1 に決められています．");

  // A TF between two effort sources.
  Graph h;
  const int a = h.add(ElementKind::SE), tf = h.add(ElementKind::TF), b = h.add(ElementKind::SE);
  h.bond(a, tf);
  h.bond(tf, b);
  const CausalityResult r2 = assignCausality(*h.m, CausalityMode::AssignAll);
  ASSERT_TRUE(r2.hasConflict());
  EXPECT_EQ(describeCausality(*h.m, r2),
            "因果律の衝突: SE2 のボンド 2 ← 1 は SE1 に決められています．\n");

  // A TF with one bond.
  Graph t;
  const int s = t.add(ElementKind::SE), lone = t.add(ElementKind::TF);
  t.bond(s, lone);
  const CausalityResult r3 = assignCausality(*t.m, CausalityMode::AssignAll);
  ASSERT_TRUE(r3.hasConflict());
  EXPECT_EQ(describeIssue(*t.m, r3.issues[0]), "TF1 のボンドは2本でなければなりません．");
  (void)r;
  (void)b;
}

TEST(Causality, CompleteKeepsTheGivenStrokesAndNamesOneThatBlocksTheRest) {
  // 1-junction with SE, C and R: keeping the R's stroke at the junction end is consistent
  // only if the C goes derivative; keeping the SE's stroke at the source is a conflict.
  Graph g;
  const int se = g.add(ElementKind::SE), j = g.add(ElementKind::OneJunction);
  const int c = g.add(ElementKind::C), r = g.add(ElementKind::R);
  g.bond(se, j, true);
  g.bond(j, c, false);
  g.bond(j, r, false);  // stroke at the junction: R gives the effort
  const CausalityResult keepR = assignCausality(*g.m, CausalityMode::Complete, {2});
  EXPECT_FALSE(keepR.hasConflict());
  EXPECT_FALSE(keepR.strokeAtHead[2]);
  ASSERT_EQ(keepR.issues.size(), 1u) << describeCausality(*g.m, keepR);
  EXPECT_EQ(keepR.issues[0].finding, CausalityFinding::DerivativeStorage);
  EXPECT_EQ(keepR.issues[0].element, c);

  g.m->bonds[0].strokeAtHead = false;  // stroke at the source: it would take the effort
  const CausalityResult keepSe = assignCausality(*g.m, CausalityMode::Complete, {0});
  ASSERT_TRUE(keepSe.hasConflict());
  EXPECT_EQ(keepSe.issues[0].finding, CausalityFinding::KeptStrokeConflict);
  EXPECT_EQ(keepSe.issues[0].element, se);
  // AssignAll ignores the drawn strokes.
  EXPECT_TRUE(assignCausality(*g.m, CausalityMode::AssignAll).integralEverywhere());
}

TEST(Causality, ShippedExamplesGetBackTheStrokesTheyWereDrawnWith) {
  for (const char* name : {"rc.KIE", "dcmotor.KIE", "transformer.KIE"}) {
    SCOPED_TRACE(name);
    DiskFileAccess files(KIRN_EXAMPLES_DIR "/kie");
    auto m = std::make_unique<BondGraphModel>();
    std::string err;
    ASSERT_TRUE(loadKieFile(files, name, m.get(), &err)) << err;
    const std::vector<bool> drawn = strokesOf(*m);
    for (int j = 0; j < m->bondCount; ++j) m->bonds[j].strokeAtHead = !drawn[j];
    const CausalityResult res = assignCausality(*m, CausalityMode::AssignAll);
    EXPECT_TRUE(res.integralEverywhere()) << describeCausality(*m, res);
    EXPECT_EQ(res.strokeAtHead, drawn);
  }
}

/// The laws of one graph as bit masks over the bonds, for a fast brute-force search.
struct Laws {
  explicit Laws(const BondGraphModel& m) {
    for (int e = 0; e < m.elementCount; ++e) {
      Port p{m.elements[e].kind, 0, 0, 0};
      for (int j = 0; j < m.bondCount; ++j) {
        if (m.bonds[j].head == e) p.headMask |= 1u << j;
        if (m.bonds[j].tail == e) p.tailMask |= 1u << j;
      }
      p.count = __builtin_popcount(p.headMask | p.tailMask);
      ports.push_back(p);
    }
  }
  /// Strokes at their element's end, given the bits of strokeAtHead.
  static int at(unsigned bits, unsigned headMask, unsigned tailMask) {
    return __builtin_popcount(bits & headMask) + __builtin_popcount(~bits & tailMask);
  }
  bool lawful(unsigned bits) const {
    for (const Port& p : ports) {
      const int a = at(bits, p.headMask, p.tailMask);
      switch (p.kind) {
        case ElementKind::SE:
          if (a != 0) return false;
          break;
        case ElementKind::SF:
          if (a != 1) return false;
          break;
        case ElementKind::ZeroJunction:
        case ElementKind::TF:
          if (a != 1) return false;
          break;
        case ElementKind::OneJunction:
          if (a != p.count - 1) return false;
          break;
        case ElementKind::GY:
          if (a == 1) return false;
          break;
        default:
          break;
      }
    }
    return true;
  }
  bool allIntegral(unsigned bits) const {
    for (const Port& p : ports) {
      const int a = at(bits, p.headMask, p.tailMask);
      if (p.kind == ElementKind::C && a != 0) return false;
      if (p.kind == ElementKind::I && a != 1) return false;
    }
    return true;
  }
  struct Port {
    ElementKind kind;
    unsigned headMask, tailMask;
    int count;
  };
  std::vector<Port> ports;
};

TEST(Causality, RandomGraphsAgreeWithABruteForceSearch) {
  std::mt19937 rng(20261213);
  int conflicts = 0, integralOnes = 0, derivative = 0, loops = 0;
  Graph g;
  for (int n = 0; n < 1500; ++n) {
    randomBondGraph(rng, g);
    const BondGraphModel& m = *g.m;
    ASSERT_LE(m.bondCount, 16);
    const CausalityResult res = assignCausality(m, CausalityMode::AssignAll);
    const Laws laws(m);
    bool anyLawful = false, anyIntegral = false;
    for (unsigned bits = 0; bits < (1u << m.bondCount) && !anyIntegral; ++bits) {
      if (!laws.lawful(bits)) continue;
      anyLawful = true;
      anyIntegral = laws.allIntegral(bits);
    }
    SCOPED_TRACE("graph " + std::to_string(n) + ": " + describeCausality(m, res));
    if (res.hasConflict()) {
      ++conflicts;
      EXPECT_FALSE(anyLawful);
      continue;
    }
    EXPECT_TRUE(anyLawful);
    ASSERT_TRUE(lawful(m, res.strokeAtHead));
    // Every storage element not in integral causality is named, and no other.
    bool anyDerivative = false;
    for (int e = 0; e < m.elementCount; ++e) {
      const ElementKind k = m.elements[e].kind;
      if (k != ElementKind::C && k != ElementKind::I) continue;
      bool named = false;
      for (const CausalityIssue& i : res.issues) {
        named = named || (i.finding == CausalityFinding::DerivativeStorage && i.element == e);
      }
      EXPECT_EQ(named, !integral(m, res.strokeAtHead, e));
      anyDerivative = anyDerivative || named;
    }
    for (const CausalityIssue& i : res.issues) {
      if (i.finding == CausalityFinding::AlgebraicLoop) ++loops;
    }
    if (anyDerivative) ++derivative;
    if (res.integralEverywhere()) ++integralOnes;
    // Derivative causality only where no lawful assignment keeps every storage integral.
    EXPECT_EQ(anyDerivative, !anyIntegral);
  }
  // The generator must reach every outcome for the comparison to mean something.
  EXPECT_GT(conflicts, 50);
  EXPECT_GT(integralOnes, 50);
  EXPECT_GT(derivative, 50);
  EXPECT_GT(loops, 50);
}

}  // namespace
