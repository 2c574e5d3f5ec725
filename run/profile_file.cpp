// A profile file.
#include "profile_file.h"

#include <charconv>
#include <limits>

namespace {

std::string_view trim(std::string_view s) {
  // Only space, tab and CR count as blanks; CR covers a stray line end.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII only: the case rule must not change with the process locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

ProfileFile::Line ProfileFile::makeLine(std::string text) {
  Line line;
  const std::string_view t = trim(text);
  // A line whose first non-blank is '[' is a header named up to the first ']', trimmed, with the
  // rest ignored: "[ Run ] x" gives "Run"; without ']' the rest is taken, so "[Run" gives "Run".
  if (!t.empty() && t.front() == '[') {
    const std::size_t close = t.find(']');
    line.header = true;
    line.section =
        std::string(trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
  } else if (!t.empty() && t.front() != ';') {
    const std::size_t eq = t.find('=');
    if (eq != std::string_view::npos) line.key = std::string(trim(t.substr(0, eq)));
  }
  line.text = std::move(text);
  return line;
}

ProfileFile ProfileFile::parse(std::string_view text) {
  ProfileFile file;
  // A file saved by an editor that marks UTF-8: the mark is kept, not read as part of a name.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    file.byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  // A final LF adds no empty line: "a\nb\n" gives two lines, each losing one trailing CR.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines_.push_back(makeLine(std::string(line)));
    start = end + 1;
  }
  return file;
}

std::string ProfileFile::text() const {
  // Every line ends in LF, so a CR LF file is saved with LF ends.
  std::string out = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
  for (const Line& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

// The first matching header wins; entries under a later header of the same name are never read.
int ProfileFile::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].header && sameName(lines_[i].section, section)) return static_cast<int>(i);
  }
  return -1;
}

int ProfileFile::sectionEnd(int header) const {
  int i = header + 1;
  while (i < static_cast<int>(lines_.size()) && !lines_[i].header) ++i;
  return i;
}

int ProfileFile::insertionPoint(int header) const {
  int last = header;
  // Comment lines count as non-blank, so insertion goes after them too.
  for (int i = header + 1; i < sectionEnd(header); ++i) {
    if (!trim(lines_[i].text).empty()) last = i;
  }
  return last + 1;
}

std::optional<std::string> ProfileFile::getString(std::string_view section,
                                                  std::string_view key) const {
  const int header = findSection(section);
  if (header < 0) return std::nullopt;
  for (int i = header + 1; i < sectionEnd(header); ++i) {
    const Line& line = lines_[i];
    if (line.key.empty() || !sameName(line.key, key)) continue;
    // The value follows the first '=': `Name = 'a b' ` gives a b, while `"a'` stays as it is.
    std::string_view value = trim(std::string_view(line.text).substr(line.text.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
  }
  return std::nullopt;
}

int ProfileFile::getInt(std::string_view section, std::string_view key, int missing) const {
  const auto value = getString(section, key);
  if (!value || value->empty()) return missing;
  std::string_view digits = *value;
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars accepts no '+', so one is removed; "+-5" would then parse as -5, so it is
    // refused.
    if (!digits.empty() && digits.front() == '-') return missing;
  }
  long long n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Only the leading number counts: "12px" gives 12, "px" gives `missing`.
  if (end == digits.data()) return missing;
  // An out-of-range number clamps to the nearest int bound ("99999999999" gives INT_MAX);
  // from_chars still moves `end` past the digits then.
  if (ec == std::errc::result_out_of_range || n > std::numeric_limits<int>::max() ||
      n < std::numeric_limits<int>::min()) {
    return digits.front() == '-' ? std::numeric_limits<int>::min()
                                 : std::numeric_limits<int>::max();
  }
  return static_cast<int>(n);
}

void ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // Reading removes the blanks around a value and one pair of enclosing quotes; a value that
  // would lose either is stored in one more pair of quotes, so it reads back as it was.
  const bool enclosed = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
  // `"a"` is stored as `""a""` and " x" as `" x"`; an empty value stays bare as "k=".
  const bool quote = enclosed || (!value.empty() && trim(value).size() != value.size());
  std::string entry =
      std::string(key) + "=" + (quote ? "\"" + std::string(value) + "\"" : std::string(value));
  // A new section goes at the end of the file, its header followed by the entry.
  int header = findSection(section);
  if (header < 0) {
    lines_.push_back(makeLine("[" + std::string(section) + "]"));
    lines_.push_back(makeLine(std::move(entry)));
    return;
  }
  for (int i = header + 1; i < sectionEnd(header); ++i) {
    // The first matching line is rewritten as key=value, losing its spacing; later duplicates
    // stay.
    if (!lines_[i].key.empty() && sameName(lines_[i].key, key)) {
      lines_[i] = makeLine(std::move(entry));
      return;
    }
  }
  lines_.insert(lines_.begin() + insertionPoint(header), makeLine(std::move(entry)));
}

void ProfileFile::removeKey(std::string_view section, std::string_view key) {
  const int header = findSection(section);
  if (header < 0) return;
  // Walks backward so an erase does not shift lines not yet visited; every matching line of the
  // section goes, and sectionEnd is evaluated once.
  for (int i = sectionEnd(header) - 1; i > header; --i)
    if (!lines_[i].key.empty() && sameName(lines_[i].key, key)) lines_.erase(lines_.begin() + i);
}

void ProfileFile::writeSection(std::string_view section, const std::vector<std::string>& lines) {
  int header = findSection(section);
  if (header < 0) {
    lines_.push_back(makeLine("[" + std::string(section) + "]"));
    header = static_cast<int>(lines_.size()) - 1;
  }
  // Erases everything from after the header to the last non-blank line, comments included; blank
  // lines after it stay behind the new entries.
  lines_.erase(lines_.begin() + header + 1, lines_.begin() + insertionPoint(header));
  std::vector<Line> entries;
  // Each line goes through makeLine, so later lookups find its key.
  for (const std::string& l : lines) entries.push_back(makeLine(l));
  lines_.insert(lines_.begin() + header + 1, entries.begin(), entries.end());
}
