// Mode 2 and mode 3 renaming scans.
#include "renaming.h"

#include <cctype>

#include "text_equal.h"

namespace {

// Number of option entries "Rn" with value 0 that name the resistor whose "R" is at `at`.
// The element number is the single digit after the "R"; an element number of two or more
// digits matches no entry (R1_0 does not apply to R12).
int zeroOptionsFor(const std::string& text, size_t at, const std::vector<OptionEntry>& options) {
  if (at + 1 >= text.size()) return 0;
  if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 2]))) return 0;
  std::string number = text.substr(at + 1, 1);
  int count = 0;
  for (const OptionEntry& option : options) {
    if (option.value == 0 && !option.name.empty() && textEqual(option.name.substr(1), number)) {
      ++count;
    }
  }
  return count;
}

}  // namespace

std::string renameMechanical(const std::string& text, const std::vector<OptionEntry>& options) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case 'E':
        out += 'F';
        break;
      case 'F':
        out += 'V';
        break;
      case 'L':
        out += "/m";
        break;
      case 'C':
        out += 'K';
        break;
      case 'R':
        out.append(zeroOptionsFor(text, i, options), '/');
        out += 'C';
        break;
      default:
        out += c;
        break;
    }
  }
  size_t at = out.find("$V");
  if (at != std::string::npos) {
    out[at] = 'X';
    out.erase(at + 1, 1);
  }
  return out;
}

std::string renameElectrical(const std::string& text, const std::vector<OptionEntry>& options) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case 'E':
        out += 'V';
        break;
      case 'F':
        out += 'I';
        break;
      case 'L':
      case 'C':
        out += '/';
        out += c;
        break;
      case 'R':
        out.append(zeroOptionsFor(text, i, options), '/');
        out += 'R';
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}
