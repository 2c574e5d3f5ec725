// The two result files of a sweep: every row of every variant in one long CSV, and one summary
// line per variant.
#pragma once

#include <string>
#include <vector>

#include "variant_pool.h"

namespace kirn {

/// A number as the sweep files write it: the shortest text that reads back to the same double,
/// whatever the locale.
std::string numberText(double value);

/// One CSV field, quoted when it holds a comma, a double quote or a line break.
std::string csvField(const std::string& text);

/// Write `longPath` and `summaryPath`.
///   long CSV:    the parameter names, then the header of the variants' "temp.csv" (T and the
///                output labels); one line per row of every successful variant, its parameter
///                values in front.
///   summary CSV: "variant", the parameter names, "status" (ok, failed, cancelled or not run),
///                the final value of each output, "reason"; one line per variant in order.
/// `folders[k]` holds variant k's "temp.csv". Return false with a message when a file cannot
/// be written.
bool writeSweepResults(const std::vector<std::string>& names,
                       const std::vector<std::vector<double>>& variants,
                       const std::vector<std::string>& folders,
                       const std::vector<VariantOutcome>& outcomes, const std::string& longPath,
                       const std::string& summaryPath, std::string* err);

}  // namespace kirn
