// Model description files translated by ckirn3 (and their Fortran versions by fkirn), compiled with
// each integrator of the language, run in a scratch folder; the columns of "temp.csv" are compared
// with the models' known solutions, and a Fortran run with the C run of the same model and method.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

struct Check {
  std::string column;
  std::function<double(double)> exact;
  double scale;  // size of the quantity; the accepted error is the integrator's tolerance times it
};

struct ModelCase {
  const char* name;
  std::string file;  // the model for ckirn3
  std::vector<Check> checks;
  std::string fortranFile;         // the same model for fkirn (statements in fixed form)
  std::string fortranEdit;         // replaces the output section's end line of the Fortran model
  std::string conditions = "";     // replaces the numerical-conditions line when not empty
  const char* onlyWith = nullptr;  // a stiff model: run only with this integrator
};

struct Integrator {
  const char* source;
  double tolerance;     // accepted error relative to the size of the quantity
  const char* cSource;  // for a Fortran integrator, the C integrator of the same method
};

const Integrator kIntegrators[] = {{"runge.c", 1e-7, nullptr},
                                   {"rungeauto.c", 1e-6, nullptr},
                                   {"rungestiff.c", 1e-6, nullptr},
                                   {"runge.f", 1e-7, "runge.c"},
                                   {"rungeauto.f", 1e-6, "rungeauto.c"}};

// What the compile line links after the sources.
std::string librariesOf(const std::string& source) {
  return source == "rungestiff.c" ? " -lsundials_cvode -lsundials_nvecserial -lm" : " -lm";
}

std::string example(const char* name) { return (fs::path(KIRN_EXAMPLES_DIR) / name).string(); }
std::string fortranExample(const char* name) {
  return (fs::path(KIRN_EXAMPLES_DIR) / "fortran" / name).string();
}
std::string testModel(const char* language, const char* name) {
  return (fs::path(KIRN_RUNTIME_TEST_SOURCES) / language / name).string();
}

// RC circuit charged by a constant source: time constant tau, final charge qEnd.
std::function<double(double)> charging(double qEnd, double tau) {
  return [=](double t) { return qEnd * (1 - std::exp(-t / tau)); };
}
std::function<double(double)> decaying(double start, double tau) {
  return [=](double t) { return start * std::exp(-t / tau); };
}

// x' = A x + b for two states with complex eigenvalues of A, from x(0) = 0: component k.
std::function<double(double)> linearPair(const double a[2][2], const double b[2], int k,
                                         double factor) {
  double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
  double steady[2] = {-(a[1][1] * b[0] - a[0][1] * b[1]) / det,
                      -(-a[1][0] * b[0] + a[0][0] * b[1]) / det};
  double alpha = (a[0][0] + a[1][1]) / 2, beta = std::sqrt(det - alpha * alpha);
  std::vector<double> m = {a[0][0], a[0][1], a[1][0], a[1][1]};
  return [=](double t) {
    double c = std::exp(alpha * t) * std::cos(beta * t),
           s = std::exp(alpha * t) * std::sin(beta * t) / beta;
    double d0 = -steady[0], d1 = -steady[1];
    double row0 = m[k * 2 + 0] - (k == 0 ? alpha : 0), row1 = m[k * 2 + 1] - (k == 1 ? alpha : 0);
    return factor * (steady[k] + c * (k == 0 ? d0 : d1) + s * (row0 * d0 + row1 * d1));
  };
}

// x' = A x + b for two states with real eigenvalues of A, from x(0) = 0: component k. The
// matrix exponential is written with both exponentials decaying, so that eigenvalues a million
// apart stay exact: exp(A t) = (exp(l1 t) (A - l2) - exp(l2 t) (A - l1)) / (l1 - l2).
std::function<double(double)> realPair(const double a[2][2], const double b[2], int k,
                                       double factor) {
  double det = a[0][0] * a[1][1] - a[0][1] * a[1][0], trace = a[0][0] + a[1][1];
  double fast = trace / 2 - std::sqrt(trace * trace / 4 - det), slow = det / fast;
  double steady[2] = {-(a[1][1] * b[0] - a[0][1] * b[1]) / det,
                      -(-a[1][0] * b[0] + a[0][0] * b[1]) / det};
  std::vector<double> m = {a[0][0], a[0][1], a[1][0], a[1][1]};
  return [=](double t) {
    // x(t) = steady + exp(A t) (x(0) - steady), x(0) = 0.
    double d[2] = {-steady[0], -steady[1]}, value = 0;
    for (int j = 0; j < 2; ++j) {
      double toSlow = m[k * 2 + j] - (k == j ? fast : 0),
             toFast = m[k * 2 + j] - (k == j ? slow : 0);
      value += (std::exp(slow * t) * toSlow - std::exp(fast * t) * toFast) / (slow - fast) * d[j];
    }
    return factor * (steady[k] + value);
  };
}

