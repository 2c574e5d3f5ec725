// Conversion between the model's CP932 (Shift-JIS) texts and UTF-8, for the window side.
#pragma once

#include <string>
#include <string_view>

/// Return false with a message when `cp932` holds a byte sequence CP932 does not define.
bool cp932ToUtf8(std::string_view cp932, std::string* utf8, std::string* err);
/// Return false with a message when `utf8` is not UTF-8 or holds a character CP932 lacks.
bool utf8ToCp932(std::string_view utf8, std::string* cp932, std::string* err);
