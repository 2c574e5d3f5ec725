// Small text helpers on which every translator stage relies.
#include "text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <limits>
#include <cstdarg>
#include <cstdio>

namespace kirn {

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Scans once and returns the 0-based start of the first match, or -1 when `pattern` is empty or
// not found; on a mismatch the match count restarts at zero. For "xab" and "ab" the match
// completes at i = 2 with j = 2, giving 2 + 1 - 2 = 1.
int findText(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return -1;
  size_t j = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == pattern[j]) {
      if (++j == pattern.size()) return static_cast<int>(i + 1 - j);
    } else {
      j = 0;
    }
  }
  return -1;
}

// Counts the characters before the first space, or the whole length when there is no space.
int lengthToBlank(std::string_view text) {
  size_t n = text.find(' ');
  return static_cast<int>(n == std::string_view::npos ? text.size() : n);
}

int trimmedLength(std::string_view text) { return static_cast<int>(trimRight(text).size()); }

// Returns a 1-based position, so 0 can mean all blanks or empty; for "  x" it gives 3.
int firstNonBlank(std::string_view text) {
  size_t n = text.find_first_not_of(' ');
  return n == std::string_view::npos ? 0 : static_cast<int>(n + 1);
}

std::string intToText(int n) {
  assert(fitsText(n));
  return std::to_string(n);
}

// Only trailing blanks are dropped, and each step clamps to ±INT_MAX, so "99999999999" yields
// INT_MAX and "-99999999999" yields -INT_MAX.
int textToInt(std::string_view text) {
  text = trimRight(text);
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  long long value = 0;
  for (char c : text) {
    value = value * 10 + (static_cast<unsigned char>(c) - '0');
    if (value > INT_MAX || value < -INT_MAX) value = value > 0 ? INT_MAX : -INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

// Skips leading blanks and an optional sign, then reads digits up to the first non-digit; no
// digits gives 0.
int leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    if (value < INT_MAX) value = value * 10 + (text[i] - '0');
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(negative ? -value : value);
}

// Length of the longest decimal number at the start of `text`, 0 when there is none.
static size_t numberPrefix(std::string_view text, bool real) {
  auto digits = [&](size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
  };
  size_t i = 0;
  // A digit is needed before or after the point, so "+" and "." give 0 while "-.5" gives 3.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t start = i;
  i = digits(i);
  bool any = i > start;
  if (real && i < text.size() && text[i] == '.') {
    size_t f = digits(i + 1);
    any = any || f > i + 1;
    i = f;
  }
  if (!any) return 0;
  // The exponent is taken only when digits follow it, so "2.5e" gives 3, leaving the 'e' unread.
  if (real && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    size_t end = digits(e);
    if (end > e) i = end;
  }
  return i;
}

double readReal(std::string_view text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
  double value = 0.0;
  // When the prefix is empty, parseReal fails before writing, and the result stays 0.0; "12abc"
  // reads as 12.
  parseReal(text.substr(0, numberPrefix(text, true)), &value);
  return value;
}

long readInteger(std::string_view text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
  long value = 0;
  // With `real` false the prefix stops at a point, so "3.7" reads as 3.
  parseInteger(text.substr(0, numberPrefix(text, false)), &value);
  return value;
}

bool parseReal(std::string_view text, double* value) {
  bool negative = !text.empty() && text[0] == '-';
  // The sign is removed by hand because std::from_chars does not accept a leading '+'; a second
  // sign, as in "--1", is rejected.
  if (!text.empty() && (text[0] == '+' || negative)) text.remove_prefix(1);
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value, std::chars_format::general);
  if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return false;
  // std::from_chars leaves the value unset when out of range, so "1e-400" becomes 0.0 and "1e400"
  // becomes infinity before the sign is applied.
  if (ec == std::errc::result_out_of_range) {
    size_t e = text.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    *value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  if (negative) *value = -*value;
  return true;
}

bool parseInteger(std::string_view text, long* value) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || negative)) text.remove_prefix(1);
  if (text.empty() || !isDigit(text[0])) return false;
  const char* end = text.data() + text.size();
  unsigned long magnitude = 0;
  auto [ptr, ec] = std::from_chars(text.data(), end, magnitude);
  if (ptr != end) return false;
  constexpr unsigned long kMax = static_cast<unsigned long>(std::numeric_limits<long>::max());
  // Oversized magnitudes are clamped to the long maximum, so a huge negative input yields minus
  // that maximum.
  if (ec == std::errc::result_out_of_range || magnitude > kMax) magnitude = kMax;
  *value = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
  return true;
}

// Follows printf-style %e output, so 1234.5 with precision 2 gives "1.23e+03".
std::string formatScientific(double value, int precision) {
  char buf[64];
  auto [ptr, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  assert(ec == std::errc());
  (void)ec;
  return std::string(buf, ptr);
}

// Only spaces count as blanks; an all-blank text gives an empty view.
std::string_view trimRight(std::string_view text) {
  size_t n = text.find_last_not_of(' ');
  return n == std::string_view::npos ? text.substr(0, 0) : text.substr(0, n + 1);
}

std::string padRight(std::string_view text, size_t width) {
  std::string s(text);
  // Longer texts are returned unchanged, never cut.
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string_view columns(std::string_view text, size_t from, size_t count) {
  // A start past the end yields an empty view rather than throwing; `count` is clipped to what
  // remains.
  if (from >= text.size()) return text.substr(text.size());
  return text.substr(from, count);
}

void vappendf(std::string* out, const char* format, va_list args) {
  va_list again;
  // The first vsnprintf consumes `args`, so the copy is needed for the second, writing pass.
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  if (n > 0) {
    size_t old = out->size();
    // One extra byte holds the terminator vsnprintf writes, and is cut off again; n <= 0 appends
    // nothing.
    out->resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(out->data() + old, static_cast<size_t>(n) + 1, format, again);
    out->resize(old + static_cast<size_t>(n));
  }
  va_end(again);
}

void appendf(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vappendf(out, format, args);
  va_end(args);
}

std::string stringf(const char* format, ...) {
  std::string s;
  va_list args;
  va_start(args, format);
  vappendf(&s, format, args);
  va_end(args);
  return s;
}

}  // namespace kirn
