// The model description file, byte for byte.
#include "model_description_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "binary_file.h"
#include "experiment_code.h"
#include "test_models.h"

namespace {

std::string Line(const std::string& text, int n) {
  std::size_t start = 0;
  for (int k = 0; k < n; ++k) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(ModelDescriptionWriter, EmptyModel) {
  auto m = std::make_unique<BondGraphModel>();
  EXPECT_EQ(WriteModelDescription(*m, 0),
            "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n/\n/\n/\n"
            " 0.00000E+00        1.00000E+00        1.00000E-05     1000\n/\n");
}

TEST(ModelDescriptionWriter, RcCircuitGolden) {
  Drawing d;
  DrawRcCircuit(d);
  BondGraphModel& m = *d.model;
  m.AddUseVar(2, kIntegerTypeText, "n", "", nullptr);
  m.AddUseVar(2, kRealTypeText, "q0", "", nullptr);
  m.AddFbVar(3, "x", "Effort", "3", nullptr);
  m.PrepareInitialValue(1);
  m.bonds[1].hasInit = 1;
  const std::string text = WriteModelDescription(m, kCompilerC);
  std::string golden, err;
  ASSERT_TRUE(ReadBinaryFile(std::string(KIRN_GOLDEN_DIR) + "/rc.KIR", &golden, &err)) << err;
  EXPECT_EQ(text, golden);
  EXPECT_EQ(Line(text, 1), "SE1    1");
  EXPECT_EQ(Line(text, 2), "OJ     -1    2     3");
  EXPECT_EQ(Line(text, 3), "CI1    2");
  EXPECT_EQ(Line(text, 6), "BC: EF2   EF2");
  EXPECT_NE(text.find("FB: x      EF3\n"), std::string::npos);
  EXPECT_NE(text.find("int n;\ndouble q0;\n"), std::string::npos);
  EXPECT_NE(text.find("\nDP2    0.0000000E+00\n/\n"), std::string::npos);
  // Fortran: no declarations, feedback lines stay.
  const std::string fortran = WriteModelDescription(m, kCompilerFortran);
  EXPECT_EQ(fortran.find("int n;"), std::string::npos);
  EXPECT_NE(fortran.find("FB: x      EF3\n"), std::string::npos);
}

// A lone element of `kind` with bonds at the given ports (number, pointing at it).
struct PortSpec {
  int port, bondNumber, isHead;
};
std::string BondLineOf(ElementKind kind, std::initializer_list<PortSpec> ports) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(kind, 100, 100, nullptr);
  for (const PortSpec& p : ports) {
    m->elements[i].portUsed[p.port] = 1;
    m->elements[i].portBond[p.port] = p.bondNumber - 1;
    m->elements[i].portIsHead[p.port] = p.isHead;
  }
  const std::string text = WriteModelDescription(*m, 0);
  const std::string again = WriteModelDescription(*m, 0);
  EXPECT_EQ(text, again);
  for (const PortSpec& p : ports) EXPECT_EQ(m->elements[i].portBond[p.port], p.bondNumber - 1);
  return Line(text, 1);
}

TEST(ModelDescriptionWriter, BondLines) {
  EXPECT_EQ(BondLineOf(ElementKind::C, {{0, 3, 1}}), "CI1    3");
  EXPECT_EQ(BondLineOf(ElementKind::TF, {{0, 2, 1}, {4, 5, 0}}), "TF1    2     5");
  EXPECT_EQ(BondLineOf(ElementKind::TF, {{0, 4, 0}, {4, 7, 1}}), "TF1    7     4");
  EXPECT_EQ(BondLineOf(ElementKind::GY, {{0, 4, 1}, {4, 7, 1}}), "GY1    4     7");
  EXPECT_EQ(BondLineOf(ElementKind::OneJunction, {{0, 1, 1}, {2, 2, 0}, {4, 3, 0}}),
            "OJ     -1    2     3");
  EXPECT_EQ(BondLineOf(ElementKind::ZeroJunction, {{4, 1, 1}, {0, 2, 0}, {2, 3, 0}}),
            "ZJ     2     3     -1");
  EXPECT_EQ(BondLineOf(ElementKind::R, {}), "RE1    ");
  EXPECT_EQ(BondLineOf(ElementKind::ZeroJunction, {}), "ZJ     ");
}

TEST(ModelDescriptionWriter, ParameterLinesPadAndPairByLine) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(ElementKind::R, 100, 100, nullptr);
  m->SetElementTexts(i, "F=E/R1;\r\nX=1;", "R1\r\nlongname12", "100", "Ohm", "", nullptr);
  const std::string text = WriteModelDescription(*m, 0);
  const std::string expected =
      std::string("RE1\n") +
      "PA: R1     100             Ohm                                \n" +
      "PA: longname12" + std::string(16 + 15 + 20, ' ') + "\n" +
      "F=E/R1;\r\nX=1;\nEOD\n/\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  EXPECT_EQ(std::string("PA: R1     100             Ohm                                ").size(),
            62u);
}

TEST(ModelDescriptionWriter, ExperimentalCodeComesBeforeTheEquation) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(ElementKind::SF, 100, 100, nullptr);
  m->SetElementTexts(i, "F=F;", "", "", "", "", nullptr);
  ASSERT_TRUE(AttachExperimentData(*m, i, "flow.dat", kCompilerC, nullptr));
  const std::string text = WriteModelDescription(*m, 0);
  EXPECT_NE(text.find("SF1\nint i;\r\n"), std::string::npos);
  EXPECT_NE(text.find("F=temp;\r\nF=F;\nEOD\n"), std::string::npos);
}

