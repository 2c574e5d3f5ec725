// Reading decimal numbers out of texts.
#include "decimal_text.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

long long decimalValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  constexpr long long kLimit = 1000000000000000LL;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < kLimit) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

double floatValue(std::string_view text) {
  // Always the C locale's decimal point, whatever locale the window program runs in.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string copy(text);  // strtod needs a terminated text
  return strtod_l(copy.c_str(), nullptr, cLocale);
}
