// The parameter records of a translated model's "temp.PAR", read and written again with new
// values, so that one compiled program runs every variant of a sweep (kirn) or every position
// of a parameter slider (the workbench's tuning).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kirn {

/// Read a number the way every program of the system does: whole text, C locale, finite.
bool parseNumber(std::string_view text, double* value);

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

  /// One PA record as read (or as set since).
  struct Entry {
    std::string name;  ///< without trailing blanks
    double value;
    std::string comment;  ///< after ":" without trailing blanks, may be empty
  };
  /// The parameters in the file's order.
  std::vector<Entry> parameters() const;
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
  /// The file again, the PA records written by `layout` (the translator's emitter, whose
  /// parameterRecord gives its own record layout), every other line unchanged. A value that
  /// the translator's digits would not carry exactly is written with as many digits as it
  /// takes (at most 17) to read back as the same double, so that the program simulates
  /// exactly the value the sweep reports.
  template <class Layout>
  std::string text(const Layout& layout) const {
    return textWith(
        [&layout](int k, double value, std::string_view name, std::string_view comment) {
          return layout.parameterRecord(k, value, name, comment);
        });
  }
  /// The file again with every record in the layout it was read in; a changed value is
  /// written over the old number with as many digits as it takes to read back exactly.
  std::string text() const;

 private:
  struct Parameter {
    size_t line;
    int number;
    double value;
    std::string name;     ///< 6 characters
    std::string comment;  ///< after ":", may be empty
  };
  using RecordWriter = std::function<std::string(int k, double value, std::string_view name,
                                                 std::string_view comment)>;
  std::string textWith(const RecordWriter& write) const;
  /// Write `value` over the number of record `line` (the first word after column 6).
  bool replaceNumber(size_t line, double value);
  /// The line that starts with `prefix`, or lines_.size().
  size_t lineStarting(std::string_view prefix) const;

  std::vector<std::string> lines_;
  std::vector<Parameter> parameters_;
  std::vector<std::pair<std::string, size_t>> initials_;  ///< name, line of its ST record
};

}  // namespace kirn
