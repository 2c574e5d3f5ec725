// Reading and writing profile files.
#include "profile_file.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileFile, ReadsWithoutRegardToCase) {
  // The input mixes CRLF and LF line ends, a ';' comment line, blanks around a value and a
  // double-quoted value.
  const ProfileFile ini = ProfileFile::parse(
      "; comment\r\n[Compiler]\r\ntype = 1\r\nC_Command=gcc -O2 -o temp\r\n"
      "[directory]\nDATA= /w/Csv/ \nquoted=\"a b\"\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // Section and key names match regardless of case, blanks around values are trimmed, quotes are
  // removed, and a missing key or section gives nullopt.
  const Case cases[] = {
      {"compiler", "TYPE", "1"},          {"Compiler", "c_command", "gcc -O2 -o temp"},
      {"Directory", "Data", "/w/Csv/"},   {"Directory", "quoted", "a b"},
      {"Directory", "Kie", std::nullopt}, {"Private", "Mode", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ini.getString(c.section, c.key), c.value) << c.key;
  EXPECT_EQ(ini.getInt("Compiler", "Type", 0), 1);
  // A value that does not start with a number gives the default, here 7.
  EXPECT_EQ(ini.getInt("Compiler", "C_Command", 7), 7);
  EXPECT_EQ(ini.getInt("Compiler", "Missing", 0), 0);
}

TEST(ProfileFile, IntegersAreTheLeadingDecimalNumber) {
  // A sign and the leading digits are read up to the first non-digit; text without a number gives
  // the default -99; values too large clamp to the int limits.
  const std::pair<const char*, int> cases[] = {
      {"12", 12},
      {"+5", 5},
      {"-3", -3},
      {"7 apples", 7},
      {"1.9", 1},
      {"abc", -99},
      {"+-1", -99},
      {"", -99},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [value, expected] : cases) {
    const ProfileFile ini = ProfileFile::parse(std::string("[S]\nk=") + value + "\n");
    EXPECT_EQ(ini.getInt("S", "k", -99), expected) << value;
  }
}

TEST(ProfileFile, WritesKeysSectionsAndWholeSections) {
  ProfileFile ini = ProfileFile::parse("[A]\nx=1\n\n[B]\ny=2\n");
  ini.writeString("a", "X", "3");  // replaces, keeps the key's place
  ini.writeString("A", "z", "4");  // after the last entry, before the blank line
  ini.writeString("C", "w", "5");  // new section at the end
  // The replaced key takes the case used by the writer, "X", not the file's "x".
  EXPECT_EQ(ini.text(), "[A]\nX=3\nz=4\n\n[B]\ny=2\n[C]\nw=5\n");
  // writeSection replaces every entry of the section, but the blank line after it stays.
  ini.writeSection("A", {"only=1"});
  EXPECT_EQ(ini.text(), "[A]\nonly=1\n\n[B]\ny=2\n[C]\nw=5\n");
  ini.writeSection("D", {"k=v"});
  EXPECT_EQ(ini.getString("d", "K"), "v");
}

// Whatever is written reads back exactly: quoted compile commands, enclosing blanks.
TEST(ProfileFile, ValuesReadBackAsWritten) {
  // These values start or end with blanks or quotes that parsing would trim or unquote, so
  // writeString has to store them in a form that reads back unchanged.
  const char* const values[] = {
      "\"/opt/my cc/bin/gcc\" -o temp -I\"/home/u/my inc\"",
      "'/opt/my cc/gcc' -o temp -I'/my inc'",
      "\"\"",
      "\"",
      " gcc -o temp ",
      "gcc -O2 -o temp",
      "",
  };
  for (const char* value : values) {
    ProfileFile ini = ProfileFile::parse("[Compiler]\nType=0\n");
    ini.writeString("Compiler", "C_Command", value);
    EXPECT_EQ(ProfileFile::parse(ini.text()).getString("Compiler", "C_Command"), value) << value;
  }
  ProfileFile plain;
  plain.writeString("Compiler", "C_Command", "gcc -O2 -o temp");
  EXPECT_EQ(plain.text(), "[Compiler]\nC_Command=gcc -O2 -o temp\n");  // stored as before
}

TEST(ProfileFile, ByteOrderMarkBeforeTheFirstSection) {
  // A UTF-8 byte order mark comes before the first section header and still lets "[Private]" be
  // recognized.
  ProfileFile ini = ProfileFile::parse("\xEF\xBB\xBF[Private]\r\nMode=Advance\r\n");
  EXPECT_EQ(ini.getString("Private", "Mode"), "Advance");
  ini.writeString("Private", "Mode", "Advance");
  // Writing keeps the byte order mark but turns the CRLF line ends into LF.
  EXPECT_EQ(ini.text(), "\xEF\xBB\xBF[Private]\nMode=Advance\n");
}

}  // namespace
