// The PA records of "temp.PAR": read by position, written back by the translator's emitter.
#include "parameter_records.h"

#include <charconv>

#include "emitter.h"
#include "sweep_setting.h"

namespace kirn {

namespace {

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

/// The Fortran form writes 0.10000000E+01, and 0.10000000+100 for three-digit exponents.
bool parseRecordNumber(std::string_view text, double* value) {
  // Plain numbers are tried first. Only when that fails is a missing E added, e.g.
  // "0.10000000+100" has its last sign at index 10, so "0.10000000" + "E" + "+100" reads as 1e99.
  if (parseNumber(text, value)) return true;
  size_t sign = text.find_last_of("+-");
  // A sign at the start, or just after an E, means the text already had its exponent form and
  // failed for another reason, so it is not rewritten.
  if (sign == std::string_view::npos || sign == 0 || text[sign - 1] == 'E' || text[sign - 1] == 'e')
    return false;
  std::string withE(text.substr(0, sign));
  withE += 'E';
  withE += text.substr(sign);
  return parseNumber(withE, value);
}

}  // namespace

bool ParameterRecords::parse(std::string_view text, std::string* err) {
  lines_.clear();
  parameters_.clear();
  bool end = false;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // The last line may have no newline; then the whole rest is taken and the loop ends.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Every line is kept, PA or not, so that text() writes the file back with only the PA lines
    // replaced.
    lines_.emplace_back(line);
    // END may stand anywhere; PA records after it are still read.
    if (line.substr(0, 3) == "END") end = true;
    if (line.substr(0, 2) != "PA") continue;
    std::string where = "temp.PAR line " + std::to_string(lines_.size()) + ": ";
    Parameter p;
    // The index into lines_ where text() later puts the rewritten record.
    p.line = lines_.size() - 1;
    // Columns 2-5 hold the number with leading blanks, e.g. "PA   3" gives 3.
    std::string_view number = line.substr(2, 4);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    auto [q, ec] = std::from_chars(number.data(), number.data() + number.size(), p.number);
    // The whole field must be digits and at least 1; a line shorter than 6 columns is rejected
    // here too.
    if (line.size() < 6 || ec != std::errc() || q != number.data() + number.size() || p.number < 1) {
      *err = where + "a parameter record without its number";
      return false;
    }
    // The value is the first word from column 6 on; a value with nothing after it is rejected,
    // because the name follows one blank.
    size_t start = line.find_first_not_of(' ', 6);
    size_t stop = start == std::string_view::npos ? start : line.find(' ', start);
    if (stop == std::string_view::npos ||
        !parseRecordNumber(line.substr(start, stop - start), &p.value)) {
      *err = where + "a parameter record without its value";
      return false;
    }
    // The name starts just after that one blank, so any leading blanks of the name are kept.
    std::string_view rest = line.substr(stop + 1);
    size_t colon = rest.find(':');
    std::string_view name = rest.substr(0, colon);
    // Without a colon the name is cut to its 6 columns; with one, everything before the colon is
    // the name.
    if (name.size() > 6 && colon == std::string_view::npos) name = name.substr(0, 6);
    p.name = std::string(name);
    if (colon != std::string_view::npos) p.comment = std::string(rest.substr(colon + 1));
    parameters_.push_back(p);
  }
  if (!end) {
    *err = "temp.PAR has no END record (the translation did not finish)";
    return false;
  }
  return true;
}

std::vector<std::string> ParameterRecords::names() const {
  std::vector<std::string> names;
  // Duplicate names are kept, one entry per record.
  for (const Parameter& p : parameters_) names.push_back(trimmed(p.name));
  return names;
}

bool ParameterRecords::setValue(std::string_view name, double value) {
  bool any = false;
  for (Parameter& p : parameters_)
    if (trimmed(p.name) == trimmed(name)) {
      p.value = value;
      any = true;
    }
  return any;
}

std::string ParameterRecords::text(const Emitter& emitter) const {
  std::vector<std::string> lines = lines_;
  for (const Parameter& p : parameters_) {
    std::string record = emitter.parameterRecord(p.number, p.value, p.name, p.comment);
    // The emitter's trailing newline is dropped because the join below adds one after every line,
    // the last included.
    if (!record.empty() && record.back() == '\n') record.pop_back();
    lines[p.line] = record;
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace kirn