// Integral from 0 to t of f (composite Simpson rule, fine enough for smooth f over the runs).
std::function<double(double)> integral(std::function<double(double)> f) {
  return [=](double t) {
    const int n = 6000;
    double h = t / n, sum = f(0) + f(t);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(i * h);
    return sum * h / 3;
  };
}

std::vector<ModelCase> modelCases() {
  std::vector<ModelCase> cases;
  // RC: 1 V, 1000 ohm, 1 uF on a 1-junction, tau = 1 ms. EN2 is the energy dissipated in the
  // resistor, C E^2 / 2 (1 - exp(-2 t / tau)).
  cases.push_back({"rc",
                   example("rc.KIR"),
                   {{"EF3", charging(1.0, 1e-3), 1},
                    {"FL2", decaying(1e-3, 1e-3), 1e-3},
                    {"EN2", charging(5e-7, 5e-4), 5e-7}},
                   fortranExample("rc.KIR"),
                   ""});
  // The same, with outputs defined by the user (Fortran only): the resistor's voltage from a
  // feedback of the current and a parameter of its own, used in OUT; and parameters whose
  // exponents take three digits in "temp.PAR" (1.5 - 2.5).
  cases.push_back({"rc_output_block",
                   example("rc.KIR"),
                   {{"EF3", charging(1.0, 1e-3), 1},
                    {"VR", decaying(1.0, 1e-3), 1},
                    {"BIG", [](double) { return -1.0; }, 1}},
                   fortranExample("rc.KIR"),
                   "OP: VR\nFB: CUR    FL2\nPA: Rout   1000.0\n      OP=CUR*Rout\nEOD\n"
                   "OP: BIG\nPA: Big    1.5E+150\nPA: Tiny   -2.5E-120\n"
                   "      OP=Big*1.0D-150+Tiny*1.0D120\nEOD\n/\n"});

  // Mass 1 kg, spring 100 N/m, damper 2 Ns/m under a step force of 1 N: w0 = 10, sigma = 1.
  // DP2 integrates the mass's flow (an additional integral variable, no C on bond 2); EN4, the
  // energy dissipated in the damper, follows from the energy balance F x - M v^2/2 - K x^2/2.
  const double sigma = 1, wd = std::sqrt(99.0);
  auto position = [=](double t) {
    return 0.01 * (1 - std::exp(-sigma * t) * (std::cos(wd * t) + sigma / wd * std::sin(wd * t)));
  };
  auto velocity = [=](double t) { return std::exp(-sigma * t) * std::sin(wd * t) / wd; };
  cases.push_back({"msd",
                   example("msd.KIR"),
                   {{"DP3", position, 0.01},
                    {"DP2", position, 0.01},
                    {"FL2", velocity, 0.1},
                    {"EN4",
                     [=](double t) {
                       double x = position(t), v = velocity(t);
                       return x - v * v / 2 - 100 * x * x / 2;
                     },
                     0.005}},
                   fortranExample("msd.KIR"),
                   ""});

  // DC motor: 12 V, Ra 1 ohm, La 10 mH, motor constant 0.05, rotor inertia and friction 1e-4,
  // a 0.1 gear to a load friction of 0.01 (1e-4 seen at the rotor). Flux l and rotor momentum h:
  // l' = 12 - Ra l / La - K h / J, h' = K l / La - (Bm + Ng^2 Bl) h / J. Steady: speed
  // K V / (Ra B + K^2) = 222.2 rad/s, current B w / K = 0.889 A, load speed 22.2 rad/s.
  static const double motor[2][2] = {{-100, -500}, {5, -2}};
  static const double supply[2] = {12, 0};
  auto current = linearPair(motor, supply, 0, 100);
  auto speed = linearPair(motor, supply, 1, 1e4);
  const double steadySpeed = 0.05 * 12 / (1 * 2e-4 + 0.05 * 0.05);
  auto steady = [](double value) {
    return [=](double t) { return t > 0.45 ? value : std::nan(""); };
  };
  cases.push_back({"dcmotor",
                   example("dcmotor.KIR"),
                   {{"FL3", current, 1},
                    {"FL6", speed, 250},
                    {"FL9", [=](double t) { return 0.1 * speed(t); }, 25},
                    {"EN2", integral([=](double t) { return current(t) * current(t); }), 0.5},
                    {"FL6", steady(steadySpeed), 250},
                    {"FL3", steady(2e-4 * steadySpeed / 0.05), 1}},
                   fortranExample("dcmotor.KIR"),
                   ""});

  // Flow source 1 mA into 1000 ohm parallel to 1 uF on a 0-junction: tau = 1 ms. DP1
  // integrates the source's flow (no C on bond 1); EN2 is the resistor's dissipated energy.
  const double tau = 1e-3;
  cases.push_back({"parallel_rc",
                   example("parallel_rc.KIR"),
                   {{"EF3", charging(1.0, tau), 1},
                    {"FL2", charging(1e-3, tau), 1e-3},
                    {"DP1", [](double t) { return 1e-3 * t; }, 5e-6},
                    {"EN2",
                     [=](double t) {
                       return (t - 2 * tau * (1 - std::exp(-t / tau)) +
                               tau / 2 * (1 - std::exp(-2 * t / tau))) /
                              1000;
                     },
                     5e-6}},
                   fortranExample("parallel_rc.KIR"),
                   ""});

  // 10 V, 100 ohm and 400 ohm in series with 10 uF, the loop broken by the dummy pair DE1/DF1:
  // tau = 5 ms; EN5 is the energy dissipated in the 400 ohm resistor.
  cases.push_back({"dummy",
                   example("dummy.KIR"),
                   {{"EF6", charging(10.0, 5e-3), 10},
                    {"FL3", decaying(0.02, 5e-3), 0.02},
                    {"EN5", charging(4e-4, 2.5e-3), 4e-4}},
                   fortranExample("dummy.KIR"),
                   ""});

  // A flow source cos(T) into two dampers e = f |f| in parallel, the loop broken by DF1/DE1:
  // each damper takes half the flow. The damper behind DE1 computes its flow as
  // sign(e) sqrt(|e|), whose slope is unbounded where the source crosses zero (T = pi/2,
  // 3 pi/2, 5 pi/2); the loop must still be solved there. EN5 is that damper's dissipated energy.
  auto half = [](double t) { return std::cos(t) / 2; };
  cases.push_back(
      {"quadratic_dampers",
       testModel("c", "quadratic_dampers.KIR"),
       {{"EF2", [=](double t) { return half(t) * std::fabs(half(t)); }, 0.25},
        {"FL2", half, 0.5},
        {"FL5", half, 0.5},
        {"DP2", [](double t) { return std::sin(t) / 2; }, 0.5},
        {"EN5", integral([=](double t) { return std::pow(std::fabs(half(t)), 3); }), 0.5}},
       testModel("fortran", "quadratic_dampers.KIR"),
       ""});

  // Stiff, linear: 1 V through Rf = 1e-6 ohm into Cf = 1 F, from there through Rs = 1 ohm into
  // Cs = 1 F (charges q1, q2): time constants of about 1e-6 s and 1 s. The fast charge once over
  // its first 10 us, then both over 3 s; EF4 and EF7 are the voltages, FL6 the slow current.
  static const double ladder[2][2] = {{-1e6 - 1, 1}, {1, -1}};
  static const double ladderSupply[2] = {1e6, 0};
  auto fastVoltage = realPair(ladder, ladderSupply, 0, 1),
       slowVoltage = realPair(ladder, ladderSupply, 1, 1);
  std::vector<Check> ladderChecks = {
      {"EF4", fastVoltage, 1},
      {"EF7", slowVoltage, 1},
      {"FL6", [=](double t) { return fastVoltage(t) - slowVoltage(t); }, 1}};
  cases.push_back({"stiff_ladder_fast", testModel("c", "stiff_rc.KIR"), ladderChecks, "", "",
                   " 0.00000E+00        1.00000E-05        1.00000E-07     100", "rungestiff.c"});
  cases.push_back(
      {"stiff_ladder", testModel("c", "stiff_rc.KIR"), ladderChecks, "", "", "", "rungestiff.c"});

  // Stiff, nonlinear: a step force of 1e6 N on a mass of 1 kg (momentum p), held by a cubic
  // spring F = 1e6 x^3 in series with a damper of 1 N s/m (spring deflection x):
  // p' = 1e6 - F, x' = p - F. Near the steady state x = 1 the spring relaxes at 3e6 /s, while
  // the mass settles in 1 s. No closed form: the reference is classic Runge-Kutta with a step
  // of 2.5e-7 s, far below the spring's time scale.
  auto reference = std::make_shared<std::vector<std::array<double, 2>>>();
  auto spring = [reference](int component) {
    return [reference, component](double t) {
      const double interval = 0.01, h = 2.5e-7;
      if (reference->empty()) {
        auto rate = [](const std::array<double, 2>& y) {
          double force = 1e6 * y[1] * y[1] * y[1];
          return std::array<double, 2>{1e6 - force, y[0] - force};
        };
        std::array<double, 2> y = {0, 0};
        reference->push_back(y);
        const int steps = static_cast<int>(std::lround(interval / h));
        for (int k = 1; k <= 200; ++k) {
          for (int i = 0; i < steps; ++i) {
            auto k1 = rate(y);
            auto k2 = rate({y[0] + h / 2 * k1[0], y[1] + h / 2 * k1[1]});
            auto k3 = rate({y[0] + h / 2 * k2[0], y[1] + h / 2 * k2[1]});
            auto k4 = rate({y[0] + h * k3[0], y[1] + h * k3[1]});
            for (int j = 0; j < 2; ++j) y[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
          }
          reference->push_back(y);
        }
      }
      const std::array<double, 2>& y =
          reference->at(static_cast<size_t>(std::lround(t / interval)));
      return component == 2 ? 1e6 * y[1] * y[1] * y[1] : y[component];
    };
  };
  cases.push_back({"stiff_cubic_spring",
                   testModel("c", "stiff_spring.KIR"),
                   {{"FL2", spring(0), 1e6},
                    {"MN2", spring(0), 1e6},
                    {"DP4", spring(1), 1},
                    {"EF4", spring(2), 1e6}},
                   "",
                   "",
                   "",
                   "rungestiff.c"});
  return cases;
}

struct EndToEndCase {
  ModelCase model;
  Integrator integrator;
};

std::vector<EndToEndCase> endToEndCases() {
  std::vector<EndToEndCase> cases;
  for (const ModelCase& model : modelCases())
    for (const Integrator& integrator : kIntegrators) {
      if (model.onlyWith ? std::string(model.onlyWith) == integrator.source
                         : integrator.cSource || model.fortranEdit.empty())
        cases.push_back({model, integrator});
    }
  return cases;
}

void PrintTo(const EndToEndCase& c, std::ostream* out) {
  *out << c.model.name << " with " << c.integrator.source;
}

class EndToEndTest : public ::testing::TestWithParam<EndToEndCase> {};

bool isFortran(const Integrator& integrator) { return integrator.cSource != nullptr; }

// The model text a translator reads: the Fortran version, with its edit, for a Fortran integrator.
std::string modelText(const ModelCase& model, bool fortran) {
  std::string text = readText(fortran ? model.fortranFile : model.file);
  if (!model.conditions.empty()) {
    // The numerical-conditions line follows the element section's end line "/".
    size_t at = text.find("\n/\n", text.find("\nEOD\n"));
    size_t end = at == std::string::npos ? at : text.find('\n', at + 3);
    if (end != std::string::npos) text.replace(at + 3, end - (at + 3), model.conditions);
  }
  if (fortran && !model.fortranEdit.empty()) {
    // The output section ends at the first line "/" after the line "BC: ".
    size_t at = text.find("\n/\n", text.find("\nBC: "));
    if (at != std::string::npos) text.replace(at + 1, 2, model.fortranEdit);
  }
  return text;
}

// Translates the model and compiles it with `source` in `folder`, leaving the program "temp".
void build(const SimulationFolder& folder, const ModelCase& model, const char* source) {
  bool fortran = std::string(source).ends_with(".f");
  ASSERT_TRUE(fs::exists(fortran ? model.fortranFile : model.file)) << model.name;
  folder.write("temp.KIR", modelText(model, fortran));
  CommandResult translated =
      folder.shell("'" + std::string(fortran ? KIRN_FKIRN : KIRN_CKIRN3) + "'");
  ASSERT_EQ(translated.status, 0) << translated.output;
  ASSERT_TRUE(folder.exists(fortran ? "temp.f" : "temp.c"));
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / source, source);
  std::string compile =
      fortran ? "gfortran -o temp temp.f " + std::string(source)
              : "gcc -Wall -o temp temp.c " + std::string(source) + librariesOf(source);
  CommandResult compiled = folder.shell(compile);
  ASSERT_EQ(compiled.status, 0) << compiled.output;
  EXPECT_EQ(compiled.output.find(source), std::string::npos) << compiled.output;
}

