// Model description files translated by ckirn3, compiled with each C integrator, run in a scratch
// folder; the columns of "temp.csv" are compared with the models' known solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
  std::string file;
  std::vector<Check> checks;
};

struct Integrator {
  const char* source;
  double tolerance;
};

const Integrator kIntegrators[] = {{"runge.c", 1e-6}, {"rungeauto.c", 2e-5}};

fs::path example(const char* name) { return fs::path(KIRN_EXAMPLES_DIR) / name; }
fs::path ownModel(const char* name) { return fs::path(KIRN_RUNTIME_TEST_MODELS) / name; }

// RC circuit charged by a constant source: time constant tau, final charge qEnd.
std::function<double(double)> charging(double qEnd, double tau) {
  return [=](double t) { return qEnd * (1 - std::exp(-t / tau)); };
}
std::function<double(double)> decaying(double start, double tau) {
  return [=](double t) { return start * std::exp(-t / tau); };
}

std::vector<ModelCase> modelCases() {
  std::vector<ModelCase> cases;
  // SE 2 V, C 0.5 F, R 3 ohm on a 1-junction: tau = 1.5 s. EN3 is the energy dissipated in R,
  // C E^2 / 2 (1 - exp(-2 t / tau)); DP3 integrates the resistor's flow (no C on bond 3): the
  // charge that has passed, equal to the capacitor's.
  cases.push_back({"rc_energy", ownModel("rc_energy.KIR").string(),
                   {{"DP2", charging(1.0, 1.5), 1},
                    {"DP3", charging(1.0, 1.5), 1},
                    {"FL3", decaying(2.0 / 3.0, 1.5), 1},
                    {"EN3", charging(1.0, 0.75), 1}}});
  return cases;
}

struct EndToEndCase {
  ModelCase model;
  Integrator integrator;
};

std::vector<EndToEndCase> endToEndCases() {
  std::vector<EndToEndCase> cases;
  for (const ModelCase& model : modelCases())
    for (const Integrator& integrator : kIntegrators)
      cases.push_back({model, integrator});
  return cases;
}

void PrintTo(const EndToEndCase& c, std::ostream* out) { *out << c.model.name << " with " << c.integrator.source; }

class EndToEndTest : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEndTest, TranslatedModelFollowsItsKnownSolution) {
  const ModelCase& model = GetParam().model;
  const Integrator& integrator = GetParam().integrator;
  SimulationFolder folder;
  ASSERT_TRUE(fs::exists(model.file)) << model.file;
  folder.copyIn(model.file, "temp.KIR");
  CommandResult translated = folder.shell("'" + std::string(KIRN_CKIRN3) + "'");
  ASSERT_EQ(translated.status, 0) << translated.output;
  ASSERT_TRUE(folder.exists("temp.c"));
  folder.copyIn(fs::path(KIRN_RUNTIME_SOURCE_DIR) / integrator.source, integrator.source);
  CommandResult compiled = folder.shell("gcc -Wall -o temp temp.c " + std::string(integrator.source) + " -lm");
  ASSERT_EQ(compiled.status, 0) << compiled.output;
  EXPECT_EQ(compiled.output.find(integrator.source), std::string::npos) << compiled.output;
  CommandResult run = folder.run();
  ASSERT_EQ(run.status, 0) << run.output;

  ResultsFile results;
  std::string err;
  ASSERT_TRUE(folder.readResults(&results, &err)) << err;
  ASSERT_GT(results.rows.size(), 10u);
  for (const Check& check : model.checks) {
    int c = results.column(check.column);
    ASSERT_GE(c, 0) << check.column;
    double worst = 0, worstAt = 0;
    for (const auto& row : results.rows) {
      double error = std::fabs(row[c] - check.exact(row[0]));
      if (error > worst) {
        worst = error;
        worstAt = row[0];
      }
    }
    EXPECT_LT(worst, integrator.tolerance * check.scale) << check.column << " worst at T=" << worstAt;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EndToEndTest, ::testing::ValuesIn(endToEndCases()),
                         [](const ::testing::TestParamInfo<EndToEndCase>& info) {
                           std::string source = info.param.integrator.source;
                           return std::string(info.param.model.name) + "_" + source.substr(0, source.find('.'));
                         });

}  // namespace
