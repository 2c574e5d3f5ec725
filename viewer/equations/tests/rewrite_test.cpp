/*
 * Tests the Rewrite pass over an in-memory file set held by MemoryFileAccess. The file set has a
 * settings file whose first line picks the source language and whose second line picks the display
 * mode, a generated source of "DX[n]=" statements, and sysvar.txt, which maps each X[n] to a bond
 * variable. Each test fills the map, builds a Rewrite on it and calls rewriteEqu. It then checks
 * displayStrings, completed, the RewriteFailure caption and message, and which files are still
 * present. A Rewrite deletes the files it has used, so loops call SetUp again before each case to
 * refill the map.
 */
#include "rewrite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One state equation whose only state is X[0]; with the record "X[0] f2_C1" it becomes
// f2=R1E1t-R1C1$f2d in mode 0, with X[0] written as $f2d.
const char* const kSource =
    "void FUNC(double T,double X[],int N);\n"
    "void FUNC(double T,double X[],int N){\n"
    "      DX[0]=R1(1,(E1()-C1(X[0])));\n"
    "}\n";

class RewriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings "0\n0\n" select the C source and mode 0, the integral form. The empty temp.f,
    // temp.KIR, temp.PAR and KIR_ERROR are present only so the tests can see them deleted.
    files.files = {{"TarnisIni.txt", "0\n0\n"},
                   {"temp.c", kSource},
                   {"sysvar.txt", "X[0] f2_C1  \n"},
                   {"temp.f", ""},
                   {"temp.KIR", ""},
                   {"temp.PAR", ""},
                   {"KIR_ERROR", ""}};
  }
  // A file the rewriter deleted shows up as a missing key in the map.
  bool has(const std::string& name) const { return files.files.count(name) != 0; }

  MemoryFileAccess files;
};

}  // namespace

TEST_F(RewriteTest, ReadsRewritesAndDeletesWhatItUsed) {
  {
    Rewrite rewrite(files);
    RewriteFailure failure;
    ASSERT_TRUE(rewrite.rewriteEqu(&failure));
    EXPECT_TRUE(rewrite.completed());
    EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{"f2=R1E1t-R1C1$f2d"});
    for (const char* gone :
         {"TarnisIni.txt", "temp.c", "temp.f", "temp.KIR", "temp.PAR", "KIR_ERROR"}) {
      EXPECT_FALSE(has(gone)) << gone;
    }
    EXPECT_TRUE(has("sysvar.txt"));
    // Recreates temp.c while the rewriter still exists, so the check after the scope shows the
    // deletion done by the destructor.
    files.files["temp.c"] = "left by a later run";
  }
  EXPECT_FALSE(has("temp.c"));  // deleted again on destruction
  EXPECT_TRUE(has("sysvar.txt"));
}

TEST_F(RewriteTest, WorkedExampleInEveryMode) {
  // Modes 0 to 3 each give their own form of the same equation. "x" is not a digit, so the mode
  // stays -1 and the result matches mode 0.
  const std::pair<const char*, const char*> modes[] = {
      {"0", "f2=R1E1t-R1C1$f2d"},        {"1", "e2#1=R1C1E1t-R1C1e2"}, {"2", "x2#1=C1F1t-C1K1x2"},
      {"3", "i2#1=R1V1#1t-%{R1}{C1}i2"}, {"x", "f2=R1E1t-R1C1$f2d"},
  };
  for (const auto& [mode, display] : modes) {
    // Refills the map, because the previous Rewrite deleted the files it read.
    SetUp();
    files.files["TarnisIni.txt"] = std::string("0\n") + mode + "\n";
    Rewrite rewrite(files);
    ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
    EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{display}) << "mode " << mode;
  }
}

TEST_F(RewriteTest, ResistorOptionInMode2) {
  // C source, mode 2, and one option line naming R1 with value 0. Compared with plain mode 2
  // ("x2#1=C1F1t-C1K1x2"), C1 moves from a factor into the denominators: %{!}{C1} and %{K1}{C1}.
  files.files["TarnisIni.txt"] = "0\n2\n1\nR1_0\n";
  Rewrite rewrite(files);
  ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
  EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{"x2#1=%{!}{C1}F1t-%{K1}{C1}x2"});
}

