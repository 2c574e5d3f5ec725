// What a fixed-form statement line names.
#include "fortran_statement.h"

#include <cctype>

namespace kirn {
namespace {

bool isNameStart(char c) { return c >= 'A' && c <= 'Z'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '_'; }

size_t nameEnd(const std::string& s, size_t p) {
  if (p >= s.size() || !isNameStart(s[p])) return p;
  while (p < s.size() && isNameChar(s[p])) ++p;
  return p;
}

// The position after the parenthesis that closes the one at p, or npos.
size_t afterParentheses(const std::string& s, size_t p) {
  int depth = 0;
  for (; p < s.size(); ++p) {
    if (s[p] == '(') ++depth;
    if (s[p] == ')' && --depth == 0) return p + 1;
  }
  return std::string::npos;
}

bool hasTopLevelComma(const std::string& s, size_t from) {
  int depth = 0;
  for (size_t p = from; p < s.size(); ++p) {
    if (s[p] == '(') ++depth;
    if (s[p] == ')') --depth;
    if (s[p] == ',' && depth == 0) return true;
  }
  return false;
}

// Statements that give their names a type or a storage of their own.
constexpr const char* kDeclaring[] = {"DOUBLEPRECISION", "DOUBLECOMPLEX", "REAL",    "INTEGER",
                                      "LOGICAL",         "CHARACTER",     "COMPLEX", "DIMENSION",
                                      "COMMON",          "EXTERNAL"};

// The names of a declaring statement: the list after its keyword, a length (*8), "::" and COMMON
// block names (/NAME/) skipped, each entry's leading name.
std::vector<std::string> declaredNames(const std::string& s, size_t p) {
  std::vector<std::string> names;
  if (p < s.size() && s[p] == '*') {
    ++p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
  }
  if (s.compare(p, 2, "::") == 0) p += 2;
  while (p < s.size()) {
    if (s[p] == '/') {
      size_t close = s.find('/', p + 1);
      p = close == std::string::npos ? s.size() : close + 1;
      continue;
    }
    size_t end = nameEnd(s, p);
    if (end > p) names.push_back(s.substr(p, end - p));
    // on to the next entry at this level
    int depth = 0;
    for (p = end; p < s.size(); ++p) {
      if (s[p] == '(') ++depth;
      if (s[p] == ')') --depth;
      if (depth == 0 && (s[p] == ',' || s[p] == '/')) break;
    }
    if (p < s.size() && s[p] == ',') ++p;
  }
  return names;
}

}  // namespace

StatementNames fortranStatementNames(std::string_view line) {
  StatementNames out;
  if (line.empty() || line[0] == 'C' || line[0] == 'c' || line[0] == '*' || line[0] == '!')
    return out;
  if (line.size() > 5 && line[5] != ' ' && line[5] != '0') return out;
  std::string s;
  for (char c : line.substr(std::min<size_t>(line.size(), 6))) {
    if (c == '!') break;
    if (c != ' ' && c != '\t') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  size_t p = 0;
  // A logical IF: the statement behind its condition.
  if (s.starts_with("IF(")) {
    p = afterParentheses(s, 2);
    if (p == std::string::npos) return out;
  }
  size_t end = nameEnd(s, p);
  if (end > p && end < s.size() && s[end] == '=' && (end + 1 >= s.size() || s[end + 1] != '=')) {
    std::string name = s.substr(p, end - p);
    if (!(name.starts_with("DO") && hasTopLevelComma(s, end + 1))) out.assigned = name;
    return out;
  }
  if (p == 0) {
    for (const char* keyword : kDeclaring) {
      if (s.starts_with(keyword)) {
        out.declared = declaredNames(s, std::string_view(keyword).size());
        break;
      }
    }
  }
  return out;
}

}  // namespace kirn
