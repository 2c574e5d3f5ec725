// The lookup of the texts tables and the filling of their patterns.
#include "text_table.h"

#include <atomic>
#include <vector>

namespace {
// A plain function pointer held atomically, so installing and reading it need no lock.
std::atomic<TextLookup> gLookup{nullptr};
}  // namespace

void setTextLookup(TextLookup lookup) { gLookup.store(lookup); }

std::string tableText(const char* context, const char* source) {
  // The pointer is loaded once, so the null check and the call use the same pointer even if
  // another thread installs a new one in between.
  const TextLookup lookup = gLookup.load();
  return lookup ? lookup(context, source) : std::string(source);
}

std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
  return fillText(pattern, std::vector<std::string_view>(values));
}

// Copies the pattern byte by byte. A '%' followed by 1..9 is replaced when a value exists at index
// digit-1, and both bytes are skipped. So "%1 and %3" with two values gives "a and %3". Values are
// appended and never rescanned.
std::string fillText(std::string_view pattern, const std::vector<std::string_view>& v) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (k < v.size()) {
        out += v[k];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}
