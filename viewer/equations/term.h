// One additive term of an equation side: sign, modulus and parameter fractions,
// integral marks, variable and derivative order (-R1C1$f2d, T1/G2C3e4, e2#1).
#pragma once

#include <string>

#include "fraction.h"

class Term {
 public:
  Term() = default;
  /// Parse one term. A term holding any of "()[]D", or exactly "@", is special: it is
  /// kept whole and written back unchanged.
  explicit Term(const std::string& text);

  /// sign + modulus text + parameter text + "$"s + ordered variable + "d"s.
  std::string text() const;
  /// As text(), with the starred modulus markup and the plain parameter markup.
  std::string markup() const;

  const std::string& variable() const { return variable_; }
  int order() const { return order_; }
  /// Set the order; a negative order n is written as -n integral marks.
  void setOrder(int order);

  const std::string& sign() const { return sign_; }
  const Fraction& modulus() const { return modulus_; }
  const Fraction& parameters() const { return parameters_; }
  const std::string& integralMarks() const { return integralMarks_; }
  bool special() const { return special_; }

 private:
  std::string orderedVariable() const;

  std::string sign_;
  Fraction modulus_;
  Fraction parameters_;
  std::string integralMarks_;
  std::string closingMarks_;
  std::string variable_;
  int order_ = 0;
  std::string raw_;
  bool special_ = false;
};

/// "#" and the order's digits as written after (or inside) a variable. Orders above 9 are
/// written as several "#" groups whose digits add up to the order ("#9#3" for 12), which the
/// term parser reads back as the same order.
std::string orderMarks(int order);
