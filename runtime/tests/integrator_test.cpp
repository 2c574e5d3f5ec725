// The integrators built with hand-written model sources ("temp.c" / "temp.f" laid out as the
// translators write them) and run in a scratch folder: known solutions, output times and the
// results format, the number forms of "temp.PAR", bad input and failed runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>
#include <vector>

#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

struct Integrator {
  const char* source;  // "runge.c", ...
  bool fortran;
  double tolerance;            // accepted error against a smooth known solution of unit scale
  const char* libraries = "";  // linked after the sources
};

const Integrator kIntegrators[] = {
    {"runge.c", false, 1e-7},
    {"rungeauto.c", false, 1e-5},
    {"rungestiff.c", false, 1e-5, " -lsundials_cvode -lsundials_nvecserial"},
    {"runge.f", true, 1e-7},
    {"rungeauto.f", true, 1e-5},
};

fs::path fixtureFolder(const Integrator& integrator) {
  return fs::path(KIRN_RUNTIME_TEST_SOURCES) / (integrator.fortran ? "fortran" : "c");
}

// Standard error without the progress lines a run writes when it lasts longer than a tenth of
// a second (a busy machine can stretch any run that long).
std::string withoutProgress(const std::string& errors) {
  return std::regex_replace(errors, std::regex("(^|\n)progress [^\n]*\n"), "$1");
}

// Copies the model source of a fixture, its parameter file and the integrator into the folder and
// compiles them; the compiler's output when that fails.
CommandResult buildFixture(const SimulationFolder& folder, const Integrator& integrator,
                           const std::string& model, const std::string& parameters) {
  fs::path sources = fixtureFolder(integrator);
  folder.copyIn(sources / (model + (integrator.fortran ? ".f" : ".c")),
                integrator.fortran ? "temp.f" : "temp.c");
  folder.copyIn(sources / parameters, "temp.PAR");
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / integrator.source, integrator.source);
  std::string command =
      integrator.fortran
          ? "gfortran -o temp temp.f " + std::string(integrator.source)
          : "gcc -o temp temp.c " + std::string(integrator.source) + integrator.libraries + " -lm";
  return folder.shell(command);
}

class IntegratorTest : public ::testing::TestWithParam<Integrator> {
 protected:
  void build(const std::string& model, const std::string& parameters) {
    CommandResult compiled = buildFixture(folder, GetParam(), model, parameters);
    ASSERT_EQ(compiled.status, 0) << compiled.output;
  }

  // Builds a fixture, runs it with a parameter file and reads its results.
  ResultsFile simulate(const std::string& model, const std::string& parameters) {
    build(model, parameters);
    CommandResult run = folder.run();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(withoutProgress(run.errors), "");
    return results();
  }

  ResultsFile results() {
    ResultsFile file;
    std::string err;
    EXPECT_TRUE(folder.readResults(&file, &err)) << err;
    return file;
  }

  // Largest difference between a column and its known solution over all rows.
  static double worstError(const ResultsFile& file, const std::string& column,
                           const std::function<double(double)>& exact) {
    int c = file.column(column);
    EXPECT_GE(c, 0) << column;
    double worst = 0;
    for (const auto& row : file.rows) worst = std::max(worst, std::fabs(row.at(c) - exact(row[0])));
    return worst;
  }

  SimulationFolder folder;
};

void PrintTo(const Integrator& integrator, std::ostream* out) { *out << integrator.source; }

