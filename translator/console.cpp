// Messages for input beyond the translator's limits.
#include "console.h"

#include <cstdarg>
#include <string>

namespace kirn {

// Appends the formatted text to text_ through vappendf. Nothing reaches standard output until main
// writes text().
void Console::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vappendf(&text_, format, args);
  va_end(args);
}

void Console::tooMany(int line, const char* what, int limit) {
  // Every line-numbered message prints " INPUT LINE NO." with the number right-aligned in four
  // columns, then the error line.
  print(" INPUT LINE NO.%4d\n", line);
  print("*** INPUT ERROR : TOO MANY %s (LIMIT %d) ***\n", what, limit);
}

void Console::lineTooLong(int line, size_t limit) {
  print(" INPUT LINE NO.%4d\n", line);
  print("*** INPUT ERROR : LINE LONGER THAN %zu CHARACTERS ***\n", limit);
}

void Console::loneJunction(int line, bool zeroJunction) {
  print(" INPUT LINE NO.%4d\n", line);
  print(" *** WARNING : JUNCTION OF ONE BOND : ITS %s IS 0 ***\n",
        zeroJunction ? "FLOW" : "EFFORT");
}

void Console::thirdEnd(int line, std::string_view name) {
  print(" INPUT LINE NO.%4d\n", line);
  print("*** INPUT ERROR : BOND %s HAS MORE THAN TWO ENDS ***\n", std::string(name).c_str());
}

void Console::parameterWithoutValue(int line, std::string_view name) {
  // Trailing blanks of the padded name are dropped. The blank after the name is left out for an
  // empty name, so the message keeps single spacing.
  name = trimRight(name);
  print(" INPUT LINE NO.%4d\n", line);
  print("*** INPUT DATA ERROR: PARAMETER %s%sWITHOUT VALUE ***\n", std::string(name).c_str(),
        name.empty() ? "" : " ");
}

void Console::endOfFile(const char* section) {
  // This is the only message here without an input line number.
  print("*** INPUT ERROR : END OF FILE IN THE %s SECTION ***\n", section);
}

}  // namespace kirn
