// Settings initialisation and the compiler section.
#include "settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "profile_file.h"

namespace {

const std::string kIni = "/work/kirn.ini";

std::optional<std::string> value(MemoryFileAccess& files, const char* section, const char* key) {
  return ProfileFile::parse(files.files[kIni]).getString(section, key);
}

TEST(Settings, PlaceholdersInAdvancedMode) {
  MemoryFileAccess files;
  files.files[kIni] =
      "[Private]\nMode=Advance\n[Directory]\nKie=None\nData=None\nPar=None\nC=None\n"
      "F=None\nKIR=None\nComp=None\n";
  const Settings s = initializeSettings(files, "/work");
  EXPECT_TRUE(s.advanceMode);
  EXPECT_EQ(s.iniPath, kIni);
  EXPECT_EQ(value(files, "Directory", "Data"), "/work/Csv/");
  EXPECT_EQ(value(files, "Directory", "Kie"), "/work/Kie/");
  EXPECT_EQ(value(files, "Directory", "Par"), "/work/Advance/Par/");
  EXPECT_EQ(value(files, "Directory", "Comp"), "/work/Advance/Comp/");
  EXPECT_EQ(readDirectory(files, kIni, "KIR"), "/work/Advance/KIR/");
}

TEST(Settings, OnlyNoneIsReplacedAndOnlyKieAndDataWithoutTheMode) {
  struct Case {
    const char* mode;
    bool advance;
  };
  for (const Case& c : {Case{"", false}, Case{"Mode=advance\n", false}}) {
    MemoryFileAccess files;
    files.files[kIni] =
        std::string("[Private]\n") + c.mode + "[Directory]\nKie=None\nData=\nPar=None\nC=/mine/\n";
    const Settings s = initializeSettings(files, "/work");
    EXPECT_EQ(s.advanceMode, c.advance);
    EXPECT_EQ(value(files, "Directory", "Kie"), "/work/Kie/");
    EXPECT_EQ(value(files, "Directory", "Data"), "");  // an empty value stays
    EXPECT_EQ(value(files, "Directory", "Par"), "None");
    EXPECT_EQ(value(files, "Directory", "C"), "/mine/");
  }
}

// One rule for the results folder, used by the workbench, kirn and Graph.
TEST(Settings, ResultsFolder) {
  struct Case {
    const char* ini;  // nullptr: no kirn.ini
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "/work/Csv/"},
      {"[Compiler]\nType=0\n", "/work/Csv/"},
      {"[directory]\r\ndata=None\r\n", "/work/Csv/"},
      {"[Directory]\nData=\n", "/work/"},
      {"[Directory]\nData=results\n", "/work/results/"},
      {"[Directory]\nData=/abs/Csv/\n", "/abs/Csv/"},
      {"[Directory]\nData=/abs/out\n", "/abs/out/"},
  };
  for (const Case& c : cases) {
    MemoryFileAccess files;
    if (c.ini) files.files[kIni] = c.ini;
    EXPECT_EQ(resultsFolder(files, "/work"), c.expected) << (c.ini ? c.ini : "no file");
  }
}

// A read-only kirn.ini keeps its "None": the folders still read as the rule fills them, and
// the initialisation says why the file was not changed.
TEST(Settings, ReadOnlyFileWithPlaceholders) {
  MemoryFileAccess files;
  files.files[kIni] = "[Private]\nMode=Advance\n[Directory]\nData=None\nComp=None\n";
  files.readOnly.insert(kIni);
  const Settings s = initializeSettings(files, "/work");
  // The reason is the system's own text, in the locale's language.
  EXPECT_EQ(s.writeError, kIni + " に書き込めません (" + std::strerror(EACCES) + ").");
  EXPECT_EQ(value(files, "Directory", "Data"), "None");
  EXPECT_EQ(resultsFolder(files, "/work"), "/work/Csv/");
  EXPECT_EQ(readDirectory(files, kIni, "Comp"), "/work/Advance/Comp/");
  EXPECT_EQ(readDirectory(files, kIni, "Par"), "");
}

TEST(Settings, MissingFileReadsAsEmptyAndIsNotCreated) {
  MemoryFileAccess files;
  const Settings s = initializeSettings(files, "/work");
  EXPECT_FALSE(s.advanceMode);
  EXPECT_TRUE(files.files.empty());
  const CompilerSettings c = readCompilerSettings(files, kIni);
  EXPECT_EQ(c.compilerType, CompilerType::C);
  EXPECT_EQ(c.cCommand, "");
}