// Each case makes one step fail and checks the step named in the caption, the message, and the
// files already deleted by then. The list shows the order of deletion: the settings file is
// deleted before the source is opened, and temp.c and temp.f are deleted before sysvar.txt is
// read.
TEST_F(RewriteTest, FailuresNameTheOperation) {
  struct Case {
    const char* remove;
    const char* settings;
    const char* caption;
    const char* message;
    std::vector<const char*> deleted;
  };
  const Case cases[] = {
      {"TarnisIni.txt",
       "",
       "Rewrite::rewriteEqu",
       "初期化ファイルが開けませんでした",
       {"temp.KIR"}},
      {"temp.c",
       "0\n0\n",
       "Rewrite::initEquation",
       "tempファイルが開けませんでした",
       {"TarnisIni.txt"}},
      {"", "5\n0\n", "Rewrite::initEquation", "tempファイルが開けませんでした", {"TarnisIni.txt"}},
      {"sysvar.txt",
       "0\n0\n",
       "Rewrite::initSysVar",
       "sysvar.txtが開けませんでした",
       {"TarnisIni.txt", "temp.c", "temp.f"}},
  };
  for (const Case& c : cases) {
    SetUp();
    files.files["TarnisIni.txt"] = c.settings;
    // For the case with remove "" this erase finds no key and changes nothing. That case fails
    // only through its language line "5", which names neither C nor Fortran, and it gives the same
    // failure as a missing temp.c.
    files.files.erase(c.remove);
    Rewrite rewrite(files);
    RewriteFailure failure;
    EXPECT_FALSE(rewrite.rewriteEqu(&failure));
    EXPECT_FALSE(rewrite.completed());
    EXPECT_EQ(failure.caption, c.caption);
    EXPECT_EQ(failure.message, c.message);
    for (const char* gone : c.deleted) EXPECT_FALSE(has(gone)) << c.caption << " " << gone;
  }
  // A source that failed to open is kept until the rewriter goes.
  SetUp();
  // Language "7" selects no source, so temp.c is never read and stays in the map until the
  // rewriter is destroyed at the end of the block.
  files.files["TarnisIni.txt"] = "7\n0\n";
  {
    Rewrite rewrite(files);
    EXPECT_FALSE(rewrite.rewriteEqu(nullptr));
    EXPECT_TRUE(has("temp.c"));
  }
  EXPECT_FALSE(has("temp.c"));
}

TEST_F(RewriteTest, MissingRecordMakesAnUndrawableEquation) {
  // X[1] has no sysvar record, so DX[1] keeps the name D1 and C2(X[1]) loses its variable, leaving
  // just "C2".
  files.files["temp.c"] = std::string("FUNC\nFUNC{\n      DX[0]=R1(1,(E1()-C1(X[0])));\n") +
                          "      DX[1]=C1(X[0])-C2(X[1]);\n}\n";
  Rewrite rewrite(files);
  ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
  EXPECT_EQ(rewrite.displayStrings(),
            (std::vector<std::string>{"f2=R1E1t-R1C1$f2d", "D1=C1$f2d-C2"}));
}

// Mode 4 is an elimination form. The emptied equation keeps its place, so displayStrings still
// holds two entries and the first one is "".
TEST(Elimination, EliminableStateIsSubstitutedAndEmptied) {
  MemoryFileAccess files;
  files.files = {{"TarnisIni.txt", "0\n4\n"},
                 {"temp.c", "FUNC\nFUNC{\n DX[0]=C1(X[1]);\n DX[1]=R1(X[0]);\n}\n"},
                 {"sysvar.txt", "X[0] f2_C1\nX[1] e3_L1\n"}};
  Rewrite rewrite(files);
  ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
  // f2=C1$e3d is eliminable (f2 not on its right) and goes into e3=R1$f2d.
  EXPECT_EQ(rewrite.displayStrings(), (std::vector<std::string>{"", "e3#2=R1C1e3"}));
}

TEST(Elimination, SelfFeedingSubstitutionEnds) {
  // Each equation feeds a longer name holding the other's variable: the rounds are bounded.
  MemoryFileAccess files;
  // Mode 9. Only the count of three strings is checked; the test mainly shows that rewriteEqu
  // returns.
  files.files = {
      {"TarnisIni.txt", "0\n9\n"},
      {"temp.c", "FUNC\nFUNC{\n DX[0]=C1(X[1]);\n DX[1]=C1(X[2]);\n DX[2]=C1(X[0]);\n}\n"},
      {"sysvar.txt", "X[0] f2_C1\nX[1] f22_C1\nX[2] f222_C1\n"}};
  Rewrite rewrite(files);
  ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
  EXPECT_EQ(rewrite.displayStrings().size(), 3u);
}

