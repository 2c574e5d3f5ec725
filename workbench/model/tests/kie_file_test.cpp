// The workbench model file: golden files, round trips and damaged files.
#include "kie_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "binary_file.h"
#include "experiment_code.h"
#include "test_models.h"

namespace {

std::string Golden(const std::string& name) {
  std::string bytes, err;
  EXPECT_TRUE(ReadBinaryFile(std::string(KIRN_GOLDEN_DIR) + "/" + name, &bytes, &err)) << err;
  return bytes;
}

std::string Save(const BondGraphModel& m) {
  std::string bytes, err;
  EXPECT_TRUE(SaveKie(m, &bytes, &err)) << err;
  return bytes;
}

TEST(KieFile, EmptyModel) {
  auto m = std::make_unique<BondGraphModel>();
  const std::string expected =
      "2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 "
      "3 11 0.00000E+003 11 1.00000E+003 11 1.00000E-052 4 10002 0 ";
  EXPECT_EQ(Save(*m), expected);
  EXPECT_EQ(Save(*m), Golden("empty.KIE"));
}

TEST(KieFile, DrawnModelMatchesGoldenAndRoundTrips) {
  Drawing d;
  DrawRcCircuit(d);
  BondGraphModel& m = *d.model;
  m.SetElementTexts(2, "E=Q/CAP;", "k\r\nm", "1\r\n2", "", "", nullptr);
  m.AddUseVar(2, kIntegerTypeText, "n", "count", nullptr);
  m.AddFbVar(2, "x", "Effort", "1", nullptr);
  m.bonds[2].hasInit = 1;
  m.PrepareInitialValue(1);
  m.bonds[1].hasInit = 1;
  m.bonds[1].initValue.assign("2.5");
  const std::string bytes = Save(m);
  EXPECT_EQ(bytes, Golden("rc.KIE"));
  EXPECT_NE(bytes.find("2 4 k\r\nm"), std::string::npos);
  EXPECT_NE(bytes.find("2 3 2.52 3 DP2"), std::string::npos);  // initValue before initName

  auto loaded = std::make_unique<BondGraphModel>();
  std::string err;
  ASSERT_TRUE(LoadKie(bytes, loaded.get(), &err)) << err;
  EXPECT_EQ(loaded->elements[2].parName.view(), "k\r\nm");
  EXPECT_EQ(Save(*loaded), bytes);
}

TEST(KieFile, LoadingRecomputesHitAreasAndDropsExperimentalData) {
  Drawing d;
  DrawRcCircuit(d);
  BondGraphModel& m = *d.model;
  const Bond expectedBond = m.bonds[0];
  m.bonds[0].hitPoly[0] = {1, 1};  // stale points in the file
  const std::string bytes = Save(m);
  ASSERT_TRUE(AttachExperimentData(m, 0, "in.dat", 0, nullptr));
  m.autoTimeStep = 1;
  std::string err;
  ASSERT_TRUE(LoadKie(bytes, &m, &err)) << err;
  EXPECT_EQ(m.bonds[0].hitPoly, expectedBond.hitPoly);
  EXPECT_EQ(m.elements[0].expUsed, 0);
  EXPECT_EQ(m.autoTimeStep, 1);  // not part of the file
}

TEST(KieFile, DamagedFilesAreRefusedAndTheModelIsKept) {
  Drawing d;
  DrawRcCircuit(d);
  const std::string good = Save(*d.model);
  const std::size_t elementStart = std::string("2 4 2 3 ").size() + 9 * 4;
  auto replaced = [&](std::size_t at, std::string_view from, std::string_view to) {
    std::string s = good;
    EXPECT_EQ(s.substr(at, from.size()), from);
    return s.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"ends early", good.substr(0, good.size() - 3)},
      {"ends inside a text", good.substr(0, good.size() - 1)},
      {"bytes left over", good + "2 0 "},
      {"too many elements", "4 501 " + good.substr(4)},
      {"negative bond count", replaced(4, "2 3 ", "3 -1 ")},
      {"kind out of range", replaced(elementStart, "2 3 ", "2 9 ")},
      {"length digit not a digit", replaced(0, "2 4 ", "x 4 ")},
      {"integer without blank", replaced(0, "2 4 ", "2 44")},
      {"integer not decimal", replaced(0, "2 4 ", "2 a ")},
      {"bad text length", "2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 3 1x 0"},
      {"text longer than its field",
       "2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 3 20 01234567890123456789"},
  };
  for (const Case& c : cases) {
    Drawing target;
    DrawRcCircuit(target);
    std::string err;
    EXPECT_FALSE(LoadKie(c.bytes, target.model.get(), &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(Save(*target.model), good) << c.what;
  }
}

// Files whose fields are all well formed but whose links contradict each other.
TEST(KieFile, InconsistentLinksAreRefused) {
  struct Case {
    const char* what;
    void (*damage)(BondGraphModel&);
  };
  const Case cases[] = {
      {"port names a missing bond", [](BondGraphModel& m) { m.elements[1].portBond[0] = 7; }},
      {"port peer wrong", [](BondGraphModel& m) { m.elements[1].portPeer[0] = 3; }},
      {"bond end out of range", [](BondGraphModel& m) { m.bonds[0].head = 9; }},
      {"bond port out of range", [](BondGraphModel& m) { m.bonds[0].tailPort = 8; }},
      {"numbered junction", [](BondGraphModel& m) { m.elements[1].numbered = 1; }},
      {"duplicate number", [](BondGraphModel& m) { m.elements[3].kind = ElementKind::C; }},
      {"number above counter", [](BondGraphModel& m) { m.kindCounter[0] = 0; }},
  };
  for (const Case& c : cases) {
    Drawing d;
    DrawRcCircuit(d);
    c.damage(*d.model);
    std::string bytes, err;
    if (!SaveKie(*d.model, &bytes, &err)) continue;
    auto target = std::make_unique<BondGraphModel>();
    EXPECT_FALSE(LoadKie(bytes, target.get(), &err)) << c.what;
    EXPECT_EQ(target->elementCount, 0) << c.what;
  }
}

TEST(KieFile, ValuesTooWideForTheFormatAreNotSaved) {
  auto m = std::make_unique<BondGraphModel>();
  m->kindCounter[0] = 123456789;
  std::string bytes, err;
  EXPECT_FALSE(SaveKie(*m, &bytes, &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
