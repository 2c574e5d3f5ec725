// Fraction parsing, simplification and its text and markup forms.
#include "fraction.h"

#include <cctype>

#include "text_equal.h"

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// A join character never starts a new segment in parse(), so it stays attached to the factor
// before it.
bool isJoin(char c) { return c == '*' || c == '^'; }

std::string concat(const std::vector<std::string>& factors) {
  std::string out;
  for (const std::string& f : factors) out += f;
  return out;
}

// Each non-empty factor followed by "*".
std::string starred(const std::vector<std::string>& factors) {
  std::string out;
  for (const std::string& f : factors) {
    if (!f.empty()) out += f + "*";
  }
  return out;
}

void dropLast(std::string* s) {
  if (!s->empty()) s->pop_back();
}

// Factor k takes over every later factor equal to its base (the text before its "^").
void combinePowers(std::vector<std::string>* factors) {
  for (size_t k = 0; k < factors->size(); ++k) {
    std::string& fk = (*factors)[k];
    // For a factor without "^", find gives npos and the whole factor is the base.
    const std::string base = fk.substr(0, fk.find('^'));  // raising keeps the base
    if (base.empty()) continue;
    for (size_t l = k + 1; l < factors->size(); ++l) {
      // Only a later factor written exactly as the base is absorbed: C1,C1,C1 makes the first C1^2
      // and then C1^3 and clears the other two, but a later "C1^2" is not equal to "C1" and stays.
      if (textEqual(base, (*factors)[l])) {
        (*factors)[l].clear();
        fk = raisePower(fk);
      }
    }
  }
}

}  // namespace

std::string raisePower(const std::string& factor) {
  size_t caret = factor.find('^');
  if (caret == std::string::npos) return factor + "^2";
  size_t begin = caret + 1;
  size_t end = begin;
  while (end < factor.size() && isDigit(factor[end])) ++end;
  std::string digits = factor.substr(begin, end - begin);
  // "C1^" therefore becomes "C1^2".
  if (digits.empty()) digits = "1";
  // Decimal increment of the digit run.
  int i = static_cast<int>(digits.size()) - 1;
  while (i >= 0 && digits[i] == '9') digits[i--] = '0';
  // Every digit was 9: "99" has turned into "00" and becomes "100".
  if (i < 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i];
  }
  // Text after the digit run is kept: "C1^2x" gives "C1^3x".
  return factor.substr(0, begin) + digits + factor.substr(end);
}

// Parsing "" leaves one empty factor above and one below, with both counts zero.
Fraction::Fraction() { parse(""); }

Fraction::Fraction(const std::string& text) {
  parse(text);
  simplify();
}

void Fraction::parse(const std::string& input) {
  // Removing "//" until none is left keeps one "/" of an odd run and none of an even one.
  std::string s;
  for (size_t i = 0; i < input.size();) {
    size_t run = 0;
    while (i < input.size() && input[i] == '/') ++run, ++i;
    // "a///b" keeps "a/b", while "a//b" becomes "ab".
    if (run % 2 == 1) s += '/';
    if (run == 0) s += input[i++];
  }

  denominatorCount_ = 0;
  numeratorCount_ = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '/') {
      ++denominatorCount_;
    } else if (!isDigit(c) && (i == 0 || (!isJoin(c) && s[i - 1] != '/'))) {
      ++numeratorCount_;
    }
  }

  // A new segment starts at every letter that does not follow "/"; "/" itself starts one.
  std::vector<std::string> segments(denominatorCount_ + numeratorCount_);
  size_t segment = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (i > 0 && !isDigit(c) && !isJoin(c) && s[i - 1] != '/') ++segment;
    // The size check drops characters that would fall past the counted segments. Dropping "*"
    // turns "T1*G2" into the factors "T1" and "G2".
    if (c != '*' && segment < segments.size()) segments[segment] += c;
  }

  denominator_.clear();
  numerator_.clear();
  for (const std::string& seg : segments) {
    if (!seg.empty() && seg[0] == '/') {
      denominator_.push_back(seg.substr(1));
    } else {
      numerator_.push_back(seg);
    }
  }
  // Both lists always hold at least one factor, even when empty.
  if (denominator_.empty()) denominator_.emplace_back();
  if (numerator_.empty()) numerator_.emplace_back();
}

void Fraction::simplify() {
  for (std::string& d : denominator_) {
    for (std::string& n : numerator_) {
      // The break lets each denominator factor cancel at most one numerator factor, so "C1C1/C1"
      // keeps one C1 above.
      if (textEqual(d, n)) {
        d.clear();
        n.clear();
        break;
      }
    }
  }
  combinePowers(&numerator_);
  combinePowers(&denominator_);
  // Reparsing text() removes the cleared factors and recounts, so the counts describe the
  // simplified form: "C1C1/C1" ends with the numerator ["C1"], numeratorCount_ 1 and
  // denominatorCount_ 0.
  parse(text());
}

std::string Fraction::text() const {
  std::string out = concat(numerator_);
  for (const std::string& d : denominator_) {
    // Cleared denominator factors are skipped, so they leave no stray "/".
    if (!d.empty()) out += "/" + d;
  }
  return out;
}

std::string Fraction::markup() const {
  // A fraction that cancelled completely has no markup.
  if (text().empty()) return "";
  if (denominatorCount_ == 0) return concat(numerator_);
  std::string num = concat(numerator_);
  // The "!" fills an empty numerator; the LaTeX export shows it as 1.
  if (numeratorCount_ == 0) num += "!";
  return "%{" + num + "}{" + concat(denominator_) + "}";
}

std::string Fraction::starredMarkup() const {
  if (text().empty()) return "";
  std::string num = starred(numerator_);
  if (denominatorCount_ == 0) {
    // "T1" keeps "T1*", while "T1G2" becomes "T1*G2".
    if (numeratorCount_ >= 2) dropLast(&num);
    return num;
  }
  if (numeratorCount_ >= 1) {
    // "R1/L2" ends as "%{R1}{L2}".
    dropLast(&num);
  } else {
    num += "!";
  }
  std::string den = starred(denominator_);
  dropLast(&den);
  return "%{" + num + "}{" + den + "}";
}
