// The automatic step against the fixed step on random models: each generated model is translated
// (by ckirn3, or by fkirn for its Fortran text), compiled once and linked with both integrators
// of the language, and run with the automatic step and with RK4 at a fine step. RK4 is run again
// at twice that step: where the two RK4 runs differ by more than kReferenceAgreement the model is
// too stiff for the reference and is not counted. Every other model must give, in every output
// column, the RK4 values within kBound times the column's largest magnitude.
//
// KIRN_RANDOM_MODELS (number of models) and KIRN_RANDOM_SEED (first seed) change the sample;
// KIRN_RANDOM_CKIRN3 and KIRN_RANDOM_FKIRN name other translator programs to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "random_model.h"
#include "simulation_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kBound = 1e-4;               // accepted difference, relative to the column's size
constexpr double kReferenceAgreement = 1e-6;  // RK4 at h against RK4 at 2h, likewise

struct Language {
  const char* name;
  const char* translator;     // default translator program
  const char* translatorEnv;  // environment variable that names another one
  bool fortran;
  int models;    // default number of models
  int required;  // models that must be compared
};

const Language kLanguages[] = {
    {"C", KIRN_CKIRN3, "KIRN_RANDOM_CKIRN3", false, 110, 100},
    {"Fortran", KIRN_FKIRN, "KIRN_RANDOM_FKIRN", true, 24, 20},
};

long environmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

std::string stepText(double step) {
  char text[32];
  std::snprintf(text, sizeof text, "%.8E", step);
  return text;
}

// Runs each model folder given as $1: translate, compile once, link with both integrators, run
// the automatic step with the model's own first step and RK4 at the fine and the coarse step.
const char* kRunScript = R"(cd "$1" || exit 0
"$TRANSLATOR" > listing.txt 2>&1
$COMPILER -c $SOURCE -o temp.o > compile.txt 2>&1 || exit 0
$COMPILER -o auto temp.o ../auto.o $LIBS >> compile.txt 2>&1 || exit 0
$COMPILER -o fixed temp.o ../fixed.o $LIBS >> compile.txt 2>&1 || exit 0
./auto > /dev/null 2> auto.err; echo $? > auto.status; mv temp.csv auto.csv 2> /dev/null
mv temp.PAR model.PAR
for k in fine coarse; do
  sed "s/^PT  3 .*/PT  3   $(cat $k.step)    SIMULATION TIME WIDTH/" model.PAR > temp.PAR
  ./fixed > /dev/null 2> $k.err; echo $? > $k.status; mv temp.csv $k.csv 2> /dev/null
done
)";

int status(const SimulationFolder& folder, const std::string& model, const std::string& run) {
  std::string text = folder.read(model + "/" + run + ".status");
  return text.empty() ? -1 : std::atoi(text.c_str());
}

// Largest difference between two results files over all columns, relative to each column's
// largest magnitude in `reference`.
double worstDifference(const ResultsFile& a, const ResultsFile& reference, std::string* where) {
  if (a.header != reference.header || a.rows.size() != reference.rows.size()) {
    *where = "different shape";
    return INFINITY;
  }
  double worst = 0;
  for (size_t c = 1; c < reference.header.size(); ++c) {
    double size = 0;
    for (const auto& row : reference.rows) size = std::max(size, std::fabs(row[c]));
    for (size_t r = 0; r < reference.rows.size(); ++r) {
      double d = std::fabs(a.rows[r][c] - reference.rows[r][c]);
      double relative = d == 0 ? 0 : d / size;
      if (!(relative <= worst)) {
        worst = relative;
        *where = reference.header[c] + " at T=" + std::to_string(reference.rows[r][0]);
      }
    }
  }
  return worst;
}

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class RandomModelTest : public ::testing::TestWithParam<Language> {};

