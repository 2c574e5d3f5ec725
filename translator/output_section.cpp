// Reading the output section into the output function and the label records.
#include "output_section.h"

#include <string>

#include "element_definitions.h"
#include "table_limits.h"
#include "text.h"
#include "variable_label.h"

namespace kirn {
namespace {

// Columns 13- the bond name of an output line (13-20 with fixed columns).
bool bondNameOf(Translation& t, std::string_view line, std::string_view* name) {
  if (t.dialect.rules.fixedColumns) {
    *name = trimRight(columns(line, 12, limits::kOutputBondName));
    return true;
  }
  *name = trimRight(columns(line, 12));
  if (name->size() <= limits::kOutputBondName) return true;
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT ERROR : BOND NAME LONGER THAN %zu CHARACTERS ***\n",
                  limits::kOutputBondName);
  return false;
}

// Counts the output of `line` and writes its label record.
bool newOutput(Translation& t, std::string_view line) {
  if (t.NOUT == t.language().maxOutputs) {
    t.console.tooMany(t.line(), "OUTPUT VARIABLES", t.language().maxOutputs);
    return false;
  }
  ++t.NOUT;
  t.parameterFile += t.emitter.labelRecord(t.NOUT, columns(line, 4, 5), columns(line, 10));
  return true;
}

bool bondOutput(Translation& t, std::string_view line) {
  std::string_view bondName;
  if (!bondNameOf(t, line, &bondName) || !newOutput(t, line)) return false;
  Resolved r;
  if (!resolveLabel(t, columns(line, 10, 2), bondName, &r)) return false;
  if (r.skipped()) return true;
  return t.emitter.statement(t.emitter.outputTarget(t.NOUT), rightSideOf(t, r), factorOf(t, r),
                             t.console);
}

// An output defined by the user: a definition block whose statements assign it by the name OP.
bool userOutput(Translation& t, std::string_view line) {
  if (!newOutput(t, line)) return false;
  BlockOwner owner{"OP: " + std::string(trimRight(columns(line, 4, 5))), kNoKind, 0};
  return readBlockBody(t, owner, {{"OP", t.emitter.outputName(t.NOUT)}},
                       t.language().maxOutputSubstitutions);
}

}  // namespace

bool readOutputSection(Translation& t) {
  t.emitter.beginOutputFunction();
  std::string_view line;
  for (;;) {
    if (!t.reader.next(&line)) {
      t.console.endOfFile("OUTPUT");
      return false;
    }
    if (columns(line, 0, 4).find('/') != std::string_view::npos) break;
    if (!t.dialect.takeLine(t, &line, limits::kOutputLine)) return false;
    std::string_view head = columns(line, 0, 4);
    bool ok;
    if (head == "BC: ") {
      ok = bondOutput(t, line);
    } else if (head == "OP: " && t.dialect.rules.userOutputs) {
      ok = userOutput(t, line);
    } else {
      t.dialect.illegalOutputLine(t, line);
      ok = false;
    }
    if (!ok) return false;
  }
  t.emitter.endOutputFunction();
  return true;
}

}  // namespace kirn
