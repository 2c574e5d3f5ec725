// The listing of the C translator: the tables of the bond graph and the solved expressions.
#include "c_listing.h"

namespace kirn {
namespace {

// Prints the bond names five to a row: a newline comes before bonds 1, 6, 11 and so on, so with 7
// bonds the rows hold 1-5 and 6-7. The count line also ends at that first newline. BNAME is
// indexed from 1.
void printBonds(Console& out, const BondGraph& g) {
  out.print("      *** BOND NAME LIST ***\n");
  out.print("       NUMBER OF BONDS : %d", g.NBOND());
  for (int i = 1; i <= g.NBOND(); ++i) {
    if (i % 5 == 1) out.print("\n");
    out.print(" %s %2d %s : %3s  ", "(", i, ")", g.BNAME[i].c_str());
  }
  out.print("\n");
}

void printElements(Console& out, const BondGraph& g) {
  out.print(" *** BOND GRAPH ELEMENT LIST ***\n");
  // Walks every kind from kSE to kDummy in order. A kind with no elements prints nothing, and
  // element j of kind k is NCNAME[k][j], counted from 1.
  for (int k = kSE; k <= kDummy; ++k) {
    if (g.NKIND(k) == 0) continue;
    out.print("     NUMBER OF %s-ELEMENTS: %d\n", kKinds[k].code, g.NKIND(k));
    for (int j = 1; j <= g.NKIND(k); ++j)
      out.print(" %s%3d%s %2s %4s\n", "(", j, ")", ": ", g.NCNAME[k][j].c_str());
  }
}

void printRelations(Console& out, const BondGraph& g) {
  // Relation r prints its cause IS[r], its effect ID[r], the code of REL[r] taken from kRelations,
  // and NUM[r]. Nothing is printed when there are no relations.
  if (g.NREL() == 0) return;
  out.print("    *** ONE-TO-ONE RELATION ***\n");
  out.print("     NO.  CAUSE  EFFECT  RELATION\n");
  for (int r = 1; r <= g.NREL(); ++r)
    out.print("    %3d    %3d     %3d     %2s %3s\n", r, g.IS[r], g.ID[r],
              kRelations[g.REL[r]].code, g.NUM[r].c_str());
}

void printJunctions(Console& out, const BondGraph& g) {
  if (g.NJUNC() == 0) return;
  out.print("    *** LINEAR EQUATION ***\n");
  out.print("     NO. ");
  for (int i = 0; i < 10; ++i) out.print("VAR.  ");
  // For junction j, the first row lists the variable numbers IVN[j] and the second row their signs
  // ISG[j]. The sign row wraps after every 10 entries under a nine-blank indent.
  for (int j = 1; j <= g.NJUNC(); ++j) {
    out.print("\n    %3d  ", j);
    for (size_t k = 0; k < g.IVN[j].size(); ++k) {
      if (k > 0 && (k + 1) % 10 == 0) out.print("\n");
      out.print("%3d   ", g.IVN[j][k]);
    }
    out.print("\n         ");
    for (size_t k = 0; k < g.ISG[j].size(); ++k) {
      if (k > 0 && k % 10 == 0) out.print("\n         ");
      out.print("%3d   ", g.ISG[j][k]);
    }
  }
  out.print("\n");
}

void printInputs(Console& out, const BondGraph& g) {
  if (g.inputs.empty()) return;
  out.print("    *** INPUT VARIABLE LIST ***\n");
  int i = 0;
  for (const auto& e : g.inputs) {
    // The number shown is the position in g.inputs, counted from 1. A source of kind kSF uses the
    // FL form and any other kind the EF form.
    const char* form = e.kind == kSF
                           ? "     NO. %3d ** FL(%3d) : INPUT VARIABLE OF %7s ON BOND %4s\n"
                           : "     NO. %3d ** EF(%3d) : INPUT VARIABLE OF %7s ON BOND %4s\n";
    out.print(form, ++i, e.bond, e.name.c_str(), g.BNAME[e.bond].c_str());
  }
}

void printStates(Console& out, const BondGraph& g) {
  if (g.states.empty()) return;
  out.print("    *** STATE VARIABLE LIST ***\n");
  int s = 0;
  for (const auto& e : g.states) {
    // States are numbered in g.states order. Kind kCI takes the DP form and any other kind the MN
    // form.
    const char* form = e.kind == kCI
                           ? "     NO. %3d ** DP(%3d) : ENERGY VARIABLE OF %6s ON BOND %4s\n"
                           : "     NP. %3d ** MN(%3d) : ENERGY VARIABLE OF %6s ON BOND %4s\n";
    out.print(form, ++s, e.bond, e.name.c_str(), g.BNAME[e.bond].c_str());
  }
}

void printDummies(Console& out, const BondGraph& g) {
  if (g.dummies.empty()) return;
  out.print("    *** DUMMY INPUT VARIABLE LIST ***\n");
  int d = 0;
  for (const auto& e : g.dummies)
    out.print("     NO. %3d **  DUMMY INPUT OF %6s ON BOND %4s\n", ++d, e.name.c_str(),
              g.BNAME[e.bond].c_str());
}

}  // namespace

void printListingTables(Translation& t) {
  const BondGraph& g = t.graph;
  printBonds(t.console, g);
  printElements(t.console, g);
  // A model without bonds gets only the bond name and element lists.
  if (g.NBOND() == 0) return;
  printRelations(t.console, g);
  printJunctions(t.console, g);
  printInputs(t.console, g);
  printStates(t.console, g);
  printDummies(t.console, g);
}

void printListingSolutions(Translation& t) {
  const BondGraph& g = t.graph;
  t.console.print(" *** SOLUTIONS OF VARIABLES ***\n");
  // Odd v is printed as an effort and even v as a flow. bondOf(v) gives the number shown in
  // parentheses.
  for (int v = 1; v <= g.variables(); ++v)
    t.console.print(v % 2 ? "   EFFORT (%3d) = %s\n" : "   FLOW   (%3d) = %s\n", bondOf(v),
                    g.expression(v).c_str());
}

}  // namespace kirn