TEST_P(RandomModelTest, AutomaticStepAgreesWithFineFixedStep) {
  const Language& language = GetParam();
  const int models = static_cast<int>(environmentNumber("KIRN_RANDOM_MODELS", language.models));
  const long firstSeed = environmentNumber("KIRN_RANDOM_SEED", 1);
  const char* other = std::getenv(language.translatorEnv);
  const std::string translator = other && *other ? other : language.translator;
  const std::string compiler = language.fortran ? "gfortran" : "gcc";

  SimulationFolder root;
  const fs::path sources = KIRN_RUNTIME_SOURCE_DIR;
  const std::string ext = language.fortran ? ".f" : ".c";
  root.copyIn(sources / ("rungeauto" + ext), "rungeauto" + ext);
  root.copyIn(sources / ("runge" + ext), "runge" + ext);
  CommandResult built = root.shell(compiler + " -O2 -c rungeauto" + ext + " -o auto.o && " +
                                   compiler + " -O2 -c runge" + ext + " -o fixed.o");
  ASSERT_EQ(built.status, 0) << built.output;
  root.write("run.sh", kRunScript);

  for (int i = 0; i < models; ++i) {
    RandomModel model = makeRandomModel(static_cast<std::uint64_t>(firstSeed + i));
    std::string dir = "m" + std::to_string(firstSeed + i);
    fs::create_directory(root.path() / dir);
    root.write(dir + "/temp.KIR", language.fortran ? model.fortranText : model.cText);
    root.write(dir + "/fine.step", stepText(model.timeScale / 2000));
    root.write(dir + "/coarse.step", stepText(model.timeScale / 1000));
  }
  CommandResult ran = root.shell("export TRANSLATOR='" + translator + "' COMPILER=" + compiler +
                                 " SOURCE=temp" + (language.fortran ? ".f LIBS=" : ".c LIBS=-lm") +
                                 "; ls -d m* | xargs -P2 -n1 sh ./run.sh");
  ASSERT_EQ(ran.status, 0) << ran.output;

  int compared = 0, stiff = 0;
  double worst = 0;
  std::string worstModel;
  for (int i = 0; i < models; ++i) {
    std::string dir = "m" + std::to_string(firstSeed + i);
    SCOPED_TRACE("seed " + std::to_string(firstSeed + i));
    if (!root.exists(dir + "/temp.o")) {
      ADD_FAILURE() << "not translated or not compiled:\n"
                    << root.read(dir + "/listing.txt").substr(0, 2000)
                    << root.read(dir + "/compile.txt");
      continue;
    }
    ResultsFile automatic, fine, coarse;
    std::string err;
    if (status(root, dir, "fine") != 0 || status(root, dir, "coarse") != 0 ||
        !root.readResults(&fine, &err, dir + "/fine.csv") ||
        !root.readResults(&coarse, &err, dir + "/coarse.csv")) {
      ++stiff;  // RK4 itself failed at this step: no reference
      continue;
    }
    std::string where;
    if (worstDifference(coarse, fine, &where) > kReferenceAgreement) {
      ++stiff;
      continue;
    }
    if (status(root, dir, "auto") != 0 || !root.readResults(&automatic, &err, dir + "/auto.csv")) {
      ADD_FAILURE() << "the automatic step failed: " << root.read(dir + "/auto.err") << err;
      continue;
    }
    double difference = worstDifference(automatic, fine, &where);
    EXPECT_LE(difference, kBound) << where;
    if (difference > worst) {
      worst = difference;
      worstModel = dir + " " + where;
    }
    ++compared;
  }
  EXPECT_GE(compared, std::min(language.required, models * 9 / 10))
      << stiff << " of " << models << " models had no RK4 reference";
  std::printf(
      "%s: %d models compared, %d without reference; worst difference %.3g of the column's size "
      "(%s)\n",
      language.name, compared, stiff, worst, worstModel.c_str());
}

INSTANTIATE_TEST_SUITE_P(Translators, RandomModelTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
