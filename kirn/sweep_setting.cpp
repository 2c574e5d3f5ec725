// Parameter settings of a sweep: reading "--set" arguments, full products, Latin hypercubes.
#include "sweep_setting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace kirn {

namespace {

// Splits at every separator and keeps empty parts: "1,,2" gives three parts with an empty middle
// one, "1," a trailing empty one; a text without separator gives one part.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool parseCount(std::string_view text, int* count) {
  const char* end = text.data() + text.size();
  // The whole text must be the number: for "10x" from_chars stops before the x, so p differs from
  // end; an empty text or a leading "+" gives an error code.
  auto [p, ec] = std::from_chars(text.data(), end, *count);
  return ec == std::errc() && p == end;
}

bool fail(std::string* err, std::string_view text, const std::string& why) {
  *err = "--set " + std::string(text) + ": " + why;
  return false;
}

/// `value` rounded to 15 significant digits: the noise of a range's arithmetic goes, the
/// value a user typed stays.
double roundedPoint(double value) {
  // Prints with 15 significant digits and reads back, keeping the unrounded value if either step
  // fails. For 0.01:0.1:10, point 1 is 0.01 + (1/9) * 0.09, which prints as 0.02.
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  double rounded;
  return ec == std::errc() && parseNumber(std::string_view(text, end - text), &rounded) ? rounded
                                                                                        : value;
}

std::string shortest(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back to the same double.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

/// Refuse two values that are the same double: both variants would run the same model.
bool distinctValues(const SweepSetting& s, std::string_view text,
                    const std::vector<std::string>& typed, std::string* err) {
  // Sorting (value, position) pairs puts equal values side by side, so one pass over neighbours
  // finds a duplicate; only the first pair found is reported. "0,-0" is refused too, as 0.0 ==
  // -0.0.
  std::vector<std::pair<double, size_t>> sorted;
  for (size_t k = 0; k < s.values.size(); ++k) sorted.emplace_back(s.values[k], k);
  std::sort(sorted.begin(), sorted.end());
  for (size_t k = 1; k < sorted.size(); ++k) {
    if (sorted[k].first != sorted[k - 1].first) continue;
    // List entries are named as typed; range points have no typed text and are named by their
    // 1-based position.
    auto shown = [&](size_t i) {
      return i < typed.size() ? "'" + typed[i] + "'" : "point " + std::to_string(i + 1);
    };
    const size_t a = std::min(sorted[k - 1].second, sorted[k].second);
    const size_t b = std::max(sorted[k - 1].second, sorted[k].second);
    return fail(err, text,
                shown(a) + " and " + shown(b) + " are the same number (" +
                    shortest(sorted[k].first) + "): the variants would be the same");
  }
  return true;
}

}  // namespace

bool parseSweepSetting(std::string_view text, bool sampling, SweepSetting* s, std::string* err) {
  *s = SweepSetting();
  size_t eq = text.find('=');
  // An '=' at position 0 means an empty name and is refused like a missing '='.
  if (eq == std::string_view::npos || eq == 0)
    return fail(err, text, "expected NAME=V1,V2,... or NAME=FROM:TO:COUNT[:log]");
  s->name = std::string(text.substr(0, eq));
  std::string_view rest = text.substr(eq + 1);
  if (rest.empty()) return fail(err, text, "no values");

  if (rest.find(':') == std::string_view::npos) {
    std::vector<std::string> typed;
    for (std::string_view part : split(rest, ',')) {
      double v;
      if (!parseNumber(part, &v))
        return fail(err, text, "'" + std::string(part) + "' is not a number");
      s->values.push_back(v);
      typed.emplace_back(part);
    }
    return distinctValues(*s, text, typed, err);
  }

  std::vector<std::string_view> parts = split(rest, ':');
  // Only a last part "log" is the flag.
  if (!parts.empty() && parts.back() == "log") {
    s->log = true;
    parts.pop_back();
  }
  // After "log" is dropped a range needs FROM, TO and COUNT; only with sampling may FROM:TO stand
  // alone, so "1:2:log" without sampling is refused.
  if (parts.size() != 3 && !(sampling && parts.size() == 2))
    return fail(
        err, text,
        sampling ? "expected NAME=FROM:TO[:COUNT][:log]" : "expected NAME=FROM:TO:COUNT[:log]");
  s->range = true;
  if (!parseNumber(parts[0], &s->from))
    return fail(err, text, "'" + std::string(parts[0]) + "' is not a number");
  if (!parseNumber(parts[1], &s->to))
    return fail(err, text, "'" + std::string(parts[1]) + "' is not a number");
  // Logarithms of both bounds are taken below and in latinHypercube.
  if (s->log && (s->from <= 0 || s->to <= 0))
    return fail(err, text, "a log range needs bounds above 0");
  // A sampled range with FROM equal to TO is refused with or without a count.
  if (sampling && s->from == s->to) return fail(err, text, "the range is empty");
  // A sampled range without COUNT keeps values empty; latinHypercube draws from FROM and TO.
  if (parts.size() == 2) return true;
  int count;
  if (!parseCount(parts[2], &count))
    return fail(err, text, "count '" + std::string(parts[2]) + "' is not a whole number");
  if (count < 1) return fail(err, text, "the count must be at least 1");
  if (count > kMaxCount)
    return fail(err, text, "the count must be at most " + std::to_string(kMaxCount));
  if (count > 1 && s->from == s->to) return fail(err, text, "the range is empty");
  for (int k = 0; k < count; ++k) {
    // f runs 0, 1/(count-1), ..., 1, and is 0 for count 1, which gives the single point FROM.
    // Example 1:100:3:log: exp(0) = 1, exp(ln 100 / 2) = 10, 100.
    double f = count == 1 ? 0.0 : static_cast<double>(k) / (count - 1);
    double v = s->log ? std::exp(std::log(s->from) + f * (std::log(s->to) - std::log(s->from)))
                      : s->from + f * (s->to - s->from);
    v = roundedPoint(v);
    // The end points are set after rounding so that both are exactly the typed numbers, not from +
    // (to - from).
    if (k == 0) v = s->from;  // the end points exactly as typed
    if (k == count - 1 && count > 1) v = s->to;
    s->values.push_back(v);
  }
  return distinctValues(*s, text, {}, err);
}

