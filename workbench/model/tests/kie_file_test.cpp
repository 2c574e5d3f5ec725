// The workbench model file: golden files, round trips and damaged files.
#include "kie_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "file_access.h"
#include "experiment_code.h"
#include "test_models.h"

namespace {

// Reads a reference file from KIRN_GOLDEN_DIR; a failed read fails the test, but bytes are still
// returned so the comparison also reports.
std::string golden(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(DiskFileAccess(KIRN_GOLDEN_DIR).readFile(name, &bytes)) << name;
  return bytes;
}

// Saves with saveKie and returns the bytes; a failure fails the test and prints the error.
std::string save(const BondGraphModel& m) {
  std::string bytes, err;
  EXPECT_TRUE(saveKie(m, &bytes, &err)) << err;
  return bytes;
}

TEST(KieFile, EmptyModel) {
  auto m = std::make_unique<BondGraphModel>();
  // An integer is written as one length digit, a blank, then that many bytes of digits and a
  // trailing blank, so 0 is "2 0 ". A text is an integer length followed by its raw bytes, so "3
  // 11 0.00000E+00" is 11 then eleven bytes.
  const std::string expected =
      "2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 "
      "3 11 0.00000E+003 11 1.00000E+003 11 1.00000E-052 4 10002 0 ";
  EXPECT_EQ(save(*m), expected);
  // The same bytes must match the stored golden file.
  EXPECT_EQ(save(*m), golden("empty.KIE"));
}

TEST(KieFile, DrawnModelMatchesGoldenAndRoundTrips) {
  Drawing d;
  drawRcCircuit(d);
  BondGraphModel& m = *d.model;
  // Parameter names and values hold several lines joined by "\r\n", and those bytes are stored as
  // they are.
  m.setElementTexts(2, "E=Q/CAP;", "k\r\nm", "1\r\n2", "", "", nullptr);
  m.addUseVar(2, kIntegerTypeText, "n", "count", nullptr);
  m.addFbVar(2, "x", "Effort", "1", nullptr);
  m.bonds[2].hasInit = true;
  m.prepareInitialValue(1);
  m.bonds[1].hasInit = true;
  m.bonds[1].initValue.assign("2.5");
  const std::string bytes = save(m);
  EXPECT_EQ(bytes, golden("rc.KIE"));
  // The length 4 counts the carriage return and line feed of "k\r\nm", and the four bytes follow
  // raw.
  EXPECT_NE(bytes.find("2 4 k\r\nm"), std::string::npos);
  EXPECT_NE(bytes.find("2 3 2.52 3 DP2"), std::string::npos);  // initValue before initName

  auto loaded = std::make_unique<BondGraphModel>();
  std::string err;
  ASSERT_TRUE(loadKie(bytes, loaded.get(), &err)) << err;
  EXPECT_EQ(loaded->elements[2].parName.view(), "k\r\nm");
  // Saving the loaded model gives the original bytes back, so a load followed by a save loses
  // nothing from this file.
  EXPECT_EQ(save(*loaded), bytes);
}

TEST(KieFile, LoadingRecomputesHitAreasAndDropsExperimentalData) {
  Drawing d;
  drawRcCircuit(d);
  BondGraphModel& m = *d.model;
  const Bond expectedBond = m.bonds[0];
  // The file carries a wrong hit point; after loading, the polygon equals the drawn one, so
  // loading computes it again instead of taking the saved points.
  m.bonds[0].hitPoly[0] = {1, 1};  // stale points in the file
  const std::string bytes = save(m);
  // Experimental data is attached after the bytes were taken, and loading them into the same model
  // has to clear it.
  ASSERT_TRUE(attachExperimentData(m, 0, "in.dat", CompilerType::C, nullptr));
  m.autoTimeStep = true;
  m.stiffSolver = true;
  std::string err;
  ASSERT_TRUE(loadKie(bytes, &m, &err)) << err;
  EXPECT_EQ(m.bonds[0].hitPoly, expectedBond.hitPoly);
  EXPECT_FALSE(m.elements[0].expUsed);
  EXPECT_TRUE(m.autoTimeStep);  // not part of the file
  EXPECT_TRUE(m.stiffSolver);
}

TEST(KieFile, DamagedFilesAreRefusedAndTheModelIsKept) {
  Drawing d;
  drawRcCircuit(d);
  const std::string good = save(*d.model);
  // Skipping the element count 4, the bond count 3 and nine four-byte fields lands on the "2 3 "
  // field that the kind case turns into 9.
  const std::size_t elementStart = std::string("2 4 2 3 ").size() + 9 * 4;
  // Checking that `from` is really at `at` makes a change in the saved layout fail here instead of
  // quietly producing some other damage.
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
  // Each damaged file is loaded into a freshly drawn circuit; on refusal an error is set and the
  // model still saves the original bytes, so a failed load leaves its target untouched.
  for (const Case& c : cases) {
    Drawing target;
    drawRcCircuit(target);
    std::string err;
    EXPECT_FALSE(loadKie(c.bytes, target.model, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(save(*target.model), good) << c.what;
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
      {"duplicate number", [](BondGraphModel& m) { m.elements[3].kind = ElementKind::C; }},
      {"number above counter", [](BondGraphModel& m) { m.kindCounter[0] = 0; }},
      {"number of 5 digits",
       [](BondGraphModel& m) {
         // The counter is raised along with the number, so the five-digit width is the only fault.
         m.kindCounter[2] = 10000;
         m.elements[3].number = 10000;
       }},
  };
  for (const Case& c : cases) {
    Drawing d;
    drawRcCircuit(d);
    c.damage(*d.model);
    std::string bytes, err;
    // When saveKie already refuses the damaged model there are no bytes to load, so the case is
    // skipped.
    if (!saveKie(*d.model, &bytes, &err)) continue;
    auto target = std::make_unique<BondGraphModel>();
    EXPECT_FALSE(loadKie(bytes, target.get(), &err)) << c.what;
    // A refused load leaves the fresh target with no elements.
    EXPECT_EQ(target->elementCount, 0) << c.what;
  }
}

// The saved RC circuit with one integer field of element `element` replaced by `value`; `skip`
// counts the fields after its width (1 height ... 5 bottom; port p: 6 + 4p bond, 7 + 4p used,
// 8 + 4p peer, 9 + 4p head; 38 numbered).
std::string withElementField(int element, int skip, std::string_view value) {
  Drawing d;
  drawRcCircuit(d);
  // The width 7777 is saved as "5 7777 ", which occurs once in the file and marks where the
  // element's later fields begin.
  d.model->elements[element].width = 7777;  // found by its value; the width is not checked
  std::string bytes = save(*d.model);
  std::size_t at = bytes.find("5 7777 ");
  EXPECT_NE(at, std::string::npos);
  at += 7;
  // Each integer field takes 2 + d bytes for its length digit d, so "2 0 " moves on by 4; skip - 1
  // steps reach field `skip`, with height as field 1.
  for (int k = 1; k < skip; ++k) at += 2 + static_cast<std::size_t>(bytes[at] - '0');
  const std::size_t length = 2 + static_cast<std::size_t>(bytes[at] - '0');
  // The new field uses the same encoding: "2" becomes "2 2 ", whose length counts the trailing
  // blank.
  return bytes.replace(at, length,
                       std::to_string(value.size() + 1) + " " + std::string(value) + " ");
}

// Yes/no fields that the links depend on hold exactly 0 or 1.
TEST(KieFile, LinkFlagsOtherThanZeroOrOneAreRefused) {
  struct Case {
    const char* what;
    int element, skip;
    const char* value;
    bool ok;
  };
  // Element 0 is the SE, its bond at port 4 (the tail end); element 1 the junction.
  const Case cases[] = {
      {"port used flag 1 as written", 0, 7 + 4 * 4, "1", true},
      {"port used flag 2", 0, 7 + 4 * 4, "2", false},
      {"port head flag 2", 0, 9 + 4 * 4, "2", false},
      {"numbered junction", 1, 38, "1", false},
      {"numbered flag 2", 0, 38, "2", false},
  };
  for (const Case& c : cases) {
    auto target = std::make_unique<BondGraphModel>();
    std::string err;
    EXPECT_EQ(loadKie(withElementField(c.element, c.skip, c.value), target.get(), &err), c.ok)
        << c.what << ": " << err;
    // A successful load brings in all four elements of the circuit, and a refused one brings in
    // none.
    EXPECT_EQ(target->elementCount, c.ok ? 4 : 0) << c.what;
  }
}

// A one-element model whose single used variable makes the counts easy to find in the bytes.
std::string oneElementFile(BondGraphModel& m) {
  const int i = m.placeElement(ElementKind::C, 100, 100, nullptr);
  m.addUseVar(i, kIntegerTypeText, "n", "", nullptr);
  return save(m);
}

TEST(KieFile, CountsAndLengthsBeyondTheTablesAreRefused) {
  auto m = std::make_unique<BondGraphModel>();
  const std::string good = oneElementFile(*m);
  const std::string counts = "2 1 2 0 2 4 \x90";  // useVarCount 1, fbVarCount 0, type text
  ASSERT_NE(good.find(counts), std::string::npos);
  // Replaces the first occurrence of `from`, failing the test when it is absent.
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
  // A plain literal would stop at its NUL, so the length-5 constructor is needed to keep the NUL
  // byte inside the text.
  const Case cases[] = {
      {"21 used variables", with(counts, "3 21 2 0 2 4 \x90")},
      {"21 feedback variables", with(counts, "2 1 3 21 2 4 \x90")},
      {"negative used variables", with(counts, "3 -1 2 0 2 4 \x90")},
      {"101 outputs", with("10002 0 ", "10004 101 ")},
      {"text length of 8 digits", with("2 4 \x90", "9 99999999 \x90")},
      {"used variable name of 10 bytes", with("2 1 n", "3 10 nnnnnnnnnn")},
      {"negative counter",
       with("2 1 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 ", "2 1 2 0 3 -1 2 0 2 0 2 0 2 0 2 0 2 0 2 ")},
      {"NUL inside a text", with("2 1 n", std::string("2 1 \0", 5))},
  };
  for (const Case& c : cases) {
    auto target = std::make_unique<BondGraphModel>();
    std::string err;
    EXPECT_FALSE(loadKie(c.bytes, target.get(), &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(target->elementCount, 0) << c.what;
  }
  auto target = std::make_unique<BondGraphModel>();
  std::string err;
  // The unchanged file still loads, so each refusal above comes from its edit alone.
  ASSERT_TRUE(loadKie(good, target.get(), &err)) << err;
  EXPECT_EQ(target->elements[0].useVars[0].name.view(), "n");
}

// Flags are written as 0 or 1 and read as 1 for any non-zero value.
TEST(KieFile, FlagsAreNormalised) {
  Drawing d;
  drawRcCircuit(d);
  BondGraphModel& m = *d.model;
  ASSERT_FALSE(m.bonds[1].strokeAtHead);  // the C is the head: stroke at the junction
  const std::string plain = save(m);

  m.elements[2].spareFlag[3] = true;
  m.bonds[1].strokeAtHead = true;
  // Setting two flags changes exactly two fields from "2 0 " to "2 1 ".
  const std::string flagged = save(m);
  // Where the two files differ, the flagged one holds "2 1 "; a file with "3 -5 " there reads
  // the same.
  std::string odd = flagged;
  std::size_t at = 0;
  int changed = 0;
  while (at < flagged.size()) {
    if (flagged.compare(at, 4, "2 1 ") == 0 && plain.compare(at, 4, "2 0 ") == 0) {
      // Every "3 -5 " is one byte longer than "2 1 ", so the position in odd moves by how far odd
      // has already grown; the second replacement lands one byte later.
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
  ASSERT_TRUE(loadKie(odd, loaded.get(), &err)) << err;
  EXPECT_TRUE(loaded->elements[2].spareFlag[3]);
  EXPECT_TRUE(loaded->bonds[1].strokeAtHead);
  // Saving writes both flags back as "2 1 ", giving the flagged bytes.
  EXPECT_EQ(save(*loaded), flagged);
}

TEST(KieFile, FilesOnDisk) {
  Drawing d;
  drawRcCircuit(d);
  const std::string path = ::testing::TempDir() + "kie_file_test.KIE";
  DiskFileAccess files;
  std::string err;
  ASSERT_TRUE(saveKieFile(*d.model, files, path, &err)) << err;
  auto loaded = std::make_unique<BondGraphModel>();
  ASSERT_TRUE(loadKieFile(files, path, loaded.get(), &err)) << err;
  EXPECT_EQ(save(*loaded), save(*d.model));
  std::remove(path.c_str());

  // A missing file leaves the model as it was; an empty name (nothing chosen yet) is not
  // written and says so.
  err.clear();
  // The file was removed just before, so loading fails and leaves the earlier contents of loaded
  // in place.
  EXPECT_FALSE(loadKieFile(files, path, loaded.get(), &err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(save(*loaded), save(*d.model));
  err.clear();
  EXPECT_FALSE(saveKieFile(*d.model, files, "", &err));
  EXPECT_FALSE(err.empty());
}

TEST(KieFile, ValuesTooWideForTheFormatAreNotSaved) {
  auto m = std::make_unique<BondGraphModel>();
  // Nine digits plus the trailing blank make ten bytes, one more than a single length digit can
  // count.
  m->kindCounter[0] = 123456789;
  std::string bytes, err;
  EXPECT_FALSE(saveKie(*m, &bytes, &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
