// A product of named factors over a product of named factors (R1C1/L2).
#pragma once

#include <string>
#include <vector>

class Fraction {
 public:
  Fraction();
  /// Parse `text` ("R1C1/L2", "T1*G2", "C1^2") and simplify: equal factors above and
  /// below cancel, repeated factors become powers (C1C1C1 -> C1^3).
  explicit Fraction(const std::string& text);

  /// Numerator factors, then "/" and each non-empty denominator factor.
  std::string text() const;
  /// "%{num}{den}" with "!" for an empty numerator, or the plain numerator.
  std::string markup() const;
  /// As markup(), with "*" between factors; a single factor keeps a trailing "*".
  std::string starredMarkup() const;

  const std::vector<std::string>& denominator() const { return denominator_; }
  const std::vector<std::string>& numerator() const { return numerator_; }
  int denominatorCount() const { return denominatorCount_; }
  int numeratorCount() const { return numeratorCount_; }

 private:
  void parse(const std::string& text);
  void simplify();

  std::vector<std::string> denominator_;
  std::vector<std::string> numerator_;
  int denominatorCount_ = 0;
  int numeratorCount_ = 0;
};

/// Raise the power of `factor` by one: "C1" -> "C1^2", "C1^2" -> "C1^3". The exponent is
/// the run of digits after the first "^" and is counted on in decimal, so "C1^9" becomes
/// "C1^10" (an empty run counts as 1).
std::string raisePower(const std::string& factor);