std::string integratorName(const ::testing::TestParamInfo<Integrator>& info) {
  std::string name = info.param.source;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

// q' = (E0 sin(w T) - q / C) / R: the source reads the global T, in every stage and in the
// output routine.
TEST_P(IntegratorTest, RcCircuitDrivenBySineFollowsItsSolution) {
  ResultsFile file = simulate("sine_rc", "sine_rc.PAR");
  const double e0 = 2, w = 3, r = 0.5, cap = 0.4, a = 1 / (r * cap);
  auto charge = [&](double t) {
    return e0 / r * ((a * std::sin(w * t) - w * std::cos(w * t)) + w * std::exp(-a * t)) /
           (a * a + w * w);
  };
  EXPECT_LT(worstError(file, "DP2", charge), GetParam().tolerance);
  EXPECT_LT(worstError(file, "EF1", [&](double t) { return e0 * std::sin(w * t); }), 1e-9);
  EXPECT_LT(
      worstError(file, "EF2", [&](double t) { return e0 * std::sin(w * t) - charge(t) / cap; }),
      GetParam().tolerance / cap);
}

// Mass, spring and damper on a 1-junction: x(0) = 1, p(0) = 0, w0 = 2, damping ratio 0.1.
TEST_P(IntegratorTest, MassSpringDamperFollowsDampedOscillation) {
  ResultsFile file = simulate("oscillator", "oscillator.PAR");
  ASSERT_EQ(file.rows.size(), 101u);
  const double sigma = 0.2, w0 = 2, wd = std::sqrt(w0 * w0 - sigma * sigma);
  EXPECT_LT(worstError(file, "DP2",
                       [&](double t) {
                         return std::exp(-sigma * t) *
                                (std::cos(wd * t) + sigma / wd * std::sin(wd * t));
                       }),
            GetParam().tolerance);
  EXPECT_LT(
      worstError(file, "MN1",
                 [&](double t) { return -w0 * w0 / wd * std::exp(-sigma * t) * std::sin(wd * t); }),
      GetParam().tolerance);
}

// Two resistors in series with a capacitor, the loop broken by a DE/DF dummy pair:
// q = C E (1 - exp(-t / ((R1 + R2) C))), and the dummy values are the loop's current and the
// effort between the resistors.
TEST_P(IntegratorTest, DummyPairLoopIsSolvedAtEveryEvaluation) {
  ResultsFile file = simulate("loop", "loop.PAR");
  const double e = 1, r1 = 1, r2 = 3, cap = 0.5, tau = (r1 + r2) * cap;
  auto charge = [&](double t) { return cap * e * (1 - std::exp(-t / tau)); };
  auto current = [&](double t) { return e / (r1 + r2) * std::exp(-t / tau); };
  EXPECT_LT(worstError(file, "DP4", charge), GetParam().tolerance);
  EXPECT_LT(worstError(file, "FL4", current), GetParam().tolerance);
  EXPECT_LT(worstError(file, "EF3", [&](double t) { return charge(t) / cap + r2 * current(t); }),
            GetParam().tolerance * 4);
}

// The same loop with a cubic second resistor: no closed form, but both loop equations must
// hold in every row to the solver's accuracy.
TEST_P(IntegratorTest, NonlinearDummyLoopSatisfiesBothLoopEquations) {
  ResultsFile file = simulate("loop", "loop_cubic.PAR");
  ASSERT_EQ(file.rows.size(), 51u);
  for (const auto& row : file.rows) {
    double q = row[1], i = row[2], between = row[3];
    EXPECT_NEAR(between, q / 0.5 + 3 * i + 0.5 * i * i * i, 1e-9) << "T=" << row[0];
    EXPECT_NEAR(i, (1 - between) / 1, 1e-9) << "T=" << row[0];
  }
  EXPECT_GT(file.rows.back()[1], 0.4);
}

// DE - atan(DE - 5) + DF - 1 = DE and 0.5 DF + 0.5 = DF from the starting guess 0: a full
// Newton step overshoots (atan flattens out), so the solver must shorten its steps.
TEST_P(IntegratorTest, DummyLoopFarFromItsStartingGuessConverges) {
  ResultsFile file = simulate("loop_atan", "loop_atan.PAR");
  ASSERT_EQ(file.rows.size(), 11u);
  for (const auto& row : file.rows) {
    EXPECT_NEAR(row[1], 5.0, 1e-8) << "T=" << row[0];
    EXPECT_NEAR(row[2], 1.0, 1e-8) << "T=" << row[0];
    EXPECT_NEAR(row[3], 5.0 * row[0], 1e-7) << "T=" << row[0];
  }
}

// Pair m: DE(m) = (c_m - DF(m)) |c_m - DF(m)| reached through FU = (DE(m) + (c_m - DF(m))
// |c_m - DF(m)|) / 2, and DF(m) = sign(DE(m)) sqrt(|DE(m)|), so DF(m) = c_m / 2. Where c_m
// crosses zero the square root's slope is unbounded at the solution, and the effort depends on
// itself as well. loop_sqrt: one pair, c_1 = cos(5 T). loop_sqrt2: two coupled pairs,
// c_1 = cos(5 T) + 0.2 DF(2), c_2 = cos(3 T) + 0.2 DF(1). Columns: DE(1), DF(1), ..., X = the
// integral of DF(1).
TEST_P(IntegratorTest, DummyLoopsWithUnboundedSlopeAreSolvedThroughZeroCrossings) {
  struct LoopCase {
    const char* model;
    std::function<std::vector<double>(double)> flows;  // DF(m) at T
    std::function<double(double)> integral;            // of DF(1) from 0 to T
  };
  const LoopCase cases[] = {
      {"loop_sqrt", [](double t) { return std::vector<double>{std::cos(5 * t) / 2}; },
       [](double t) { return std::sin(5 * t) / 10; }},
      {"loop_sqrt2",
       [](double t) {
         double a = std::cos(5 * t) / 2, b = std::cos(3 * t) / 2;
         return std::vector<double>{(a + 0.1 * b) / 0.99, (b + 0.1 * a) / 0.99};
       },
       [](double t) { return (std::sin(5 * t) / 10 + 0.1 * std::sin(3 * t) / 6) / 0.99; }},
  };
  for (const LoopCase& loop : cases) {
    SCOPED_TRACE(loop.model);
    ResultsFile file = simulate(loop.model, std::string(loop.model) + ".PAR");
    ASSERT_EQ(file.rows.size(), 41u);
    for (const auto& row : file.rows) {
      std::vector<double> flows = loop.flows(row[0]);
      ASSERT_EQ(row.size(), 2 * flows.size() + 2);
      for (size_t m = 0; m < flows.size(); ++m) {
        EXPECT_NEAR(row[2 * m + 1], flows[m] * std::fabs(flows[m]), 1e-9) << "T=" << row[0];
        EXPECT_NEAR(row[2 * m + 2], flows[m], 1e-9) << "T=" << row[0];
      }
      EXPECT_NEAR(row.back(), loop.integral(row[0]), GetParam().tolerance) << "T=" << row[0];
    }
  }
}

TEST_P(IntegratorTest, WritesHeaderAndOneRowPerOutputTimeInFixedFormat) {
  build("sine_rc", "sine_rc.PAR");
  std::string par = folder.read("temp.PAR");
  // Start 0.5 and end 2.1 over 7 intervals: output times that the step does not divide.
  par = std::regex_replace(par, std::regex("PT  ?1 .*"),
                           "PT  1   5.000000e-01    SIMULATION STRAT TIME");
  par = std::regex_replace(par, std::regex("PT  ?2 .*"),
                           "PT  2   2.100000e+00    SIMULATION END TIME");
  par = std::regex_replace(par, std::regex("NO  .*"),
                           "NO            7               NUMBER OF OUTPUT TIMES");
  par = std::regex_replace(par, std::regex("LA  3  EF2  "), "LA  3  V,\"2\" ");
  folder.write("temp.PAR", par);
  CommandResult run = folder.run();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.errors, "");

  std::string text = folder.read("temp.csv");
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "T,DP2,EF1,\"V,\"\"2\"\"\"");
  const std::regex number("-?[0-9]\\.[0-9]{10}e[+-][0-9]{2,3}");
  int k = 0;
  while (std::getline(lines, line)) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.10e", 0.5 + k * (2.1 - 0.5) / 7);
    EXPECT_EQ(line.substr(0, line.find(',')), expected) << "row " << k;
    std::istringstream fields(line);
    std::string field;
    int count = 0;
    while (std::getline(fields, field, ',')) {
      EXPECT_TRUE(std::regex_match(field, number)) << field;
      ++count;
    }
    EXPECT_EQ(count, 4);
    ++k;
  }
  EXPECT_EQ(k, 8);
}

