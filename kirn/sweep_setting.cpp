// Parameter settings of a sweep: reading "--set" arguments, full products, Latin hypercubes.
#include "sweep_setting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace kirn {

namespace {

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
  auto [p, ec] = std::from_chars(text.data(), end, *count);
  return ec == std::errc() && p == end;
}

bool fail(std::string* err, std::string_view text, const std::string& why) {
  *err = "--set " + std::string(text) + ": " + why;
  return false;
}

}  // namespace

bool parseNumber(std::string_view text, double* value) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && p == end && std::isfinite(*value);
}

bool parseSweepSetting(std::string_view text, bool sampling, SweepSetting* s, std::string* err) {
  *s = SweepSetting();
  size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0)
    return fail(err, text, "expected NAME=V1,V2,... or NAME=FROM:TO:COUNT[:log]");
  s->name = std::string(text.substr(0, eq));
  std::string_view rest = text.substr(eq + 1);
  if (rest.empty()) return fail(err, text, "no values");

  if (rest.find(':') == std::string_view::npos) {
    for (std::string_view part : split(rest, ',')) {
      double v;
      if (!parseNumber(part, &v)) return fail(err, text, "'" + std::string(part) + "' is not a number");
      s->values.push_back(v);
    }
    return true;
  }

  std::vector<std::string_view> parts = split(rest, ':');
  if (!parts.empty() && parts.back() == "log") {
    s->log = true;
    parts.pop_back();
  }
  if (parts.size() != 3 && !(sampling && parts.size() == 2))
    return fail(err, text, sampling ? "expected NAME=FROM:TO[:COUNT][:log]"
                                    : "expected NAME=FROM:TO:COUNT[:log]");
  s->range = true;
  if (!parseNumber(parts[0], &s->from))
    return fail(err, text, "'" + std::string(parts[0]) + "' is not a number");
  if (!parseNumber(parts[1], &s->to))
    return fail(err, text, "'" + std::string(parts[1]) + "' is not a number");
  if (s->log && (s->from <= 0 || s->to <= 0))
    return fail(err, text, "a log range needs bounds above 0");
  if (sampling && s->from == s->to) return fail(err, text, "the range is empty");
  if (parts.size() == 2) return true;
  int count;
  if (!parseCount(parts[2], &count))
    return fail(err, text, "count '" + std::string(parts[2]) + "' is not a whole number");
  if (count < 1) return fail(err, text, "the count must be at least 1");
  if (count > 1 && s->from == s->to) return fail(err, text, "the range is empty");
  for (int k = 0; k < count; ++k) {
    double f = count == 1 ? 0.0 : static_cast<double>(k) / (count - 1);
    double v = s->log ? std::exp(std::log(s->from) + f * (std::log(s->to) - std::log(s->from)))
                      : s->from + f * (s->to - s->from);
    if (k == count - 1 && count > 1) v = s->to;  // the end point exactly as typed
    s->values.push_back(v);
  }
  return true;
}

std::vector<std::vector<double>> productVariants(const std::vector<SweepSetting>& settings) {
  std::vector<std::vector<double>> variants(1);
  for (const SweepSetting& s : settings) {
    std::vector<std::vector<double>> next;
    next.reserve(variants.size() * s.values.size());
    for (const auto& head : variants)
      for (double v : s.values) {
        next.push_back(head);
        next.back().push_back(v);
      }
    variants.swap(next);
  }
  return variants;
}

std::vector<std::vector<double>> latinHypercube(const std::vector<SweepSetting>& settings,
                                                int count, uint64_t seed) {
  std::mt19937_64 random(seed);
  // Uniform in [0, 1) from 53 random bits, the same on every library.
  auto uniform = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
  std::vector<std::vector<double>> variants(count);
  for (const SweepSetting& s : settings) {
    std::vector<int> strata(count);
    for (int k = 0; k < count; ++k) strata[k] = k;
    for (int k = count - 1; k > 0; --k) std::swap(strata[k], strata[random() % (k + 1)]);
    for (int k = 0; k < count; ++k) {
      double u = (strata[k] + uniform()) / count;
      double v;
      if (!s.range) {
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
