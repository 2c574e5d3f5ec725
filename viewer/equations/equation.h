// A state equation as two lists of terms, with the rewriting operations on it.
#pragma once

#include <string>
#include <vector>

#include "sys_var.h"
#include "term.h"

class Equation {
 public:
  Equation() = default;
  /// Parse a statement text such as "f2=R1E1t-R1C1$f2d".
  explicit Equation(const std::string& text);

  /// Discard both sides and parse `text`: an outer "(...)" is dropped, the sides are the
  /// texts before and after the first "=" (no "=": everything is the right side).
  void setText(const std::string& text);
  /// Parse each side's text on its own (no "=" split, no outer parentheses dropped).
  void setSides(const std::string& left, const std::string& right);

  const std::string& leftText() const;
  const std::string& rightText() const;
  /// Markup of a side's terms with a leading "+" removed.
  const std::string& leftMarkup() const;
  const std::string& rightMarkup() const;
  /// left markup + "=" + right markup, or empty unless both are non-empty.
  std::string displayString() const;
  /// left text + "=" + right text, or empty unless both markups are non-empty.
  std::string equationText() const;

  const std::vector<Term>& leftTerms() const { return left_; }
  const std::vector<Term>& rightTerms() const { return right_; }
  const std::vector<std::string>& leftVariables() const { return leftVariables_; }
  const std::vector<std::string>& rightVariables() const { return rightVariables_; }

  /// Borrow the system-variable and option tables of the owner; they must outlive this.
  void setTables(const std::vector<SysVar>* sysVars, const std::vector<OptionEntry>* options);
  const std::vector<SysVar>* sysVars() const { return sysVars_; }
  const std::vector<OptionEntry>* options() const { return options_; }

  // Rewriting operations, in the order the rewriter uses them.

  /// Replace calls and state references by variables (C1(X[0]) -> C1$f2d, DX[0] -> f2).
  void replaceVariables();
  /// Multiply out parentheses on both sides.
  void expandBrackets();
  /// Remove pairs of right terms that differ only in their sign.
  void cancelOppositeTerms();
  /// Turn integrals of stored variables into derivatives of their complements (mode 1).
  void substituteDifferentials();
  /// Append `factor` to every non-empty term.
  void multiplyTerms(const std::string& factor);
  /// Put the right side of `source` in place of every occurrence of its left side, then
  /// expand brackets. Return true when anything was substituted.
  bool substitute(const Equation& source);
  /// Build the variable lists; eliminable when the first left variable is not on the right.
  bool eliminable();
  void renameMechanical();
  void renameElectrical();
  /// Smallest order (at most 0) of the terms whose variable has no "t".
  int minimumOrder() const;
  /// Raise the order of every term (sources included) by `by`.
  void raiseOrders(int by = 1);
  /// Raise all orders until no integral of a non-source variable is left.
  void normaliseOrders();

 private:
  void buildVariableLists();
  /// The sides' texts and markups, built once after each change of the terms.
  struct SideForms {
    std::string leftText;
    std::string rightText;
    std::string leftMarkup;
    std::string rightMarkup;
  };
  const SideForms& forms() const;
  /// Every change of left_ or right_ ends with this.
  void termsChanged() { formsValid_ = false; }

  std::vector<Term> left_;
  std::vector<Term> right_;
  mutable SideForms forms_;
  mutable bool formsValid_ = false;
  std::vector<std::string> leftVariables_;
  std::vector<std::string> rightVariables_;
  const std::vector<SysVar>* sysVars_ = nullptr;
  const std::vector<OptionEntry>* options_ = nullptr;
};

/// Cut a side into term texts at every "+" or "-" outside parentheses (not at position 0).
std::vector<std::string> splitSide(const std::string& side);

/// Longest side text a substitution may produce; a longer result is not substituted.
constexpr size_t kMaxEquationText = 16384;
/// More occurrences than this are substituted in one sweep.
constexpr size_t kMaxSubstitutionRounds = 64;
