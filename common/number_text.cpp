// Numbers as text through std::to_chars, which ignores the locale (a comma-decimal
// locale must not turn "1.5" into "1,5" in a results file).
#include "number_text.h"

#include <charconv>

namespace {

template <typename... Format>
std::string toChars(double value, Format... format) {
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
  return std::string(buffer, r.ptr);
}

}  // namespace

std::string numberText(double value) { return toChars(value); }

std::string scientificText(double value) { return toChars(value, std::chars_format::scientific); }

std::string shortText(double value, int digits) {
  return toChars(value, std::chars_format::general, digits);
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
