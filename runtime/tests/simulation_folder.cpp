/*
 * Creates a private temporary folder with mkdtemp, removes it with all its contents on
 * destruction, and resolves every file name against it. shell runs a command through the system
 * shell from inside the folder and sends standard output and standard error into two hidden files,
 * which it reads back and deletes. readResults parses a comma-separated results file: the first
 * line is the header, and each later line must hold exactly as many numeric fields as the header.
 */
#include "simulation_folder.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Linear scan; with duplicate names the first match wins.
int ResultsFile::column(const std::string& name) const {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which the
// test's status() treats as "no status".
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

SimulationFolder::SimulationFolder() {
  // mkdtemp rewrites the XXXXXX in place, so the buffer must be writable; every later method needs
  // the folder, so failure aborts.
  std::string pattern = (fs::temp_directory_path() / "kirn-runtime-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

SimulationFolder::~SimulationFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void SimulationFolder::copyIn(const fs::path& from, const std::string& name) const {
  // Overwriting lets the same name be copied in again.
  fs::copy_file(from, path_ / name, fs::copy_options::overwrite_existing);
}

void SimulationFolder::write(const std::string& name, const std::string& text) const {
  // The temporary stream is flushed and closed at the end of the statement; binary mode stops
  // newline translation.
  std::ofstream(path_ / name, std::ios::binary) << text;
}

std::string SimulationFolder::read(const std::string& name) const { return readText(path_ / name); }

bool SimulationFolder::exists(const std::string& name) const { return fs::exists(path_ / name); }

CommandResult SimulationFolder::shell(const std::string& command) const {
  CommandResult result;
  // The parentheses make both redirections apply to the whole command, so "a && b" captures the
  // output of both.
  std::string line = "cd '" + path_.string() + "' && (" + command + ") > .output 2> .errors";
  int status = std::system(line.c_str());
  // system gives -1 when no shell could be started; if a signal kills the shell, WIFEXITED is
  // false and status stays -1.
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.errors = read(".errors");
  // Standard error is appended after standard output, not interleaved with it.
  result.output = read(".output") + result.errors;
  // Removing the capture files keeps the folder as it was before the call for later exists()
  // checks and listings.
  fs::remove(path_ / ".output");
  fs::remove(path_ / ".errors");
  return result;
}

CommandResult SimulationFolder::run() const { return shell("./temp"); }

// A doubled quote inside quotes becomes one quote, and commas inside quotes stay in the field:
// "a,""b""",3 gives a,"b" and 3.
static std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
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
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field is pushed after the loop, so n commas give n+1 fields and an empty line gives
  // one empty field.
  fields.push_back(field);
  return fields;
}

bool SimulationFolder::readResults(ResultsFile* results, std::string* err,
                                   const std::string& name) const {
  if (!exists(name)) {
    *err = "no " + name;
    return false;
  }
  std::istringstream in(read(name));
  std::string line;
  if (!std::getline(in, line)) {
    *err = name + " is empty";
    return false;
  }
  results->header = splitFields(line);
  // Clearing the rows lets one ResultsFile be reused; the header has just been replaced.
  results->rows.clear();
  while (std::getline(in, line)) {
    std::vector<double> row;
    for (const std::string& field : splitFields(line)) {
      char* end = nullptr;
      // strtod skips leading blanks but not trailing ones, so " 2" parses and "2 " fails; the
      // empty check rejects ",," fields. Row numbers count data rows from 1.
      row.push_back(std::strtod(field.c_str(), &end));
      if (field.empty() || *end != '\0') {
        *err = "unreadable number \"" + field + "\" in row " +
               std::to_string(results->rows.size() + 1);
        return false;
      }
    }
    // Rows must match the header's width, so callers can index any column without bounds checks.
    if (row.size() != results->header.size()) {
      *err = "row " + std::to_string(results->rows.size() + 1) + " has " +
             std::to_string(row.size()) + " fields, the header " +
             std::to_string(results->header.size());
      return false;
    }
    results->rows.push_back(row);
  }
  return true;
}