uint64_t productCount(const std::vector<SweepSetting>& settings, uint64_t limit) {
  // count * n > limit holds exactly when count > limit / n in integer division, so the product is
  // refused before it can overflow: limit 1e9 with two settings of 100000 stops at the second, as
  // 100000 > 10000.
  uint64_t count = 1;
  for (const SweepSetting& s : settings) {
    const uint64_t n = s.values.size();
    // A setting without values, such as a sampled range without COUNT, gives 0 like an oversized
    // product.
    if (n == 0) return 0;
    if (count > limit / n) return 0;
    count *= n;
  }
  // The last comparison covers an empty settings list, whose count 1 passes unless limit is 0.
  return count <= limit ? count : 0;
}

VariantPlan::VariantPlan(std::vector<SweepSetting> settings) : settings_(std::move(settings)) {
  // No settings give one variant without values.
  size_ = 1;
  for (const SweepSetting& s : settings_) size_ *= s.values.size();
}

VariantPlan::VariantPlan(const std::vector<SweepSetting>& settings, int count, uint64_t seed)
    : sample_(latinHypercube(settings, count, seed)), size_(sample_.size()) {}

std::vector<double> VariantPlan::values(size_t k) const {
  if (!sample_.empty()) return sample_[k];
  std::vector<double> v(settings_.size());
  // k is read as a mixed-radix number whose lowest digit belongs to the last setting: sizes {2,3}
  // and k=4 give 4%3=1 for the second setting, then k=1 and 1%2=1 for the first.
  for (size_t j = settings_.size(); j-- > 0;) {  // the last setting varies fastest
    const size_t n = settings_[j].values.size();
    v[j] = settings_[j].values[k % n];
    k /= n;
  }
  return v;
}

std::vector<std::vector<double>> latinHypercube(const std::vector<SweepSetting>& settings,
                                                int count, uint64_t seed) {
  // mt19937_64's sequence is fixed by the C++ standard, and the shuffle below also calls the
  // engine directly, not a library distribution, so one seed gives one sample.
  std::mt19937_64 random(seed);
  // Uniform in [0, 1) from 53 random bits, the same on every library.
  auto uniform = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
  std::vector<std::vector<double>> variants(count);
  for (const SweepSetting& s : settings) {
    std::vector<int> strata(count);
    for (int k = 0; k < count; ++k) strata[k] = k;
    // A Fisher-Yates shuffle of the strata; each setting gets its own permutation, drawn in the
    // settings' order from the one engine.
    for (int k = count - 1; k > 0; --k) std::swap(strata[k], strata[random() % (k + 1)]);
    for (int k = 0; k < count; ++k) {
      // u lies in [stratum/count, (stratum+1)/count): with count 4, stratum 2 gives u in [0.5,
      // 0.75).
      double u = (strata[k] + uniform()) / count;
      double v;
      if (!s.range) {
        // Integer scaling maps strata to list indices: 3 values over 4 strata give 0, 0, 1, 2;
        // with fewer strata than values some values are never drawn.
        size_t i = static_cast<size_t>(strata[k]) * s.values.size() / count;
        v = s.values[i];
      } else if (s.log) {
        v = std::exp(std::log(s.from) + u * (std::log(s.to) - std::log(s.from)));
      } else {
        v = s.from + u * (s.to - s.from);
      }
      variants[k].push_back(v);
    }
  }
  return variants;
}

std::vector<std::string> settingNames(const std::vector<SweepSetting>& settings) {
  std::vector<std::string> names;
  for (const SweepSetting& s : settings) names.push_back(s.name);
  return names;
}

}  // namespace kirn
