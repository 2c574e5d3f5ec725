// Name substitution in the statement lines of an element block.
#pragma once

#include <string>
#include <string_view>

#include "emitter.h"

namespace kirn {

/// Replace whole-token occurrences of `oldName` in `line` (trailing blanks ignored) by `newText`.
/// An occurrence is a whole token when the last non-blank character before it is one of the
/// language's "before" delimiters (or there is none) and the first non-blank character after it
/// is one of its "after" delimiters (or there is none). Only the first occurrence from the scan
/// position is examined: one that is no whole token ends the substitution for the rest of the
/// line. After a replacement the scan goes on at the delimiter that follows it; the blanks in
/// between are dropped. Return false when the result is longer than `lang.maxSubstituted`.
bool substituteName(std::string_view oldName, std::string_view newText, std::string_view line,
                    const Language& lang, std::string* result);

}  // namespace kirn
