// Models drawn through the editing operations, written as "temp.KIR", translated by the real
// ckirn3, compiled with runge.c and run; compared with the hand-written example of the same
// circuit translated and run the same way. Also the experimental-data blocks compiled and run
// (C through ckirn3, Fortran with gfortran around the block alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "element_template.h"
#include "experiment_code.h"
#include "model_description_writer.h"
#include "simulation_folder.h"
#include "test_models.h"

namespace fs = std::filesystem;

namespace {

std::string exampleFile(const char* name) { return (fs::path(KIRN_EXAMPLES_DIR) / name).string(); }

/// One element as the user places it and fills its parameter dialog (one parameter), with its
/// equation in C and in Fortran.
struct Part {
  ElementKind kind;
  int x, y;
  const char* equation = "";
  const char* fortranEquation = "";
  const char* name = "";
  const char* value = "";
  const char* unit = "";
  const char* comment = "";
};

/// A circuit as the user draws it: elements in placing order, bonds in drawing order (first
/// click, second click, by index into `parts`), outputs, numerical conditions and the bond
/// numbers that get an initial value.
struct Circuit {
  std::vector<Part> parts;
  std::vector<std::pair<int, int>> bonds;
  std::vector<std::pair<const char*, const char*>> outputs;
  const char* endTime;
  const char* timeStep;
  const char* points;
  std::vector<int> initialValues;
};

/// Draws `c` through the editing operations and the dialogs' model operations, with the
/// equations of `compilerType`.
void draw(const Circuit& c, CompilerType compilerType, Drawing& d) {
  BondGraphModel& m = *d.model;
  std::string err;
  for (const Part& p : c.parts) ASSERT_GE(d.place(p.kind, p.x, p.y), 0) << p.x << "," << p.y;
  for (std::size_t k = 0; k < c.bonds.size(); ++k) {
    ASSERT_EQ(d.bond(c.bonds[k].first, c.bonds[k].second), EditEvent::BondMade) << "bond " << k + 1;
  }
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    const Part& p = c.parts[i];
    if (isJunction(p.kind)) continue;
    const char* equation = compilerType == CompilerType::C ? p.equation : p.fortranEquation;
    ASSERT_TRUE(
        m.setElementTexts(static_cast<int>(i), equation, p.name, p.value, p.unit, p.comment, &err))
        << err;
  }
  for (const auto& [kind, bond] : c.outputs) ASSERT_TRUE(m.addOutput(kind, bond, &err)) << err;
  ASSERT_TRUE(
      m.setNumericalConditions("0.00000E+00", c.endTime, c.timeStep, c.points, compilerType, &err))
      << err;
  // The initial value dialog on the bond, box checked, value left at its default.
  for (int bond : c.initialValues) {
    ASSERT_TRUE(m.prepareInitialValue(bond - 1));
    ASSERT_TRUE(m.setInitialValue(bond - 1, true, "0.0000000E+00", compilerType, &err)) << err;
  }
}

using K = ElementKind;

// Resistors carry an equation for either causality.

// examples/rc.KIR: SE1 on bond 1 into a 1-junction, R1 on bond 2 above it, C1 on bond 3 to
// its right.
const Circuit kRc = {
    {{K::SE, 100, 200, "E=E0;", "      E=E0", "E0", "1.0", "V", "source voltage"},
     {K::OneJunction, 300, 200},
     {K::R, 300, 80, "if(J==0) R=Z*Res;\r\nif(J!=0) R=Z/Res;", "      R=Z*Res**(1-2*J)", "Res",
      "1000.0", "Ohm", "resistance"},
     {K::C, 500, 200, "C=Z/Cap;", "      C=Z/Cap", "Cap", "1.0E-06", "F", "capacitance"}},
    {{0, 1}, {1, 2}, {1, 3}},
    {{"Effort", "3"}, {"Flow", "2"}, {"Energy", "2"}},
    "5.00000E-03",
    "1.00000E-06",
    "500",
    {3}};

