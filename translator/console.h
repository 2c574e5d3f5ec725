// The translator's console: the listing and every message, in the order they are printed.
#pragma once

#include <string>
#include <string_view>

#include "text.h"

namespace kirn {

/// Collects what a translator prints on standard output. Only the program's main writes it out.
class Console {
 public:
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void write(std::string_view s) { text_.append(s); }
  const std::string& text() const { return text_; }

  // Messages for input beyond the translator's limits, in the style of the other input errors.
  /// " INPUT LINE NO." line, then "TOO MANY <what> (LIMIT <limit>)".
  void tooMany(int line, const char* what, int limit);
  /// " INPUT LINE NO." line, then "LINE LONGER THAN <limit> CHARACTERS".
  void lineTooLong(int line, size_t limit);
  /// " INPUT LINE NO." line, then the warning that a junction of one bond sets its flow
  /// (0-junction) or effort (1-junction) to 0.
  void loneJunction(int line, bool zeroJunction);
  /// " INPUT LINE NO." line, then the bond `name` named at a third end.
  void thirdEnd(int line, std::string_view name);
  /// " INPUT LINE NO." line, then the parameter `name` (blank-padded) whose value is missing.
  void parameterWithoutValue(int line, std::string_view name);
  /// The file ended inside a section.
  void endOfFile(const char* section);

 private:
  std::string text_;
};

}  // namespace kirn