// One reader serves both translators: C "%e" and Fortran E15.8 numbers, two- and three-digit
// exponents, the exponent letter D, and the form in which a three-digit exponent pushed the
// letter out; CR LF line ends too.
TEST_P(IntegratorTest, ReadsEveryNumberFormOfTheParameterFile) {
  build("probe", "sine_rc.PAR");
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"2.500000e+00", 2.5},
      {"-2.500000e-01", -0.25},
      {"0.25000000E+01", 2.5},
      {"-0.25000000E+01", -2.5},
      {"0.25000000D+01", 2.5},
      {"1.000000e+100", 1e100},
      {"1.000000e-100", 1e-100},
      {"0.10000000+101", 1e100},
      {"-0.10000000-099", -1e-100},
      {"0.10000000E+101", 1e100},
      {"3.0", 3.0},
      {"7", 7.0},
  };
  for (const Case& c : cases) {
    for (const char* end : {"\n", "\r\n"}) {
      std::string par;
      for (const std::string& line : std::vector<std::string>{
               "LA  1  P1           P1", "LA  2  X1           X1", "LA  3  S1           S1",
               "PA   1  " + std::string(c.text) + " P     ",
               "NS       1               NUMBER OF STATE VARIABLES", "IN       0", "ND       0",
               "PT  1   0.00000000E+00   SIMULATION START TIME",
               "PT  2   0.10000000E+01   SIMULATION END TIME",
               "PT  3   0.10000000E+00   SIMULATION TIME WIDTH", "NO            2",
               "OP            3", "ST  1  " + std::string(c.text) + "   DP1       ", "END"})
        par += line + end;
      folder.write("temp.PAR", par);
      CommandResult run = folder.run();
      ASSERT_EQ(run.status, 0) << c.text << "\n" << run.output;
      ResultsFile file = results();
      ASSERT_EQ(file.rows.size(), 3u) << c.text;
      EXPECT_DOUBLE_EQ(file.rows[2][1], c.value) << c.text;
      EXPECT_DOUBLE_EQ(file.rows[2][2], c.value) << c.text;
      EXPECT_DOUBLE_EQ(file.rows[2][3], -std::fabs(c.value)) << c.text;
    }
  }
}