// examples/transformer.KIR: SE1 and the primary resistor on a 1-junction, TF1 between it and a
// 0-junction that holds the capacitor and the load.
const Circuit kTransformer = {
    {{K::SE, 100, 200, "E=E0;", "      E=E0", "E0", "10.0", "V", "source voltage"},
     {K::OneJunction, 300, 200},
     {K::R, 300, 80, "if(J==0) R=Z*Rp;\r\nif(J!=0) R=Z/Rp;", "      R=Z*Rp**(1-2*J)", "Rp", "100.0",
      "Ohm", "primary resistance"},
     {K::TF, 500, 200, "TF=Nt;", "      TF=Nt", "Nt", "2.0", "-", "turns ratio"},
     {K::ZeroJunction, 700, 200},
     {K::C, 700, 80, "C=Z/Cap;", "      C=Z/Cap", "Cap", "1.0E-04", "F", "secondary capacitor"},
     {K::R, 900, 200, "if(J==0) R=Z*Rs;\r\nif(J!=0) R=Z/Rs;", "      R=Z*Rs**(1-2*J)", "Rs",
      "1000.0", "Ohm", "load resistance"}},
    {{0, 1}, {1, 2}, {1, 3}, {3, 4}, {4, 5}, {4, 6}},
    {{"Effort", "5"}, {"Flow", "3"}, {"Flow", "4"}},
    "2.00000E-02",
    "1.00000E-05",
    "500",
    {5}};

// The DC motor of examples/dcmotor.KIR. The editor joins no two non-junction elements, so the
// gear (TF1) reaches the load friction through a 1-junction of its own: bonds 9 and 10 where
// the hand-written file has bond 9 alone.
const Circuit kDcMotor = {
    {{K::SE, 100, 200, "E=V0;", "      E=V0", "V0", "12.0", "V", "supply voltage"},
     {K::OneJunction, 300, 200},
     {K::R, 300, 80, "if(J==0) R=Z*Ra;\r\nif(J!=0) R=Z/Ra;", "      R=Z*Ra**(1-2*J)", "Ra", "1.0",
      "Ohm", "armature resistance"},
     {K::I, 500, 200, "L=Z/La;", "      L=Z/La", "La", "0.01", "H", "armature inductance"},
     {K::GY, 300, 350, "GY=Km;", "      GY=Km", "Km", "0.05", "N*m/A", "motor constant"},
     {K::OneJunction, 300, 500},
     {K::I, 500, 500, "L=Z/Jm;", "      L=Z/Jm", "Jm", "1.0E-04", "kg*m^2", "rotor inertia"},
     {K::R, 450, 650, "if(J==0) R=Z*Bm;\r\nif(J!=0) R=Z/Bm;", "      R=Z*Bm**(1-2*J)", "Bm",
      "1.0E-04", "N*m*s", "rotor friction"},
     {K::TF, 300, 800, "TF=Ng;", "      TF=Ng", "Ng", "0.1", "-", "gear ratio"},
     {K::OneJunction, 300, 950},
     {K::R, 500, 950, "if(J==0) R=Z*Bl;\r\nif(J!=0) R=Z/Bl;", "      R=Z*Bl**(1-2*J)", "Bl", "0.01",
      "N*m*s", "load friction"}},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 5}, {5, 6}, {5, 7}, {5, 8}, {8, 9}, {9, 10}},
    {{"Flow", "3"}, {"Flow", "6"}, {"Flow", "9"}, {"Energy", "2"}},
    "5.00000E-01",
    "1.00000E-05",
    "500",
    {3, 6}};

/// The translator, integrator and compile command of one target language, and the folder of
/// its hand-written examples.
struct Language {
  const char* name;
  CompilerType compilerType;
  const char* translator;
  const char* source;
  const char* integrator;
  const char* compile;
  const char* examples;
};

const Language kC = {
    "C",         CompilerType::C,
    KIRN_CKIRN3, "temp.c",
    "runge.c",   "gcc -Wall -Werror=implicit-function-declaration -o temp temp.c runge.c -lm",
    ""};
