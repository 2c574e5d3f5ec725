// Bracket expansion pass on the text of one side.
#include "bracket_expansion.h"

#include <vector>

namespace {

bool isSign(char c) { return c == '+' || c == '-'; }

std::string expand(const std::string& text, int depth) {
  if (text.empty() || depth > kMaxExpansionDepth) return text;

  // Split before every "+", "-", "=" outside parentheses, position 0 excluded.
  std::vector<size_t> cuts;
  int level = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++level;
    if (c == ')') --level;
    if (level == 0 && i > 0 && (isSign(c) || c == '=')) cuts.push_back(i);
  }
  if (!cuts.empty()) {
    std::string out;
    size_t begin = 0;
    cuts.push_back(text.size());
    for (size_t cut : cuts) {
      out += expand(text.substr(begin, cut - begin), depth + 1);
      begin = cut;
    }
    return out;
  }
  if (text.find('(') == std::string::npos) return text;

  // One term with parentheses: sign, prefix (outside) and inside.
  std::string sign;
  size_t start = 0;
  if (isSign(text[0])) {
    sign = text.substr(0, 1);
    start = 1;
  }
  std::string prefix;
  std::string inside;
  level = 0;
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') {
      ++level;
      if (level == 1) continue;
    } else if (c == ')') {
      --level;
    }
    if (level == 0) {
      if (c != '(' && c != ')') prefix += c;
    } else if (level > 0) {
      inside += c;
    }
  }

  // The prefix follows every sign of the expanded inside; a "-" in front flips the signs.
  std::string p;
  for (char c : expand(inside, depth + 1)) {
    if (!isSign(c)) {
      p += c;
      continue;
    }
    p += sign == "-" ? (c == '+' ? '-' : '+') : c;
    p += prefix;
  }
  if (p.empty() || !isSign(p[0])) p = sign + prefix + p;
  return p;
}

}  // namespace

std::string expandBrackets(const std::string& text) { return expand(text, 0); }
