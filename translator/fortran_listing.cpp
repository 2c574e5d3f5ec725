// The listing of the Fortran translator: the tables of the bond graph and the solved expressions.
//
// A table starts with its carriage-control character: "1" for a new page, else a blank.
#include "fortran_listing.h"

#include <string>

#include "text.h"

namespace kirn {
namespace {

// A table's heading after three empty lines, the first holding the carriage control.
void heading(Console& out, char control, const char* title) {
  // The control character sits alone on the first of three lines, and the title follows on the
  // fourth, indented five columns.
  out.print("%c\n\n\n     %s\n", control, title);
}

// Text as an A<n> field: cut or blank-padded to n characters.
std::string field(std::string_view text, size_t n) { return padRight(columns(text, 0, n), n); }

void printBonds(Console& out, const BondGraph& g) {
  heading(out, '1', "*** BOND NAME LIST ***");
  out.print("\n   NUMBER OF BONDS : %4d\n\n", g.NBOND());
  for (int i = 1; i <= g.NBOND(); ++i) {
    out.print("  (%3d): %s", i, field(g.BNAME[i], 4).c_str());
    // Five bonds go on each line, and the last bond closes its line. With no bonds only the count
    // line is printed.
    if (i % 5 == 0 || i == g.NBOND()) out.print("\n");
  }
}

void printElements(Console& out, const BondGraph& g) {
  heading(out, ' ', "*** BOND GRAPH ELEMENT LIST *** ");
  out.print("\n");
  // Each kind from kSE to kDummy with at least one element gets a count line and its names. The
  // names are five per line, as in the bond list.
  for (int k = kSE; k <= kDummy; ++k) {
    if (g.NKIND(k) == 0) continue;
    out.print("     NUMBER OF %s-ELEMENTS: %3d\n", kKinds[k].code, g.NKIND(k));
    for (int j = 1; j <= g.NKIND(k); ++j) {
      out.print(" (%3d)%s%s", j, kKinds[k].code, field(g.NCNAME[k][j], 4).c_str());
      if (j % 5 == 0 || j == g.NKIND(k)) out.print("\n");
    }
  }
}

void printRelations(Console& out, const BondGraph& g) {
  if (g.NREL() == 0) return;
  heading(out, ' ', "*** ONE-TO-ONE RELATION ***");
  out.print("\n      NO.   CAUSE  EFFECT  RELATION\n");
  // IS and ID give the cause and effect numbers, and REL indexes kRelations for the relation's
  // code.
  for (int r = 1; r <= g.NREL(); ++r)
    out.print("      %3d    %3d     %3d     %s %s\n", r, g.IS[r], g.ID[r],
              kRelations[g.REL[r]].code, field(g.NUM[r], 3).c_str());
}

// Ten entries of "%3d   " per line, each line after the first starting with 11 blanks.
void printRow(Console& out, const std::vector<int>& values) {
  for (size_t k = 0; k < values.size(); ++k) {
    // An 11-blank indent lines the entries up under the first row, after the "      %3d  " prefix
    // of the junction line. For 12 entries, 10 fill the first line and 2 follow on the next.
    if (k > 0 && k % 10 == 0) out.print("\n           ");
    out.print("%3d   ", values[k]);
  }
  out.print("\n");
}

void printJunctions(Console& out, const BondGraph& g) {
  if (g.NJUNC() == 0) return;
  heading(out, ' ', "*** LINEAR EQUATION ***");
  out.print("\n      NO.  ");
  for (int i = 0; i < 10; ++i) out.print("VAR.  ");
  out.print("\n");
  // Each junction gets two rows: its variable numbers from IVN, then their signs from ISG on the
  // next line.
  for (int j = 1; j <= g.NJUNC(); ++j) {
    out.print("      %3d  ", j);
    printRow(out, g.IVN[j]);
    out.print("           ");
    printRow(out, g.ISG[j]);
  }
}

void printInputs(Console& out, const BondGraph& g) {
  if (g.inputs.empty()) return;
  heading(out, ' ', "*** INPUT VARIABLE LIST ***");
  int i = 0;
  // Entries are numbered from 1 in list order. A kSF input is labelled FL and any other kind EF.
  for (const auto& e : g.inputs)
    out.print("      NO. %3d ** %s(%3d) :  INPUT VARIABLE OF %s ON BOND %s\n", ++i,
              e.kind == kSF ? "FL" : "EF", e.bond, field(e.name, 10).c_str(),
              field(g.BNAME[e.bond], 4).c_str());
}

void printStates(Console& out, const BondGraph& g) {
  if (g.states.empty()) return;
  heading(out, ' ', "*** STATE VARIABLE LIST ***");
  int s = 0;
  // A kCI state is labelled DP and any other kind MN.
  for (const auto& e : g.states)
    out.print("      NO. %3d ** %s(%3d) : ENERGY VARIABLE OF %s ON BOND %s\n", ++s,
              e.kind == kCI ? "DP" : "MN", e.bond, field(e.name, 6).c_str(),
              field(g.BNAME[e.bond], 4).c_str());
}

void printDummies(Console& out, const BondGraph& g) {
  if (g.dummies.empty()) return;
  heading(out, ' ', "*** DUMMY INPUT VARIABLE LIST ***");
  int d = 0;
  for (const auto& e : g.dummies)
    out.print("      NO. %3d **  DUMMY INPUT OF %s ON BOND %s\n", ++d, field(e.name, 6).c_str(),
              field(g.BNAME[e.bond], 4).c_str());
}

}  // namespace

void printFortranTables(Translation& t) {
  const BondGraph& g = t.graph;
  printBonds(t.console, g);
  printElements(t.console, g);
  // A model without bonds ends its listing after the bond and element lists.
  if (g.NBOND() == 0) return;
  printRelations(t.console, g);
  printJunctions(t.console, g);
  printInputs(t.console, g);
  printStates(t.console, g);
  printDummies(t.console, g);
}

void printFortranSolutions(Translation& t) {
  const BondGraph& g = t.graph;
  t.console.print("1\n\n\n\n      *** SOLUTIONS OF VARIABLES ***\n\n");
  for (int v = 1; v <= g.variables(); ++v) {
    const std::string& x = g.expression(v);
    // Odd variable numbers are efforts and even ones are flows, and bondOf maps each to its bond.
    // Only the first 60 characters go on this line.
    t.console.print(v % 2 ? "   EFFORT (%3d) = %s\n" : "   FLOW   (%3d) = %s\n", bondOf(v),
                    x.substr(0, 60).c_str());
    // Continuation pieces are indented 18 blanks, the width of "   EFFORT (%3d) = ", so they line
    // up under the first piece.
    for (size_t p = 60; p < x.size(); p += 60)
      t.console.print("                  %s\n", x.substr(p, 60).c_str());
  }
}

}  // namespace kirn