#ifdef KIRN_FKIRN
const Language kFortran = {"Fortran",  CompilerType::Fortran,
                           KIRN_FKIRN, "temp.f",
                           "runge.f",  "gfortran -o temp temp.f runge.f",
                           "fortran/"};
#endif

/// C, and Fortran when fkirn is built.
std::vector<Language> builtLanguages() {
  std::vector<Language> languages = {kC};
#ifdef KIRN_FKIRN
  languages.push_back(kFortran);
#endif
  return languages;
}

/// A working folder in which "temp.KIR" is translated, compiled with the integrator and run.
struct TranslatedRun {
  SimulationFolder folder;
  std::string translatorOutput;
  ResultsFile results;
};

void translateAndRun(TranslatedRun& run, const Language& lang) {
  const CommandResult translated = run.folder.shell("'" + std::string(lang.translator) + "'");
  ASSERT_EQ(translated.status, 0) << translated.output;
  ASSERT_TRUE(run.folder.exists(lang.source)) << translated.output;
  run.translatorOutput = translated.output;
  run.folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / lang.integrator, lang.integrator);
  const CommandResult compiled = run.folder.shell(lang.compile);
  ASSERT_EQ(compiled.status, 0) << compiled.output;
  const CommandResult ran = run.folder.run();
  ASSERT_EQ(ran.status, 0) << ran.output;
  std::string err;
  ASSERT_TRUE(run.folder.readResults(&run.results, &err)) << err;
  ASSERT_GT(run.results.rows.size(), 100u);
}

/// Writes the drawn model as "temp.KIR" in `drawn`, copies the hand-written example into
/// `written`, and runs both.
void runBoth(const Circuit& circuit, const char* example, const Language& lang,
             TranslatedRun& drawn, TranslatedRun& written) {
  Drawing d;
  ASSERT_NO_FATAL_FAILURE(draw(circuit, lang.compilerType, d));
  std::string err;
  DiskFileAccess drawnFolder(drawn.folder.path().string());
  ASSERT_TRUE(writeModelDescriptionFile(*d.model, lang.compilerType, drawnFolder, "temp.KIR", &err))
      << err;
  written.folder.copyIn(exampleFile((std::string(lang.examples) + example).c_str()), "temp.KIR");
  ASSERT_NO_FATAL_FAILURE(translateAndRun(drawn, lang));
  ASSERT_NO_FATAL_FAILURE(translateAndRun(written, lang));
}

struct SameCircuit {
  const char* name;
  const Circuit* circuit;
  const char* example;
  const Language* lang;
};

void PrintTo(const SameCircuit& c, std::ostream* out) { *out << c.name; }

std::vector<SameCircuit> sameCircuits() {
  std::vector<SameCircuit> cases = {{"rc_C", &kRc, "rc.KIR", &kC},
                                    {"transformer_C", &kTransformer, "transformer.KIR", &kC}};
#ifdef KIRN_FKIRN
  cases.push_back({"rc_Fortran", &kRc, "rc.KIR", &kFortran});
#endif
  return cases;
}

class DrawnModelTranslation : public ::testing::TestWithParam<SameCircuit> {};

// Where the drawing can say exactly what the hand-written file says, the workbench writes the
// same bytes, and the translator makes the same source and the program the same results.
TEST_P(DrawnModelTranslation, DrawnAndHandWrittenGiveTheSameSourceAndResults) {
  const SameCircuit& c = GetParam();
  TranslatedRun drawn, written;
  ASSERT_NO_FATAL_FAILURE(runBoth(*c.circuit, c.example, *c.lang, drawn, written));
  EXPECT_EQ(drawn.folder.read("temp.KIR"), written.folder.read("temp.KIR"));
  EXPECT_EQ(drawn.translatorOutput, written.translatorOutput);
  EXPECT_EQ(drawn.folder.read(c.lang->source), written.folder.read(c.lang->source));
  EXPECT_EQ(drawn.folder.read("temp.PAR"), written.folder.read("temp.PAR"));
  EXPECT_EQ(drawn.folder.read("temp.csv"), written.folder.read("temp.csv"));
}

