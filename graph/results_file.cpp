// Reading a results file into columns.
#include "results_file.h"

#include "file_access.h"
#include "number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

/// The next line of `text` from `*pos`, without its LF or CR LF; advances `*pos`.
std::string_view nextLine(std::string_view text, std::size_t* pos) {
  std::size_t start = *pos;
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) {
    end = text.size();
    *pos = end;
  } else {
    *pos = end + 1;
  }
  std::string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

/// Header fields, quotes removed. False when a quote is left open.
bool splitHeader(std::string_view line, std::vector<std::string>* fields) {
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
        field += line[++i];
      else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields->push_back(std::string(trim(field)));
      field.clear();
    } else {
      field += c;
    }
  }
  fields->push_back(std::string(trim(field)));
  return !quoted;
}

enum class NumberFault { kNone, kNotANumber, kNotFinite };

NumberFault parseNumber(std::string_view field, double* value) {
  field = trim(field);
  if (!field.empty() && field.front() == '+')
    field.remove_prefix(1);
  if (field.empty())
    return NumberFault::kNotANumber;
  const char* end = field.data() + field.size();
  std::from_chars_result r = std::from_chars(field.data(), end, *value);
  if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
    return NumberFault::kNotANumber;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small a number is zero; too large a one has no finite value.
    std::size_t e = field.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= field.size() || field[e + 1] != '-')
      return NumberFault::kNotFinite;
    *value = field.front() == '-' ? -0.0 : 0.0;
  }
  return std::isfinite(*value) ? NumberFault::kNone : NumberFault::kNotFinite;
}

std::string lineMessage(const std::string& fileName, std::size_t line, const std::string& what) {
  return fileName + " line " + std::to_string(line) + ": " + what;
}

std::string columnName(const RunResults& run, std::size_t column) {
  const std::string& label = run.labels[column];
  return "field " + std::to_string(column + 1) + (label.empty() ? "" : " (" + label + ")");
}

}  // namespace

bool parseResults(std::string_view text, const std::string& fileName, RunResults* run, std::string* err) {
  run->labels.clear();
  run->columns.clear();
  run->minimum.clear();
  run->maximum.clear();

  std::size_t pos = 0;
  std::string_view header = nextLine(text, &pos);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    *err = fileName + ": the file is empty";
    return false;
  }
  if (!splitHeader(header, &run->labels)) {
    *err = lineMessage(fileName, 1, "a quoted label is not closed");
    return false;
  }
  if (run->labels.size() < 2) {
    *err = lineMessage(fileName, 1, "the header names no output after the time column");
    return false;
  }
  const std::size_t width = run->labels.size();

  std::size_t expectedRows = std::count(text.begin() + pos, text.end(), '\n') + 1;
  run->columns.assign(width, {});
  for (std::vector<double>& column : run->columns)
    column.reserve(expectedRows);

  std::size_t lineNumber = 1;
  std::size_t blankLine = 0;  // first blank line seen; only more blank lines may follow it
  while (pos < text.size()) {
    std::string_view line = nextLine(text, &pos);
    ++lineNumber;
    if (trim(line).empty()) {
      if (blankLine == 0)
        blankLine = lineNumber;
      continue;
    }
    if (blankLine != 0) {
      *err = lineMessage(fileName, blankLine, "empty line between rows");
      return false;
    }
    std::size_t column = 0;
    std::size_t start = 0;
    while (true) {
      std::size_t comma = line.find(',', start);
      std::string_view field =
          line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (column == width) {
        *err = lineMessage(fileName, lineNumber,
                           "more than the " + std::to_string(width) + " fields of the header");
        return false;
      }
      double value = 0;
      switch (parseNumber(field, &value)) {
        case NumberFault::kNone:
          break;
        case NumberFault::kNotANumber:
          *err = lineMessage(fileName, lineNumber,
                             columnName(*run, column) + " \"" + std::string(trim(field)) +
                                 "\" is not a number");
          return false;
        case NumberFault::kNotFinite:
          *err = lineMessage(fileName, lineNumber,
                             columnName(*run, column) + " \"" + std::string(trim(field)) +
                                 "\" is not a finite number");
          return false;
      }
      run->columns[column].push_back(value);
      ++column;
      if (comma == std::string_view::npos)
        break;
      start = comma + 1;
    }
    if (column < width) {
      *err = lineMessage(fileName, lineNumber,
                         std::to_string(column) + " fields, the header has " + std::to_string(width));
      return false;
    }
    const std::vector<double>& time = run->columns[0];
    if (time.size() > 1 && time.back() < time[time.size() - 2]) {
      *err = lineMessage(fileName, lineNumber,
                         "the time goes back (" + numberText(time.back()) + " after " +
                             numberText(time[time.size() - 2]) + ")");
      return false;
    }
  }

  if (run->rows() == 0) {
    *err = fileName + ": the header has no rows below it";
    return false;
  }
  for (const std::vector<double>& column : run->columns) {
    auto [lo, hi] = std::minmax_element(column.begin(), column.end());
    run->minimum.push_back(*lo);
    run->maximum.push_back(*hi);
  }
  return true;
}

std::string runName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4) {
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == ".csv")
      name.resize(name.size() - 4);
  }
  return name;
}

bool readResultsFile(const std::string& path, RunResults* run, std::string* err) {
  std::string text;
  errno = 0;
  DiskFileAccess files;
  if (!files.readFile(path, &text)) {
    const int error = errno;
    std::string why = error == ENOENT   ? "the file does not exist"
                      : error == EACCES ? "no permission to read the file"
                      : error == EISDIR ? "it is a folder, not a file"
                                        : "cannot read the file";
    if (error != 0 && error != ENOENT && error != EACCES && error != EISDIR)
      why += std::string(" (") + std::strerror(error) + ")";
    *err = path + ": " + why;
    return false;
  }
  run->path = path;
  run->name = runName(path);
  return parseResults(text, path, run, err);
}
