// Solving every effort and flow by propagating known expressions.
#include "solver.h"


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

  bool allKnown() const {
    for (int v = 1; v <= g_.variables(); ++v)
      if (!g_.known(v)) return false;
    return true;
  }

  // Relation r from its cause to its effect: the effect from the cause's expression x.
  bool useForward(int r, const std::string& x) {
    const std::string& rel = g_.REL[r];
    const std::string& n = g_.NUM[r];
    int w = g_.ID[r];
    if (rel == "EQ") {
      g_.share(w, g_.IS[r]);
      return true;
    }
    if (rel == "RE") return assign(w, "R" + n + "(0," + x + ")");
    if (rel == "TE") return assign(w, x + "/TF" + n + "()");
    if (rel == "TF") return assign(w, "TF" + n + "()*" + x);
    if (rel == "GE") return assign(w, x + "/GY" + n + "()");
    return assign(w, "GY" + n + "()*" + x);  // GF
  }

  // Relation r from its effect back to its cause.
  bool useBackward(int r, const std::string& x) {
    const std::string& rel = g_.REL[r];
    const std::string& n = g_.NUM[r];
    int u = g_.IS[r];
    if (rel == "EQ") {
      g_.share(u, g_.ID[r]);
      return true;
    }
    if (rel == "RE") return assign(u, "R" + n + "(1," + x + ")");
    if (rel == "TE") return assign(u, "TF" + n + "()*" + x);
    if (rel == "TF") return assign(u, x + "/TF" + n + "()");
    if (rel == "GE") {
      if (!assign(u, "GY" + n + "()*" + x)) return false;
      t_.dialect.echo(t_, g_.expression(u));
      return true;
    }
    return assign(u, x + "/GY" + n + "()");  // GF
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
