// Parameter settings of a sweep ("--set NAME=..."), and the variants they make.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

/// Read one "--set" text. `sampling` allows ranges without a count. Return false with a message
/// naming the argument when it is not of either form, a number does not read whole, a count is
/// 0, a range is empty (FROM equal to TO with a count above 1), or a log range has a bound <= 0.
bool parseSweepSetting(std::string_view text, bool sampling, SweepSetting* setting,
                       std::string* err);

/// Read a number the way every program of the system does: whole text, C locale, finite.
bool parseNumber(std::string_view text, double* value);

/// The variants of the full product of the settings, the first setting varying slowest.
/// Each variant holds one value per setting, in the settings' order.
std::vector<std::vector<double>> productVariants(const std::vector<SweepSetting>& settings);

/// `count` Latin hypercube draws: each range is cut into `count` equal strata (in the logarithm
/// for log ranges), each stratum is used exactly once, in an order shuffled by `seed`.
/// List settings draw from their values in the same way (value = list[stratum * size / count]).
std::vector<std::vector<double>> latinHypercube(const std::vector<SweepSetting>& settings,
                                                int count, uint64_t seed);

/// Settings given twice, or names that are not parameters, are found by the caller; this joins
/// the names for messages and CSV headers.
std::vector<std::string> settingNames(const std::vector<SweepSetting>& settings);

}  // namespace kirn
