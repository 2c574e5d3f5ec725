// From a failed run's messages to the element they name.
#include "error_element.h"

#include <regex>
#include <sstream>
#include <vector>

namespace {

/// The `n`-th element (from 1) of `kind` in the model's order, which is the order the model
/// description lists them and the translators number their functions by.
int nthOfKind(const BondGraphModel& model, ElementKind kind, int n) {
  for (int i = 0; i < model.elementCount; ++i) {
    if (model.elements[i].kind == kind && --n == 0) return i;
  }
  return -1;
}

int numbered(const BondGraphModel& model, ElementKind kind, int number) {
  for (int i = 0; i < model.elementCount; ++i) {
    if (model.elements[i].kind == kind && model.elements[i].number == number) return i;
  }
  return -1;
}

/// The kind whose element functions start with `prefix` (E1 for SE1, L1 for I1...).
bool kindOfFunction(const std::string& prefix, ElementKind* kind) {
  static const std::pair<const char*, ElementKind> kPrefixes[] = {
      {"E", ElementKind::SE}, {"F", ElementKind::SF}, {"R", ElementKind::R},
      {"C", ElementKind::C},  {"L", ElementKind::I},  {"TF", ElementKind::TF},
      {"GY", ElementKind::GY}};
  for (const auto& [p, k] : kPrefixes) {
    if (prefix == p) {
      *kind = k;
      return true;
    }
  }
  return false;
}

int elementAtSourceLine(const BondGraphModel& model, const std::string& source, int line) {
  std::vector<std::string> lines;
  std::istringstream in(source);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // A function's first line: "double R2(double J,double Z){" or
  // "      DOUBLE PRECISION FUNCTION R2(J,Z)"; FUNC, FU, DOUT and OUT end the search.
  static const std::regex kHeader(
      R"(^(?:(?:double|void|int) +|\s+(?:DOUBLE PRECISION +FUNCTION|SUBROUTINE) +)([A-Z]+)([0-9]*) *\(.*)");
  for (int k = std::min<int>(line, static_cast<int>(lines.size())) - 1; k >= 0; --k) {
    std::smatch m;
    const std::string& text = lines[k];
    if (!std::regex_match(text, m, kHeader)) continue;
    const bool c = text.find('{') != std::string::npos;
    const bool fortran =
        text.find("FUNCTION") != std::string::npos || text.find("SUBROUTINE") != std::string::npos;
    if (!c && !fortran) continue;  // a prototype
    ElementKind kind;
    if (m[2].length() == 0 || !kindOfFunction(m[1], &kind)) return -1;
    return nthOfKind(model, kind, std::stoi(m[2]));
  }
  return -1;
}

}  // namespace

int elementNamedByRunError(const BondGraphModel& model, const std::string& messages,
                           const std::string& source) {
  std::smatch m;
  static const std::regex kLocation(R"(temp\.[cf]:([0-9]{1,9}):)");
  if (std::regex_search(messages, m, kLocation)) {
    const int element = elementAtSourceLine(model, source, std::stoi(m[1]));
    if (element >= 0) return element;
  }
  static const std::regex kCode(R"(\b(CI|II|RE|SE|SF|TF|GY)([0-9]{1,9})\b)");
  static const std::pair<const char*, ElementKind> kCodes[] = {
      {"CI", ElementKind::C},  {"II", ElementKind::I},  {"RE", ElementKind::R},
      {"SE", ElementKind::SE}, {"SF", ElementKind::SF}, {"TF", ElementKind::TF},
      {"GY", ElementKind::GY}};
  for (auto it = std::sregex_iterator(messages.begin(), messages.end(), kCode);
       it != std::sregex_iterator(); ++it) {
    for (const auto& [code, kind] : kCodes) {
      if ((*it)[1] != code) continue;
      const int element = numbered(model, kind, std::stoi((*it)[2]));
      if (element >= 0) return element;
    }
  }
  static const std::regex kLabel(R"(\b(SE|SF|TF|GY|C|I|R)[0-9]{1,9}\b)");
  for (auto it = std::sregex_iterator(messages.begin(), messages.end(), kLabel);
       it != std::sregex_iterator(); ++it) {
    const int element = model.findElementByLabel(it->str());
    if (element >= 0) return element;
  }
  return -1;
}
