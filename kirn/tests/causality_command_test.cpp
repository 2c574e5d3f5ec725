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
#include <sstream>

#include "file_access.h"
#include "kie_file.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KirnCausality : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kirn-causality-XXXXXX";
    dir = mkdtemp(name);
  }
  void TearDown() override { fs::remove_all(dir); }

  int kirn(const std::string& args) {
    const std::string command = "cd '" + dir.string() + "' && PATH='" +
                                fs::path(CKIRN3_PATH).parent_path().string() + ":" +
                                getenv("PATH") + "' '" + KIRN_PATH + "' " + args +
                                " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    out = readAll(dir / "out.txt");
    err = readAll(dir / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /// Save `model` as `name` in the scratch folder.
  void save(const BondGraphModel& model, const std::string& name) {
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

  ASSERT_EQ(kirn("causality turned.KIE --write fixed.KIE"), 0) << err;
  EXPECT_EQ(out, "すべての蓄積素子が積分因果律になりました．\nfixed.KIE\n");
  EXPECT_EQ(readAll(dir / "fixed.KIE"), readAll(dir / "drawn.KIE"));

  ASSERT_EQ(kirn("run drawn.KIE --folder a"), 0) << err;
  ASSERT_EQ(kirn("run turned.KIE --auto-causality --out drawn --folder b"), 0) << err;
  EXPECT_NE(err.find("積分因果律"), std::string::npos) << err;
  const std::string results = readAll(dir / "a/Csv/drawn.csv");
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

  EXPECT_EQ(kirn("causality clash.KIE --write out.KIE"), 1);
  EXPECT_EQ(out, "因果律の衝突: SE2 のボンド 2 ← 1 は SE1 に決められています．\n");
  EXPECT_FALSE(fs::exists(dir / "out.KIE"));
  EXPECT_EQ(kirn("run clash.KIE --auto-causality"), 1);
  EXPECT_NE(err.find("SE2"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "Csv"));

  // Keeping a stroke that makes the rest impossible names it.
  EXPECT_EQ(kirn("causality clash.KIE --keep 3"), 1);
  EXPECT_EQ(kirn("causality clash.KIE --keep 9"), 2);
  EXPECT_NE(err.find("bonds 1 to 3"), std::string::npos) << err;
  EXPECT_EQ(kirn("causality " + std::string(KIRN_EXAMPLES_DIR) + "/rc.KIR"), 2);
  EXPECT_NE(err.find("a .KIR file has no strokes"), std::string::npos) << err;
}

}  // namespace
