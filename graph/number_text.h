// Numbers as text, the same under every locale.
#pragma once

#include <string>

/// The shortest text that reads back as `value` ("0.001", "1e-07").
std::string NumberText(double value);

/// `value` in exponent notation with `digits` digits after the point ("1.0000000000e-03"),
/// the layout the simulation program writes its results in.
std::string ExponentText(double value, int digits);

/// `value` rounded to `digits` significant digits, in the shorter of decimal and exponent
/// notation ("0.00123", "1.23e+06"); for read-outs.
std::string ShortText(double value, int digits);