INSTANTIATE_TEST_SUITE_P(Examples, DrawnModelTranslation, ::testing::ValuesIn(sameCircuits()),
                         [](const auto& info) { return std::string(info.param.name); });

// The transformer example against its solution: v' = (Nt (E0 - Nt v)/Rp - v/Rs)/Cap, so
// v = Nt E0 / (Nt^2 + Rp/Rs) (1 - exp(-t/tau)), tau = Cap / (Nt^2/Rp + 1/Rs); the primary
// current is (E0 - Nt v)/Rp and the secondary current Nt times it.
TEST(DrawnModelTranslationCheck, TransformerFollowsItsSolution) {
  TranslatedRun drawn, written;
  ASSERT_NO_FATAL_FAILURE(runBoth(kTransformer, "transformer.KIR", kC, drawn, written));
  const ResultsFile& r = drawn.results;
  const int v = r.column("EF5"), ip = r.column("FL3"), is = r.column("FL4");
  ASSERT_GE(v, 0);
  ASSERT_GE(ip, 0);
  ASSERT_GE(is, 0);
  const double e0 = 10, rp = 100, rs = 1000, nt = 2, cap = 1e-4;
  const double vEnd = nt * e0 / (nt * nt + rp / rs), tau = cap / (nt * nt / rp + 1 / rs);
  for (const auto& row : r.rows) {
    const double exact = vEnd * (1 - std::exp(-row[0] / tau));
    EXPECT_NEAR(row[v], exact, 1e-6 * vEnd) << "T=" << row[0];
    EXPECT_NEAR(row[ip], (e0 - nt * exact) / rp, 1e-6 * e0 / rp) << "T=" << row[0];
    EXPECT_NEAR(row[is], nt * row[ip], 1e-9 * e0 / rp) << "T=" << row[0];
  }
}

// The drawn DC motor needs one junction more than the hand-written file (see kDcMotor), so
// its bond tables differ and its source holds the load's friction term in one more pair of
// parentheses (the sum of that junction); the same outputs agree in number.
TEST(DrawnModelTranslationCheck, DcMotorWithItsGyratorGivesTheHandWrittenResults) {
  for (const Language& language : builtLanguages()) {
    const Language* lang = &language;
    SCOPED_TRACE(lang->name);
    TranslatedRun drawn, written;
    ASSERT_NO_FATAL_FAILURE(runBoth(kDcMotor, "dcmotor.KIR", *lang, drawn, written));
    const std::string kir = drawn.folder.read("temp.KIR");
    EXPECT_NE(kir.find("\nGY1    4     5\n"), std::string::npos) << kir;
    EXPECT_NE(kir.find("\nOJ     -5    6     7     8\n"), std::string::npos) << kir;
    EXPECT_NE(kir.find("\nTF1    8     9\nOJ     -9    10\nRE3    10\n"), std::string::npos) << kir;

    const ResultsFile& a = drawn.results;
    const ResultsFile& b = written.results;
    ASSERT_EQ(a.header, b.header);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t c = 0; c < a.header.size(); ++c) {
      double size = 0;
      for (const auto& row : b.rows) size = std::max(size, std::fabs(row[c]));
      for (std::size_t k = 0; k < a.rows.size(); ++k) {
        EXPECT_NEAR(a.rows[k][c], b.rows[k][c], 1e-9 * size) << a.header[c] << " row " << k;
      }
    }
    // Steady state of the motor: 222.222 rad/s, load 22.2222 rad/s, 0.888889 A.
    const auto& last = a.rows.back();
    EXPECT_NEAR(last[a.column("FL6")], 222.222, 0.01);
    EXPECT_NEAR(last[a.column("FL9")], 22.2222, 0.001);
    EXPECT_NEAR(last[a.column("FL3")], 0.888889, 0.0001);
  }
}

