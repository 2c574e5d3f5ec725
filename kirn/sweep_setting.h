// Parameter settings of a sweep ("--set NAME=..."), and the variants they make.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parameter_records.h"  // parseNumber

namespace kirn {

/// One "--set" argument: either a list of values, "NAME=V1,V2,...", or a range,
/// "NAME=FROM:TO:COUNT[:log]" (COUNT values from FROM to TO, both included, equally spaced or,
/// with ":log", equally spaced in the logarithm). With "--sample" a range may leave out COUNT:
/// "NAME=FROM:TO[:log]".
struct SweepSetting {
  std::string name;
  std::vector<double> values;  ///< the list, or the range's COUNT points
  bool range = false;
  double from = 0, to = 0;
  bool log = false;
};

/// Read one "--set" text. `sampling` allows ranges without a count. The points of a range are
/// rounded to 15 significant digits, so that 0.01:0.1:10 gives 0.02, not 0.020000000000000004;
/// FROM and TO are taken as typed. Return false with a message naming the argument when it is
/// not of either form, a number does not read whole, a count is 0 or above `kMaxCount`, a
/// range is empty (FROM equal to TO with a count above 1), a log range has a bound <= 0, or
/// two values are the same number (two runs of the same variant: "1,1.0", or a range finer
/// than a double can tell apart).
bool parseSweepSetting(std::string_view text, bool sampling, SweepSetting* setting,
                       std::string* err);

/// The largest COUNT of one range.
constexpr int kMaxCount = 100000000;

/// The number of variants of the full product of the settings, or 0 when it is above `limit`
/// (counted without overflow, so that 100000 x 100000 is refused, not multiplied out).
uint64_t productCount(const std::vector<SweepSetting>& settings, uint64_t limit);

/// The variants of a sweep, one at a time: the full product of the settings (the first
/// setting varying slowest), worked out from the variant's number, or a Latin hypercube
/// sample. A product plan holds nothing per variant.
class VariantPlan {
 public:
  /// The full product of `settings`; the caller has checked productCount().
  explicit VariantPlan(std::vector<SweepSetting> settings);
  /// `count` Latin hypercube draws (see latinHypercube()).
  VariantPlan(const std::vector<SweepSetting>& settings, int count, uint64_t seed);

  size_t size() const { return size_; }
  /// The values of variant k (0-based), one per setting in the settings' order.
  std::vector<double> values(size_t k) const;

 private:
  std::vector<SweepSetting> settings_;
  std::vector<std::vector<double>> sample_;  ///< the drawn variants; empty for a product
  size_t size_ = 0;
};

/// `count` Latin hypercube draws: each range is cut into `count` equal strata (in the logarithm
/// for log ranges), each stratum is used exactly once, in an order shuffled by `seed`.
/// List settings draw from their values in the same way (value = list[stratum * size / count]).
std::vector<std::vector<double>> latinHypercube(const std::vector<SweepSetting>& settings,
                                                int count, uint64_t seed);

/// Settings given twice, or names that are not parameters, are found by the caller; this joins
/// the names for messages and CSV headers.
std::vector<std::string> settingNames(const std::vector<SweepSetting>& settings);

}  // namespace kirn
