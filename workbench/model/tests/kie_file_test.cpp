// The workbench model file: golden files, round trips and damaged files.
#include "kie_file.h"

#include <gtest/gtest.h>

#include <cstdio>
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
      {"number of 5 digits", [](BondGraphModel& m) {
         m.kindCounter[2] = 10000;
         m.elements[3].number = 10000;
       }},
      {"port used flag 2", [](BondGraphModel& m) { m.elements[0].portUsed[4] = 2; }},
      {"port head flag 2", [](BondGraphModel& m) { m.elements[0].portIsHead[4] = 2; }},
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

// A one-element model whose single used variable makes the counts easy to find in the bytes.
std::string OneElementFile(BondGraphModel& m) {
  const int i = m.PlaceElement(ElementKind::C, 100, 100, nullptr);
  m.AddUseVar(i, kIntegerTypeText, "n", "", nullptr);
  return Save(m);
}

TEST(KieFile, CountsAndLengthsBeyondTheTablesAreRefused) {
  auto m = std::make_unique<BondGraphModel>();
  const std::string good = OneElementFile(*m);
  const std::string counts = "2 1 2 0 2 4 \x90";  // useVarCount 1, fbVarCount 0, type text
  ASSERT_NE(good.find(counts), std::string::npos);
  auto with = [&](std::string_view from, std::string_view to) {
    std::string s = good;
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"21 used variables", with(counts, "3 21 2 0 2 4 \x90")},
      {"21 feedback variables", with(counts, "2 1 3 21 2 4 \x90")},
      {"negative used variables", with(counts, "3 -1 2 0 2 4 \x90")},
      {"101 outputs", with("10002 0 ", "10004 101 ")},
      {"text length of 8 digits", with("2 4 \x90", "9 99999999 \x90")},
      {"used variable name of 10 bytes", with("2 1 n", "3 10 nnnnnnnnnn")},
      {"negative counter", with("2 1 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 ",
                                "2 1 2 0 3 -1 2 0 2 0 2 0 2 0 2 0 2 0 2 ")},
      {"NUL inside a text", with("2 1 n", std::string("2 1 \0", 5))},
  };
  for (const Case& c : cases) {
    auto target = std::make_unique<BondGraphModel>();
    std::string err;
    EXPECT_FALSE(LoadKie(c.bytes, target.get(), &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(target->elementCount, 0) << c.what;
  }
  auto target = std::make_unique<BondGraphModel>();
  std::string err;
  ASSERT_TRUE(LoadKie(good, target.get(), &err)) << err;
  EXPECT_EQ(target->elements[0].useVarName[0].view(), "n");
}

// Flags are written as 1 only when they equal 1 and read as 1 for any non-zero value.
TEST(KieFile, FlagsAreNormalised) {
  Drawing d;
  DrawRcCircuit(d);
  BondGraphModel& m = *d.model;
  ASSERT_EQ(m.bonds[1].strokeAtHead, 0);  // the C is the head: stroke at the junction
  const std::string plain = Save(m);
  m.elements[2].spareFlag[3] = 7;
  m.bonds[1].strokeAtHead = 7;
  EXPECT_EQ(Save(m), plain);  // 7 is written as 0

  m.elements[2].spareFlag[3] = 1;
  m.bonds[1].strokeAtHead = 1;
  const std::string flagged = Save(m);
  // Where the two files differ, the flagged one holds "2 1 "; a file with "3 -5 " there reads
  // the same.
  std::string odd = flagged;
  std::size_t at = 0;
  int changed = 0;
  while (at < flagged.size()) {
    if (flagged.compare(at, 4, "2 1 ") == 0 && plain.compare(at, 4, "2 0 ") == 0) {
      odd.replace(at + (odd.size() - flagged.size()), 4, "3 -5 ");
      ++changed;
      at += 4;
    } else {
      ++at;
    }
  }
  ASSERT_EQ(changed, 2);
  auto loaded = std::make_unique<BondGraphModel>();
  std::string err;
  ASSERT_TRUE(LoadKie(odd, loaded.get(), &err)) << err;
  EXPECT_EQ(loaded->elements[2].spareFlag[3], 1);
  EXPECT_EQ(loaded->bonds[1].strokeAtHead, 1);
  EXPECT_EQ(Save(*loaded), flagged);
}

TEST(KieFile, FilesOnDisk) {
  Drawing d;
  DrawRcCircuit(d);
  const std::string path = ::testing::TempDir() + "kie_file_test.KIE";
  std::string err;
  ASSERT_TRUE(SaveKieFile(*d.model, path, &err)) << err;
  auto loaded = std::make_unique<BondGraphModel>();
  ASSERT_TRUE(LoadKieFile(path, loaded.get(), &err)) << err;
  EXPECT_EQ(Save(*loaded), Save(*d.model));
  std::remove(path.c_str());

  // A missing file leaves the model as it was; an empty name (nothing chosen yet) is not
  // written and says so.
  err.clear();
  EXPECT_FALSE(LoadKieFile(path, loaded.get(), &err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(Save(*loaded), Save(*d.model));
  err.clear();
  EXPECT_FALSE(SaveKieFile(*d.model, "", &err));
  EXPECT_FALSE(err.empty());
}

TEST(KieFile, ValuesTooWideForTheFormatAreNotSaved) {
  auto m = std::make_unique<BondGraphModel>();
  m->kindCounter[0] = 123456789;
  std::string bytes, err;
  EXPECT_FALSE(SaveKie(*m, &bytes, &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
