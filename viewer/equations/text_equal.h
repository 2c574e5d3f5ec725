// Text comparison used by every equation operation.
#pragma once

#include <string_view>

/// Two texts are equal only when they have the same, non-zero length and the same
/// characters: two empty texts are NOT equal, so empty factors never cancel or combine.
inline bool textEqual(std::string_view a, std::string_view b) { return !a.empty() && a == b; }
