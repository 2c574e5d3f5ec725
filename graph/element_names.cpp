// Element names from the bond section and from the state variable list.
#include "element_names.h"

#include <cctype>
#include <cstdlib>

namespace {

/// The lines of a text, without their LF or CR LF.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    out.push_back(line);
    pos = end + 1;
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return s;
}

/// The bond number a bond name stands for: its leading decimal integer; 0 when it has none.
int bondNumber(std::string_view name) {
  int number = 0;
  std::size_t i = 0;
  for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && number < 100000;
       ++i)
    number = number * 10 + (name[i] - '0');
  return i == 0 ? 0 : number;
}

/// The letters an element kind is shown by, and whether it has one port; null for junctions
/// and unknown codes.
const char* kindLetters(std::string_view code, bool* onePort) {
  struct Kind {
    const char* code;
    const char* letters;
    bool onePort;
  };
  static const Kind kinds[] = {{"SE", "SE", true}, {"SF", "SF", true}, {"RE", "R", true},
                               {"CI", "C", true},  {"II", "I", true},  {"TF", "TF", false},
                               {"GY", "GY", false}};
  for (const Kind& k : kinds)
    if (code == k.code) {
      *onePort = k.onePort;
      return k.letters;
    }
  return nullptr;
}

}  // namespace

std::map<int, std::string> modelBondElements(std::string_view kir) {
  std::map<int, std::string> onePorts, twoPorts;
  std::vector<std::string_view> all = lines(kir);
  // Line 1 names the sections; the bond section follows up to its end line "/".
  for (std::size_t i = 1; i < all.size() && !all[i].empty() && all[i][0] != '/'; ++i) {
    std::string_view line = all[i];
    bool onePort = false;
    const char* letters = kindLetters(line.substr(0, 2), &onePort);
    if (!letters || line.size() < 8)
      continue;
    const std::string element = letters + std::string(trim(line.substr(2, 4)));
    // Bond fields of 5 columns from column 8, each after a separator column.
    for (std::size_t at = 7; at < line.size(); at += 6) {
      std::string_view field = line.substr(at, 5);
      field = field.substr(0, field.find(' '));
      if (!field.empty() && field[0] == '-')
        field.remove_prefix(1);
      int bond = bondNumber(field);
      if (bond == 0)
        continue;
      std::string& names = (onePort ? onePorts : twoPorts)[bond];
      if (names.find(element) == std::string::npos)
        names += (names.empty() ? "" : ", ") + element;
      if (onePort)
        break;  // a one-port element uses its first bond only
    }
  }
  for (const auto& [bond, names] : twoPorts)
    onePorts.emplace(bond, names);  // kept only where no one-port element sits
  return onePorts;
}

std::vector<std::string> modelOutputs(std::string_view kir) {
  std::vector<std::string> outputs;
  std::vector<std::string_view> all = lines(kir);
  std::size_t i = 1;
  while (i < all.size() && !(!all[i].empty() && all[i][0] == '/'))
    ++i;  // the bond section
  for (++i; i < all.size(); ++i) {
    std::string_view line = all[i];
    if (line.substr(0, 4).find('/') != std::string_view::npos)
      break;
    if (line.substr(0, 4) == "BC: ")
      outputs.push_back(std::string(trim(line.substr(4, 5))));
  }
  return outputs;
}

std::map<int, std::string> stateBondElements(std::string_view sysvar) {
  std::map<int, std::string> elements;
  for (std::string_view line : lines(sysvar)) {
    // "X[%d] f%s_C%s" or "X[%d] e%s_L%s"
    std::size_t blank = line.find("] ");
    std::size_t underscore = line.find('_', blank == std::string_view::npos ? 0 : blank);
    if (line.substr(0, 2) != "X[" || blank == std::string_view::npos ||
        underscore == std::string_view::npos || underscore + 1 >= line.size())
      continue;
    int bond = bondNumber(line.substr(blank + 3, underscore - blank - 3));
    char kind = line[underscore + 1];
    std::string_view name = trim(line.substr(underscore + 2));
    if (bond == 0 || (kind != 'C' && kind != 'L') || name.empty())
      continue;
    elements[bond] = (kind == 'C' ? "C" : "I") + std::string(name);
  }
  return elements;
}

std::string elementOfOutput(const std::string& label, const std::map<int, std::string>& elements) {
  static const char* const codes[] = {"EF", "FL", "PW", "DP", "MN", "EN"};
  bool known = false;
  for (const char* code : codes)
    known = known || label.compare(0, 2, code) == 0;
  if (!known || label.size() < 3)
    return {};
  for (std::size_t i = 2; i < label.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(label[i])))
      return {};
  auto at = elements.find(bondNumber(std::string_view(label).substr(2)));
  return at == elements.end() ? std::string() : at->second;
}
