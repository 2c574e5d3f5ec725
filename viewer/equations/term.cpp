// Term parsing and its text and markup forms.
#include "term.h"

#include <cctype>
#include <climits>
#include <string_view>

namespace {

constexpr std::string_view kBracketSet = "()[]D";
constexpr std::string_view kCoefficientSet = "LCRmK";
constexpr std::string_view kVariableSet = "EFXVIviefxt";

bool in(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The part that a following digit, "^" or "*" still belongs to. Any other character resets it to
// None, so in "C1e2" the digit 2 goes with e into the variable.
enum class ScanState { None, Modulus, Parameter, Variable, Order };

}  // namespace

// For example, 12 writes "#9" and then "#3"; zero or a negative order writes nothing.
std::string orderMarks(int order) {
  std::string out;
  while (order > 9) {
    out += "#9";
    order -= 9;
  }
  if (order > 0) out += "#" + std::string(1, static_cast<char>('0' + order));
  return out;
}

Term::Term(const std::string& text) {
  if (text.empty()) return;
  bool special = text == "@";
  for (char c : text) special = special || in(kBracketSet, c);
  if (special) {
    special_ = true;
    raw_ = text;
    return;
  }

  ScanState state = ScanState::None;
  std::string pendingSlash;
  std::string modulus;
  std::string parameters;
  long digitSum = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (!isDigit(c) && c != '^' && c != '*') state = ScanState::None;
    // A "/" is held and written before the next modulus or parameter letter, so "R1/C1" keeps its
    // slash inside the parameter fraction.
    if (c == '/') pendingSlash += c;
    // Only the first character can be a sign; a later "+" or "-" matches no branch and is skipped.
    if (k == 0 && (c == '+' || c == '-')) {
      sign_ = std::string(1, c);
      continue;
    }
    if (c == 'T' || c == 'G' || state == ScanState::Modulus) {
      modulus += pendingSlash + c;
      pendingSlash.clear();
      state = ScanState::Modulus;
    } else if (in(kCoefficientSet, c) || state == ScanState::Parameter) {
      parameters += pendingSlash + c;
      pendingSlash.clear();
      state = ScanState::Parameter;
    } else if (in(kVariableSet, c) || state == ScanState::Variable) {
      variable_ += c;
      state = ScanState::Variable;
    } else if (c == '$') {
      integralMarks_ += c;
    } else if (c == 'd') {
      closingMarks_ += c;
    } else if (c == '#' || state == ScanState::Order) {
      // Digits after "#" add up, so "#12" is order 3 and "#9#3" is order 12. The cap keeps the sum
      // from overflowing.
      if (isDigit(c) && digitSum < INT_MAX / 2) digitSum += c - '0';
      state = ScanState::Order;
    }
  }
  modulus_ = Fraction(modulus);
  parameters_ = Fraction(parameters);
  // Each "$" lowers the order by one, and setOrder rebuilds the marks from the result. "-R1C1$f2d"
  // gets order -1, while "$f2#1d" comes to 0 and loses both marks.
  setOrder(static_cast<int>(digitSum) - static_cast<int>(integralMarks_.size()));
}

void Term::setOrder(int order) {
  order_ = order;
  integralMarks_.clear();
  closingMarks_.clear();
  // A positive order is shown only through orderedVariable, never as marks.
  if (order < 0) {
    integralMarks_.assign(static_cast<size_t>(-static_cast<long>(order)), '$');
    closingMarks_.assign(integralMarks_.size(), 'd');
  }
}

std::string Term::orderedVariable() const {
  if (variable_.empty() || order_ <= 0) return variable_;
  std::string out = variable_;
  // A source such as "V1t" takes its marks before the final "t", so order 1 gives "V1#1t".
  if (out.back() == 't') {
    out.insert(out.size() - 1, orderMarks(order_));
  } else {
    out += orderMarks(order_);
  }
  return out;
}

std::string Term::text() const {
  if (special_) return raw_;
  return sign_ + modulus_.text() + parameters_.text() + integralMarks_ + orderedVariable() +
         closingMarks_;
}

std::string Term::markup() const {
  if (special_) return raw_;
  return sign_ + modulus_.starredMarkup() + parameters_.markup() + integralMarks_ +
         orderedVariable() + closingMarks_;
}
