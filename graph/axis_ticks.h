// Where an axis puts its ticks and what their labels read.
#pragma once

#include <string>
#include <vector>

#include "plot.h"

struct Tick {
  double value = 0;
  std::string text;
  bool operator==(const Tick&) const = default;
};

/// Ticks at whole multiples of one step of 1, 2 or 5 times a power of ten, five to seven over
/// the range and never more than `most`, each label rounded to the step ("0", never "-2.8e-16").
/// Labels are decimal while the numbers lie between 1e-4 and 1e6, else in exponent notation.
/// Ticks whose labels would read alike (a range near the rounding of its numbers) are left
/// out, so the labels are distinct; an empty or non-finite range has none.
std::vector<Tick> axisTicks(const Range& range, int most = 12);
