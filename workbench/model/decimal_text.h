// Reading decimal numbers out of texts the way the C library's atoi and strtod do.
#pragma once

#include <string_view>

/// Leading blanks skipped, optional sign, digits up to the first other character; 0 when
/// there are none. Saturates instead of overflowing.
long long decimalValue(std::string_view text);

/// Decimal floating-point number as strtod reads it from the start of `text` in the C locale
/// (a decimal point, never a comma), whatever the process locale; 0 when none.
double floatValue(std::string_view text);
