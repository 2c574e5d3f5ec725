// kirn causality and --auto-causality, the real tool in a temporary folder: the DC motor with
// every stroke turned round gets its drawn strokes back and runs as drawn; a conflict is named
// and nothing is written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "causality.h"
#include "ckirn3_run.h"
#include "file_access.h"
#include "kie_file.h"
#include "model_description_writer.h"
#include "random_bond_graph.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  // Binary mode keeps "\r\n" as written for the byte comparisons; a missing file reads as an empty
  // string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KirnCausality : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place and returns that buffer; dir copies it before the buffer
    // goes out of scope.
    char name[] = "/tmp/kirn-causality-XXXXXX";
    dir = mkdtemp(name);
  }
  void TearDown() override { fs::remove_all(dir); }

  int kirn(const std::string& args) {
    // The tool runs in the scratch folder with CKIRN3_PATH's folder first on PATH, so programs
    // there are found before any other copy; paths are in single quotes.
    const std::string command =
        "cd '" + dir.string() + "' && PATH='" + fs::path(CKIRN3_PATH).parent_path().string() + ":" +
        getenv("PATH") + "' '" + KIRN_PATH + "' " + args + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    out = readAll(dir / "out.txt");
    err = readAll(dir / "err.txt");
    // The tool's exit code, or -1 when it did not exit normally, such as on a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// Save `model` as `name` in the scratch folder.
  void save(const BondGraphModel& model, const std::string& name) {
    // The file access is rooted at the scratch folder, so `name` is relative to it.
    DiskFileAccess disk(dir.string());
    std::string why;
    ASSERT_TRUE(saveKieFile(model, disk, name, &why)) << why;
  }

  fs::path dir;
  std::string out, err;
};

TEST_F(KirnCausality, TurnedStrokesComeBackAndTheModelRunsAsDrawn) {
  const std::string kie = std::string(KIRN_EXAMPLES_DIR) + "/kie/dcmotor.KIE";
  auto model = std::make_unique<BondGraphModel>();
  DiskFileAccess disk;
  std::string why;
  ASSERT_TRUE(loadKieFile(disk, kie, model.get(), &why)) << why;
  save(*model, "drawn.KIE");
  for (int j = 0; j < model->bondCount; ++j) {
    model->bonds[j].strokeAtHead = !model->bonds[j].strokeAtHead;
  }
  save(*model, "turned.KIE");

  // fixed.KIE must equal drawn.KIE byte for byte, so every stroke must come back to its drawn end.
  ASSERT_EQ(kirn("causality turned.KIE --write fixed.KIE"), 0) << err;
  EXPECT_EQ(out, "すべての蓄積素子が積分因果律になりました．\nfixed.KIE\n");
  EXPECT_EQ(readAll(dir / "fixed.KIE"), readAll(dir / "drawn.KIE"));

  // Separate folders keep the two runs apart; "--out drawn" gives the second run's CSV the first
  // one's name.
  ASSERT_EQ(kirn("run drawn.KIE --folder a"), 0) << err;
  ASSERT_EQ(kirn("run turned.KIE --auto-causality --out drawn --folder b"), 0) << err;
  EXPECT_NE(err.find("積分因果律"), std::string::npos) << err;
  const std::string results = readAll(dir / "a/Csv/drawn.csv");
  // The size check makes sure the equality below compares real results, not two empty or missing
  // files.
  EXPECT_GT(results.size(), 1000u);
  EXPECT_EQ(readAll(dir / "b/Csv/drawn.csv"), results);
}

TEST_F(KirnCausality, AConflictIsNamedAndNothingIsWritten) {
  // Two effort sources on one 0-junction, and an R.
  auto m = std::make_unique<BondGraphModel>();
  const int se1 = m->placeElement(ElementKind::SE, 100, 100, nullptr);
  const int zero = m->placeElement(ElementKind::ZeroJunction, 300, 100, nullptr);
  const int se2 = m->placeElement(ElementKind::SE, 500, 100, nullptr);
  const int r = m->placeElement(ElementKind::R, 300, 300, nullptr);
  m->addBond(se1, 4, zero, 0, true, nullptr);
  m->addBond(se2, 0, zero, 4, true, nullptr);
  m->addBond(zero, 6, r, 2, true, nullptr);
  save(*m, "clash.KIE");

  // Exit code 1 goes with the conflict; the output file is not created and run stops before a Csv
  // folder exists.
  EXPECT_EQ(kirn("causality clash.KIE --write out.KIE"), 1);
  EXPECT_EQ(out, "因果律の衝突: SE2 のボンド 2 ← 1 は SE1 に決められています．\n");
  EXPECT_FALSE(fs::exists(dir / "out.KIE"));
  EXPECT_EQ(kirn("run clash.KIE --auto-causality"), 1);
  EXPECT_NE(err.find("SE2"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "Csv"));

  // Keeping a stroke that makes the rest impossible names it.
  EXPECT_EQ(kirn("causality clash.KIE --keep-strokes 3"), 1);
  // Code 2 goes with a refused request: stroke 9 of a model with three bonds, or a .KIR file.
  EXPECT_EQ(kirn("causality clash.KIE --keep-strokes 9"), 2);
  EXPECT_NE(err.find("bonds 1 to 3"), std::string::npos) << err;
  EXPECT_EQ(kirn("causality " + std::string(KIRN_EXAMPLES_DIR) + "/rc.KIR"), 2);
  EXPECT_NE(err.find("a .KIR file has no strokes"), std::string::npos) << err;
}

