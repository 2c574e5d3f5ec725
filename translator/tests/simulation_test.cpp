// Models translated by the real ckirn3 and fkirn, compiled with each integrator of the language,
// run, and the columns of "temp.csv" compared with the models' known solutions: models that used
// to be refused, or ran with wrong numbers, and now give the right ones.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "largest_model.h"
#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

std::string padTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

/// An element definition block: its declaration lines (the same in both languages) and its
/// statements in C and in fixed-form Fortran.
struct Block {
  std::string header;
  std::string declarations;
  std::string c;
  std::string fortran;
};

std::string parameter(const std::string& name, const std::string& value) {
  return "PA: " + padTo(name, 7) + padTo(value, 16) + "\n";
}
std::string feedback(const std::string& name, const std::string& variable) {
  return "FB: " + padTo(name, 6) + " " + variable + "\n";
}
std::string output(const std::string& variable) {
  return "BC: " + padTo(variable, 6) + variable + "\n";
}

/// A model description as the workbench writes it.
struct Model {
  std::string bonds;  // bond-section lines
  std::vector<std::string> outputs;
  std::vector<Block> blocks;
  std::string conditions = " 0.00000E+00        5.00000E-03        1.00000E-06     500";
  std::string initials = "";  // initial-value lines

  std::string text(bool fortran) const {
    std::string s = "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n" + bonds + "/\n";
    for (const auto& o : outputs) s += output(o);
    s += "/\n";
    for (const auto& b : blocks)
      s += b.header + "\n" + b.declarations + (fortran ? b.fortran : b.c) + "EOD\n";
    return s + "/\n" + conditions + "\n" + initials + "/\n";
  }
};

// Effort source E0, resistor Res and capacitor Cap in series on a 1-junction (bonds 1, 2, 3).
const char* kRcBonds = "SE1    1\nOJ     -1    2     3\nRE1    2\nCI1    3\n";
Block source(const std::string& declarations = parameter("E0", "1.0"),
             const std::string& c = "E=E0;\n", const std::string& fortran = "      E=E0\n") {
  return {"SE1", declarations, c, fortran};
}
Block resistor(const std::string& value = "1000.0") {
  return {"RE1", parameter("Res", value), "if(J==0) R=Z*Res;\nif(J!=0) R=Z/Res;\n",
          "      R=Z*Res**(1-2*J)\n"};
}
Block capacitor(const std::string& value = "1.0E-06") {
  return {"CI1", parameter("Cap", value), "C=Z/Cap;\n", "      C=Z/Cap\n"};
}

// Capacitor voltage of a series RC circuit driven by a constant e from the charge q0.
std::function<double(double)> charging(double e, double tau, double v0) {
  return [=](double t) { return e + (v0 - e) * std::exp(-t / tau); };
}
std::function<double(double)> constant(double v) {
  return [=](double) { return v; };
}

struct Check {
  std::string column;
  std::function<double(double)> exact;
  double scale;  // size of the quantity; the accepted error is the integrator's tolerance times it
};

struct SimulationCase {
  const char* name;
  Model model;
  std::vector<Check> checks;
};