// The RC circuit with its source driven by measured data: the generated block goes through the
// translator and the compiler and reads the data file at run time. The file's name is Japanese
// in the file system's bytes (UTF-8; in CP932 each of its characters would end in 0x5C), so the
// program finds the very file the user chose. A ramp of 100 V/s into the
// RC circuit gives v = a (t - tau (1 - exp(-t/tau))). The Fortran program is compiled without
// flags: the block's SAVE keeps its flag and counters between calls.
TEST(DrawnModelTranslationCheck, EffortSourceFollowsExperimentalData) {
  for (const Language& lang : builtLanguages()) {
    SCOPED_TRACE(lang.name);
    Circuit circuit = kRc;
    // The equations end with a line end, as typed with Return: no blank line may reach fkirn.
    circuit.parts[0] = {K::SE,  100,   200, "E=E*Gain;\r\n", "      E=E*Gain\r\n",
                        "Gain", "1.0", "-", "data scale"};
    Drawing d;
    ASSERT_NO_FATAL_FAILURE(draw(circuit, lang.compilerType, d));
    std::string err;
    const std::string dataFile = "予定表.dat";
    ASSERT_TRUE(attachExperimentData(*d.model, 0, dataFile, lang.compilerType, &err)) << err;
    TranslatedRun run;
    DiskFileAccess runFolder(run.folder.path().string());
    ASSERT_TRUE(writeModelDescriptionFile(*d.model, lang.compilerType, runFolder, "temp.KIR", &err))
        << err;
    run.folder.write(dataFile, "3\n0.0 0.0\n0.01 1.0\n  0.02\t2.0\n");
    ASSERT_NO_FATAL_FAILURE(translateAndRun(run, lang));
    const int v = run.results.column("EF3");
    ASSERT_GE(v, 0);
    const double a = 100, tau = 1e-3;
    for (const auto& row : run.results.rows) {
      const double t = row[0];
      EXPECT_NEAR(row[v], a * (t - tau * (1 - std::exp(-t / tau))), 1e-7) << "T=" << t;
    }
    EXPECT_NEAR(run.results.rows.back()[v], 0.400674, 1e-6);

    // Without its data file the program stops with an error.
    fs::remove(run.folder.path() / dataFile);
    const CommandResult missing = run.folder.run();
    EXPECT_NE(missing.status, 0);
    if (lang.compilerType == CompilerType::C) {
      EXPECT_EQ(missing.status, 1);
      EXPECT_NE(missing.output.find("File could not open"), std::string::npos) << missing.output;
    }
  }
}

// Circuits drawn and run with nothing typed into the element dialogs: each element keeps the
// template its dialog offers (every parameter 1.0). Only outputs and, for the slow motor, the
// end time are chosen.
struct TemplateCircuit {
  const char* name;
  std::vector<std::pair<ElementKind, Point>> parts;
  std::vector<std::pair<int, int>> bonds;
  std::vector<std::pair<const char*, const char*>> outputs;
  const char* endTime;
  /// The exact value of each output at time t.
  std::function<std::vector<double>(double t)> exact;
};

// Series RLC: L q'' + R q' + q/C = E with every value 1 and q(0) = q'(0) = 0, so
// q = 1 - exp(-t/2) (cos wt + sin wt / (2w)) and i = exp(-t/2) sin wt / w, w = sqrt(3)/2.
const TemplateCircuit kRlcTemplates = {
    "RLC",
    {{K::SE, {100, 200}},
     {K::OneJunction, {300, 200}},
     {K::R, {300, 80}},
     {K::C, {500, 200}},
     {K::I, {300, 320}}},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}},
    {{"Displacement", "3"}, {"Flow", "2"}},
    "1.00000E+00",
    [](double t) {
      const double w = std::sqrt(3.0) / 2;
      const double decay = std::exp(-t / 2);
      return std::vector<double>{1 - decay * (std::cos(w * t) + std::sin(w * t) / (2 * w)),
                                 decay * std::sin(w * t) / w};
    }};

