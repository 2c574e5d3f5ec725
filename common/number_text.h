// Numbers as text, the same under every locale.
#pragma once

#include <string>

/// The shortest text that reads back as `value` ("0.001", "1e-07"); results files, sweep files
/// and Graph's exports write numbers this way.
std::string numberText(double value);

/// The shortest exponent notation that reads back as `value` ("4e-04", "1.2345e+00"), so that
/// data written out loses nothing and every number reads again.
std::string scientificText(double value);

/// `value` rounded to `digits` significant digits, in the shorter of decimal and exponent
/// notation ("0.00123", "1.23e+06"); for read-outs.
std::string shortText(double value, int digits);

/// One CSV field, quoted (with its double quotes doubled) when it holds a comma, a double quote
/// or a line break.
std::string csvField(const std::string& text);
