// The real ckirn3 run in a temporary folder: messages, exit status, files left behind, and the
// generated source compiled with gcc.
#include <gtest/gtest.h>

#include <set>

#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using kirn::testing::ProgramTest;
using kirn::testing::readFile;
using kirn::testing::writeFile;

// Stand-ins for what the integrator provides, so that a generated source links and runs.
constexpr const char* kStub = R"(#include <stdio.h>
double DSIGN(double a,double b){ return b >= 0 ? (a < 0 ? -a : a) : (a < 0 ? a : -a); }
double DE(int m){ return 0.5 * m; }
double DF(int m){ return 0.25 * m; }
extern double PA[10000], X[130], DX[130], OP[100], T;
void FUNC(double T,double X[],int N);
void DOUT();
double FU(int I,double T,double X[]);
int main(int argc, char** argv){
  for (int i = 1; i < argc; ++i) sscanf(argv[i], "%lf", &PA[i]);
  X[0] = 0.5e-6;
  FUNC(0.0, X, 1);
  DOUT();
  printf("%.6e %.6e %.6e\n", DX[0], OP[0], FU(1, 0.0, X));
  return 0;
}
)";

class ExampleProgramTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleProgramTest, TranslatesAndCompiles) {
  std::string model = GetParam();
  useExample(model);
  ASSERT_EQ(ckirn3(), 0) << stdout_;
  EXPECT_EQ(stdout_, readFile(fs::path(KIRN_TRANSLATOR_GOLDEN_DIR) / "c" / model / "listing.txt"));
  EXPECT_EQ(stderr_, "");
  EXPECT_EQ(files(), (std::set<std::string>{"temp.KIR", "temp.c", "temp.PAR", "sysvar.txt",
                                            "proto1", "proto2", "SCRATCH", "KIR_ERROR"}));
  EXPECT_EQ(readFile(dir_ / "KIR_ERROR"), "");
  // gcc -Wall -c: no error and no warning either.
  EXPECT_EQ(run("gcc -Wall -c temp.c"), 0) << stderr_;
  EXPECT_EQ(stdout_ + stderr_, "");
  writeFile(dir_ / "stub.c", kStub);
  EXPECT_EQ(run("gcc -Wall -o temp temp.c stub.c -lm"), 0) << stderr_;
  EXPECT_EQ(run("./temp"), 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProgramTest,
                         ::testing::Values("rc", "msd", "dcmotor", "dummy", "parallel_rc"));

TEST_F(ProgramTest, RcSourceComputesTheCircuit) {
  useExample("rc");
  ASSERT_EQ(ckirn3(), 0);
  writeFile(dir_ / "stub.c", kStub);
  ASSERT_EQ(run("gcc -Wall -o temp temp.c stub.c -lm"), 0) << stderr_;
  // E0 = 1 V, R = 1 kOhm, C = 1 uF, charge 0.5 uC: v = 0.5 V, i = (1 - 0.5)/1000 A.
  ASSERT_EQ(run("./temp 1 1000 1e-6"), 0);
  EXPECT_EQ(stdout_, "5.000000e-04 5.000000e-01 0.000000e+00\n");
}

TEST_F(ProgramTest, DummySourceReturnsTheComplementaryVariables) {
  useExample("dummy");
  ASSERT_EQ(ckirn3(), 0);
  writeFile(dir_ / "stub.c", kStub);
  ASSERT_EQ(run("gcc -Wall -o temp temp.c stub.c -lm"), 0) << stderr_;
  // E0 = 10, Ra = 100, Rb = 400, C = 10 uF, q = 0.5 uC, DE(1) = 0.5, DF(1) = 0.25:
  // DX[0] = DF(1); OP[0] = q/C = 0.05; FU(1) = effort of the DF bond = Rb*DF(1) + q/C.
  ASSERT_EQ(run("./temp 10 100 400 1e-5"), 0);
  EXPECT_EQ(stdout_, "2.500000e-01 5.000000e-02 1.000500e+02\n");
}

TEST_F(ProgramTest, MissingInputFile) {
  // An earlier run's source and marker go too.
  writeFile(dir_ / "temp.c", "int main(){return 0;}\n");
  writeFile(dir_ / "KIR_ERROR", "");
  EXPECT_EQ(ckirn3(), 1);
  EXPECT_EQ(stdout_,
            "** INPUT FILE NAME SUCH AS: B:TEST1.KIR **\n"
            "** INPUT DATA FILE: temp.KIR **DOES NOT EXIST.CHECK FILE NAME! **\n");
  EXPECT_TRUE(files().empty());
}

TEST_F(ProgramTest, StopLeavesNoSourceNorMarker) {
  useExample("rc");
  ASSERT_EQ(ckirn3(), 0);
  // Break the model: the source and marker of the earlier run must not survive the failed one.
  std::string model = readFile(dir_ / "temp.KIR");
  model.replace(model.find("RE1    2\n"), 9, "XX1    2\n");
  writeFile(dir_ / "temp.KIR", model);
  EXPECT_EQ(ckirn3(), 1);
  EXPECT_TRUE(stdout_.ends_with("process1\nINPUT LINE NO.4 ***DATA INPUT ERROR XX 1   \n"));
  EXPECT_EQ(files(), (std::set<std::string>{"temp.KIR", "temp.PAR", "sysvar.txt", "proto1",
                                            "proto2", "SCRATCH"}));
  EXPECT_EQ(readFile(dir_ / "temp.PAR"), "");
}

// The marker cannot be created (a folder of that name is in the way): the source written just
// before goes again.
TEST_F(ProgramTest, NoSourceWithoutItsMarker) {
  useExample("rc");
  fs::create_directory(dir_ / "KIR_ERROR");
  writeFile(dir_ / "KIR_ERROR" / "keep", "");
  EXPECT_EQ(ckirn3(), 1);
  EXPECT_TRUE(stdout_.ends_with("process9\nFILE NOT OPEN\n")) << stdout_;
  EXPECT_FALSE(fs::exists(dir_ / "temp.c"));
}

TEST_F(ProgramTest, SecondRunReplacesItsFiles) {
  useExample("msd");
  ASSERT_EQ(ckirn3(), 0);
  fs::remove(dir_ / "temp.KIR");
  useExample("rc");
  ASSERT_EQ(ckirn3(), 0);
  EXPECT_EQ(readFile(dir_ / "sysvar.txt"), "X[0] f3_C1   \n");
  EXPECT_EQ(readFile(dir_ / "temp.c"),
            readFile(fs::path(KIRN_TRANSLATOR_GOLDEN_DIR) / "c" / "rc" / "temp.c"));
}

}  // namespace