// A flow source into R and C in parallel: v = F R (1 - exp(-t/RC)).
const TemplateCircuit kParallelRcTemplates = {
    "SF",
    {{K::SF, {100, 200}}, {K::ZeroJunction, {300, 200}}, {K::R, {300, 80}}, {K::C, {500, 200}}},
    {{0, 1}, {1, 2}, {1, 3}},
    {{"Effort", "3"}},
    "1.00000E+00",
    [](double t) { return std::vector<double>{1 - std::exp(-t)}; }};

// The DC motor's drawing with every value 1: i' = 1 - i - w, w' = i - 2w settle (as
// exp(-1.5 t)) at the motor and load speed 1/3 and the current 2/3.
const TemplateCircuit kDcMotorTemplates = {
    "GY_TF",
    {{K::SE, {100, 200}},
     {K::OneJunction, {300, 200}},
     {K::R, {300, 80}},
     {K::I, {500, 200}},
     {K::GY, {300, 350}},
     {K::OneJunction, {300, 500}},
     {K::I, {500, 500}},
     {K::R, {450, 650}},
     {K::TF, {300, 800}},
     {K::OneJunction, {300, 950}},
     {K::R, {500, 950}}},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 5}, {5, 6}, {5, 7}, {5, 8}, {8, 9}, {9, 10}},
    {{"Flow", "3"}, {"Flow", "6"}, {"Flow", "9"}},
    "2.00000E+01",
    [](double t) {
      const double settled = t < 19 ? NAN : 0.0;
      return std::vector<double>{2.0 / 3 + settled, 1.0 / 3 + settled, 1.0 / 3 + settled};
    }};

TEST(DrawnModelTranslationCheck, TemplatesAloneRunInBothLanguages) {
  for (const Language& lang : builtLanguages()) {
    for (const TemplateCircuit* c : {&kRlcTemplates, &kParallelRcTemplates, &kDcMotorTemplates}) {
      SCOPED_TRACE(std::string(lang.name) + " " + c->name);
      Drawing d;
      BondGraphModel& m = *d.model;
      std::string err;
      for (const auto& [kind, at] : c->parts) ASSERT_GE(d.place(kind, at.x, at.y), 0);
      for (const auto& [from, to] : c->bonds) ASSERT_EQ(d.bond(from, to), EditEvent::BondMade);
      for (int i = 0; i < m.elementCount; ++i) {
        const Element& e = m.elements[i];
        const ElementTexts t = elementTemplate(e.kind, e.number, lang.compilerType);
        ASSERT_TRUE(
            m.setElementTexts(i, t.equation, t.parName, t.parValue, t.parUnit, t.parComment, &err))
            << err;
      }
      for (const auto& [kind, bond] : c->outputs) ASSERT_TRUE(m.addOutput(kind, bond, &err)) << err;
      ASSERT_TRUE(m.setNumericalConditions(m.startTime.view(), c->endTime, m.timeStep.view(),
                                           m.outputPoints.view(), lang.compilerType, &err))
          << err;
      TranslatedRun run;
      DiskFileAccess folder(run.folder.path().string());
      ASSERT_TRUE(writeModelDescriptionFile(m, lang.compilerType, folder, "temp.KIR", &err)) << err;
      ASSERT_NO_FATAL_FAILURE(translateAndRun(run, lang));
      const ResultsFile& r = run.results;
      ASSERT_EQ(r.header.size(), c->outputs.size() + 1);
      int compared = 0;
      for (const auto& row : r.rows) {
        const std::vector<double> exact = c->exact(row[0]);
        for (std::size_t k = 0; k < exact.size(); ++k) {
          if (std::isnan(exact[k])) continue;
          EXPECT_NEAR(row[k + 1], exact[k], 1e-6) << r.header[k + 1] << " T=" << row[0];
          ++compared;
        }
      }
      EXPECT_GT(compared, 0);
    }
  }
}

