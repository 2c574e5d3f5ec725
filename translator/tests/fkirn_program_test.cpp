// The real fkirn run in a temporary folder: messages, exit status and the files left behind.
#include <gtest/gtest.h>

#include <set>

#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using kirn::testing::ProgramTest;
using kirn::testing::readFile;
using kirn::testing::writeFile;

using Files = std::set<std::string>;

std::string golden(const std::string& model, const std::string& file) {
  return readFile(fs::path(KIRN_TRANSLATOR_GOLDEN_DIR) / "fortran" / model / file);
}

TEST_F(ProgramTest, FortranRunLeavesItsFilesAndNoScratchFile) {
  useExample("fortran/rc");
  ASSERT_EQ(fkirn(), 0) << stdout_;
  EXPECT_EQ(stdout_, golden("rc", "listing.txt"));
  EXPECT_EQ(stderr_, "");
  EXPECT_EQ(files(), (Files{"temp.KIR", "temp.f", "temp.PAR", "sysvar.txt", "Rfile", "sub.bat"}));
  EXPECT_EQ(readFile(dir_ / "sub.bat"), "f90 temp.f kir.for\ntemp\ndel Rfile\n");
  EXPECT_EQ(readFile(dir_ / "Rfile"), "temp\n");
  EXPECT_EQ(readFile(dir_ / "temp.f"), golden("rc", "temp.f"));
}

TEST_F(ProgramTest, FortranMissingInputFile) {
  writeFile(dir_ / "temp.f", "      END\n");  // an earlier run's source goes too
  EXPECT_EQ(fkirn(), 1);
  EXPECT_EQ(stdout_,
            " process1\n** INPUT FILE NAME SUCH AS: B:\\TEST1.KIR **\n** INPUT DATA FILE:temp.KIR" +
                std::string(42, ' ') + "\n** DOES NOT EXIST. CHECK FILE NAME! **\n");
  EXPECT_TRUE(files().empty());
}

// An equation text that ends with a line break stops the run; no partial source stays to be
// compiled, nor the one of an earlier run.
TEST_F(ProgramTest, FortranStopOnNullLine) {
  useExample("fortran/rc");
  ASSERT_EQ(fkirn(), 0);
  std::string model = readFile(dir_ / "temp.KIR");
  model.replace(model.find("      E=E0\n"), 11, "      E=E0\n\n");
  writeFile(dir_ / "temp.KIR", model);
  EXPECT_EQ(fkirn(), 1);
  EXPECT_TRUE(stdout_.ends_with(" SE\n *** INPUT DATA ERROR: NULL LINE ***\n")) << stdout_;
  EXPECT_EQ(files(), (Files{"temp.KIR", "temp.PAR", "sysvar.txt", "Rfile", "sub.bat"}));
  EXPECT_EQ(readFile(dir_ / "sub.bat"), "");
}

// A stop in the last stage, after FUNC and FU, leaves no source either.
TEST_F(ProgramTest, FortranStopInTheInitialValues) {
  useExample("fortran/rc");
  std::string model = readFile(dir_ / "temp.KIR");
  model.replace(model.find("DP3 "), 4, "DP9 ");
  writeFile(dir_ / "temp.KIR", model);
  EXPECT_EQ(fkirn(), 1);
  EXPECT_NE(stdout_.find("*** INPUT DATA ERROR : ILLEGAL INPUT ***"), std::string::npos) << stdout_;
  EXPECT_EQ(files(), (Files{"temp.KIR", "temp.PAR", "sysvar.txt", "Rfile", "sub.bat"}));
}

// A run of either translator before leaves a "sysvar.txt" that the next run replaces.
TEST_F(ProgramTest, FortranSecondRunReplacesSystemVariables) {
  useExample("dcmotor");
  ASSERT_EQ(ckirn3(), 0);
  useExample("fortran/msd");
  ASSERT_EQ(fkirn(), 0);
  EXPECT_EQ(readFile(dir_ / "sysvar.txt"), golden("msd", "sysvar.txt"));
  useExample("fortran/rc");
  ASSERT_EQ(fkirn(), 0);
  EXPECT_EQ(readFile(dir_ / "sysvar.txt"), " X[1] f3_C1\n");
  EXPECT_EQ(readFile(dir_ / "temp.PAR"), golden("rc", "temp.PAR"));
}

}  // namespace
