// Small text helpers on which every translator stage relies.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace kirn {

/// 0-based start of the first match of `pattern` in `text`, or -1 (also for an empty pattern).
/// The scan never backs up: a mismatching character resets the count of matched characters and is
/// not compared with the pattern's first character again, so "ab" is not found in "aab".
int findText(std::string_view text, std::string_view pattern);

/// Number of characters before the first blank, or the whole length when there is none.
int lengthToBlank(std::string_view text);

/// Length without trailing blanks (0 for blank or empty text).
int trimmedLength(std::string_view text);

/// 1-based position of the first non-blank character, 0 when there is none.
int firstNonBlank(std::string_view text);

/// Whether n can be written by intToText: generated names, keys and subscripts hold two characters.
inline bool fitsText(int n) { return n >= -9 && n <= 99; }

/// Decimal text of n: "-" for negative values, digits without leading zeros, "0" for zero.
/// n must satisfy fitsText (callers check their limits first).
std::string intToText(int n);

/// A leading "-" gives the sign, trailing blanks are ignored, every other character counts as a
/// digit by its code minus the code of "0". Blank or empty text gives 0.
int textToInt(std::string_view text);

/// Integer value of a name's leading decimal digits (leading blanks and a sign allowed), 0 when it
/// has none. Bond names are compared by this value.
int leadingInteger(std::string_view text);

/// Decimal-to-real conversion: leading blanks skipped, the longest prefix of the form
/// [+-]digits[.digits][(e|E)[+-]digits] taken; text that is not a number gives 0.
double readReal(std::string_view text);

/// Decimal-to-integer conversion by the same rules (no fraction, no exponent).
long readInteger(std::string_view text);

// Numbers are read and written the same under every process locale (no decimal comma).

/// Read the whole of `text` as [+-]digits[.digits][(e|E)[+-]digits]. A value beyond the range of
/// double reads as an infinity of its sign, one below it as 0. Return false for any other text.
bool parseReal(std::string_view text, double* value);

/// Read the whole of `text` as [+-]digits; a value beyond the range of long is clamped to it.
/// Return false for any other text.
bool parseInteger(std::string_view text, long* value);

/// `value` in the C form "%.*e": [-]d.ddd...e(+|-)dd, `precision` digits after the point.
std::string formatScientific(double value, int precision);

/// `text` without trailing blanks.
std::string_view trimRight(std::string_view text);

/// `text` followed by blanks up to `width` characters (unchanged when already as long).
std::string padRight(std::string_view text, size_t width);

/// Characters [from, from+count) of `text`, as far as they exist (0-based `from`).
std::string_view columns(std::string_view text, size_t from, size_t count = std::string_view::npos);

/// Append printf-formatted text to `out`.
void appendf(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// printf-formatted text as a string.
std::string stringf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vappendf(std::string* out, const char* format, va_list args);

}  // namespace kirn