// Bad "temp.PAR": a message on standard error, exit status 1, and no "temp.csv" (a stale one
// from an earlier run is removed, so nobody takes it for this run's results).
TEST_P(IntegratorTest, RefusesBadParameterFiles) {
  build("sine_rc", "sine_rc.PAR");
  const std::string good = folder.read("temp.PAR");
  struct Case {
    const char* pattern;  // regex of the line(s) to replace in the good file
    std::string replacement;
    const char* message;      // expected part of the message
    bool leavesRows = false;  // found only once the run has written rows
  };
  const Case cases[] = {
      {"NS  .*", "NS     131               NUMBER OF STATE VARIABLES", "131"},
      {"IN  .*", "IN     130", "exceed the limit of 130"},
      {"IN  .*", "IN     131", "131"},
      {"OP   .*", "OP          101               NUMBER OF OUTPUT VARIABLES", "101"},
      {"LA  3(.*)", "LA101$1", "output number 101"},
      {"PA   1 .*", "PA10000   1.000000e+00 BIG   ", "parameter number 10000"},
      {"PA   1 .*", "PA   1   abc   E0", "unreadable PA record"},
      {"PA   1 .*", "PA   1   1.0e+00x E0", "unreadable PA record"},
      {"PA   1 .*", "PA   1   1.0e+999 E0", "unreadable PA record"},
      {"ST  1 .*", "ST  2   0.000000e+00    DP2", "integral variable 2"},
      {"ST  1 .*", "ST131   0.000000e+00    DP2", "131"},
      {"ND  .*", "ND       1", "odd number of dummy variables"},
      {"ND  .*", "ND      82", "82"},
      {"PT  2 .*", "PT  2  -1.000000e+00    SIMULATION END TIME", "before start time"},
      {"PT  3 .*", "PT  3   0.000000e+00    SIMULATION TIME WIDTH", "not positive"},
      {"PT  3 .*", "PT  3  -1.000000e-02    SIMULATION TIME WIDTH", "not positive"},
      {"PT  3 .*\n", "", "no PT 3 record"},
      {"NO  .*", "NO            0               NUMBER OF OUTPUT TIMES", "at least 1"},
      {"NO  .*", "NO           -5", "at least 1"},
      {"NS  .*\n", "", "no NS record"},
      {"\nEND\n?", "\n", "no END record"},
      {"IN  .*", "XY  nonsense", "unknown record"},
      {"PA   2 .*", std::string(600, 'P'), "longer than"},
      // Records that do not fit the program (1 state, 3 outputs, parameters 1 .. 4).
      {"PA   2 .*\n", "", "has no PA 2 record (parameters up to 4 are given)"},
      {"PA   4 .*\n", "", "it uses a parameter that has no PA record"},
      {"PA   3 (.*)", "PA   3 $1\nPA   3 $1", "line 7: second PA record (the first is on line 6)"},
      {"NO  .*", "$&\nNO            5", "line 15: second NO record (the first is on line 14)"},
      {"NS  .*", "NS       2",
       "line 8: NS 2 and IN 0 give 2 integral variables, but the program has 1"},
      {"IN  .*", "IN       1",
       "line 8: NS 1 and IN 1 give 2 integral variables, but the program has 1"},
      {"OP   .*", "OP            2",
       "line 15: OP 2 output variables, but the program sets output 3"},
      {"OP   .*", "OP            4",
       "line 15: OP 4 output variables, but the program does not set output 4", true},
      {"PT  3 ", std::string("PT \0 3 ", 8),
       "line 13: NUL character in column 4: not a parameter file"},
  };
  for (const Case& c : cases) {
    std::string par = std::regex_replace(good, std::regex(c.pattern), c.replacement,
                                         std::regex_constants::format_first_only);
    ASSERT_NE(par, good) << c.pattern;
    folder.write("temp.PAR", par);
    folder.write("temp.csv", "stale\n");
    CommandResult run = folder.run();
    EXPECT_EQ(run.status, 1) << c.pattern << " -> " << c.replacement;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.replacement << "\n" << run.errors;
    EXPECT_NE(run.errors.find("temp.PAR"), std::string::npos) << run.errors;
    EXPECT_EQ(folder.exists("temp.csv"), c.leavesRows) << c.replacement;
  }
  // A program with a dummy pair and a file that gives none.
  build("loop", "loop.PAR");
  std::string loop =
      std::regex_replace(folder.read("temp.PAR"), std::regex("ND  .*"), "ND       0");
  folder.write("temp.PAR", loop);
  CommandResult fewerDummies = folder.run();
  EXPECT_EQ(fewerDummies.status, 1);
  EXPECT_EQ(fewerDummies.errors,
            "temp.PAR line 11: ND 0 dummy variables, but the program uses more\n");
  fs::remove(folder.path() / "temp.PAR");
  CommandResult run = folder.run();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("cannot open temp.PAR"), std::string::npos) << run.errors;
  EXPECT_FALSE(folder.exists("temp.csv"));
}