std::vector<SimulationCase> simulationCases() {
  std::vector<SimulationCase> cases;

  // Numbers written with an exponent but no decimal point, as fkirn used to read them with
  // 8 implied decimals (a time step of 1e-14: the run never ended).
  Model exponents{
      kRcBonds, {"EF3"}, {source(parameter("E0", "1E0")), resistor("1E3"), capacitor("1E-6")}};
  exponents.conditions = padTo(" 0E0", 18) + padTo("5E-3", 18) + padTo("1E-06", 18) + "     500";
  exponents.initials = "DP3    5E-7\n";
  cases.push_back({"exponent_without_point", exponents, {{"EF3", charging(1, 1e-3, 0.5), 1}}});

  // A negative initial value in the workbench's number format, 14 characters.
  Model negative{kRcBonds, {"EF3"}, {source(), resistor(), capacitor()}};
  negative.initials = "DP3    -1.0000000E-06\n";
  cases.push_back({"negative_initial_value", negative, {{"EF3", charging(1, 1e-3, -1), 1}}});

  // A capacitor alone on a 0-junction keeps its charge, an inertia alone on a 1-junction its
  // momentum: the junction's single flow or effort is 0.
  Model lone{std::string(kRcBonds) + "CI2    4\nZJ     4\nII1    5\nOJ     5\n",
             {"EF3", "EF4", "FL5"},
             {source(),
              resistor(),
              capacitor(),
              {"CI2", parameter("Cap2", "1.0E-06"), "C=Z/Cap2;\n", "      C=Z/Cap2\n"},
              {"II1", parameter("Ind", "1.5"), "L=Z/Ind;\n", "      L=Z/Ind\n"}}};
  lone.initials = "DP3    0.0\nDP4    2.0E-06\nMN5    3.0\n";
  cases.push_back(
      {"junction_of_one_bond",
       lone,
       {{"EF3", charging(1, 1e-3, 0), 1}, {"EF4", constant(2), 2}, {"FL5", constant(2), 2}}});

  // A feedback name outside Fortran's IMPLICIT REAL*8 letters: the source's effort falls with the
  // capacitor voltage, E = E0 (1 - KV/2), so v tends to 2/3 with the time constant RC/1.5.
  Model feedbackName{kRcBonds,
                     {"EF3", "EF1"},
                     {source(feedback("KV", "EF3") + parameter("E0", "1.0"), "E=E0*(1-0.5*KV);\n",
                             "      E=E0*(1-0.5*KV)\n"),
                      resistor(), capacitor()}};
  feedbackName.initials = "DP3    0.0\n";
  cases.push_back(
      {"feedback_name_typed_real",
       feedbackName,
       {{"EF3", charging(2.0 / 3, 1e-3 / 1.5, 0), 1},
        {"EF1", [](double t) { return 1 - 0.5 * charging(2.0 / 3, 1e-3 / 1.5, 0)(t); }, 1}}});

  // A variable that Fortran would make single precision (first letter V): the source's effort is
  // the difference of two nearby numbers, which REAL*4 gets wrong by 19 %.
  Model local{kRcBonds,
              {"EF3"},
              {source(parameter("E0", "1.0"), "double V;\nV=E0+1.0e-7;\nE=(V-E0)*1.0e7;\n",
                      "      V=E0+1.0D-7\n      E=(V-E0)*1.0D7\n"),
               resistor(), capacitor()}};
  local.initials = "DP3    0.0\n";
  cases.push_back({"assigned_local_double", local, {{"EF3", charging(1, 1e-3, 0), 1}}});

  // A parameter in a C conditional expression, "?" and ":" around it.
  Model conditional{kRcBonds,
                    {"EF3"},
                    {source(parameter("E0", "1.0"), "E=E0>0?E0:0;\n", "      E=MAX(E0,0.0D0)\n"),
                     resistor(), capacitor()}};
  conditional.initials = "DP3    0.0\n";
  cases.push_back({"parameter_in_conditional", conditional, {{"EF3", charging(1, 1e-3, 0), 1}}});

  // 30 transformers of moduli 2 and 0.5 in turn between the source and the RC loop: 1 V at the
  // loop, and expressions longer than 199 characters.
  Model chain{"SE1    1\n", {"EF33", "EF31"}, {source()}};
  for (int k = 1; k <= 30; ++k) {
    std::string n = std::to_string(k), m = k % 2 ? "Up" : "Down";
    chain.bonds += "TF" + padTo(n, 5) + padTo(n, 6) + std::to_string(k + 1) + "\n";
    chain.blocks.push_back(
        {"TF" + n, parameter(m, k % 2 ? "2.0" : "0.5"), "TF=" + m + ";\n", "      TF=" + m + "\n"});
  }
  chain.bonds += "OJ     -31   32    33\nRE1    32\nCI1    33\n";
  chain.blocks.push_back(resistor());
  chain.blocks.push_back(capacitor());
  chain.initials = "DP33   0.0\n";
  cases.push_back(
      {"long_expressions", chain, {{"EF33", charging(1, 1e-3, 0), 1}, {"EF31", constant(1), 1}}});
  return cases;
}

struct Integrator {
  const char* source;
  double tolerance;  // accepted error relative to the size of the quantity
};

const Integrator kIntegrators[] = {
    {"runge.c", 1e-7}, {"rungeauto.c", 1e-6}, {"runge.f", 1e-7}, {"rungeauto.f", 1e-6}};

