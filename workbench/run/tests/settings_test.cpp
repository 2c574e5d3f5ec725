// Settings initialisation and the compiler section.
#include "settings.h"

#include <gtest/gtest.h>

#include "profile_file.h"

namespace {

const std::string kIni = "/work/kirn.ini";

// The file is parsed again on each call, so it shows what the code under test wrote back.
// `files.files[kIni]` inserts an empty file when none exists, so it must not run before a check
// that the store is empty.
std::optional<std::string> Value(MemoryFileAccess& files, const char* section, const char* key) {
  return ProfileFile::Parse(files.files[kIni]).getString(section, key);
}

// With Mode=Advance, every None directory is replaced. Kie goes to a folder under the root, and
// Data goes to Csv/ under the root. Par, Comp and KIR go to folders under root/Advance/. Each path
// ends in a slash.
TEST(Settings, PlaceholdersInAdvancedMode) {
  MemoryFileAccess files;
  files.files[kIni] =
      "[Private]\nMode=Advance\n[Directory]\nKie=None\nData=None\nPar=None\nC=None\n"
      "F=None\nKIR=None\nComp=None\n";
  const Settings s = InitializeSettings(files, "/work");
  EXPECT_EQ(s.advanceMode, 1);
  EXPECT_EQ(s.iniPath, kIni);
  EXPECT_EQ(Value(files, "Directory", "Data"), "/work/Csv/");
  EXPECT_EQ(Value(files, "Directory", "Kie"), "/work/Kie/");
  EXPECT_EQ(Value(files, "Directory", "Par"), "/work/Advance/Par/");
  EXPECT_EQ(Value(files, "Directory", "Comp"), "/work/Advance/Comp/");
  EXPECT_EQ(ReadDirectory(files, kIni, "KIR"), "/work/Advance/KIR/");
}

TEST(Settings, OnlyNoneIsReplacedAndOnlyKieAndDataWithoutTheMode) {
  struct Case {
    const char* mode;
    int advance;
  };
  // With no Mode line, and with a lower-case "advance", advanceMode stays 0.
  for (const Case& c : {Case{"", 0}, Case{"Mode=advance\n", 0}}) {
    MemoryFileAccess files;
    files.files[kIni] = std::string("[Private]\n") + c.mode +
                        "[Directory]\nKie=None\nData=\nPar=None\nC=/mine/\n";
    const Settings s = InitializeSettings(files, "/work");
    EXPECT_EQ(s.advanceMode, c.advance);
    // Without the mode, only Kie and Data are replaced. An empty Data, a None Par and a path of
    // the user's own are kept.
    EXPECT_EQ(Value(files, "Directory", "Kie"), "/work/Kie/");
    EXPECT_EQ(Value(files, "Directory", "Data"), "");  // an empty value stays
    EXPECT_EQ(Value(files, "Directory", "Par"), "None");
    EXPECT_EQ(Value(files, "Directory", "C"), "/mine/");
  }
}

TEST(Settings, MissingFileReadsAsEmptyAndIsNotCreated) {
  MemoryFileAccess files;
  const Settings s = InitializeSettings(files, "/work");
  EXPECT_EQ(s.advanceMode, 0);
  // Reading a missing file writes nothing back. The compiler settings then come out as defaults:
  // type 0 and an empty command.
  EXPECT_TRUE(files.files.empty());
  const CompilerSettings c = ReadCompilerSettings(files, kIni);
  EXPECT_EQ(c.type, 0);
  EXPECT_EQ(c.cCommand, "");
}

TEST(Settings, CompilerSectionHoldsExactlyThreeKeys) {
  MemoryFileAccess files;
  files.files[kIni] = "[Compiler]\nType=0\nExtra=1\nC_Command=old\n[Directory]\nData=/d/\n";
  CompilerSettings c;
  c.type = 1;
  c.cCommand = "gcc -O2 -o temp";
  c.fCommand = "gfortran -O2 -o temp";
  std::string err;
  ASSERT_TRUE(SaveCompilerSettings(files, kIni, c, &err)) << err;
  // Saving rewrites the Compiler section as exactly Type, C_Command and F_Command, in that order.
  // It drops unknown keys such as Extra and leaves the other sections as they were.
  EXPECT_EQ(files.files[kIni],
            "[Compiler]\nType=1\nC_Command=gcc -O2 -o temp\nF_Command=gfortran -O2 -o temp\n"
            "[Directory]\nData=/d/\n");
  const CompilerSettings back = ReadCompilerSettings(files, kIni);
  EXPECT_EQ(back.type, 1);
  EXPECT_EQ(back.fCommand, "gfortran -O2 -o temp");

  MemoryFileAccess fresh;
  ASSERT_TRUE(SaveCompilerSettings(fresh, kIni, c, &err));  // the first OK creates the file
  EXPECT_EQ(ReadCompilerSettings(fresh, kIni).cCommand, "gcc -O2 -o temp");

  // Longer than the 259 characters of the dialog's buffers, or a line break that would start
  // a new line of the file: refused, the file as it was.
  for (const std::string& bad : {std::string(260, 'x'), std::string("gcc\n[Private]")}) {
    // Each refused save must leave the earlier saved command readable from the file.
    c.cCommand = bad;
    err.clear();
    EXPECT_FALSE(SaveCompilerSettings(files, kIni, c, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(ReadCompilerSettings(files, kIni).cCommand, "gcc -O2 -o temp");
  }
  // 259 characters is the longest accepted command.
  c.cCommand = std::string(259, 'x');
  EXPECT_TRUE(SaveCompilerSettings(files, kIni, c, &err)) << err;
}

}  // namespace
