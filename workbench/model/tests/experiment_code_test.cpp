// The experimental-data code blocks and the file names they refuse.
#include "experiment_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(ExperimentCode, CBlockForAnEffortSource) {
  std::string code, err;
  ASSERT_TRUE(MakeExperimentCode(ElementKind::SE, 0, "data/in.dat", &code, &err)) << err;
  EXPECT_EQ(Lines(code), 20);
  EXPECT_EQ(std::count(code.begin(), code.end(), '\r'), 20);
  EXPECT_NE(code.find("\r\nif((fp=fopen(\"data/in.dat\",\"r\"))==NULL)\r\n"
                      "{ printf(\"File could not open\\n \"); exit(1); } \r\n"),
            std::string::npos);
  EXPECT_EQ(code.substr(code.size() - 9), "E=temp;\r\n");
  EXPECT_EQ(code.substr(0, 8), "int i;\r\n");
}

TEST(ExperimentCode, FortranBlockForAFlowSource) {
  std::string code, err;
  ASSERT_TRUE(MakeExperimentCode(ElementKind::SF, 1, "in.dat", &code, &err)) << err;
  EXPECT_EQ(Lines(code), 21);
  EXPECT_NE(code.find("\r\n      SAVE COUNT,FLAG,NUM,EXPDATA,EXPTIME\r\n"), std::string::npos);
  EXPECT_NE(code.find("          OPEN(UNIT=55, FILE='in.dat',FORM='FORMATTED')\r\n"),
            std::string::npos);
  EXPECT_NE(code.find("\r\n\t           GO TO 30\r\n"), std::string::npos);
  EXPECT_EQ(code.substr(code.size() - 14), "      F=TEMP\r\n");
}

TEST(ExperimentCode, RefusedNames) {
  struct Case {
    int compiler;
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {0, "", false},         {0, "a\"b", false},        {0, "a\\b", false},
      {0, "a\nb", false},     {0, "it's.dat", true},     {1, "it's.dat", false},
      {1, "a\"b.dat", true},  {1, "a\rb", false},        {0, std::string(400, 'x'), false},
      {1, std::string(400, 'x'), false},
  };
  for (const Case& c : cases) {
    std::string code, err;
    EXPECT_EQ(MakeExperimentCode(ElementKind::SE, c.compiler, c.name, &code, &err), c.ok)
        << c.compiler << " " << c.name;
    EXPECT_EQ(err.empty(), c.ok);
  }
}

// The line holding the name reaches exactly the translator's limit with the longest name:
// 199 characters for ckirn3's definition body lines, 72 columns for fkirn.
TEST(ExperimentCode, LongestNameFillsTheTranslatorsLine) {
  struct Case {
    int compiler;
    std::size_t maxName, lineLength;
    const char* lineStart;
  };
  const Case cases[] = {{0, kMaxCDataFileName, 199, "if((fp=fopen("},
                        {1, kMaxFortranDataFileName, 72, "          OPEN("}};
  for (const Case& c : cases) {
    std::string code, err;
    ASSERT_TRUE(MakeExperimentCode(ElementKind::SF, c.compiler, std::string(c.maxName, 'x'), &code,
                                   &err))
        << err;
    EXPECT_LE(code.size(), 799u);
    const std::size_t start = code.find(c.lineStart);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(code.find("\r\n", start) - start, c.lineLength) << c.compiler;
    EXPECT_FALSE(MakeExperimentCode(ElementKind::SF, c.compiler, std::string(c.maxName + 1, 'x'),
                                    &code, &err));
    EXPECT_FALSE(err.empty());
  }
}

TEST(ExperimentCode, AttachReplacesAndDetachDiscards) {
  auto m = std::make_unique<BondGraphModel>();
  const int se = m->PlaceElement(ElementKind::SE, 100, 100, nullptr);
  const int c = m->PlaceElement(ElementKind::C, 300, 100, nullptr);
  ASSERT_TRUE(AttachExperimentData(*m, se, "one.dat", 0, nullptr));
  ASSERT_TRUE(AttachExperimentData(*m, se, "two.dat", 0, nullptr));
  const std::string code = m->elements[se].expCode.str();
  EXPECT_EQ(code.find("one.dat"), std::string::npos);
  EXPECT_EQ(code.find("if(flag"), code.rfind("if(flag"));  // exactly one block
  EXPECT_EQ(m->elements[se].expFile.view(), "two.dat");
  std::string err;
  EXPECT_FALSE(AttachExperimentData(*m, c, "x.dat", 0, &err));
  EXPECT_FALSE(AttachExperimentData(*m, se, "bad\".dat", 0, &err));
  EXPECT_EQ(m->elements[se].expFile.view(), "two.dat");
  DetachExperimentData(*m, se);
  EXPECT_EQ(m->elements[se].expUsed, 0);
  EXPECT_TRUE(m->elements[se].expCode.empty());
}

}  // namespace