TEST(Elimination, NamesThatBeginAlikeStayApart) {
  // States on bonds 4 and 41: substituting x4 for f4 must leave f41 alone.
  const std::pair<const char*, std::vector<std::string>> modes[] = {
      {"2", {"x4#1=C1F1t-C1K1x4", "x41#1=C2K1x4-C2K2x41"}},
      {"3", {"i4#1=R1V1#1t-%{R1}{C1}i4", "i41#1=%{R2}{C1}i4-%{R2}{C2}i41"}},
  };
  // In both modes the equation for x41 refers to x4 where bond 4's variable appears, and to x41
  // only for its own state.
  for (const auto& [mode, display] : modes) {
    MemoryFileAccess files;
    files.files = {{"TarnisIni.txt", std::string("0\n") + mode + "\n"},
                   {"temp.c",
                    "FUNC\nFUNC{\n DX[0]=R1(1,(E1()-C1(X[0])));\n"
                    " DX[1]=R2(1,(C1(X[0])-C2(X[1])));\n}\n"},
                   {"sysvar.txt", "X[0] f4_C1\nX[1] f41_C2\n"}};
    Rewrite rewrite(files);
    ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
    EXPECT_EQ(rewrite.displayStrings(), display) << "mode " << mode;
  }
}

TEST(Elimination, ElementNumberReusedAfterADeletion) {
  // CI2 (or II2) was written before the element numbered 1, so function C1 (L1) belongs to it:
  // every display string names it by its function.
  struct Case {
    const char* mode;
    const char* source;
    const char* sysvar;
    std::vector<std::string> display;
  };
  // The trailing blanks in the sysvar records never reach the display strings.
  const Case cases[] = {
      {"1",
       " DX[0]=R1(1,(E1()-C1(X[0])-C2(X[1])));\n DX[1]=R1(1,(E1()-C1(X[0])-C2(X[1])));\n",
       "X[0] f2_C2   \nX[1] f4_C1   \n",
       {"e2#1=R1C1E1t-R1C1e2-R1C1e4", "e4#1=R1C2E1t-R1C2e2-R1C2e4"}},
      {"2", " DX[0]=E1()-R1(1,L1(X[0]));\n", "X[0] e3_L2   \n", {"m1x3#2=F1t-C1x3#1"}},
      {"3", " DX[0]=E1()-R1(1,L1(X[0]));\n", "X[0] e3_L2   \n", {"L1i3#1=V1t-R1i3"}},
  };
  for (const Case& c : cases) {
    MemoryFileAccess files;
    files.files = {{"TarnisIni.txt", std::string("0\n") + c.mode + "\n"},
                   {"temp.c", std::string("FUNC\nFUNC{\n") + c.source + "}\n"},
                   {"sysvar.txt", c.sysvar}};
    Rewrite rewrite(files);
    ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
    EXPECT_EQ(rewrite.displayStrings(), c.display) << "mode " << c.mode;
  }
}

TEST(InertiaState, DisplayStringsInEveryMode) {
  // SE1 driving I1 (bond 3) through R1: the state is the momentum, its derivative e3.
  const std::pair<const char*, const char*> modes[] = {
      {"0", "e3=E1t-R1L1$e3d"},
      {"1", "f3#1=L1E1t-R1L1f3"},
      {"2", "m1x3#2=F1t-C1x3#1"},
      {"3", "L1i3#1=V1t-R1i3"},
  };
  // Modes 2 and 3 move the inertia parameter to the left side. Mode 2 turns the momentum state
  // into a second-order displacement equation, x3#2.
  for (const auto& [mode, display] : modes) {
    MemoryFileAccess files;
    files.files = {{"TarnisIni.txt", std::string("0\n") + mode + "\n"},
                   {"temp.c", "FUNC\nFUNC{\n      DX[0]=E1()-R1(1,L1(X[0]));\n}\n"},
                   {"sysvar.txt", "X[0] e3_L1  \n"}};
    Rewrite rewrite(files);
    ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
    EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{display}) << "mode " << mode;
  }
}
