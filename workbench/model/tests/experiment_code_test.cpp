// The experimental-data code blocks and the file names they refuse.
#include "experiment_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

// Counts only line feeds, so a block whose every line ends in "\r\n" reports its number of lines;
// a last line without a line feed would not be counted.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Short names for the two translators, used by the case tables below.
constexpr CompilerType C = CompilerType::C;
constexpr CompilerType F = CompilerType::Fortran;

TEST(ExperimentCode, CBlockForAnEffortSource) {
  std::string code, err;
  ASSERT_TRUE(makeExperimentCode(ElementKind::SE, CompilerType::C, "data/in.dat", &code, &err))
      << err;
  // With 21 line feeds and 21 carriage returns, every line of the C block ends in "\r\n" and none
  // ends in a bare line feed.
  EXPECT_EQ(lines(code), 21);
  EXPECT_EQ(std::count(code.begin(), code.end(), '\r'), 21);
  // The file name sits unchanged between double quotes in the fopen call, and a failed open prints
  // a message and exits.
  EXPECT_NE(code.find("\r\nif((fp=fopen(\"data/in.dat\",\"r\"))==NULL)\r\n"
                      "{ printf(\"File could not open\\n \"); exit(1); } \r\n"),
            std::string::npos);
  // The block opens by declaring its loop counter and closes by giving E the value it read.
  EXPECT_EQ(code.substr(code.size() - 9), "E=temp;\r\n");
  EXPECT_EQ(code.substr(0, 8), "int i;\r\n");
}

TEST(ExperimentCode, FortranBlockForAFlowSource) {
  std::string code, err;
  ASSERT_TRUE(makeExperimentCode(ElementKind::SF, CompilerType::Fortran, "in.dat", &code, &err))
      << err;
  EXPECT_EQ(lines(code), 27);
  // Fortran's SAVE keeps these locals between calls, so the counters and data arrays persist from
  // one evaluation to the next.
  EXPECT_NE(code.find("\r\n      SAVE COUNT,FLAG,NUM,EXPDATA,EXPTIME\r\n"), std::string::npos);
  EXPECT_NE(code.find("      OPEN(UNIT=55,FILE='in.dat',FORM='FORMATTED')\r\n"), std::string::npos);
  // Fixed form: nothing past column 72, which fkirn would drop.
  std::istringstream in(code);
  // getline drops the '\n' but keeps the '\r', so 73 bytes here means 72 columns of text plus the
  // carriage return.
  for (std::string line; std::getline(in, line);) EXPECT_LE(line.size(), 73u) << line;
  EXPECT_NE(code.find("\r\n\t           GO TO 30\r\n"), std::string::npos);
  // A flow source's block closes by assigning F instead of E.
  EXPECT_EQ(code.substr(code.size() - 14), "      F=TEMP\r\n");
}

TEST(ExperimentCode, RefusedNames) {
  struct Case {
    CompilerType compiler;
    std::string name;
    bool ok;
  };
  // C names sit inside double quotes, so an empty name, a double quote, a backslash or a line
  // break is refused there. Fortran quotes with apostrophes, so it refuses the apostrophe and
  // takes the double quote. Names of 400 bytes are over either limit.
  const Case cases[] = {
      {C, "", false},
      {C, "a\"b", false},
      {C, "a\\b", false},
      {C, "a\nb", false},
      {C, "it's.dat", true},
      {F, "it's.dat", false},
      {F, "a\"b.dat", true},
      {F, "a\rb", false},
      {C, std::string(400, 'x'), false},
      {F, std::string(400, 'x'), false},
      {C, "予定表.dat", true},
      {F, "予定表.dat", true},  // UTF-8 bytes: no 0x5C inside
      {C, "a b/c.dat", true},
  };
  for (const Case& c : cases) {
    std::string code, err;
    EXPECT_EQ(makeExperimentCode(ElementKind::SE, c.compiler, c.name, &code, &err), c.ok)
        << static_cast<int>(c.compiler) << " " << c.name;
    // An error text is set exactly when the call fails.
    EXPECT_EQ(err.empty(), c.ok);
    if (c.ok) {
      // The name has to appear between the translator's own quote characters, byte for byte:
      // double quotes for C, apostrophes for Fortran.
      EXPECT_NE(code.find((c.compiler == C ? "\"" : "'") + c.name + (c.compiler == C ? "\"" : "'")),
                std::string::npos)
          << code;  // the name's bytes exactly as given
    }
  }
}

// The line holding the name reaches exactly the translator's limit with the longest name:
// 199 characters for ckirn3's definition body lines, 72 columns for fkirn.
TEST(ExperimentCode, LongestNameFillsTheTranslatorsLine) {
  struct Case {
    CompilerType compiler;
    std::size_t maxName, lineLength;
    const char* lineStart;
  };
  // A name of maxName x's makes the line that starts with lineStart exactly lineLength long, and
  // one more character is refused.
  const Case cases[] = {{C, kMaxCDataFileName, 199, "if((fp=fopen("},
                        {F, kMaxFortranDataFileName, 72, "      OPEN("}};
  for (const Case& c : cases) {
    std::string code, err;
    ASSERT_TRUE(
        makeExperimentCode(ElementKind::SF, c.compiler, std::string(c.maxName, 'x'), &code, &err))
        << err;
    // The whole block must also fit the element's expCode field.
    EXPECT_LE(code.size(), decltype(Element::expCode)::kMaxLength);
    const std::size_t start = code.find(c.lineStart);
    ASSERT_NE(start, std::string::npos);
    // find from start gives the offset of that line's "\r\n", so subtracting start gives the
    // line's length without the line end.
    EXPECT_EQ(code.find("\r\n", start) - start, c.lineLength) << static_cast<int>(c.compiler);
    EXPECT_FALSE(makeExperimentCode(ElementKind::SF, c.compiler, std::string(c.maxName + 1, 'x'),
                                    &code, &err));
    EXPECT_FALSE(err.empty());
  }
}

TEST(ExperimentCode, AttachReplacesAndDetachDiscards) {
  auto m = std::make_unique<BondGraphModel>();
  const int se = m->placeElement(ElementKind::SE, 100, 100, nullptr);
  const int c = m->placeElement(ElementKind::C, 300, 100, nullptr);
  ASSERT_TRUE(attachExperimentData(*m, se, "one.dat", CompilerType::C, nullptr));
  // Attaching a second time replaces the first block rather than adding a second one after it.
  ASSERT_TRUE(attachExperimentData(*m, se, "two.dat", CompilerType::C, nullptr));
  const std::string code = m->elements[se].expCode.str();
  EXPECT_EQ(code.find("one.dat"), std::string::npos);
  // find and rfind return the same position only when "if(flag" occurs once.
  EXPECT_EQ(code.find("if(flag"), code.rfind("if(flag"));  // exactly one block
  EXPECT_EQ(m->elements[se].expFile.view(), "two.dat");
  std::string err;
  // A C element refuses experimental data, and a double quote in a C name is refused; neither
  // failure touches the "two.dat" already attached.
  EXPECT_FALSE(attachExperimentData(*m, c, "x.dat", CompilerType::C, &err));
  EXPECT_FALSE(attachExperimentData(*m, se, "bad\".dat", CompilerType::C, &err));
  EXPECT_EQ(m->elements[se].expFile.view(), "two.dat");
  // Detaching clears both the flag and the generated code.
  detachExperimentData(*m, se);
  EXPECT_FALSE(m->elements[se].expUsed);
  EXPECT_TRUE(m->elements[se].expCode.empty());
}

}  // namespace