// Translates, compiles with `source` and runs the model in `folder`; the results in `results`.
void simulate(const SimulationFolder& folder, const ModelCase& model, const char* source,
              ResultsFile* results) {
  build(folder, model, source);
  if (::testing::Test::HasFatalFailure()) return;
  CommandResult run = folder.run();
  ASSERT_EQ(run.status, 0) << run.output;
  std::string err;
  ASSERT_TRUE(folder.readResults(results, &err)) << err;
  ASSERT_GT(results->rows.size(), 10u);
}

TEST_P(EndToEndTest, TranslatedModelFollowsItsKnownSolution) {
  const ModelCase& model = GetParam().model;
  const Integrator& integrator = GetParam().integrator;
  SimulationFolder folder;
  ResultsFile results;
  simulate(folder, model, integrator.source, &results);
  if (HasFatalFailure()) return;
  for (const Check& check : model.checks) {
    int c = results.column(check.column);
    ASSERT_GE(c, 0) << check.column;
    double worst = 0, worstAt = 0;
    for (const auto& row : results.rows) {
      double exact = check.exact(row[0]);
      if (std::isnan(exact)) continue;
      double error = std::fabs(row[c] - exact);
      if (error > worst) {
        worst = error;
        worstAt = row[0];
      }
    }
    EXPECT_LT(worst, integrator.tolerance * check.scale)
        << check.column << " worst at T=" << worstAt;
  }
  if (!isFortran(integrator) || !model.fortranEdit.empty()) return;
  // The C program of the same model and method writes the same rows.
  SimulationFolder cFolder;
  ResultsFile cResults;
  simulate(cFolder, model, integrator.cSource, &cResults);
  if (HasFatalFailure()) return;
  EXPECT_EQ(results.header, cResults.header);
  ASSERT_EQ(results.rows.size(), cResults.rows.size());
  for (const Check& check : model.checks) {
    int c = results.column(check.column);
    double worst = 0;
    for (size_t r = 0; r < results.rows.size(); ++r) {
      EXPECT_EQ(results.rows[r][0], cResults.rows[r][0]);
      worst = std::max(worst, std::fabs(results.rows[r][c] - cResults.rows[r][c]));
    }
    EXPECT_LT(worst, integrator.tolerance * check.scale) << check.column;
  }
}

