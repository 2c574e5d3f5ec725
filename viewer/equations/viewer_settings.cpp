// Reading of the viewer's settings file.
#include "viewer_settings.h"

#include <cctype>

namespace {

// The cast keeps characters above 127 from reaching std::isdigit as negative values.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Example: the lines "0", "2", "1", "R1_0" give the C language, mode 2 and one option named R1
// with value 0. A missing line reads as "", so a short file leaves the defaults.
ViewerSettings parseViewerSettings(const std::string& contents) {
  ViewerSettings settings;
  std::vector<std::string> lines = splitLines(contents);
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };

  std::string language = line(0);
  if (!language.empty() && language[0] == '0') settings.language = CompilerType::C;
  if (!language.empty() && language[0] == '1') settings.language = CompilerType::Fortran;

  std::string mode = line(1);
  if (!mode.empty() && isDigit(mode[0])) settings.mode = mode[0] - '0';

  // Only the lines that follow can be options, so counting stops there.
  size_t available = lines.size() > 3 ? lines.size() - 3 : 0;
  size_t count = 0;
  for (char c : line(2)) {
    if (!isDigit(c) || count > available) break;
    count = count * 10 + static_cast<size_t>(c - '0');
  }
  if (count > available) count = available;

  for (size_t i = 0; i < count; ++i) {
    std::string entry = line(3 + i);
    OptionEntry option;
    // With no "_" the name stays empty, and with no trailing digit the value keeps its default;
    // the entry is still added.
    size_t underscore = entry.find('_');
    if (underscore != std::string::npos) option.name = entry.substr(0, underscore);
    if (!entry.empty() && isDigit(entry.back())) option.value = entry.back() - '0';
    settings.options.push_back(option);
  }
  return settings;
}