TEST(Settings, CompilerSectionHoldsExactlyThreeKeys) {
  MemoryFileAccess files;
  files.files[kIni] = "[Compiler]\nType=0\nExtra=1\nC_Command=old\n[Directory]\nData=/d/\n";
  CompilerSettings c;
  c.compilerType = CompilerType::Fortran;
  c.cCommand = "gcc -O2 -o temp";
  c.fCommand = "gfortran -O2 -o temp";
  std::string err;
  ASSERT_TRUE(saveCompilerSettings(files, kIni, c, &err)) << err;
  EXPECT_EQ(files.files[kIni],
            "[Compiler]\nType=1\nC_Command=gcc -O2 -o temp\nF_Command=gfortran -O2 -o temp\n"
            "[Directory]\nData=/d/\n");
  const CompilerSettings back = readCompilerSettings(files, kIni);
  EXPECT_EQ(back.compilerType, CompilerType::Fortran);
  EXPECT_EQ(back.fCommand, "gfortran -O2 -o temp");

  MemoryFileAccess fresh;
  ASSERT_TRUE(saveCompilerSettings(fresh, kIni, c, &err));  // the first OK creates the file
  EXPECT_EQ(readCompilerSettings(fresh, kIni).cCommand, "gcc -O2 -o temp");

  // Longer than the 259 characters of the dialog's buffers, or a line break that would start
  // a new line of the file: refused, the file as it was.
  for (const std::string& bad : {std::string(260, 'x'), std::string("gcc\n[Private]")}) {
    c.cCommand = bad;
    err.clear();
    EXPECT_FALSE(saveCompilerSettings(files, kIni, c, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(readCompilerSettings(files, kIni).cCommand, "gcc -O2 -o temp");
  }
  c.cCommand = std::string(259, 'x');
  EXPECT_TRUE(saveCompilerSettings(files, kIni, c, &err)) << err;
}

}  // namespace

// The quick run's command: its own key, written beside the Compiler section and surviving the
// compiler selection's OK; without it tcc when found, else the run's command.
TEST(Settings, QuickRunCommand) {
  MemoryFileAccess files;
  files.files[kIni] = "[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\nF_Command=gfortran -o temp\n";
  struct Case {
    const char* what;
    CompilerType type;
    const char* tcc;
    const char* expected;
  };
  for (const Case& c :
       {Case{"no key, tcc found", CompilerType::C, "/usr/bin/tcc", "tcc -o temp"},
        Case{"no key, no tcc", CompilerType::C, "", "gcc -O2 -o temp"},
        Case{"Fortran", CompilerType::Fortran, "/usr/bin/tcc", "gfortran -o temp"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(quickRunCompileCommand(files, kIni, c.type, c.tcc), c.expected);
  }
  EXPECT_FALSE(readQuickRunCommand(files, kIni));

  std::string err;
  ASSERT_TRUE(saveQuickRunCommand(files, kIni, "\"/opt/my cc/tcc\" -o temp", &err)) << err;
  EXPECT_EQ(readQuickRunCommand(files, kIni), "\"/opt/my cc/tcc\" -o temp");
  EXPECT_EQ(quickRunCompileCommand(files, kIni, CompilerType::C, ""), "\"/opt/my cc/tcc\" -o temp");
  CompilerSettings compiler = readCompilerSettings(files, kIni);
  compiler.cCommand = "gcc -o temp";
  ASSERT_TRUE(saveCompilerSettings(files, kIni, compiler, &err)) << err;
  EXPECT_EQ(readQuickRunCommand(files, kIni), "\"/opt/my cc/tcc\" -o temp");

  // An empty value chooses the run's own command, even with tcc there.
  ASSERT_TRUE(saveQuickRunCommand(files, kIni, "", &err));
  EXPECT_EQ(quickRunCompileCommand(files, kIni, CompilerType::C, "/usr/bin/tcc"), "gcc -o temp");

  // No command: the key goes, and the quick run chooses again; a file without it stays as it is.
  ASSERT_TRUE(saveQuickRunCommand(files, kIni, std::nullopt, &err)) << err;
  EXPECT_FALSE(readQuickRunCommand(files, kIni));
  EXPECT_EQ(quickRunCompileCommand(files, kIni, CompilerType::C, "/usr/bin/tcc"), "tcc -o temp");
  EXPECT_EQ(files.files[kIni],
            "[Compiler]\nType=0\nC_Command=gcc -o temp\nF_Command=gfortran -o temp\n"
            "[QuickRun]\n");
  files.readOnly.insert(kIni);
  EXPECT_TRUE(saveQuickRunCommand(files, kIni, std::nullopt, &err)) << "nothing to write";
  files.readOnly.clear();

  const std::string before = files.files[kIni];
  for (const std::string& bad : {std::string(260, 'x'), std::string("tcc\n[Private]")}) {
    err.clear();
    EXPECT_FALSE(saveQuickRunCommand(files, kIni, bad, &err));
    EXPECT_FALSE(err.empty());
  }
  EXPECT_EQ(files.files[kIni], before);
}

TEST(Settings, ProgramOnPath) {
  EXPECT_EQ(programOnPath("sh").empty(), false);
  EXPECT_EQ(programOnPath("no-such-program-anywhere"), "");
  EXPECT_EQ(programOnPath("bin/sh"), "");  // a name, not a path
}