// 1 V at 2e6 rad/s into 1 kOhm and 1 nF in series (tau = 1 us): the capacitor's voltage
// (sin wt - w tau cos wt + w tau exp(-t / tau)) / (1 + (w tau)^2) is about 1e-12 C of charge, far
// below any fixed absolute tolerance. Whatever the first step and the number of output times,
// EF3 at 10 us must be right; RK4 runs at a step that resolves the sine.
TEST(SmallStates, FastSineIntoRcIsRightWithEveryIntegrator) {
  const double w = 2e6, tau = 1e-6, t = 1e-5, wt = w * tau;
  const double exact =
      (std::sin(w * t) - wt * std::cos(w * t) + wt * std::exp(-t / tau)) / (1 + wt * wt);
  const ModelCase model{"fast_sine_rc",
                        testModel("c", "fast_sine_rc.KIR"),
                        {},
                        testModel("fortran", "fast_sine_rc.KIR"),
                        ""};
  struct Conditions {
    const char* step;
    const char* times;
  };
  const Conditions automatic[] = {{"1.000000e-09", "100"},
                                  {"1.000000e-06", "10"},
                                  {"1.000000e-06", "1"},
                                  {"1.000000e-05", "1"},
                                  {"1.000000e-09", "1"}};
  const Conditions fixed[] = {{"1.000000e-09", "100"}, {"1.000000e-09", "1"}};
  for (const Integrator& integrator : kIntegrators) {
    SCOPED_TRACE(integrator.source);
    SimulationFolder folder;
    build(folder, model, integrator.source);
    if (HasFatalFailure()) return;
    const std::string par = folder.read("temp.PAR");
    bool automaticStep = std::string(integrator.source).starts_with("rungeauto");
    for (const Conditions& c : automaticStep ? std::span<const Conditions>(automatic)
                                             : std::span<const Conditions>(fixed)) {
      SCOPED_TRACE(std::string("step ") + c.step + ", " + c.times + " output times");
      std::string edited = std::regex_replace(par, std::regex("PT  3 .*"),
                                              std::string("PT  3   ") + c.step + "    STEP");
      edited = std::regex_replace(edited, std::regex("NO  .*"), std::string("NO   ") + c.times);
      folder.write("temp.PAR", edited);
      CommandResult run = folder.run();
      ASSERT_EQ(run.status, 0) << run.output;
      ResultsFile results;
      std::string err;
      ASSERT_TRUE(folder.readResults(&results, &err)) << err;
      ASSERT_EQ(results.rows.back()[0], t);
      EXPECT_NEAR(results.rows.back()[results.column("EF3")], exact, 1e-5);
    }
  }
}

