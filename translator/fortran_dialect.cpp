// The reading rules, messages and listing of the Fortran translator.
#include "fortran_dialect.h"

#include <string>

#include "fortran_fields.h"
#include "fortran_listing.h"
#include "text.h"
#include "translation.h"

namespace kirn {
namespace {

constexpr int kImpliedDecimals = 8;

std::string lineOf(std::string_view line) {
  return padRight(columns(line, 0, kFortranLine), kFortranLine);
}

void lineNumber(Translation& t) { t.console.print(" INPUT LINE NO.%4d\n", t.line()); }

// The three lines of an unreadable line: its number, `what`, and the line itself.
void illegal(Translation& t, const char* what, std::string_view line) {
  lineNumber(t);
  t.console.print("%s\n", what);
  t.console.print("*** %s\n", lineOf(line).c_str());
}

bool realField(std::string_view line, size_t from, double* value) {
  return readFixedReal(columns(line, from, 15), kImpliedDecimals, value);
}

// A field that ends at column `end` and whose text goes on past it: a number longer than its
// columns, which would be read cut.
bool runsOn(std::string_view line, size_t end) {
  auto filled = [&](size_t column) { return column <= line.size() && line[column - 1] != ' '; };
  return filled(end) && filled(end + 1);
}

bool numberTooLong(Translation& t) {
  lineNumber(t);
  t.console.print("*** INPUT ERROR : NUMBER LONGER THAN 15 COLUMNS ***\n");
  return false;
}

constexpr ReadingRules kFortranRules = {
    true,   // fixed columns, text beyond a field ignored
    true,   // "FB: ", "RV: ", "PA: " only before a block's first statement
    true,   // "OP: " output definition blocks
    false,  // an initial value to the first integral variable of its name only
};

}  // namespace

FortranDialect::FortranDialect() : Dialect(kFortranRules) {}

// Nothing beyond column 72 is read, so nothing may stand there: a statement would lose its end
// without a word. Only a parameter line's comment may run on; its first 45 characters are kept.
bool FortranDialect::takeLine(Translation& t, std::string_view* line, size_t) const {
  if (columns(*line, 0, 4) != "PA: " && !withinColumn72(t, *line)) return false;
  *line = columns(*line, 0, kFortranLine);
  return true;
}

bool FortranDialect::withinColumn72(Translation& t, std::string_view line) const {
  if (static_cast<size_t>(trimmedLength(line)) <= kFortranLine) return true;
  lineNumber(t);
  t.console.print(" *** INPUT ERROR : TEXT BEYOND COLUMN 72 IS NOT READ ***\n");
  return false;
}

// Columns 1-2 kind code, 3-6 name, then 11 bond fields of 5 columns at 8-12, 14-18, ... 68-72;
// a field's text is its non-blank part. Text beyond column 72 gives further fields, so that a
// twelfth bond is refused like any line of too many bonds.
BondLine FortranDialect::splitBondLine(std::string_view text) const {
  std::string_view line = trimRight(text);
  BondLine out;
  out.code = std::string(columns(line, 0, 2));
  out.nameField = padRight(columns(line, 2, 4), 4);
  for (size_t separator = 6; separator < line.size(); separator += 6) {
    std::string_view field = trimRight(columns(line, separator + 1, 5));
    size_t start = field.find_first_not_of(' ');
    out.fields.emplace_back(start == std::string_view::npos ? std::string_view()
                                                            : field.substr(start));
  }
  return out;
}

// "/" and a blank in columns 1-2 (a line "/" alone reads as "/" and blanks).
bool FortranDialect::endsSection(std::string_view line) const {
  return !line.empty() && line[0] == '/' && (line.size() == 1 || line[1] == ' ');
}

// Columns 3-10 the element name.
bool FortranDialect::blockName(Translation&, std::string_view line, std::string* name8) const {
  *name8 = padRight(columns(line, 2, 8), 8);
  return true;
}

// Columns 5-10 name, 11 skipped, 12-26 value, 27 skipped, 28-72 comment. A value is refused when
// the field is empty (it would read as 0) or runs on into column 27.
bool FortranDialect::parameterLine(Translation& t, std::string_view line,
                                   ParameterLine* out) const {
  out->name = padRight(columns(line, 4, 6), 6);
  if (trimmedLength(columns(line, 11, 15)) == 0) {
    t.console.parameterWithoutValue(t.line(), out->name);
    return false;
  }
  if (runsOn(line, 26)) return numberTooLong(t);
  if (!realField(line, 11, &out->value)) {
    illegal(t, "*** INPUT ERROR: ILLEGAL INPUT DATA ***", line);
    return false;
  }
  out->comment = trimRight(columns(line, 27, 45));
  return true;
}

// Columns 1-15 start time, 19-33 end time, 37-51 time step, 55-64 number of output times.
bool FortranDialect::conditionsLine(Translation& t, std::string_view line, Conditions* out) const {
  if (!realField(line, 0, &out->start) || !realField(line, 18, &out->end) ||
      !realField(line, 36, &out->step) ||
      !readFixedInteger(columns(line, 54, 10), &out->outputTimes)) {
    illegal(t, "*** INPUT DATA ERROR : ILLEGAL INPUT    ***", line);
    return false;
  }
  return true;
}

// Columns 1-2 label, 3-6 bond name, 7 skipped, 8-22 value, which must not run on into column 23.
bool FortranDialect::initialLine(Translation& t, std::string_view line, InitialLine* out) const {
  if (runsOn(line, 22)) return numberTooLong(t);
  if (!realField(line, 7, &out->value)) {
    illegalInitialLine(t, line);
    return false;
  }
  out->label = padRight(columns(line, 0, 2), 2);
  out->bondField = padRight(columns(line, 2, 4), 4);
  return true;
}

void FortranDialect::stageMarker(Translation& t, int n) const {
  t.console.print(" process%d\n", n);
}

void FortranDialect::echo(Translation& t, std::string_view text) const {
  t.console.print(" %s\n", std::string(text).c_str());
}

void FortranDialect::bondLineError(Translation& t, BondLineError e, const BondLine& line) const {
  lineNumber(t);
  std::string element = padRight(line.code, 2) + line.nameField;
  switch (e) {
    case BondLineError::kDuplicate:
      t.console.print(" ***DUPLICATE INPUT ERROR : %s\n", element.c_str());
      return;
    case BondLineError::kUndefinedLabel:
      t.console.print("*** DATA INPUT ERROR : UNDEFINED LABEL  ***\n");
      break;
    case BondLineError::kMissingBond:
      t.console.print("*** DATA INPUT ERROR : MISSING BOND  ***\n");
      break;
    case BondLineError::kIllegalSign:
      t.console.print("*** DATA INPUT ERROR : ILLEGAL SIGN  ***\n");
      break;
  }
  t.console.print("... %s\n", element.c_str());
}

void FortranDialect::wrongDummies(Translation& t, int count) const {
  t.console.print(" *** INPUT ERROR : WRONG USE OF %3d DUMMY VARIABLES (DE & DF)\n", count);
}

void FortranDialect::unsolved(Translation& t) const {
  t.console.print("1 *** BOND GRAPH MODEL ERROR     ***\n");
  t.console.print("*** UNSOLVED VARIABLES EXIST   ***\n");
  t.console.print("*** DECOMPOSITION IS NECESSARY ***\n");
}

void FortranDialect::illegalOutputLine(Translation& t, std::string_view line) const {
  illegal(t, "*** INPUT ERROR: ILLEGAL INPUT DATA ***", line);
}

void FortranDialect::undefinedBond(Translation& t, std::string_view bondName) const {
  lineNumber(t);
  t.console.print("*** INPUT ERROR : UNDEFINED BOND : %s\n", padRight(bondName, 8).c_str());
}

// The run goes on; the variable is skipped.
bool FortranDialect::undefinedLabel(Translation& t, std::string_view label,
                                    std::string_view bondName) const {
  t.console.print("1 INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT DATA ERROR: UNDEFINED LABEL  ***\n");
  t.console.print("... %s%s IN OUTPUT SPECIFICATION\n", padRight(label, 2).c_str(),
                  padRight(bondName, 8).c_str());
  return true;
}

void FortranDialect::undefinedComponent(Translation& t, std::string_view code,
                                        std::string_view name8) const {
  lineNumber(t);
  t.console.print("*** INPUT DATA ERROR: UNDEFINED COMPONENT ***\n");
  t.console.print("*** %s%s\n", padRight(code, 2).c_str(), std::string(name8).c_str());
}

void FortranDialect::tooManyNames(Translation& t, int) const { transformationError(t); }

void FortranDialect::transformationError(Translation& t) const {
  t.console.print(" *** TRANSFORMATION ERROR ***\n");
}

void FortranDialect::illegalInitialLine(Translation& t, std::string_view line) const {
  illegal(t, "*** INPUT DATA ERROR : ILLEGAL INPUT ***", line);
}

void FortranDialect::undefinedInitialName(Translation& t, std::string_view label,
                                          std::string_view bondField) const {
  t.console.print("1      INPUT LINE NO.%4d\n", t.line());
  t.console.print("      *** INPUT DATA ERROR : UNDEFINED NAME ***\n");
  t.console.print("      ... %s%s\n", std::string(label).c_str(), std::string(bondField).c_str());
}

void FortranDialect::printTables(Translation& t) const { printFortranTables(t); }
void FortranDialect::printSolutions(Translation& t) const { printFortranSolutions(t); }

}  // namespace kirn