// A parameter list longer than 49 lines is written whole, one parameter line per name line.
TEST(ModelDescriptionWriter, LongParameterListsAreWrittenWhole) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->PlaceElement(ElementKind::R, 100, 100, nullptr);
  std::string names;
  for (int k = 0; k < 60; ++k) names += (k ? "\r\n" : "") + std::string("a") + std::to_string(k);
  ASSERT_TRUE(m->SetElementTexts(i, "F=E;", names, "1", "", "", nullptr));
  const std::string text = WriteModelDescription(*m, 0);
  std::size_t lines = 0;
  for (std::size_t at = text.find("\nPA: "); at != std::string::npos;
       at = text.find("\nPA: ", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 60u);
  EXPECT_NE(text.find("\nPA: a59    " + std::string(51, ' ') + "\nF=E;\nEOD\n"), std::string::npos);
}

// Conditions or initial values that came from a model file and would not read back as written
// are not written: the translator would read a wrong time step or value without a word.
TEST(ModelDescriptionWriter, FileRefusesConditionsThatRunTogether) {
  auto m = std::make_unique<BondGraphModel>();
  const std::string path = ::testing::TempDir() + "writer_test.KIR";
  std::remove(path.c_str());
  m->timeStep.assign("1.0000000000E-06");  // 16 characters: "500" would follow directly
  m->outputPoints.assign("500");
  std::string err;
  EXPECT_FALSE(WriteModelDescriptionFile(*m, kCompilerC, path, &err));
  EXPECT_FALSE(err.empty());
  std::string bytes;
  EXPECT_FALSE(ReadBinaryFile(path, &bytes, nullptr));
  m->timeStep.assign("1.000000000E-06");
  // Likewise an initial value longer than the translator's 13 columns.
  const int c = m->PlaceElement(ElementKind::C, 100, 100, nullptr);
  const int j = m->PlaceElement(ElementKind::ZeroJunction, 300, 100, nullptr);
  m->AddBond(j, 4, c, 0, 0, nullptr);
  m->bonds[0].hasInit = 1;
  m->bonds[0].initValue.assign("1.000000000E-05");
  err.clear();
  EXPECT_FALSE(WriteModelDescriptionFile(*m, kCompilerC, path, &err));
  EXPECT_EQ(err.rfind("ボンド1: ", 0), 0u) << err;
  EXPECT_FALSE(ReadBinaryFile(path, &bytes, nullptr));
  m->bonds[0].initValue.assign("1.0000000E-05");
  ASSERT_TRUE(WriteModelDescriptionFile(*m, kCompilerC, path, &err)) << err;
  ASSERT_TRUE(ReadBinaryFile(path, &bytes, &err));
  EXPECT_EQ(bytes, WriteModelDescription(*m, kCompilerC));
  EXPECT_NE(bytes.find("1.000000000E-06 500\n"), std::string::npos);
  std::remove(path.c_str());
}

// Parameter and feedback names beyond the translators' six columns, or values that would run
// into the unit column, would be cut or misread without a word: the file is not written.
TEST(ModelDescriptionWriter, FileRefusesNamesAndValuesTheTranslatorCannotRead) {
  const std::string path = ::testing::TempDir() + "writer_names_test.KIR";
  struct Case {
    const char* names;
    const char* values;
    const char* feedback;  // one feedback variable on bond 1 when not empty
    bool ok;
  };
  const Case cases[] = {
      {"R\r\nCapaci", "100\r\n1.234567890E-05", "", true},
      {"R\r\nCapacit", "100\r\n1", "", false},      // seven characters
      {"R\r\na b", "100\r\n1", "", false},          // blank inside a name
      {"R", "1.00000000000E-05", "", false},         // 16 characters
      {"R", "1 0", "", false},                       // blank inside a value
      {"R\r\n\r\nC", "100\r\n\r\n2", "", true},   // empty name lines are written as they stand
      {"R\r\n", "100\r\n1 0", "", false},         // an empty name's value must fit too
      {"R", "100", "xvelocity", false},
      {"R", "100", "xv", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.names) + " / " + c.values + " / " + c.feedback);
    std::remove(path.c_str());
    auto m = std::make_unique<BondGraphModel>();
    const int r = m->PlaceElement(ElementKind::R, 100, 100, nullptr);
    const int j = m->PlaceElement(ElementKind::ZeroJunction, 300, 100, nullptr);
    ASSERT_GE(m->AddBond(j, 4, r, 0, 0, nullptr), 0);
    ASSERT_TRUE(m->SetElementTexts(r, "F=E/R;", c.names, c.values, "", "", nullptr));
    if (*c.feedback) {
      ASSERT_TRUE(m->AddFbVar(r, c.feedback, "Effort", "1", nullptr));
    }
    std::string err, bytes;
    EXPECT_EQ(WriteModelDescriptionFile(*m, kCompilerC, path, &err), c.ok) << err;
    EXPECT_EQ(ReadBinaryFile(path, &bytes, nullptr), c.ok);
    if (!c.ok) {
      EXPECT_EQ(err.rfind("R1: ", 0), 0u) << err;
    }
  }
  std::remove(path.c_str());
}

}  // namespace
