// The progress lines of a simulation program: about every tenth of a second a long run writes
// "progress T START END" on standard error (runtime/README.md). Reading them back out of the
// program's output, and the percentage and time left they give. No window and no clock here:
// the caller passes the wall time.
#pragma once

#include <functional>
#include <string>
#include <string_view>

/// One line "progress T START END": the simulated time reached, the start and the end time.
struct ProgressLine {
  double time = 0;
  double start = 0;
  double end = 0;
};

/// Read one line (its line end removed; a '\r' before it is allowed). False for every other
/// line: another word, a number missing or too many, a number that is not finite.
bool parseProgressLine(std::string_view line, ProgressLine* progress);

/// A program's output as it arrives, split into its progress lines and everything else, which
/// is kept byte for byte.
class ProgressLineFilter {
 public:
  using Callback = std::function<void(const ProgressLine&)>;
  explicit ProgressLineFilter(Callback onProgress = Callback());
  /// A piece of output as it came: each complete line is judged, a cut one waits for the rest.
  void feed(std::string_view bytes);
  /// The output ended: a last line without its line end is kept as it stands.
  void finish();
  /// Everything that was not a progress line.
  const std::string& passed() const { return passed_; }

 private:
  Callback onProgress_;
  std::string pending_;
  std::string passed_;
};

/// `output` without its progress lines.
std::string withoutProgressLines(std::string_view output);

/// How far a run is and how long it still takes, from its progress lines: the time left is
/// the wall time so far scaled by the part of the simulated span still to go.
class ProgressEstimate {
 public:
  /// The program started at wall time `startSeconds` (any clock, in seconds).
  explicit ProgressEstimate(double startSeconds = 0) : startSeconds_(startSeconds) {}
  /// A progress line read at wall time `nowSeconds`.
  void update(const ProgressLine& line, double nowSeconds);
  /// True once a line has been read.
  bool known() const { return known_; }
  /// The part of the simulated span done, 0 .. 1.
  double fraction() const { return fraction_; }
  /// Whole percent done, 0 .. 100.
  int percent() const;
  /// Seconds of wall time still to go; below 0 while that cannot be told (nothing done yet).
  double secondsLeft() const { return secondsLeft_; }

 private:
  double startSeconds_;
  bool known_ = false;
  double fraction_ = 0;
  double secondsLeft_ = -1;
};

/// A time left as a short text for kirn's terminal line: "8 s", "2 min 05 s", "1 h 02 min".
std::string durationText(double seconds);
