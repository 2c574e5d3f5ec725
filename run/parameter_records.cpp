// The PA records of "temp.PAR": read by position, written back by the translator's emitter.
#include "parameter_records.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kirn {

bool parseNumber(std::string_view text, double* value) {
  // from_chars does not accept a leading '+', so it is dropped first; "+" alone then leaves
  // nothing and fails.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *value);
  // The whole text must be read, so "1.5x" fails; from_chars ignores the locale, out-of-range
  // values give an error, and "inf" or "nan" are refused as not finite.
  return ec == std::errc() && p == end && std::isfinite(*value);
}

namespace {

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

/// The Fortran form writes 0.10000000E+01, and 0.10000000+100 for three-digit exponents.
bool parseRecordNumber(std::string_view text, double* value) {
  if (parseNumber(text, value)) return true;
  // A Fortran number without its E has its last sign right after a digit: "0.10000000+100" becomes
  // "0.10000000E+100". A sign at position 0 or after an E leaves nothing to insert.
  size_t sign = text.find_last_of("+-");
  if (sign == std::string_view::npos || sign == 0 || text[sign - 1] == 'E' || text[sign - 1] == 'e')
    return false;
  std::string withE(text.substr(0, sign));
  withE += 'E';
  withE += text.substr(sign);
  return parseNumber(withE, value);
}

/// The value written with `digits` significant digits in the form of `token`: the C form
/// d.ddde+XX (a lower-case e), or the Fortran form 0.dddE+XX (0.ddd+XXX for three-digit
/// exponents).
std::string numberWithDigits(std::string_view token, double value, int digits) {
  // [-]d.ddde[+-]XX with a decimal point whatever the process locale (the workbench runs in
  // the user's, where printf would write a comma that neither integrator reads).
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, digits - 1);
  *end = '\0';
  // A token with a lower-case e was written in the C form, which to_chars has already produced.
  if (token.find('e') != std::string_view::npos) return text;
  std::string_view t(text);
  const bool negative = t[0] == '-';
  if (negative) t.remove_prefix(1);
  const size_t e = t.find('e');
  // The digits without the point: "1.234560e+00" gives "1234560".
  std::string mantissa = std::string(t.substr(0, 1)) + std::string(t.substr(2, e - 2));
  // Moving the point one place left raises the exponent by one, so 1.23456 becomes 0.1234560E+01;
  // zero keeps exponent 0 and reads 0.0000000E+00.
  int exponent = std::atoi(std::string(t.substr(e + 1)).c_str()) + (value != 0 ? 1 : 0);
  char tail[16];
  // With 7 digits 1e100 gives 0.1000000+101: three-digit exponents drop the E.
  if (std::abs(exponent) <= 99)
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  else
    std::snprintf(tail, sizeof tail, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(negative ? "-" : "") + "0." + mantissa + tail;
}

/// The record with its value written in as many digits as it takes to read back as `value`
/// exactly; a record whose value already does is left as the translator wrote it.
std::string exactRecord(const std::string& record, double value) {
  // The number is the first word after column 6; a record with no blank after it is left as
  // written.
  const size_t start = record.find_first_not_of(' ', 6);
  const size_t stop = start == std::string::npos ? start : record.find(' ', start);
  if (stop == std::string::npos) return record;
  const std::string_view token = std::string_view(record).substr(start, stop - start);
  double written;
  // A value already read back exactly keeps the translator's digits, so unchanged parameters come
  // out byte for byte.
  if (parseRecordNumber(token, &written) && written == value) return record;
  // Growing from 7 digits keeps the shortest text that reads back as `value`, written in the
  // token's own form.
  for (int digits = 7; digits <= 17; ++digits) {
    const std::string text = numberWithDigits(token, value, digits);
    if (parseRecordNumber(text, &written) && written == value)
      return record.substr(0, start) + text + record.substr(stop);
  }
  return record;  // 17 digits always read back
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace

bool ParameterRecords::parse(std::string_view text, std::string* err) {
  // Every parse starts afresh; after a failure only the lines read before the error remain.
  lines_.clear();
  parameters_.clear();
  initials_.clear();
  bool end = false;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline is still read, and a trailing "\r" is dropped so CRLF files
    // read the same.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    // The END record only marks the translation finished; lines after it are still read and kept.
    if (line.substr(0, 3) == "END") end = true;
    if (line.substr(0, 2) == "ST") {
      // ST, number, value, then label and bond ("DP3   ").
      const size_t start = line.find_first_not_of(' ', 6);
      const size_t stop = start == std::string_view::npos ? start : line.find(' ', start);
      if (stop != std::string_view::npos) {
        std::string name = trimmed(line.substr(stop));
        name.erase(0, name.find_first_not_of(' '));
        // The line index lets setValue rewrite this record's number later; an ST record without a
        // name is kept as a line but cannot be set.
        if (!name.empty()) initials_.emplace_back(name, lines_.size() - 1);
      }
      continue;
    }
    if (line.substr(0, 2) != "PA") continue;
    std::string where = "temp.PAR line " + std::to_string(lines_.size()) + ": ";
    Parameter p;
    p.line = lines_.size() - 1;
    // Columns 2-5 hold the number with leading blanks: "PA  12" gives 12.
    std::string_view number = line.substr(2, 4);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    auto [q, ec] = std::from_chars(number.data(), number.data() + number.size(), p.number);
    // The field must read wholly as an integer of at least 1, so "PA  x1" and "PA   0" are
    // refused.
    if (line.size() < 6 || ec != std::errc() || q != number.data() + number.size() ||
        p.number < 1) {
      *err = where + "a parameter record without its number";
      return false;
    }
    size_t start = line.find_first_not_of(' ', 6);
    size_t stop = start == std::string_view::npos ? start : line.find(' ', start);
    if (stop == std::string_view::npos ||
        !parseRecordNumber(line.substr(start, stop - start), &p.value)) {
      *err = where + "a parameter record without its value";
      return false;
    }
    // Skips the one blank after the value; the name keeps its trailing blanks.
    std::string_view rest = line.substr(stop + 1);
    size_t colon = rest.find(':');
    std::string_view name = rest.substr(0, colon);
    // Without a colon only the 6-character name field is kept and what follows is dropped; with
    // one, the name is everything before it.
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

std::vector<ParameterRecords::Entry> ParameterRecords::parameters() const {
  std::vector<Entry> entries;
  for (const Parameter& p : parameters_)
    entries.push_back({trimmed(p.name), p.value, trimmed(p.comment)});
  return entries;
}

std::vector<std::string> ParameterRecords::names() const {
  std::vector<std::string> names;
  for (const Parameter& p : parameters_) names.push_back(trimmed(p.name));
  return names;
}

std::vector<std::string> ParameterRecords::initialNames() const {
  std::vector<std::string> names;
  for (const auto& [name, line] : initials_) names.push_back(name);
  return names;
}

bool ParameterRecords::setValue(std::string_view name, double value) {
  bool any = false;
  for (Parameter& p : parameters_)
    if (trimmed(p.name) == trimmed(name)) {
      p.value = value;
      any = true;
    }
  if (any) return true;
  for (const auto& [initial, line] : initials_)
    if (initial == trimmed(name)) any = replaceNumber(line, value) || any;
  return any;
}

size_t ParameterRecords::lineStarting(std::string_view prefix) const {
  for (size_t k = 0; k < lines_.size(); ++k)
    if (lines_[k].rfind(prefix, 0) == 0) return k;
  // lines_.size() means not found, which replaceNumber and setOutputTimes treat as out of range.
  return lines_.size();
}

bool ParameterRecords::replaceNumber(size_t line, double value) {
  if (line >= lines_.size()) return false;
  std::string& record = lines_[line];
  const size_t start = record.find_first_not_of(' ', 6);
  const size_t stop = start == std::string::npos ? start : record.find(' ', start);
  if (stop == std::string::npos) return false;
  const std::string token = record.substr(start, stop - start);
  // Unlike exactRecord this always rewrites the number; when no digit count reads back exactly it
  // returns false and leaves the record.
  for (int digits = 7; digits <= 17; ++digits) {
    const std::string text = numberWithDigits(token, value, digits);
    double written;
    if (parseRecordNumber(text, &written) && written == value) {
      record = record.substr(0, start) + text + record.substr(stop);
      return true;
    }
  }
  return false;
}

bool ParameterRecords::setEndTime(double value) {
  return replaceNumber(lineStarting("PT  2"), value);
}

bool ParameterRecords::setTimeStep(double value) {
  return replaceNumber(lineStarting("PT  3"), value);
}

bool ParameterRecords::setOutputTimes(long count) {
  const size_t line = lineStarting("NO ");
  if (line >= lines_.size()) return false;
  char record[80];
  // The whole record is replaced in a fixed layout with the count right-aligned in 10 columns; the
  // old line's text is not kept.
  std::snprintf(record, sizeof record, "NO   %10ld               NUMBER OF OUTPUT TIMES", count);
  lines_[line] = record;
  return true;
}

std::string ParameterRecords::text() const {
  std::vector<std::string> lines = lines_;
  // PA values are written into a copy so lines_ keeps the records as read, while ST, PT and NO
  // changes were made in lines_ themselves.
  for (const Parameter& p : parameters_) lines[p.line] = exactRecord(lines_[p.line], p.value);
  return joined(lines);
}

std::string ParameterRecords::textWith(const RecordWriter& write) const {
  std::vector<std::string> lines = lines_;
  for (const Parameter& p : parameters_) {
    std::string record = write(p.number, p.value, p.name, p.comment);
    // The emitter's record may end in a newline; it is dropped because joined adds one to every
    // line.
    if (!record.empty() && record.back() == '\n') record.pop_back();
    lines[p.line] = exactRecord(record, p.value);
  }
  return joined(lines);
}

}  // namespace kirn