struct Param {
  SimulationCase model;
  Integrator integrator;
};

class SimulationTest : public ::testing::TestWithParam<Param> {};

TEST_P(SimulationTest, FollowsTheKnownSolution) {
  const SimulationCase& c = GetParam().model;
  const Integrator& integrator = GetParam().integrator;
  bool fortran = std::string(integrator.source).ends_with(".f");
  SimulationFolder folder;
  folder.write("temp.KIR", c.model.text(fortran));
  CommandResult translated =
      folder.shell("'" + std::string(fortran ? FKIRN_PATH : CKIRN3_PATH) + "'");
  ASSERT_EQ(translated.status, 0) << translated.output;
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / integrator.source, integrator.source);
  std::string compile = fortran
                            ? "gfortran -o temp temp.f " + std::string(integrator.source)
                            : "gcc -Wall -o temp temp.c " + std::string(integrator.source) + " -lm";
  CommandResult compiled = folder.shell(compile);
  ASSERT_EQ(compiled.status, 0) << compiled.output;
  CommandResult run = folder.shell("timeout 120 ./temp");
  ASSERT_EQ(run.status, 0) << run.output;
  ResultsFile results;
  std::string err;
  ASSERT_TRUE(folder.readResults(&results, &err)) << err;
  ASSERT_EQ(results.rows.size(), 501u);
  for (const Check& check : c.checks) {
    int column = results.column(check.column);
    ASSERT_GE(column, 0) << check.column;
    double worst = 0, worstAt = 0;
    for (const auto& row : results.rows) {
      double error = std::fabs(row[column] - check.exact(row[0]));
      if (error > worst) {
        worst = error;
        worstAt = row[0];
      }
    }
    EXPECT_LT(worst, integrator.tolerance * check.scale)
        << check.column << " worst at T=" << worstAt;
  }
}

std::vector<Param> params() {
  std::vector<Param> p;
  for (const auto& model : simulationCases())
    for (const auto& integrator : kIntegrators) p.push_back({model, integrator});
  return p;
}

// The largest model the limits allow, with a feedback statement in nearly every block: "temp.c"
// compiles with the integrator, without a warning.
TEST(LargestModelTest, Compiles) {
  SimulationFolder folder;
  folder.write("temp.KIR", kirn::bench::largestModel());
  CommandResult translated = folder.shell("'" + std::string(CKIRN3_PATH) + "'");
  ASSERT_EQ(translated.status, 0) << translated.output;
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / "runge.c", "runge.c");
  CommandResult compiled = folder.shell("gcc -Wall -Werror -o temp temp.c runge.c -lm");
  EXPECT_EQ(compiled.status, 0) << compiled.output;
}

// The state vector declared `restrict` in FUNC's definition changes no number: the DC motor
// (three states, a gyrator, a transformer) compiled with optimisation, with and without it.
TEST(RestrictTest, SameResultsFile) {
  std::string results[2];
  for (int plain = 0; plain < 2; ++plain) {
    SimulationFolder folder;
    folder.copyIn(fs::path(KIRN_EXAMPLES_DIR) / "dcmotor.KIR", "temp.KIR");
    CommandResult translated = folder.shell("'" + std::string(CKIRN3_PATH) + "'");
    ASSERT_EQ(translated.status, 0) << translated.output;
    std::string source = folder.read("temp.c");
    size_t at = source.find("X[restrict]");
    ASSERT_NE(at, std::string::npos);
    if (plain) folder.write("temp.c", source.replace(at, 11, "X[]"));
    folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / "runge.c", "runge.c");
    CommandResult compiled = folder.shell("gcc -O2 -Wall -o temp temp.c runge.c -lm");
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    ASSERT_EQ(folder.shell("timeout 120 ./temp").status, 0);
    results[plain] = folder.read("temp.csv");
  }
  EXPECT_GT(results[0].size(), 1000u);
  EXPECT_EQ(results[0], results[1]);
}

INSTANTIATE_TEST_SUITE_P(Models, SimulationTest, ::testing::ValuesIn(params()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           std::string source = info.param.integrator.source;
                           source.replace(source.find('.'), 1, "_");
                           return std::string(info.param.model.name) + "_" + source;
                         });

}  // namespace
