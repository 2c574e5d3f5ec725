// Name substitution in the statement lines of an element block.
#include "name_substitution.h"

#include <cstring>

#include "text.h"

namespace kirn {
namespace {

// The '\0' test is needed because strchr also finds the terminating null of `set`; without it a
// null character would count as a delimiter.
bool isDelimiter(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace

bool substituteName(std::string_view oldName, std::string_view newText, std::string_view line,
                    const Language& lang, std::string* result) {
  line = trimRight(line);
  result->clear();
  size_t p = 0;
  while (!oldName.empty()) {
    int found = findText(line.substr(p), oldName);
    if (found < 0) break;
    size_t at = p + static_cast<size_t>(found);
    size_t end = at + oldName.size();
    // This index is relative to the segment that starts at p, hence line[p + before]. It is npos
    // when only blanks lie between p and the match, and that counts as a token start. After a
    // replacement, p sits on the delimiter that followed it.
    size_t before = line.substr(p, at - p).find_last_not_of(' ');
    bool tokenStart =
        before == std::string_view::npos || isDelimiter(lang.delimitersBefore, line[p + before]);
    size_t after = line.find_first_not_of(' ', end);
    bool tokenEnd =
        after == std::string_view::npos || isDelimiter(lang.delimitersAfter, line[after]);
    if (!tokenStart || !tokenEnd) break;
    result->append(line.substr(p, at - p));
    result->append(newText);
    if (result->size() > lang.maxSubstituted) return false;
    if (after == std::string_view::npos) {
      p = line.size();
      break;
    }
    p = after;
  }
  result->append(line.substr(p));
  return result->size() <= lang.maxSubstituted;
}

}  // namespace kirn
