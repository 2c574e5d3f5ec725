// Forward reading of the model description file, one line at a time.
#include "line_reader.h"

namespace kirn {

bool LineReader::next(std::string_view* line) {
  if (pos_ >= text_.size()) return false;
  size_t end = text_.find('\n', pos_);
  size_t stop = end == std::string_view::npos ? text_.size() : end;
  std::string_view s = text_.substr(pos_, stop - pos_);
  if (end != std::string_view::npos && !s.empty() && s.back() == '\r') s.remove_suffix(1);
  pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  ++lineNumber_;
  *line = s;
  return true;
}

}  // namespace kirn