// x' = x^2 from x(0) = 1 blows up at T = 1: the run stops with a message naming a time near 1,
// exit status 1, and the rows before it stay.
TEST_P(IntegratorTest, StateThatBlowsUpStopsTheRunAndKeepsEarlierRows) {
  build("blowup", "blowup.PAR");
  CommandResult run = folder.run();
  EXPECT_EQ(run.status, 1);
  // The automatic step says that it cannot keep its accuracy, rather than writing numbers.
  if (std::string(GetParam().source).starts_with("rungeauto")) {
    EXPECT_NE(run.errors.find("the accuracy asked for (relative 1e-06) cannot be reached"),
              std::string::npos)
        << run.errors;
  }
  std::smatch time;
  ASSERT_TRUE(std::regex_search(run.errors, time, std::regex("T=([-+.0-9eE]+)"))) << run.errors;
  double stoppedAt = std::stod(time[1]);
  EXPECT_GT(stoppedAt, 0.95);
  EXPECT_LT(stoppedAt, 1.2);
  ResultsFile file = results();
  ASSERT_GE(file.rows.size(), 10u);
  for (size_t k = 0; k < 10; ++k)
    EXPECT_NEAR(file.rows[k][1], 1 / (1 - file.rows[k][0]), 1e-5 * file.rows[k][1]) << k;
}

// A dummy loop without a solution from T = 0.5 on: message naming that time, exit status 1,
// the five rows before it stay. In loop_fail the residual keeps its sign (exp(DE) > DE); in
// loop_jump it changes sign at a jump (FU(1) = -1 for DE >= 0, 1 below), which a bracket
// closes on without finding a root.
TEST_P(IntegratorTest, DummyLoopWithoutSolutionStopsTheRun) {
  for (const char* model : {"loop_fail", "loop_jump"}) {
    SCOPED_TRACE(model);
    build(model, std::string(model) + ".PAR");
    CommandResult run = folder.run();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("dummy variables did not converge at T=5.0000000000e-01"),
              std::string::npos)
        << run.errors;
    ResultsFile file = results();
    ASSERT_EQ(file.rows.size(), 5u);
    for (const auto& row : file.rows) EXPECT_NEAR(row[1], 2.0, 1e-9);
  }
}

// The model's own code aborts the program at T = 0.45 (no exit handlers, no stdio flush): the
// rows written before stay in "temp.csv", because every row is flushed as it is written.
TEST_P(IntegratorTest, RowsWrittenBeforeACrashStay) {
  build("crash", "crash.PAR");
  CommandResult run = folder.run();
  EXPECT_NE(run.status, 0);
  ResultsFile file = results();
  ASSERT_EQ(file.rows.size(), 5u);
  EXPECT_NEAR(file.rows[4][0], 0.4, 1e-12);
  EXPECT_NEAR(file.rows[4][1], 0.4, 1e-9);
}

