// The model description file, byte for byte.
#include "model_description_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "file_access.h"
#include "experiment_code.h"
#include "test_models.h"

namespace {

/// The model description of a model the writer accepts.
std::string kirText(const BondGraphModel& m, CompilerType compilerType) {
  std::string text, err;
  EXPECT_TRUE(modelDescriptionText(m, compilerType, &text, &err)) << err;
  return text;
}

std::string line(const std::string& text, int n) {
  std::size_t start = 0;
  for (int k = 0; k < n; ++k) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(ModelDescriptionWriter, EmptyModel) {
  auto m = std::make_unique<BondGraphModel>();
  EXPECT_EQ(kirText(*m, CompilerType::C),
            "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n/\n/\n/\n"
            " 0.00000E+00        1.00000E+00        1.00000E-05     1000\n/\n");
}

TEST(ModelDescriptionWriter, RcCircuitGolden) {
  Drawing d;
  drawRcCircuit(d);
  BondGraphModel& m = *d.model;
  m.addUseVar(2, kIntegerTypeText, "n", "", nullptr);
  m.addUseVar(2, kRealTypeText, "q0", "", nullptr);
  m.addFbVar(3, "x", "Effort", "3", nullptr);
  m.prepareInitialValue(1);
  m.bonds[1].hasInit = true;
  const std::string text = kirText(m, CompilerType::C);
  std::string golden;
  ASSERT_TRUE(DiskFileAccess(KIRN_GOLDEN_DIR).readFile("rc.KIR", &golden));
  EXPECT_EQ(text, golden);
  EXPECT_EQ(line(text, 1), "SE1    1");
  EXPECT_EQ(line(text, 2), "OJ     -1    2     3");
  EXPECT_EQ(line(text, 3), "CI1    2");
  EXPECT_EQ(line(text, 6), "BC: EF2   EF2");
  EXPECT_NE(text.find("FB: x      EF3\n"), std::string::npos);
  EXPECT_NE(text.find("int n;\ndouble q0;\n"), std::string::npos);
  EXPECT_NE(text.find("\nDP2    0.0000000E+00\n/\n"), std::string::npos);
  // Fortran: no declarations, feedback lines stay. (There "x" is the state array X, which
  // the checked road refuses, so the feedback gets a name of its own.)
  std::string text2, err;
  EXPECT_FALSE(modelDescriptionText(m, CompilerType::Fortran, &text2, &err));
  m.deleteFbVar(3, 0);
  m.addFbVar(3, "xf", "Effort", "3", nullptr);
  const std::string fortran = kirText(m, CompilerType::Fortran);
  EXPECT_EQ(fortran.find("int n;"), std::string::npos);
  EXPECT_NE(fortran.find("FB: xf     EF3\n"), std::string::npos);
}

// A lone element of `kind` with bonds at the given ports (number, pointing at it).
struct PortSpec {
  int port, bondNumber;
  bool isHead;
};
std::string bondLineOf(ElementKind kind, std::initializer_list<PortSpec> ports) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(kind, 100, 100, nullptr);
  for (const PortSpec& p : ports) {
    m->elements[i].portUsed[p.port] = true;
    m->elements[i].portBond[p.port] = p.bondNumber - 1;
    m->elements[i].portIsHead[p.port] = p.isHead;
  }
  const std::string text = kirText(*m, CompilerType::C);
  const std::string again = kirText(*m, CompilerType::C);
  EXPECT_EQ(text, again);
  for (const PortSpec& p : ports) EXPECT_EQ(m->elements[i].portBond[p.port], p.bondNumber - 1);
  return line(text, 1);
}

TEST(ModelDescriptionWriter, BondLines) {
  EXPECT_EQ(bondLineOf(ElementKind::C, {{0, 3, 1}}), "CI1    3");
  EXPECT_EQ(bondLineOf(ElementKind::TF, {{0, 2, 1}, {4, 5, 0}}), "TF1    2     5");
  EXPECT_EQ(bondLineOf(ElementKind::TF, {{0, 4, 0}, {4, 7, 1}}), "TF1    7     4");
  EXPECT_EQ(bondLineOf(ElementKind::GY, {{0, 4, 1}, {4, 7, 1}}), "GY1    4     7");
  EXPECT_EQ(bondLineOf(ElementKind::OneJunction, {{0, 1, 1}, {2, 2, 0}, {4, 3, 0}}),
            "OJ     -1    2     3");
  EXPECT_EQ(bondLineOf(ElementKind::ZeroJunction, {{4, 1, 1}, {0, 2, 0}, {2, 3, 0}}),
            "ZJ     2     3     -1");
  EXPECT_EQ(bondLineOf(ElementKind::R, {}), "RE1    ");
  EXPECT_EQ(bondLineOf(ElementKind::ZeroJunction, {}), "ZJ     ");
}

// Name, value and unit lines pair by line; a line without a unit gets blanks in the unit
// column, and a name without a value is refused (the translators would read it as 0). (A name
// longer than its field never reaches the file: FileRefusesNamesAndValuesTheTranslatorCannotRead.)
TEST(ModelDescriptionWriter, ParameterLinesPadAndPairByLine) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(ElementKind::R, 100, 100, nullptr);
  m->setElementTexts(i, "F=E/R1;\r\nX=1;", "R1\r\nL2", "100", "Ohm", "", nullptr);
  std::string refused, err;
  EXPECT_FALSE(modelDescriptionText(*m, CompilerType::C, &refused, &err));
  EXPECT_NE(err.find("パラメータ値を入力してください"), std::string::npos) << err;
  m->setElementTexts(i, "F=E/R1;\r\nX=1;", "R1\r\nL2", "100\r\n2", "Ohm", "", nullptr);
  const std::string text = kirText(*m, CompilerType::C);
  const std::string expected =
      std::string("RE1\n") + "PA: R1     100             Ohm                                \n" +
      "PA: L2     2" + std::string(15 + 15 + 20, ' ') + "\n" + "F=E/R1;\r\nX=1;\nEOD\n/\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  EXPECT_EQ(std::string("PA: R1     100             Ohm                                ").size(),
            62u);
}

