// Statement and state-record extraction.
#include "source_extraction.h"

#include <cctype>

namespace {

// The cast to unsigned char keeps bytes above 127 out of the negative range that std::isdigit and
// std::isalnum do not accept.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

// A trailing "\n" adds no empty last line, because the loop stops once begin reaches the end. For
// example, "a\n\nb\n" gives "a", "" and "b", and empty contents give no lines.
std::vector<std::string> splitLines(const std::string& contents) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < contents.size()) {
    size_t end = contents.find('\n', begin);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

SourceBody readCBody(const std::string& contents) {
  SourceBody body;
  int funcLines = 0;
  bool capture = false;
  for (const std::string& line : splitLines(contents)) {
    // Every line holding "FUNC" counts, so in the C output the prototype and the definition header
    // make two, and capture starts on the line after the second. A "FUNC" line is itself never
    // captured.
    if (line.find("FUNC") != std::string::npos) {
      if (++funcLines == 2) capture = true;
    } else if (capture && line.size() == 1) {
      capture = false;
    } else if (capture) {
      // Lines are joined without a separator, and each captured line counts as one statement
      // whatever its semicolons hold. cutStatements therefore fills at most that many slots.
      body.text += line;
      ++body.statementCount;
    }
  }
  return body;
}

SourceBody readFortranBody(const std::string& contents) {
  SourceBody body;
  int funcLines = 0;
  bool capture = false;
  for (const std::string& line : splitLines(contents)) {
    if (line.find("FUNC(") != std::string::npos) {
      ++funcLines;
    } else if (funcLines == 1 && line.find("COMMON") != std::string::npos) {
      capture = true;
    } else if (capture && line.find("RETURN") != std::string::npos) {
      capture = false;
      ++funcLines;
    } else if (capture && line.size() >= 6) {
      // Index 5 is column 6 of the fixed form, so lines shorter than six characters are dropped by
      // the branch above.
      if (line[5] == ' ') {
        ++body.statementCount;
        body.text += ";" + line.substr(6);
      } else {
        // Column 6 of a continuation line only marks it as one.
        body.text += line.substr(6);
      }
    }
  }
  // The closing ";" ends the last statement, which cutStatements would otherwise lose.
  body.text += ";";
  return body;
}

std::vector<std::string> cutStatements(const SourceBody& body, CompilerType language) {
  std::vector<std::string> statements(body.statementCount);
  size_t index = 0;
  std::string current;
  bool inReference = false;
  // A Fortran body starts with ";". Skipping it keeps the first slot from taking an empty
  // statement.
  size_t start = language == CompilerType::Fortran ? 1 : 0;
  for (size_t i = start; i < body.text.size(); ++i) {
    char c = body.text[i];
    if (c == ';') {
      // Once every slot is filled, later text is dropped: "a;b;c;" with one slot keeps only "a".
      if (index < statements.size()) {
        statements[index++] = current;
        current.clear();
      }
      continue;
    }
    if (c == ' ') continue;
    if (language == CompilerType::C) {
      if (c != '\n') current += c;
      continue;
    }
    // Any "X" opens a reference, including the ones in "DX" and "XX", and only the next "(" and
    // ")" become brackets. So "C1(X(1))" turns into "C1(X[1])".
    if (c == 'X') inReference = true;
    if (inReference && c == '(') c = '[';
    if (inReference && c == ')') {
      c = ']';
      inReference = false;
    }
    current += c;
  }
  return statements;
}

std::vector<SysVar> readSysVars(const std::string& contents, CompilerType language, size_t count) {
  std::vector<SysVar> records(count);
  std::vector<std::string> lines = splitLines(contents);
  size_t start = language == CompilerType::Fortran ? 1 : 0;
  for (size_t j = 0; j < lines.size() && j < count; ++j) {
    bool blankSeen = false;
    bool underscoreSeen = false;
    SysVar& record = records[j];
    for (size_t i = start; i < lines[j].size(); ++i) {
      char c = lines[j][i];
      // Blanks are never kept. The first blank ends the name and the first "_" ends the variable,
      // so "X[0] f2_C1  " gives X[0], f2 and C1.
      if (c == ' ') {
        blankSeen = true;
      } else if (c == '_') {
        underscoreSeen = true;
      } else if (!blankSeen) {
        record.name += c;
      } else if (!underscoreSeen) {
        record.variable += c;
      } else {
        record.element += c;
      }
    }
  }
  return records;
}

std::string stateFunction(const std::vector<std::string>& statements, const std::string& name) {
  if (name.empty()) return "";
  const std::string argument = "(" + name + ")";
  for (const std::string& s : statements) {
    for (size_t at = s.find(argument); at != std::string::npos; at = s.find(argument, at + 1)) {
      size_t head = at;
      while (head > 0 && isDigit(s[head - 1])) --head;
      if (head == at || head == 0) continue;
      char kind = s[head - 1];
      if (kind != 'C' && kind != 'L') continue;
      // A name character before the letter means a longer name such as "TC3" or "XC4", so the
      // search moves on to the next occurrence.
      if (head >= 2 && isNameChar(s[head - 2])) continue;
      return s.substr(head - 1, at - head + 1);
    }
  }
  return "";
}

void alignStateElements(const std::vector<std::string>& statements, std::vector<SysVar>* records) {
  for (SysVar& record : *records) {
    if (record.element.empty()) continue;
    std::string function = stateFunction(statements, record.name);
    // Only a function of the same kind replaces the element. "C2" becomes "C1", while an "L12"
    // found for a "C7" record changes nothing.
    if (!function.empty() && function[0] == record.element[0]) record.element = function;
  }
}