// A small file system of its own (tmpfs), mounted for the test and unmounted after it.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at, const char* size) : at_(at) {
    fs::create_directory(at_);
    std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) reason_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string reason_;
};

// The RC model's 501 rows do not fit a 16 kB disk that also holds "temp.PAR": every integrator
// must end with status 1 and say why, never with 0 over a cut results file.
TEST(FullDisk, EveryIntegratorFailsWhenTheResultsDoNotFit) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const ModelCase rc = modelCases().front();
  for (const Integrator& integrator : kIntegrators) {
    SCOPED_TRACE(integrator.source);
    SimulationFolder folder;
    build(folder, rc, integrator.source);
    if (HasFatalFailure()) return;
    SmallDisk disk(folder.path() / "disk", "16k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs: " << disk.reason();
    fs::copy_file(folder.path() / "temp.PAR", folder.path() / "disk" / "temp.PAR");
    // Row by row, and with the rows buffered as a sweep's variants write them.
    for (const char* env : {"", "KIRN_RESULTS_BUFFERED=1 "}) {
      SCOPED_TRACE(env);
      CommandResult run = folder.shell(std::string("cd disk && ") + env + "../temp");
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_EQ(run.errors, "cannot write temp.csv: No space left on device\n");
      // Nothing was lost silently: the file is cut, and the same program writes it whole elsewhere.
      std::string cut = folder.read("disk/temp.csv");
      EXPECT_GT(cut.size(), 1000u);
      ASSERT_EQ(folder.run().status, 0);
      EXPECT_LT(cut.size(), folder.read("temp.csv").size());
    }
  }
}

// Buffered rows make the same file as rows flushed one by one.
TEST(BufferedResults, SameFileAsRowByRow) {
  const ModelCase rc = modelCases().front();
  for (const Integrator& integrator : kIntegrators) {
    SCOPED_TRACE(integrator.source);
    SimulationFolder folder;
    build(folder, rc, integrator.source);
    if (HasFatalFailure()) return;
    ASSERT_EQ(folder.run().status, 0);
    const std::string rowByRow = folder.read("temp.csv");
    ASSERT_EQ(folder.shell("KIRN_RESULTS_BUFFERED=1 ./temp").status, 0);
    EXPECT_GT(rowByRow.size(), 1000u);
    EXPECT_EQ(folder.read("temp.csv"), rowByRow);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EndToEndTest, ::testing::ValuesIn(endToEndCases()),
                         [](const ::testing::TestParamInfo<EndToEndCase>& info) {
                           std::string source = info.param.integrator.source;
                           std::string language =
                               isFortran(info.param.integrator) ? "_fortran" : "";
                           return std::string(info.param.model.name) + "_" +
                                  source.substr(0, source.find('.')) + language;
                         });

}  // namespace
