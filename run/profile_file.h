// A profile file ("kirn.ini"): [Section] headers and key=value lines. Section and key names
// match without regard to case; lines that are neither (comments, blanks) are kept as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProfileFile {
 public:
  /// Read the text of a profile file; LF or CR LF line ends, a UTF-8 byte order mark allowed.
  static ProfileFile parse(std::string_view text);
  /// The text to store, lines ending in LF.
  std::string text() const;

  /// The value of the key, blanks around it removed (and one pair of enclosing quotes);
  /// nullopt when the section or the key is missing.
  std::optional<std::string> getString(std::string_view section, std::string_view key) const;
  /// The leading decimal integer of the value; `missing` when the key is missing or the value
  /// does not start with a number.
  int getInt(std::string_view section, std::string_view key, int missing) const;
  /// Set the key, creating the section (at the end) or the key (after the section's last
  /// entry) as needed. getString gives `value` back exactly (quoted when it must be).
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  /// Remove the key from the section (the section stays); nothing when either is missing.
  void removeKey(std::string_view section, std::string_view key);
  /// Replace every entry of the section by `lines` (each "key=value"), creating it as needed.
  void writeSection(std::string_view section, const std::vector<std::string>& lines);

 private:
  struct Line {
    std::string text;
    std::string section;  ///< for a header: its name
    std::string key;      ///< for an entry: its key
    bool header = false;
  };
  /// Index of the section's header line, or -1.
  int findSection(std::string_view section) const;
  /// One past the last line of the section whose header is at `header`.
  int sectionEnd(int header) const;
  /// One past the section's last entry or header (blank lines after it stay after it).
  int insertionPoint(int header) const;
  static Line makeLine(std::string text);

  std::vector<Line> lines_;
  bool byteOrderMark_ = false;  ///< the text began with a UTF-8 byte order mark
};
