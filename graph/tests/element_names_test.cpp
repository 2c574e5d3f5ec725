// Element names for outputs, from a model description and from the state variable list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "element_names.h"

namespace {

// Both line endings appear, and the bond sections end at "/". Bond 06 is written with a leading
// zero in both the junction and the CI12 line, and it still lands on key 6.
const char kModel[] =
    "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n"
    "SE1    1\n"
    "OJ     -1    2     3     4\n"
    "RE1    2\n"
    "II1    3\n"
    "GY1    4     5\n"
    "ZJ     -5    06    7\n"
    "CI12   06\n"
    "TF1    7     8\n"
    "RE3    8\n"
    "/\n"
    "BC: FL3   FL3\n"
    "BC: EN2   EN2\n"
    "BC: EF06  EF06\n"
    "/\n"
    "SE1\n"
    "PA: V0     12.0\n"
    "E=V0;\n"
    "EOD\n";

TEST(ElementNames, FromTheBondSectionAndTheOutputs) {
  // Keys are bond numbers. Bond 5 touches only GY1 and the junction ZJ, so the two-port names it.
  const std::map<int, std::string> elements = modelBondElements(kModel);
  // One-port elements by their letters; a two-port only where no one-port element sits.
  const std::map<int, std::string> expected = {{1, "SE1"}, {2, "R1"},  {3, "I1"},  {4, "GY1"},
                                               {5, "GY1"}, {6, "C12"}, {7, "TF1"}, {8, "R3"}};
  EXPECT_EQ(elements, expected);
  EXPECT_EQ(modelOutputs(kModel), (std::vector<std::string>{"FL3", "EN2", "EF06"}));
  struct Case {
    const char* label;
    const char* element;
  };
  // The digits after the letters pick the bond. MN6 finds C12 though it is no listed output. Bond
  // 9 is absent, and T, FL and FL3a lack a plain trailing number, so all three give "". XY3 gives
  // "" too.
  for (Case c : {Case{"FL3", "I1"}, Case{"EN2", "R1"}, Case{"EF06", "C12"}, Case{"MN6", "C12"},
                 Case{"EF9", ""}, Case{"T", ""}, Case{"XY3", ""}, Case{"FL3a", ""}, Case{"FL", ""},
                 Case{"電圧", ""}})
    EXPECT_EQ(elementOfOutput(c.label, elements), c.element) << c.label;
  // Empty text yields no elements, and a header alone yields no outputs.
  EXPECT_TRUE(modelBondElements("").empty());
  EXPECT_TRUE(modelOutputs("BOND\n").empty());
}

TEST(ElementNames, FromTheStateVariableList) {
  const std::map<int, std::string> expected = {{3, "I1"}, {12, "C2"}};
  EXPECT_EQ(stateBondElements("X[0] e3_L1  \r\nX[1] f12_C2\nX[2] q4_Q1\nnonsense\nX[3] f_C3\n"),
            expected);
}

}  // namespace
