// Equation parsing, its text and markup forms, and the rewriting operations on it.
#include "equation.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "bracket_expansion.h"
#include "renaming.h"
#include "text_equal.h"
#include "variable_replacement.h"

namespace {

const std::vector<SysVar> kNoSysVars;
const std::vector<OptionEntry> kNoOptions;

std::vector<Term> parseSide(const std::string& side) {
  std::vector<std::string> texts = splitSide(side);
  std::vector<Term> terms;
  terms.reserve(texts.size());
  for (const std::string& text : texts) terms.emplace_back(text);
  return terms;
}

std::string sideText(const std::vector<Term>& terms) {
  std::string out;
  for (const Term& t : terms) out += t.text();
  return out;
}

std::string sideMarkup(const std::vector<Term>& terms) {
  std::string out;
  for (const Term& t : terms) out += t.markup();
  if (!out.empty() && out[0] == '+') out.erase(0, 1);
  return out;
}

bool startsWithSign(const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first occurrence of the name `pattern` in `text` from `from` on. A name followed by a
// digit is another name: "x4" does not occur in "x41".
size_t findName(const std::string& text, const std::string& pattern, size_t from = 0) {
  for (size_t at = text.find(pattern, from); at != std::string::npos;
       at = text.find(pattern, at + 1)) {
    size_t end = at + pattern.size();
    if (end >= text.size() || !isDigit(text[end])) return at;
  }
  return std::string::npos;
}

size_t countOccurrences(const std::string& text, const std::string& pattern) {
  size_t count = 0;
  for (size_t at = findName(text, pattern); at != std::string::npos;
       at = findName(text, pattern, at + 1)) {
    ++count;
  }
  return count;
}

// Put `insert` in place of `pattern` in the side `terms`: the first occurrence at a time,
// reparsing the side after each, as long as the side still holds the pattern. Two cases
// take one left-to-right sweep over the side as it stands instead: an inserted text that
// holds the pattern itself (one at a time would never end), and more occurrences than
// kMaxSubstitutionRounds (one at a time would reparse the side for each). A result longer
// than kMaxEquationText is not taken.
bool substituteSide(std::vector<Term>* terms, std::string text, const std::string& pattern,
                    const std::string& insert) {
  size_t rounds = countOccurrences(text, pattern);
  if (rounds == 0) return false;
  if (rounds > kMaxSubstitutionRounds || findName(insert, pattern) != std::string::npos) {
    std::string out;
    size_t from = 0;
    for (size_t at = findName(text, pattern); at != std::string::npos;
         at = findName(text, pattern, from)) {
      out += text.substr(from, at - from) + insert;
      from = at + pattern.size();
      if (out.size() > kMaxEquationText) return false;
    }
    out += text.substr(from);
    if (out.size() > kMaxEquationText) return false;
    *terms = parseSide(out);
    return true;
  }
  bool any = false;
  // Each round uses up one occurrence of the text as it stood; the bound only guards
  // against occurrences that reparsing could bring forth.
  for (size_t at = findName(text, pattern); at != std::string::npos && rounds > 0;
       at = findName(text, pattern)) {
    std::string next = text.substr(0, at) + insert + text.substr(at + pattern.size());
    if (next.size() > kMaxEquationText) break;
    *terms = parseSide(next);
    text = sideText(*terms);
    any = true;
    --rounds;
  }
  return any;
}

void listVariables(const std::vector<Term>& terms, std::vector<std::string>* list) {
  list->clear();
  std::unordered_set<std::string_view> earlier;  // variables of the terms before, listed or not
  for (const Term& term : terms) {
    const std::string& v = term.variable();
    if (v.empty() || !earlier.insert(v).second) continue;
    if (std::string_view("efxiv").find(v[0]) != std::string_view::npos) list->push_back(v);
  }
}

}  // namespace

std::vector<std::string> splitSide(const std::string& side) {
  std::vector<std::string> out;
  if (side.empty()) return out;
  out.emplace_back();
  int depth = 0;
  for (size_t i = 0; i < side.size(); ++i) {
    char c = side[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && i > 0 && (c == '+' || c == '-')) out.emplace_back();
    out.back() += c;
  }
  return out;
}

Equation::Equation(const std::string& text) { setText(text); }

void Equation::setText(const std::string& input) {
  left_.clear();
  right_.clear();
  termsChanged();
  if (input.empty()) return;
  std::string text = input;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    text = text.substr(1, text.size() - 2);
  }
  size_t eq = text.find('=');
  if (eq == std::string::npos) {
    setSides("", text);
  } else {
    setSides(text.substr(0, eq), text.substr(eq + 1));
  }
}

void Equation::setSides(const std::string& left, const std::string& right) {
  left_ = parseSide(left);
  right_ = parseSide(right);
  termsChanged();
}

const Equation::SideForms& Equation::forms() const {
  if (!formsValid_) {
    forms_ = SideForms{sideText(left_), sideText(right_), sideMarkup(left_), sideMarkup(right_)};
    formsValid_ = true;
  }
  return forms_;
}

const std::string& Equation::leftText() const { return forms().leftText; }
const std::string& Equation::rightText() const { return forms().rightText; }
const std::string& Equation::leftMarkup() const { return forms().leftMarkup; }
const std::string& Equation::rightMarkup() const { return forms().rightMarkup; }

std::string Equation::displayString() const {
  const std::string& l = leftMarkup();
  const std::string& r = rightMarkup();
  if (l.empty() || r.empty()) return "";
  return l + "=" + r;
}

