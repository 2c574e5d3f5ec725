// Solving every effort and flow by propagating known expressions.
#include "solver.h"

#include <string>
#include <vector>

namespace kirn {
namespace {

class Solver {
 public:
  explicit Solver(Translation& t) : t_(t), g_(t.graph) {}

  bool run() {
    for (;;) {
      int v = nextPending();
      if (v == 0) {
        t_.dialect.unsolved(t_);
        listUnsolved();
        return false;
      }
      const std::string x = g_.expression(v);
      for (int r = 1; r <= g_.NREL(); ++r)
        if (g_.IS[r] == v && !g_.known(g_.ID[r]) && !useForward(r, x)) return false;
      for (int r = 1; r <= g_.NREL(); ++r)
        if (g_.ID[r] == v && !g_.known(g_.IS[r]) && !useBackward(r, x)) return false;
      g_.IB[v] = 1;
      if (allKnown()) break;
      for (int j = 1; j <= g_.NJUNC(); ++j)
        if (!solveJunction(j)) return false;
      if (allKnown()) break;
    }
    t_.dialect.printSolutions(t_);
    t_.solved = true;
    return true;
  }

 private:
  int nextPending() const {
    for (int v = 1; v <= g_.variables(); ++v)
      if (g_.known(v) && !g_.IB[v]) return v;
    return 0;
  }

  // Where a dummy pair is needed: the variables without an expression, by label and bond name,
  // ten to a line.
  void listUnsolved() {
    std::vector<std::string> names;
    for (int v = 1; v <= g_.variables(); ++v) {
      if (g_.known(v)) continue;
      const std::string& bond = g_.BNAME[bondOf(v)];
      names.push_back((v % 2 ? "EF" : "FL") + bond.substr(0, bond.find_last_not_of(' ') + 1));
    }
    for (size_t i = 0; i < names.size(); i += 10) {
      std::string line = " *** UNSOLVED :";
      for (size_t k = i; k < names.size() && k < i + 10; ++k) line += " " + names[k];
      t_.console.print("%s ***\n", line.c_str());
    }
  }

  bool allKnown() const {
    for (int v = 1; v <= g_.variables(); ++v)
      if (!g_.known(v)) return false;
    return true;
  }

  // Relation r from its cause to its effect: the effect from the cause's expression x.
  bool useForward(int r, const std::string& x) {
    const RelationKind& k = kRelations[g_.REL[r]];
    if (!k.forward) {
      g_.share(g_.ID[r], g_.IS[r]);
      return true;
    }
    return assign(g_.ID[r], relationExpression(k.forward, g_.NUM[r], x));
  }

  // Relation r from its effect back to its cause.
  bool useBackward(int r, const std::string& x) {
    const RelationKind& k = kRelations[g_.REL[r]];
    int u = g_.IS[r];
    if (!k.backward) {
      g_.share(u, g_.ID[r]);
      return true;
    }
    if (!assign(u, relationExpression(k.backward, g_.NUM[r], x))) return false;
    if (k.echoBackward) t_.dialect.echo(t_, g_.expression(u));
    return true;
  }

  // A junction with exactly one unknown entry gives it the signed sum of the others; a junction of
  // a single bond gives it 0.
  bool solveJunction(int j) {
    const auto& vars = g_.IVN[j];
    const auto& signs = g_.ISG[j];
    int unknown = -1;
    for (size_t k = 0; k < vars.size(); ++k) {
      if (g_.known(vars[k])) continue;
      if (unknown >= 0) return true;
      unknown = static_cast<int>(k);
    }
    if (unknown < 0) return true;
    if (vars.size() == 1) return assign(vars[0], t_.language().zero);
    int s = signs[unknown];
    std::string text = "(";
    for (size_t k = 0; k < vars.size(); ++k) {
      if (static_cast<int>(k) == unknown) continue;
      const std::string& y = g_.expression(vars[k]);
      if (signs[k] == s)
        text += "-" + y;
      else
        text += text.size() == 1 ? y : "+" + y;
      if (text.size() > t_.language().maxExpression) return tooLong();
    }
    text += ")";
    return assign(vars[unknown], std::move(text));
  }

  bool assign(int v, std::string text) {
    if (text.size() > t_.language().maxExpression) return tooLong();
    g_.assign(v, std::move(text));
    return true;
  }

  bool tooLong() {
    t_.console.print(" *** BOND GRAPH MODEL ERROR ***\n");
    t_.console.print(" *** EXPRESSION LONGER THAN %zu CHARACTERS ***\n",
                     t_.language().maxExpression);
    return false;
  }

  Translation& t_;
  BondGraph& g_;
};

}  // namespace

bool solveEquations(Translation& t) { return Solver(t).run(); }

}  // namespace kirn
