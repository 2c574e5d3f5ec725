// Forward reading of the model description file, one line at a time.
#pragma once

#include <string>
#include <string_view>

namespace kirn {

/// Reads lines from the bytes of a text file. A line ends with LF or CR LF (the line end is not
/// part of the line); a last line without a line end counts as a line. `lineNumber` is the 1-based
/// number of the line read last (LINENO in messages).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  /// Read the next line into `line`. Return false at the end of the file.
  bool next(std::string_view* line);
  /// Start again from the first line (the file reopened).
  void rewind() {
    pos_ = 0;
    lineNumber_ = 0;
  }
  int lineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
};

}  // namespace kirn