std::string Equation::equationText() const {
  if (leftMarkup().empty() || rightMarkup().empty()) return "";
  return leftText() + "=" + rightText();
}

void Equation::setTables(const std::vector<SysVar>* sysVars,
                         const std::vector<OptionEntry>* options) {
  sysVars_ = sysVars;
  options_ = options;
}

void Equation::replaceVariables() {
  const std::vector<SysVar>& sys = sysVars_ ? *sysVars_ : kNoSysVars;
  std::string left = ::replaceVariables(leftText(), sys);
  std::string right = ::replaceVariables(rightText(), sys);
  setSides(left, right);
}

void Equation::expandBrackets() {
  std::string left = ::expandBrackets(leftText());
  std::string right = ::expandBrackets(rightText());
  setSides(left, right);
}

// Each term, in order, cancels against the first later term still standing that has the
// opposite sign and the same text otherwise. The later terms are found through an index by
// text, so a long side costs no more than a short one per term.
void Equation::cancelOppositeTerms() {
  std::vector<std::string> texts;
  texts.reserve(right_.size());
  for (const Term& t : right_)
    texts.push_back(startsWithSign(t.text()) ? t.text() : "+" + t.text());
  // Remainder (text without its sign) -> indices of the terms with "+" and with "-", ascending.
  std::unordered_map<std::string_view, std::array<std::deque<size_t>, 2>> bySign;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string_view rest = std::string_view(texts[i]).substr(1);
    if (!rest.empty()) bySign[rest][texts[i][0] == '-'].push_back(i);
  }
  std::vector<bool> cancelled(texts.size(), false);
  bool any = false;
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    std::string_view rest = std::string_view(texts[i]).substr(1);
    if (cancelled[i] || rest.empty()) continue;
    std::deque<size_t>& opposite = bySign[rest][texts[i][0] != '-'];
    while (!opposite.empty() && (opposite.front() <= i || cancelled[opposite.front()]))
      opposite.pop_front();
    if (opposite.empty()) continue;
    size_t j = opposite.front();
    opposite.pop_front();
    cancelled[i] = cancelled[j] = true;
    right_[i] = Term();
    right_[j] = Term();
    any = true;
  }
  if (!any) return;
  termsChanged();
  std::string right = rightText();
  if (!right.empty() && right[0] == '+') right.erase(0, 1);
  setText(leftText() + "=" + right);
}

void Equation::substituteDifferentials() {
  const std::vector<SysVar>& sys = sysVars_ ? *sysVars_ : kNoSysVars;
  std::string factor;
  auto substituteSide = [&](std::vector<Term>* terms, bool takeFactor) {
    for (Term& term : *terms) {
      for (const SysVar& record : sys) {
        if (!textEqual(record.variable, term.variable())) continue;
        const std::string& v = record.variable;
        std::string text = term.text();
        size_t at = text.find(v);
        if (at != std::string::npos) text.erase(at, v.size());
        text += "/" + record.element;
        if (v[0] == 'e') text += "f";
        if (v[0] == 'f') text += "e";
        text += v.substr(1) + "#1";
        term = Term(text);
        termsChanged();
        if (takeFactor) factor = record.element;
      }
    }
  };
  substituteSide(&left_, true);
  substituteSide(&right_, false);
  if (!factor.empty()) multiplyTerms(factor);
}

void Equation::multiplyTerms(const std::string& factor) {
  for (std::vector<Term>* side : {&left_, &right_}) {
    for (Term& term : *side) {
      std::string text = term.text();
      if (!text.empty()) term = Term(text + factor);
    }
  }
  termsChanged();
}

bool Equation::substitute(const Equation& source) {
  const std::string pattern = source.leftText();
  std::string replacement = source.rightText();
  if (pattern.empty() || replacement.empty() || leftText().empty() || rightText().empty()) {
    return false;
  }
  if (source.right_.size() > 1) replacement = "(" + replacement + ")";
  const std::string rightBefore = rightText();
  bool left = substituteSide(&left_, leftText(), pattern, replacement);
  if (left) termsChanged();
  bool right = substituteSide(&right_, rightBefore, pattern, replacement);
  if (right) termsChanged();
  if (!left && !right) return false;
  expandBrackets();
  return true;
}

void Equation::buildVariableLists() {
  listVariables(left_, &leftVariables_);
  listVariables(right_, &rightVariables_);
}

bool Equation::eliminable() {
  buildVariableLists();
  if (leftVariables_.empty()) return false;
  const std::string& first = leftVariables_[0];
  return std::none_of(rightVariables_.begin(), rightVariables_.end(),
                      [&](const std::string& v) { return textEqual(v, first); });
}

void Equation::renameMechanical() {
  setText(::renameMechanical(equationText(), options_ ? *options_ : kNoOptions));
}

void Equation::renameElectrical() {
  setText(::renameElectrical(equationText(), options_ ? *options_ : kNoOptions));
}

int Equation::minimumOrder() const {
  int minimum = 0;
  for (const std::vector<Term>* side : {&left_, &right_}) {
    for (const Term& t : *side) {
      if (t.variable().find('t') == std::string::npos) minimum = std::min(minimum, t.order());
    }
  }
  return minimum;
}

void Equation::raiseOrders(int by) {
  for (std::vector<Term>* side : {&left_, &right_}) {
    for (Term& t : *side) t.setOrder(t.order() + by);
  }
  termsChanged();
}

void Equation::normaliseOrders() {
  int minimum = minimumOrder();
  if (minimum < 0) raiseOrders(-minimum);
}
