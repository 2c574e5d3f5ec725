// The parameter records of a translated model's "temp.PAR", read and written again with new
// values, so that one compiled program runs every variant of a sweep.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kirn {

class Emitter;

/// "temp.PAR" as lines; the PA records are known by their parameter names.
/// A PA record reads (columns from 0):
///   0-1 "PA", 2-5 parameter number k, blanks, the value, one blank, the name (6 characters
///   as written in the element block, trailing blanks kept), then ":" and the comment, or
///   nothing.
class ParameterRecords {
 public:
  /// Take the text of "temp.PAR". Return false with a message when a PA record does not read
  /// or the END record is missing.
  bool parse(std::string_view text, std::string* err);

  /// The parameter names without trailing blanks, in the file's order.
  std::vector<std::string> names() const;
  /// The names of the initial values (ST records: label and bond, "DP3"), in the file's order.
  std::vector<std::string> initialNames() const;
  /// Give the parameter `name` (compared without trailing blanks), or else the initial value
  /// `name`, the value `value`. Return false when the file has no such parameter or initial
  /// value.
  bool setValue(std::string_view name, double value);
  /// The end time (PT 2), the time step (PT 3) and the number of output times (NO). Return
  /// false when the file has no such record.
  bool setEndTime(double value);
  bool setTimeStep(double value);
  bool setOutputTimes(long count);
  /// The file again, the PA records written by `emitter` (the translator's own record layout),
  /// every other line unchanged. A value that the translator's digits would not carry exactly
  /// is written with as many digits as it takes (at most 17) to read back as the same double,
  /// so that the program simulates exactly the value the sweep reports.
  std::string text(const Emitter& emitter) const;

 private:
  struct Parameter {
    size_t line;
    int number;
    double value;
    std::string name;     ///< 6 characters
    std::string comment;  ///< after ":", may be empty
  };
  /// Write `value` over the number of record `line` (the first word after column 6).
  bool replaceNumber(size_t line, double value);
  /// The line that starts with `prefix`, or lines_.size().
  size_t lineStarting(std::string_view prefix) const;

  std::vector<std::string> lines_;
  std::vector<Parameter> parameters_;
  std::vector<std::pair<std::string, size_t>> initials_;  ///< name, line of its ST record
};

}  // namespace kirn