// A run that lasts longer than a tenth of a second of wall time says on standard error how far
// it is, about every tenth of a second, in one fixed form; a shorter one says nothing. The results
// file and standard output are the same either way. Each output of the oscillator takes PA 4
// milliseconds when it is given, so the slow run lasts at least half a second whatever the method.
TEST_P(IntegratorTest, LongRunReportsItsSimulatedTimeOnStandardError) {
  build("oscillator", "oscillator.PAR");
  auto parameters = [&](const std::string& milliseconds) {
    std::string text = readText(fixtureFolder(GetParam()) / "oscillator.PAR");
    std::size_t after = text.find('\n', text.find("PA   3")) + 1;
    return text.insert(after, "PA   4   " + milliseconds + " SLOW\n");
  };
  folder.write("temp.PAR", parameters("0.0"));
  CommandResult fast = folder.run();
  ASSERT_EQ(fast.status, 0) << fast.output;
  EXPECT_EQ(fast.output, "");
  const std::string fastResults = folder.read("temp.csv");

  folder.write("temp.PAR", parameters("5.0"));
  CommandResult slow = folder.run();
  ASSERT_EQ(slow.status, 0) << slow.output;
  EXPECT_EQ(slow.output, slow.errors) << "nothing on standard output";
  EXPECT_EQ(folder.read("temp.csv"), fastResults);

  const std::regex line(
      "progress (-?[0-9]\\.[0-9]{10}e[-+][0-9]{2,3}) (0\\.0{10}e\\+00) (1\\.0{10}e\\+01)");
  std::istringstream errors(slow.errors);
  std::string text;
  std::vector<double> times;
  while (std::getline(errors, text)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    times.push_back(std::stod(m[1]));
  }
  ASSERT_GE(times.size(), 2u) << slow.errors;

  CommandResult quiet = folder.shell("KIRN_PROGRESS=0 ./temp");  // as a sweep runs its variants
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(folder.read("temp.csv"), fastResults);
  for (std::size_t k = 0; k < times.size(); ++k) {
    EXPECT_GT(times[k], 0.0);
    EXPECT_LE(times[k], 10.0);
    if (k > 0) {
      EXPECT_GE(times[k], times[k - 1]);
    }
  }
}

TEST_P(IntegratorTest, IntegratorCompilesWithoutWarnings) {
  const Integrator& integrator = GetParam();
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / integrator.source, integrator.source);
  std::string command = std::string(integrator.fortran ? "gfortran" : "gcc") +
                        " -Wall -Wextra -c " + integrator.source;
  CommandResult compiled = folder.shell(command);
  EXPECT_EQ(compiled.status, 0);
  EXPECT_EQ(compiled.output, "");
}

// The Fortran integrators give the same "temp.csv", byte for byte, and the same exit status and
// message as their C counterparts, on the same model and parameters.
TEST(LanguageParity, FortranIntegratorsWriteWhatTheCIntegratorsWrite) {
  for (const char* method : {"runge", "rungeauto"}) {
    for (const char* model : {"sine_rc", "oscillator", "loop", "loop_atan", "loop_sqrt",
                              "loop_sqrt2", "loop_fail", "loop_jump", "blowup"}) {
      SCOPED_TRACE(std::string(method) + " " + model);
      SimulationFolder c, fortran;
      std::string cSource = std::string(method) + ".c", fortranSource = std::string(method) + ".f";
      Integrator cIntegrator{cSource.c_str(), false, 0},
          fortranIntegrator{fortranSource.c_str(), true, 0};
      ASSERT_EQ(buildFixture(c, cIntegrator, model, std::string(model) + ".PAR").status, 0);
      ASSERT_EQ(buildFixture(fortran, fortranIntegrator, model, std::string(model) + ".PAR").status,
                0);
      CommandResult cRun = c.run(), fortranRun = fortran.run();
      EXPECT_EQ(cRun.status, fortranRun.status);
      EXPECT_EQ(c.read("temp.csv"), fortran.read("temp.csv"));
      auto withoutIndex = [](const std::string& text) {
        return std::regex_replace(text, std::regex("X[\\[(][0-9]+[\\])]"), "X");
      };
      EXPECT_EQ(withoutIndex(withoutProgress(cRun.errors)),
                withoutIndex(withoutProgress(fortranRun.errors)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Integrators, IntegratorTest, ::testing::ValuesIn(kIntegrators),
                         integratorName);

}  // namespace
