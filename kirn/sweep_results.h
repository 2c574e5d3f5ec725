// The two result files of a sweep: every row of every variant in one long CSV, and one summary
// line per variant.
#pragma once

#include <string>
#include <vector>

#include "number_text.h"
#include "sweep_setting.h"
#include "variant_pool.h"

namespace kirn {

/// Write "sweep.csv" and "summary.csv" in `sweepFolder`, each first under a ".part" name and
/// renamed when complete, so that an earlier file stays whole until the new one is.
///   sweep.csv:   "variant", the parameter names, then the header of the variants' "temp.csv"
///                (T and the output labels); one line per row of every successful variant,
///                its number and parameter values in front.
///   summary.csv: "variant", the parameter names, "status" (ok, failed, timed out, cancelled or
///                not run),
///                the final value of each output, "reason"; one line per variant in order.
/// Variant k's "temp.csv" lies in `<sweepFolder>/variants/<k as 5 digits>`. Return false with
/// a message when a file cannot be written.
bool writeSweepResults(const std::vector<std::string>& names, const VariantPlan& plan,
                       const std::string& sweepFolder, const std::vector<VariantOutcome>& outcomes,
                       std::string* err);

}  // namespace kirn