/// Give every element of kinds C to GY a law and a parameter of its own, as the element
/// dialog's templates do; one output.
void fillLaws(BondGraphModel& m) {
  // Indexed by ElementKind's value, so the kinds C to GY must have the values 0 to 6 in this
  // order; kinds above GY are skipped.
  static const char* const laws[] = {
      "C=Z/%;", "L=Z/%;", "if(J==0) R=Z*%;\r\nif(J!=0) R=Z/%;", "E=%;", "F=%;", "TF=%;", "GY=%;"};
  for (int i = 0; i < m.elementCount; ++i) {
    const int k = static_cast<int>(m.elements[i].kind);
    if (k > static_cast<int>(ElementKind::GY)) continue;
    const std::string name = "P" + std::to_string(i);
    std::string law = laws[k];
    // Every '%' becomes the element's parameter name: for element 3 the R law gets P3 in both
    // places.
    for (size_t at; (at = law.find('%')) != std::string::npos;) law.replace(at, 1, name);
    std::string why;
    // An ASSERT in a void helper only leaves the helper, so the caller wraps fillLaws in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(m.setElementTexts(i, law, name, "0.5", "", "", &why)) << why;
  }
  std::string why;
  ASSERT_TRUE(m.addOutput("Effort", "1", &why)) << why;
}

// Every random graph the command accepts (integral causality everywhere, no loop) translates
// with ckirn3; the first few are compiled with the integrator and run.
TEST_F(KirnCausality, AcceptedRandomGraphsTranslateAndRun) {
  // The fixed seed gives the same 1000 graphs every run, so a graph named by n in a failure can be
  // rebuilt.
  std::mt19937 rng(7);
  Graph g;
  int accepted = 0, ran = 0;
  for (int n = 0; n < 1000; ++n) {
    // g is reused: randomBondGraph fills it anew each time, and m refers into it.
    randomBondGraph(rng, g);
    BondGraphModel& m = *g.m;
    const CausalityResult result = assignCausality(m, CausalityMode::AssignAll);
    if (!result.integralEverywhere()) continue;
    ++accepted;
    applyCausality(m, result);
    ASSERT_NO_FATAL_FAILURE(fillLaws(m));
    // The translation runs in memory; the test later takes temp.c and temp.PAR from the same map.
    MemoryFileAccess files;
    std::string why;
    ASSERT_TRUE(modelDescriptionText(m, CompilerType::C, &files.files["temp.KIR"], &why)) << why;
    std::string console;
    ASSERT_EQ(kirn::runCkirn3(files, &console), 0) << "graph " << n << "\n"
                                                   << files.files["temp.KIR"] << console;
    // Only the first three accepted graphs are compiled and run; every accepted graph is still
    // translated.
    if (ran >= 3) continue;
    ++ran;
    const fs::path run = dir / ("run" + std::to_string(n));
    fs::create_directories(run);
    for (const char* f : {"temp.c", "temp.PAR"})
      std::ofstream(run / f, std::ios::binary) << files.files[f];
    // The translated model is built with runge.c from the runtime sources and run; a nonzero
    // status of any step fails the expectation.
    const std::string command = "cd '" + run.string() + "' && gcc -O2 -o temp temp.c '" +
                                KIRN_RUNTIME_SOURCE_DIR + "/runge.c' -lm && ./temp > log.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "graph " << n << "\n" << readAll(run / "log.txt");
    EXPECT_GT(readAll(run / "temp.csv").size(), 100u) << "graph " << n;
  }
  // At least 101 of the 1000 graphs must pass the filter, so the test keeps covering many graphs.
  EXPECT_GT(accepted, 100);
}

}  // namespace
