// Fixed-width numeric fields as the Fortran translator reads and writes them.
#include "fortran_fields.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text.h"

namespace kirn {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The field without its blanks.
std::string withoutBlanks(std::string_view field) {
  std::string s;
  for (char c : field)
    if (c != ' ') s += c;
  return s;
}

}  // namespace

// Blanks are dropped, then the number is rebuilt as a mantissa string plus a decimal exponent and
// handed to parseReal. With 8 implied decimals, "25" becomes "25e-8" and "1.5D2" becomes "1.5e2".
// In "1.5+3" the sign directly follows the mantissa, so no letter is skipped and the exponent is
// +3.
bool readFixedReal(std::string_view field, int impliedDecimals, double* value) {
  std::string s = withoutBlanks(field);
  *value = 0;
  if (s.empty()) return true;
  size_t i = 0;
  std::string mantissa;
  if (s[i] == '+' || s[i] == '-') mantissa += s[i++];
  size_t digits = 0;
  bool point = false;
  for (; i < s.size() && (isDigit(s[i]) || (s[i] == '.' && !point)); ++i) {
    if (s[i] == '.')
      point = true;
    else
      ++digits;
    mantissa += s[i];
  }
  if (digits == 0) return false;
  long exponent = 0;
  // Any character left after the mantissa counts as an exponent. Text that is not an exponent
  // letter, sign or digit then fails the digit check below.
  bool exponentWritten = i < s.size();
  if (exponentWritten) {
    if (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
      if (!isDigit(s[i])) return false;
      // Accumulation stops near 100000 so the long cannot overflow. An exponent that large gives a
      // value the final check rejects.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (!point && !exponentWritten) exponent -= impliedDecimals;
  std::string text = mantissa + "e" + std::to_string(exponent);
  return parseReal(text, value) && std::isfinite(*value);
}

bool readFixedInteger(std::string_view field, long* value) {
  std::string s = withoutBlanks(field);
  *value = 0;
  if (s.empty()) return true;
  size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
  // The digit count is limited here, before parseInteger sees the text.
  if (i == s.size() || s.size() - i > 10) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (!isDigit(s[k])) return false;
  return parseInteger(s, value);
}

std::string formatE15(double value) {
  assert(std::isfinite(value));
  std::string digits = "00000000";
  int exponent = 0;
  if (value != 0) {
    // For 1 the text is "1.0000000e+00": the exponent starts at index 10, and the eight digits are
    // the leading digit plus the seven after the point. The exponent is raised by one because the
    // output form is 0.dddddddd.
    std::string text = formatScientific(std::fabs(value), 7);  // d.dddddddde+XX
    digits = text.substr(0, 1) + text.substr(2, 7);
    exponent = static_cast<int>(readInteger(std::string_view(text).substr(10))) + 1;
  }
  char exp[16];
  if (std::abs(exponent) <= 99)
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  else
    std::snprintf(exp, sizeof exp, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string text = std::string(value < 0 ? "-" : "") + "0." + digits + exp;
  // Either exponent form fills exactly 15 columns for a negative value, as in "-0.12345678+100".
  return std::string(15 - text.size(), ' ') + text;
}

}  // namespace kirn
