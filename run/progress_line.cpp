// Progress lines of a simulation program; see progress_line.h.
#include "progress_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::string_view kWord = "progress";

/// One number at `*pos` up to the next blank or the end; advances past it.
bool readNumber(std::string_view line, std::size_t* pos, double* value) {
  const char* first = line.data() + *pos;
  const char* last = line.data() + line.size();
  const auto [end, ec] = std::from_chars(first, last, *value, std::chars_format::general);
  // from_chars skips no blanks and accepts "inf" and "nan", hence the finiteness check; on failure
  // *pos is left as it was.
  if (ec != std::errc() || end == first || !std::isfinite(*value)) return false;
  *pos = static_cast<std::size_t>(end - line.data());
  return true;
}

}  // namespace

bool parseProgressLine(std::string_view line, ProgressLine* progress) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.substr(0, kWord.size()) != kWord) return false;
  std::size_t pos = kWord.size();
  double numbers[3];
  for (double& n : numbers) {
    // Exactly one space before each number, so "progress  1 0 2" and "progressive 1 0 2" are both
    // refused.
    if (pos >= line.size() || line[pos] != ' ') return false;
    ++pos;
    if (!readNumber(line, &pos, &n)) return false;
  }
  // Nothing may follow the third number, not even a blank.
  if (pos != line.size()) return false;
  *progress = ProgressLine{numbers[0], numbers[1], numbers[2]};
  return true;
}

ProgressLineFilter::ProgressLineFilter(Callback onProgress) : onProgress_(std::move(onProgress)) {}

void ProgressLineFilter::feed(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t from = 0;
  // Progress lines are dropped together with their LF, and other lines are copied with theirs;
  // bytes after the last LF stay pending, so feed("x\npro") then feed("gress 1 0 2\n") passes
  // "x\n" and calls back once.
  for (std::size_t nl; (nl = pending_.find('\n', from)) != std::string::npos; from = nl + 1) {
    const std::string_view line(pending_.data() + from, nl - from);
    ProgressLine progress;
    if (parseProgressLine(line, &progress)) {
      if (onProgress_) onProgress_(progress);
    } else {
      passed_.append(pending_, from, nl + 1 - from);
    }
  }
  pending_.erase(0, from);
}

void ProgressLineFilter::finish() {
  // Even a cut progress line is kept as plain output here.
  passed_ += pending_;
  pending_.clear();
}

std::string withoutProgressLines(std::string_view output) {
  ProgressLineFilter filter;
  filter.feed(output);
  filter.finish();
  return filter.passed();
}

void ProgressEstimate::update(const ProgressLine& line, double nowSeconds) {
  const double span = line.end - line.start;
  // A span of 0 or below counts as done; START 0, END 10, T 2.5 after 30 s gives 0.25 and 30 ×
  // 0.75 / 0.25 = 90 s left.
  double f = span > 0 ? (line.time - line.start) / span : 1;
  f = std::fmin(1, std::fmax(0, f));
  known_ = true;
  fraction_ = f;
  const double elapsed = std::fmax(0, nowSeconds - startSeconds_);
  secondsLeft_ = f > 0 ? elapsed * (1 - f) / f : -1;
}

// floor keeps 99.9 % at 99 until the run is complete.
int ProgressEstimate::percent() const { return static_cast<int>(std::floor(fraction_ * 100)); }

std::string durationText(double seconds) {
  // Rounds to whole seconds first, so 59.6 gives "1 min 00 s"; past an hour the seconds are
  // dropped, so 3725 gives "1 h 02 min".
  const long s = std::lround(std::fmax(0, seconds));
  char text[40];
  if (s < 60)
    std::snprintf(text, sizeof text, "%ld s", s);
  else if (s < 3600)
    std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s / 60 % 60);
  return text;
}