// An initial value typed with all of its 15 characters (as long as fkirn's field; ckirn3 reads
// it to the line end) reaches the parameter file whole under both translators.
TEST(DrawnModelTranslationCheck, LongInitialValueReadWhole) {
  for (const Language& lang : builtLanguages()) {
    SCOPED_TRACE(lang.name);
    Drawing d;
    ASSERT_NO_FATAL_FAILURE(draw(kRc, lang.compilerType, d));
    std::string err;
    ASSERT_TRUE(d.model->prepareInitialValue(2));  // C1's bond 3
    ASSERT_TRUE(d.model->setInitialValue(2, true, "-1.25000000E-06", lang.compilerType, &err))
        << err;
    SimulationFolder folder;
    DiskFileAccess files(folder.path().string());
    ASSERT_TRUE(writeModelDescriptionFile(*d.model, lang.compilerType, files, "temp.KIR", &err))
        << err;
    const CommandResult translated = folder.shell("'" + std::string(lang.translator) + "'");
    ASSERT_EQ(translated.status, 0) << translated.output;
    std::istringstream par(folder.read("temp.PAR"));
    std::string line;
    bool found = false;
    while (std::getline(par, line)) {
      if (line.rfind("ST", 0) != 0) continue;
      std::istringstream fields(line.substr(2));
      int number = 0;
      double value = 0;
      fields >> number >> value;
      EXPECT_DOUBLE_EQ(value, -1.25e-6) << line;
      found = true;
    }
    EXPECT_TRUE(found) << folder.read("temp.PAR");
  }
}

// The Fortran block as the body of a function E(T), called by a small main program at nine
// times; the last one lies past the data, where the interval of the previous call is used
// again. That needs the locals kept between calls: the block saves them, so no compiler flag
// is needed (without the SAVE, gfortran leaves COUNT undefined on that call).
TEST(ExperimentCodeFortran, BlockInterpolatesAndExtrapolatesPastTheLastPoint) {
  std::string code, err;
  ASSERT_TRUE(makeExperimentCode(ElementKind::SE, CompilerType::Fortran, "ramp.dat", &code, &err))
      << err;
  SimulationFolder folder;
  folder.write("t.f",
               "      DOUBLE PRECISION FUNCTION E(T)\r\n"
               "      DOUBLE PRECISION T\r\n" +
                   code +
                   "      RETURN\r\n"
                   "      END\r\n"
                   "      PROGRAM MAIN\r\n"
                   "      DOUBLE PRECISION E\r\n"
                   "      EXTERNAL E\r\n"
                   "      DO 40 K=0,8\r\n"
                   "        WRITE(*,'(F12.6)') E(K*0.003D0)\r\n"
                   "40    CONTINUE\r\n"
                   "      END\r\n");
  folder.write("ramp.dat", "3\n0.0 0.0\n0.01 1.0\n0.02, 4.0\n");
  const CommandResult compiled = folder.shell("gfortran -O2 -o t t.f");
  ASSERT_EQ(compiled.status, 0) << compiled.output;
  const CommandResult ran = folder.shell("./t");
  ASSERT_EQ(ran.status, 0) << ran.output;
  std::istringstream out(ran.output);
  for (int k = 0; k <= 8; ++k) {
    const double t = k * 0.003;
    const double exact = t < 0.01 ? 100 * t : 1 + 300 * (t - 0.01);
    double value = 0;
    ASSERT_TRUE(out >> value) << ran.output;
    EXPECT_NEAR(value, exact, 1e-6) << "T=" << t;
  }
}

}  // namespace

