// Axis ticks: a 1-2-5 step and labels rounded to it.
#include "axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

/// `value` with `decimals` digits after the point, or in exponent notation with `digits`
/// significant digits.
std::string tickText(double value, bool exponent, int decimals, int digits) {
  if (value == 0)
    return "0";  // also -0 and the sum of steps that should have met zero
  char buffer[64];
  std::to_chars_result r =
      exponent ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               std::max(digits - 1, 0))
               : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               decimals);
  std::string text(buffer, r.ptr);
  if (exponent) {
    // "2.50e+03" -> "2.5e+03": the mantissa needs no trailing zeros.
    std::size_t e = text.find('e');
    std::size_t end = e;
    while (end > 0 && text[end - 1] == '0')
      --end;
    if (end > 0 && text[end - 1] == '.')
      --end;
    text.erase(end, e - end);
  }
  return text;
}

}  // namespace

std::vector<Tick> axisTicks(const Range& range, int most) {
  std::vector<Tick> ticks;
  const double span = range.span();
  if (!std::isfinite(range.lo) || !std::isfinite(range.hi) || !(span > 0) || !std::isfinite(span) ||
      most < 1)
    return ticks;
  // The smallest step of 1, 2 or 5 times a power of ten that makes at most about six parts.
  const double rough = span / 6;
  int power = static_cast<int>(std::floor(std::log10(rough)));
  double step = std::pow(10.0, power);
  for (double m : {2.0, 5.0, 10.0})
    if (step < rough * (1 - 1e-12))
      step = m * std::pow(10.0, power);
  if (step >= 10 * std::pow(10.0, power) * (1 - 1e-12))
    ++power;
  // Ends that are multiples of the step but not exactly so in binary still get their tick.
  const double first = std::ceil(range.lo / step - 1e-9), last = std::floor(range.hi / step + 1e-9);
  if (!(last - first < most))  // also when the step no longer divides the numbers
    return ticks;
  const double largest = std::max(std::abs(range.lo), std::abs(range.hi));
  const bool exponent = largest >= 1e6 || largest < 1e-4;
  const int decimals = std::max(0, -power);
  const int digits = std::max(1, static_cast<int>(std::floor(std::log10(largest))) - power + 1);
  // Counted, not stepped: beyond 2^53 adding one to a double changes nothing.
  const int count = static_cast<int>(last - first) + 1;
  for (int i = 0; i < count; ++i) {
    const double value = (first + i) * step;
    std::string text = tickText(value, exponent, decimals, digits);
    if (!ticks.empty() && ticks.back().text == text)
      continue;
    ticks.push_back({value, std::move(text)});
  }
  return ticks;
}
