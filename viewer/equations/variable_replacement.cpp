// Variable replacement pass on the text of one side.
#include "variable_replacement.h"

#include <cctype>

#include "text_equal.h"

namespace {

// Only these four characters count as operators for cutting a side.
bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Positions of "+", "-", "*", "/" outside parentheses, position 0 excluded.
std::vector<size_t> cutPoints(const std::string& text) {
  // depth counts open parentheses, so an operator inside a call's arguments is not a cut. Position
  // 0 is excluded, so a leading sign stays with the first piece instead of making an empty one.
  std::vector<size_t> cuts;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && i > 0 && isOperator(c)) cuts.push_back(i);
  }
  return cuts;
}

std::string replace(const std::string& input, const std::vector<SysVar>& sysVars, int depth);

// Translates one token by its first character. Example: "DX[0]" passes "X[0]" on; with the record
// "X[0] f2_C1" that gives "$f2d", and the "D" case strips its first and last characters to "f2".
// If no record matches, the "D" case falls back to "D" plus the bracketed index, such as "D1".
std::string token(const std::string& t, const std::vector<SysVar>& sysVars, int depth) {
  if (t.empty() || depth > kMaxReplacementDepth) return "";
  char c = t[0];
  std::string rest = t.substr(1);
  switch (c) {
    case 'D': {
      std::string r = token(rest, sysVars, depth + 1);
      if (!r.empty()) return r.size() >= 2 ? r.substr(1, r.size() - 2) : "";
      size_t open = t.find('[');
      size_t close = t.find(']', open == std::string::npos ? 0 : open);
      if (open == std::string::npos || close == std::string::npos) return "D";
      return "D" + t.substr(open + 1, close - open - 1);
    }
    case 'X': {
      const SysVar* found = nullptr;
      for (const SysVar& v : sysVars) {
        // The last record with this name wins. With no match the token becomes "", so C2(X[1]) is
        // left as "C2".
        if (textEqual(t, v.name)) found = &v;
      }
      return found ? "$" + found->variable + "d" : "";
    }
    case '+':
    case '-':
    case '*':
    case '/':
      // An operator is kept and the rest of the token is translated at the next depth.
      return std::string(1, c) + token(rest, sysVars, depth + 1);
    case 'C':
    case 'R':
    case 'L':
    case '=':
      return t;
    case 'E':
    case 'F':
      return t + "t";
    case 'T':
    case 'G':
      // Drops the second character: "TF1" becomes "T1" and "GY2" becomes "G2".
      return t.size() >= 2 ? t.substr(0, 1) + t.substr(2) : t;
    default:
      break;
  }
  size_t comma = t.find(',');
  // A bare number is kept. With a comma, only what follows the first comma is translated, so the
  // leading "1," of R1(1,…) vanishes.
  if (std::isdigit(static_cast<unsigned char>(c)) && comma == std::string::npos) return t;
  if (comma != std::string::npos) return token(t.substr(comma + 1), sysVars, depth + 1);
  return "";
}

// Example: "R1(1,(E1()-C1(X[0])))" has no top-level cut, so it becomes token("R1") +
// replace("1,(E1()-C1(X[0]))"). Inside, token("1,") gives "" and the part in parentheses is cut at
// "-" into "(E1t-C1$f2d)". The result is "R1(E1t-C1$f2d)".
std::string replace(const std::string& input, const std::vector<SysVar>& sysVars, int depth) {
  if (input.empty()) return "";
  // Past the depth limit the text is returned as it is, which bounds the recursion.
  if (depth > kMaxReplacementDepth) return input;
  std::string text = input;
  // Removes one pair of enclosing parentheses before looking for cuts.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    text = text.substr(1, text.size() - 2);
  }
  std::vector<size_t> cuts = cutPoints(text);
  if (!cuts.empty()) {
    std::string out = "(";
    size_t begin = 0;
    // The end position closes the last piece. Each piece starts at its cut, so it keeps its own
    // operator.
    cuts.push_back(text.size());
    for (size_t cut : cuts) {
      out += replace(text.substr(begin, cut - begin), sysVars, depth + 1);
      begin = cut;
    }
    return out + ")";
  }
  size_t open = text.find('(');
  if (open == std::string::npos) return token(text, sysVars, depth + 1);
  std::string inside;
  // Takes what lies between the first "(" and the last character. When nothing follows the "(",
  // inside stays empty; "E1()" gives an empty inside.
  if (text.size() >= open + 2) inside = text.substr(open + 1, text.size() - open - 2);
  return token(text.substr(0, open), sysVars, depth + 1) + replace(inside, sysVars, depth + 1);
}

}  // namespace

std::string replaceVariables(const std::string& text, const std::vector<SysVar>& sysVars) {
  // Each entry point starts the depth count at 0.
  return replace(text, sysVars, 0);
}

std::string replaceToken(const std::string& t, const std::vector<SysVar>& sysVars) {
  return token(t, sysVars, 0);
}
