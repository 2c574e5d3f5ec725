// The reading rules, messages and listing of the C translator.
#include "c_dialect.h"

#include <algorithm>
#include <string>

#include "c_listing.h"
#include "table_limits.h"
#include "text.h"
#include "translation.h"

namespace kirn {
namespace {

bool inputError(Translation& t, const char* what) {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT DATA ERROR: %s ***\n", what);
  return false;
}

bool numberTooLong(Translation& t, size_t limit) {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT ERROR : NUMBER LONGER THAN %zu CHARACTERS ***\n", limit);
  return false;
}

constexpr ReadingRules kCRules = {
    false,  // fields end at their first blank; over-long fields are refused
    false,  // "FB: ", "RV: ", "PA: " anywhere in a block
    false,  // no output definition blocks
    true,   // an initial value to every integral variable of its name
};

}  // namespace

CDialect::CDialect() : Dialect(kCRules) {}

bool CDialect::takeLine(Translation& t, std::string_view* line, size_t limit) const {
  if (line->size() <= limit) return true;
  t.console.lineTooLong(t.line(), limit);
  return false;
}

// A field's text ends at its first blank or the line end; a line reaching past the 11th field
// gives more than 11 fields.
BondLine CDialect::splitBondLine(std::string_view line) const {
  BondLine out;
  out.code = std::string(columns(line, 0, 2));
  out.nameField = padRight(columns(line, 2, 4), 4);
  for (size_t separator = 6; separator < line.size(); separator += 6) {
    std::string_view field = columns(line, separator + 1, 5);
    out.fields.emplace_back(field.substr(0, lengthToBlank(field)));
  }
  return out;
}

bool CDialect::endsSection(std::string_view line) const { return !line.empty() && line[0] == '/'; }

// Columns 3- the element name, at most 8 characters.
bool CDialect::blockName(Translation& t, std::string_view line, std::string* name8) const {
  std::string_view name = columns(line, 2);
  if (name.size() > limits::kElementName)
    return inputError(t, "ELEMENT NAME LONGER THAN 8 CHARACTERS");
  *name8 = padRight(name, 8);
  return true;
}

// Columns 5-10 the name, from 12 the value up to its first blank; when a blank follows it, 28-
// the comment.
bool CDialect::parameterLine(Translation& t, std::string_view line, ParameterLine* out) const {
  std::string_view rest = columns(line, 11);
  std::string_view value = rest.substr(0, lengthToBlank(rest));
  out->name = padRight(columns(line, 4, 6), 6);
  // An empty value would be read as 0 without a word.
  if (value.empty()) {
    t.console.parameterWithoutValue(t.line(), out->name);
    return false;
  }
  if (value.size() > limits::kNumberText) return inputError(t, "NUMBER LONGER THAN 19 CHARACTERS");
  std::string_view comment;
  if (value.size() < rest.size()) comment = trimRight(columns(line, 27));
  if (comment.size() > limits::kComment) return inputError(t, "COMMENT LONGER THAN 49 CHARACTERS");
  out->value = readReal(value);
  out->comment = comment;
  return true;
}

// Column 1 skipped; from column 2 start time, end time, time step, each ended by blanks (at most
// 19 characters each); then the number of output times (at most 9 characters).
bool CDialect::conditionsLine(Translation& t, std::string_view line, Conditions* out) const {
  double* times[] = {&out->start, &out->end, &out->step};
  size_t p = 1;
  for (double* time : times) {
    std::string_view rest = columns(line, p);
    std::string_view field = rest.substr(0, lengthToBlank(rest));
    if (field.size() > limits::kNumberText) return numberTooLong(t, limits::kNumberText);
    *time = readReal(field);
    p += field.size();
    while (p < line.size() && line[p] == ' ') ++p;
  }
  std::string_view count = trimRight(columns(line, p));
  if (count.size() > limits::kCountText) return numberTooLong(t, limits::kCountText);
  out->outputTimes = readInteger(count);
  return true;
}

// Columns 1-2 label, 3-6 bond name, 7 ignored, from 8 the value up to its first blank (at most 19
// characters, so that a negative value in the workbench's number format is read whole); nothing
// but blanks after it.
bool CDialect::initialLine(Translation& t, std::string_view line, InitialLine* out) const {
  std::string_view rest = columns(line, 7);
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
  std::string_view value = rest.substr(0, lengthToBlank(rest));
  if (trimmedLength(rest.substr(value.size())) != 0) {
    illegalInitialLine(t, line);
    return false;
  }
  if (value.size() > limits::kNumberText) return numberTooLong(t, limits::kNumberText);
  out->label = columns(line, 0, 2);
  out->bondField = padRight(columns(line, 2, 4), 4);
  out->value = readReal(value);
  return true;
}

void CDialect::stageMarker(Translation& t, int n) const { t.console.print("process%d\n", n); }

void CDialect::echo(Translation& t, std::string_view text) const {
  t.console.print("%s\n", std::string(text).c_str());
}

void CDialect::bondLineError(Translation& t, BondLineError e, const BondLine& line) const {
  static const char* const kWhat[] = {"DATA INPUT ERROR", "DUPLICATE INPUT ERROR",
                                      "MISSING BOND ERROR", "ILLEGAL SIGN ERROR"};
  t.console.print("INPUT LINE NO.%d ***%s %s %s\n", t.line(), kWhat[static_cast<int>(e)],
                  line.code.c_str(), line.nameField.c_str());
}

void CDialect::wrongDummies(Translation& t, int count) const {
  t.console.print("*** INPUT ERROR : WRONG : USE OF %d DUMMY VARIABLES (DE & DF)\n", count);
}

void CDialect::unsolved(Translation& t) const {
  t.console.print(" *** BOND GRAPH MODEL ERROR ***\n");
  t.console.print(" *** UNSOLVED VARIABLES EXIST ***\n");
  t.console.print(" *** DECOMPOSITION IS NECESSARY ***\n");
}

void CDialect::illegalOutputLine(Translation& t, std::string_view line) const {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT ERROR: ILLEGAL INPUT DATA :***\n");
  t.console.print("*** %s\n", std::string(line).c_str());
}

void CDialect::undefinedBond(Translation& t, std::string_view bondName) const {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT ERROR : UNDEFINED BOND : %8s\n", std::string(bondName).c_str());
}

bool CDialect::undefinedLabel(Translation& t, std::string_view label,
                              std::string_view bondName) const {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT DATA ERROR: UNDEFINED LABEL ***\n");
  t.console.print("...%2s,%s IN OUTPUT SPECIFICATION\n", std::string(label).c_str(),
                  std::string(bondName).c_str());
  return false;
}

void CDialect::undefinedComponent(Translation& t, std::string_view code,
                                  std::string_view name8) const {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT DATA ERROR: UNDEFINED COMPONENT ***\n");
  t.console.print("*** %2s %s\n", std::string(code).c_str(), std::string(name8).c_str());
}

void CDialect::tooManyNames(Translation& t, int limit) const {
  t.console.tooMany(t.line(), "NAMES IN ONE ELEMENT", limit);
}

void CDialect::transformationError(Translation& t) const {
  t.console.print(" *** TRANSFORMATION ERROR ***\n");
}

void CDialect::illegalInitialLine(Translation& t, std::string_view line) const {
  t.console.print(" INPUT LINE NO.%d\n", t.line());
  t.console.print("*** INPUT DATA ERROR : ILLEGAL INPUT ***\n");
  t.console.print("*** %s\n\n", std::string(line).c_str());
}

void CDialect::undefinedInitialName(Translation& t, std::string_view label,
                                    std::string_view bondField) const {
  t.console.print(" INPUT LINE NO.%d\n", t.line());
  t.console.print("*** INPUT DATA ERROR : UNDEFINED NAME ***\n");
  t.console.print("...%2s%8s\n", std::string(label).c_str(), std::string(bondField).c_str());
}

void CDialect::printTables(Translation& t) const { printListingTables(t); }
void CDialect::printSolutions(Translation& t) const { printListingSolutions(t); }

}  // namespace kirn