TEST(ModelDescriptionWriter, ExperimentalCodeComesBeforeTheEquation) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(ElementKind::SF, 100, 100, nullptr);
  m->setElementTexts(i, "F=F;", "", "", "", "", nullptr);
  ASSERT_TRUE(attachExperimentData(*m, i, "flow.dat", CompilerType::C, nullptr));
  const std::string text = kirText(*m, CompilerType::C);
  EXPECT_NE(text.find("SF1\nint i;\r\n"), std::string::npos);
  EXPECT_NE(text.find("F=temp;\r\nF=F;\nEOD\n"), std::string::npos);
}

// A parameter list longer than 49 lines is written whole, one parameter line per name line.
TEST(ModelDescriptionWriter, LongParameterListsAreWrittenWhole) {
  auto m = std::make_unique<BondGraphModel>();
  const int i = m->placeElement(ElementKind::R, 100, 100, nullptr);
  std::string names;
  std::string values;
  for (int k = 0; k < 60; ++k) {
    names += (k ? "\r\n" : "") + std::string("a") + std::to_string(k);
    values += (k ? "\r\n" : "") + std::string("1");
  }
  ASSERT_TRUE(m->setElementTexts(i, "F=E;", names, values, "", "", nullptr));
  const std::string text = kirText(*m, CompilerType::C);
  std::size_t lines = 0;
  for (std::size_t at = text.find("\nPA: "); at != std::string::npos;
       at = text.find("\nPA: ", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 60u);
  EXPECT_NE(text.find("\nPA: a59    1" + std::string(50, ' ') + "\nF=E;\nEOD\n"),
            std::string::npos);
}

// Conditions or initial values that came from a model file and would not read back as written
// are not written: the translator would read a wrong time step or value without a word.
TEST(ModelDescriptionWriter, FileRefusesConditionsThatRunTogether) {
  auto m = std::make_unique<BondGraphModel>();
  MemoryFileAccess files;
  const std::string path = "temp.KIR";
  m->timeStep.assign("1.0000000000E-06");  // 16 characters: "500" would follow directly
  m->outputPoints.assign("500");
  std::string err;
  EXPECT_FALSE(writeModelDescriptionFile(*m, CompilerType::C, files, path, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(files.exists(path));
  m->timeStep.assign("1.000000000E-06");
  // Likewise an initial value longer than fkirn's 15 columns (ckirn3 reads it whole).
  const int c = m->placeElement(ElementKind::C, 100, 100, nullptr);
  const int j = m->placeElement(ElementKind::ZeroJunction, 300, 100, nullptr);
  m->addBond(j, 4, c, 0, false, nullptr);
  m->bonds[0].hasInit = true;
  m->bonds[0].initValue.assign("1.0000000000E-05");
  err.clear();
  m->timeStep.assign("1.0E-06");  // within fkirn's 12 characters
  EXPECT_FALSE(writeModelDescriptionFile(*m, CompilerType::Fortran, files, path, &err));
  EXPECT_EQ(err.rfind("ボンド1: ", 0), 0u) << err;
  EXPECT_FALSE(files.exists(path));
  EXPECT_TRUE(writeModelDescriptionFile(*m, CompilerType::C, files, "c.KIR", &err)) << err;
  m->timeStep.assign("1.000000000E-06");
  m->bonds[0].initValue.assign("1.0000000E-05");
  ASSERT_TRUE(writeModelDescriptionFile(*m, CompilerType::C, files, path, &err)) << err;
  const std::string& bytes = files.files[path];
  EXPECT_EQ(bytes, kirText(*m, CompilerType::C));
  EXPECT_NE(bytes.find("1.000000000E-06 500\n"), std::string::npos);

  // A file that cannot be written is reported by name.
  files.readOnly.insert("locked.KIR");
  EXPECT_FALSE(writeModelDescriptionFile(*m, CompilerType::C, files, "locked.KIR", &err));
  EXPECT_NE(err.find("locked.KIR"), std::string::npos) << err;
}

// Parameter and feedback names beyond the translators' six columns, values that would run
// into the unit column or out of fkirn's 15 columns, and (C) a unit and comment that ckirn3
// cannot read whole would be cut or stop the run: the file is not written. What the translator
// reads exactly is written.
TEST(ModelDescriptionWriter, FileRefusesNamesAndValuesTheTranslatorCannotRead) {
  constexpr CompilerType C = CompilerType::C;
  constexpr CompilerType F = CompilerType::Fortran;
  struct Case {
    CompilerType compiler;
    const char* names;
    const char* values;
    std::string units, comments;
    const char* feedback;  // one feedback variable on bond 1 when not empty
    bool ok;
  };
  const Case cases[] = {
      {C, "R\r\nCapaci", "100\r\n1.234567890E-05", "", "", "", true},
      {C, "R\r\nCapacit", "100\r\n1", "", "", "", false},  // seven characters
      {C, "R\r\na b", "100\r\n1", "", "", "", false},      // blank inside a name
      {C, "R", "3.14159265358979", "", "", "", true},      // 16 characters, a blank still follows
      {C, "R", "3.14159265358979", "m", "", "", false},    // ... but not before a unit
      {F, "R", "3.14159265358979", "", "", "", false},     // fkirn reads 15 columns
      {F, "R", "3.1415926535897", "m", "", "", true},
      {C, "R", "1.00000000000E-005", "", "", "", false},     // 18 characters
      {C, "R", "1 0", "", "", "", false},                    // blank inside a value
      {C, "R \r\n C", "1.0 \r\n 2", "", "", "", true},       // blanks around are dropped
      {C, "R\r\n\r\nC", "100\r\n5\r\n2", "", "", "", true},  // empty name lines stay
      {C, "R\r\n", "100\r\n1 0", "", "", "", false},         // an empty name's value must fit too
      {C, "R\r\nC", "100", "", "", "", false},               // no value: the translators read 0
      {F, "R\r\n\r\nC", "100.\r\n\r\n2.", "", "", "", false},
      // names the simulation program already uses
      {C, "T", "1", "", "", "", false},   // the time
      {F, "t", "1.", "", "", "", false},  // Fortran ignores case
      {C, "t", "1", "", "", "", true},
      {C, "Z", "1", "", "", "", false},  // the resistor function's argument
      {C, "R", "100", "", "", "PA", false},
      {C, "R", "100", "", "", "y1", false},  // a <math.h> function
      {F, "R", "100.", "", "", "y1", true},
      {C, "R", "100", "", "", "C1", false},  // an element function
      {F, "R", "100.", "", "", "x", false},  // X, the integral variables
      {C, "R", "100", "", "", "x", true},
      {C, "R", "100", "", "", "xvelocity", false},
      {C, "R", "100", "", "", "xv", true},
      {C, "R", "100", "", "", "xv ", true},
      {C, "R", "1", "", std::string(34, 'c'), "", true},  // the unit's 15 columns + 34 = 49
      {C, "R", "1", "kg", std::string(34, 'c'), "", true},
      {C, "R", "1", std::string(20, 'u'), std::string(29, 'c'), "", true},
      {C, "R", "1", std::string(20, 'u'), std::string(30, 'c'), "", false},
      {F, "R", "1", "", std::string(40, 'c'), "", false},  // 1 is 0.00000001 for fkirn
      {F, "R", "1.", "", std::string(40, 'c'), "", true},  // fkirn only shows a shorter comment
      {C, "R", "25", "", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.names) + " / " + c.values + " / " + c.units + " / " + c.comments +
                 " / " + c.feedback + (c.compiler == C ? " C" : " Fortran"));
    auto m = std::make_unique<BondGraphModel>();
    const int r = m->placeElement(ElementKind::R, 100, 100, nullptr);
    const int j = m->placeElement(ElementKind::ZeroJunction, 300, 100, nullptr);
    ASSERT_GE(m->addBond(j, 4, r, 0, false, nullptr), 0);
    // Stored as typed; set directly so that the writer's own check is the one seen.
    m->elements[r].equation.assign("F=E/R;");
    m->elements[r].parName.assign(c.names);
    m->elements[r].parValue.assign(c.values);
    m->elements[r].parUnit.assign(c.units);
    m->elements[r].parComment.assign(c.comments);
    if (*c.feedback) {
      ASSERT_TRUE(m->addFbVar(r, c.feedback, "Effort", "1", nullptr));
    }
    std::string err;
    MemoryFileAccess files;
    EXPECT_EQ(writeModelDescriptionFile(*m, c.compiler, files, "temp.KIR", &err), c.ok) << err;
    EXPECT_EQ(files.exists("temp.KIR"), c.ok);
    if (!c.ok) {
      EXPECT_EQ(err.rfind("R1: ", 0), 0u) << err;
    }
  }

  // An 18-character Japanese comment (36 bytes) beside an empty unit: 51 characters for ckirn3.
  std::string jp18;
  for (int k = 0; k < 18; ++k) jp18 += "\x88\x9f";  // CP932 "亜"
  auto m = std::make_unique<BondGraphModel>();
  const int r = m->placeElement(ElementKind::R, 100, 100, nullptr);
  std::string err;
  EXPECT_FALSE(m->setElementTexts(r, "F=E/R;", "R", "1", "", jp18, &err));
  EXPECT_NE(err.find("49"), std::string::npos) << err;
  EXPECT_TRUE(m->elements[r].parName.empty());
  EXPECT_TRUE(m->setElementTexts(r, "F=E/R;", "R", "1", "", jp18.substr(0, 34), &err)) << err;
}

// fkirn reads 72 columns of a statement and refuses a model with text beyond them: a Fortran
// equation line reaching column 73 is refused, naming the line; C takes any length.
TEST(ModelDescriptionWriter, FortranEquationLinesEndAtColumn72) {
  auto m = std::make_unique<BondGraphModel>();
  const int r = m->placeElement(ElementKind::R, 100, 100, nullptr);
  const std::string line72 = "      F=E/R+" + std::string(59, ' ') + "0";  // blanks do not count
  MemoryFileAccess files;
  std::string err;
  m->elements[r].equation.assign(line72 + "\r\n" + line72 + "   ");
  EXPECT_TRUE(writeModelDescriptionFile(*m, CompilerType::Fortran, files, "temp.KIR", &err)) << err;
  m->elements[r].equation.assign(line72 + "\r\n      F=E/R+" + std::string(60, ' ') + "0");
  EXPECT_FALSE(writeModelDescriptionFile(*m, CompilerType::Fortran, files, "long.KIR", &err));
  EXPECT_EQ(err, "R1: 特性式の2行目が72桁を超えています(Fortranでは73桁目から先は読まれません).");
  EXPECT_FALSE(files.exists("long.KIR"));
  EXPECT_TRUE(writeModelDescriptionFile(*m, CompilerType::C, files, "c.KIR", &err)) << err;
}

// Blanks around a parameter or feedback name or value only pad or shift the field: they are not
// written, so the line is the one without them.
TEST(ModelDescriptionWriter, BlanksAroundNamesAndValuesAreNotWritten) {
  auto written = [](const char* names, const char* values, const char* fbName) {
    auto m = std::make_unique<BondGraphModel>();
    const int r = m->placeElement(ElementKind::R, 100, 100, nullptr);
    EXPECT_TRUE(m->setElementTexts(r, "F=E/R;", names, values, "Ohm", "", nullptr));
    EXPECT_TRUE(m->addFbVar(r, fbName, "Effort", "1", nullptr));
    return kirText(*m, CompilerType::Fortran);
  };
  const std::string plain = written("R\r\nC", "1.0\r\n2.5", "xf");
  EXPECT_NE(plain.find("PA: R      1.0             Ohm"), std::string::npos) << plain;
  EXPECT_EQ(written("R \r\n C\t", " 1.0\r\n2.5  ", " xf "), plain);
}

// Each blank line of an equation would stop fkirn ("NULL LINE"); a last line end would make one.
TEST(ModelDescriptionWriter, EquationsAreWrittenWithoutBlankLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"F=E/R;", "F=E/R;\nEOD\n"},
      {"F=E/R;\r\n", "F=E/R;\r\nEOD\n"},
      {"A=1;\r\n\r\n  \r\nF=E/R;\r\n\r\n", "A=1;\r\nF=E/R;\r\nEOD\n"},
      {"      F=E/R\n", "      F=E/R\nEOD\n"},
      {"", "EOD\n"},
  };
  for (const auto& [equation, block] : cases) {
    auto m = std::make_unique<BondGraphModel>();
    const int r = m->placeElement(ElementKind::R, 100, 100, nullptr);
    ASSERT_TRUE(m->setElementTexts(r, equation, "", "", "", "", nullptr));
    const std::string text = kirText(*m, CompilerType::Fortran);
    EXPECT_NE(text.find("RE1\n" + std::string(block) + "/\n"), std::string::npos)
        << equation << "\n"
        << text;
  }
}

}  // namespace