namespace {

// The block of each language as the body of a function E of T, called by a small main program
// at T = 0.015, 0.005, 0, 0.012, 0.024 (back in time, as after a rejected step, and past the
// last point), compiled once per language; each case writes its own data file.
struct BlockProgram {
  CompilerType language;
  const char* name;
  std::string source;  // "t.c" or "t.f"
  std::string compile;
};

BlockProgram blockProgram(CompilerType language) {
  std::string code, err;
  EXPECT_TRUE(makeExperimentCode(ElementKind::SE, language, "data.dat", &code, &err)) << err;
  if (language == CompilerType::C) {
    return {
        language, "C",
        "#include <stdio.h>\n#include <math.h>\ndouble T;\ndouble E1(void){\ndouble E;\n" + code +
            "return E;\n}\nint main(void){\nstatic const double t[]={0.015,0.005,0,0.012,0.024};\n"
            "for(int k=0;k<5;k++){T=t[k];printf(\"%.6f\\n\",E1());}\nreturn 0;\n}\n",
        "gcc -o t t.c -lm"};
  }
  return {
      language, "Fortran",
      "      DOUBLE PRECISION FUNCTION E(T)\r\n      DOUBLE PRECISION T\r\n" + code +
          "      RETURN\r\n      END\r\n      PROGRAM MAIN\r\n      DOUBLE PRECISION E, TS(5)\r\n"
          "      DATA TS /0.015D0,0.005D0,0D0,0.012D0,0.024D0/\r\n      DO 40 K=1,5\r\n"
          "        WRITE(*,'(F12.6)') E(TS(K))\r\n40    CONTINUE\r\n      END\r\n",
      "gfortran -o t t.f"};
}

}  // namespace

// Data files the reader must take or refuse (with a message and status 1, never a read outside
// its arrays or a silent wrong value): the count, the number of pairs, their order, a first time
// after T; the interval is found again when T goes back, and the last two points carry the value
// past the last time.
TEST(ExperimentCodeData, ReaderChecksCountOrderAndRange) {
  std::string tooMany = "10001\n";
  struct Case {
    std::string data;
    const char* cMessage;  // empty: the run succeeds
    const char* fortranMessage;
  };
  const Case cases[] = {
      {"3\n0.0 0.0\n0.01 1.0\n  0.02\t4.0\n", "", ""},
      {"", "Data: 2 to 10000 points needed", "DATA: 2 TO 10000 POINTS"},
      {"1\n0.0 1.0\n", "Data: 2 to 10000 points needed", "DATA: 2 TO 10000 POINTS"},
      {tooMany + "0 0\n", "Data: 2 to 10000 points needed", "DATA: 2 TO 10000 POINTS"},
      {"3\n0.0 0.0\n0.01 1.0\n", "Data: point 3 missing or out of order",
       "DATA: POINT MISSING OR OUT OF ORDER"},
      {"3\n0.0 0.0\n0.02 1.0\n0.01 2.0\n", "Data: point 3 missing or out of order",
       "DATA: POINT MISSING OR OUT OF ORDER"},
      {"2\n0.0 0.0\n0.0 1.0\n", "Data: point 2 missing or out of order",
       "DATA: POINT MISSING OR OUT OF ORDER"},
      {"2\n0.02 0.0\n0.03 1.0\n", "Data: no point before T=0.015", "DATA: NO POINT BEFORE T"},
  };
  // Values of the good file: the ramp 0 -> 1 -> 4, extrapolated past 0.02 by the last interval.
  const double expected[] = {2.5, 0.5, 0.0, 1.6, 5.2};
  for (CompilerType language : {CompilerType::C, CompilerType::Fortran}) {
    BlockProgram program = blockProgram(language);
    SCOPED_TRACE(program.name);
    SimulationFolder folder;
    const bool c = language == CompilerType::C;
    folder.write(c ? "t.c" : "t.f", program.source);
    const CommandResult compiled = folder.shell(program.compile);
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    for (const Case& k : cases) {
      SCOPED_TRACE(k.data.substr(0, 40));
      folder.write("data.dat", k.data);
      const CommandResult ran = folder.shell("./t");
      const std::string message = c ? k.cMessage : k.fortranMessage;
      if (message.empty()) {
        ASSERT_EQ(ran.status, 0) << ran.output;
        std::istringstream out(ran.output);
        for (double value : expected) {
          double got = 0;
          ASSERT_TRUE(out >> got) << ran.output;
          EXPECT_NEAR(got, value, 1e-9);
        }
      } else {
        EXPECT_EQ(ran.status, 1) << ran.output;
        EXPECT_NE(ran.output.find(message), std::string::npos) << ran.output;
      }
    }
  }
}
