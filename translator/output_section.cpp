// Reading the output section into the output function and the label records.
#include "output_section.h"

#include <string>

#include "table_limits.h"
#include "text.h"
#include "variable_label.h"

namespace kirn {

bool readOutputSection(Translation& t) {
  t.emitter.beginOutputFunction();
  std::string_view line;
  for (;;) {
    if (!t.reader.next(&line)) {
      t.console.endOfFile("OUTPUT");
      return false;
    }
    if (columns(line, 0, 4).find('/') != std::string_view::npos) break;
    if (line.size() > limits::kOutputLine) {
      t.console.lineTooLong(t.line(), limits::kOutputLine);
      return false;
    }
    if (columns(line, 0, 4) != "BC: ") {
      t.console.print(" INPUT LINE NO.%4d\n", t.line());
      t.console.print("*** INPUT ERROR: ILLEGAL INPUT DATA :***\n");
      t.console.print("*** %s\n", std::string(line).c_str());
      return false;
    }
    std::string_view bondName = trimRight(columns(line, 12));
    if (bondName.size() > limits::kOutputBondName) {
      t.console.print(" INPUT LINE NO.%4d\n", t.line());
      t.console.print("*** INPUT ERROR : BOND NAME LONGER THAN %zu CHARACTERS ***\n",
                      limits::kOutputBondName);
      return false;
    }
    if (t.NOUT == t.language().maxOutputs) {
      t.console.tooMany(t.line(), "OUTPUT VARIABLES", t.language().maxOutputs);
      return false;
    }
    ++t.NOUT;
    t.parameterFile += t.emitter.labelRecord(t.NOUT, columns(line, 4, 5), columns(line, 10));
    Resolved r;
    if (!resolveLabel(t, columns(line, 10, 2), bondName, &r)) return false;
    if (!t.emitter.statement(t.emitter.outputTarget(t.NOUT), rightSideOf(t, r), factorOf(t, r),
                             t.console))
      return false;
  }
  t.emitter.endOutputFunction();
  return true;
}

}  // namespace kirn
