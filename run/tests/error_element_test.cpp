// A failed run's messages point at an element of the drawn DC motor: through the generated
// source's line, a translator's element code or a check's label.
#include <gtest/gtest.h>

#include "error_element.h"
#include "file_access.h"
#include "kie_file.h"

namespace {

// The element functions as ckirn3 and fkirn write them (prototypes first in C).
const char* const kCSource =
    "double R1(double J,double Z);\n"          // 1
    "double L1(double Z);\n"                   // 2
    "double R1(double J,double Z){\n"          // 3
    "double R1;\n"                             // 4
    "if(J==0) R1=Z*PA[2];\n"                   // 5
    "}\n"                                      // 6
    "double L2(double Z){\n"                   // 7
    "L2=Z/PA[5];\n"                            // 8
    "}\n"                                      // 9
    "double R3(double J,double Z){\n"          // 10
    "R3=Z*q;\n"                                // 11
    "}\n"                                      // 12
    "void FUNC(double T,double X[],int N){\n"  // 13
    "X[1]=y;\n";                               // 14

const char* const kFortranSource =
    "      SUBROUTINE OUT\n"                         // 1
    "      END\n"                                    // 2
    "      DOUBLE PRECISION FUNCTION GY1()      \n"  // 3
    "      GY1=PA(4)\n"                              // 4
    "      END\n"                                    // 5
    "      DOUBLE PRECISION FUNCTION TF1()      \n"  // 6
    "      TF1=Q\n";                                 // 7

TEST(ErrorElement, MessagesOfTheCompilerTranslatorAndChecks) {
  BondGraphModel model;
  DiskFileAccess files;
  std::string err;
  // The labels expected below are those of the example DC motor model.
  ASSERT_TRUE(loadKieFile(files, std::string(KIRN_EXAMPLES_DIR) + "/kie/dcmotor.KIE", &model, &err))
      << err;
  struct Case {
    // May hold several lines, as the Fortran compiler's message does.
    const char* messages;
    const char* source;
    const char* label;  ///< the element expected, "" for none
  };
  const Case cases[] = {
      {"temp.c:11:5: error: 'q' undeclared (first use in this function)", kCSource, "R3"},
      {"temp.c:5: error: syntax", kCSource, "R1"},
      {"temp.c:8:1: error: x", kCSource, "I2"},
      {"temp.c:14: error: 'y' undeclared", kCSource, ""},  // in FUNC: no element
      {"temp.c:2: warning: prototype", kCSource, ""},      // before any function body
      {"temp.f:7:72:\n\n   7 |       TF1=Q\nError: Symbol 'q' has no IMPLICIT type", kFortranSource,
       "TF1"},
      {"temp.f:4:10: Error", kFortranSource, "GY1"},
      {"NAME Z9 IN RE2 IS NOT DEFINED", "", "R2"},
      {"FEEDBACK VARIABLE E3 OF II2 IS COMPUTED BY II2 ITSELF", "", "I2"},
      {"RE9 IS NOT DEFINED", "", ""},
      {"特性式が入力されていません: R3", "", "R3"},
      {"temp.c:99: error in a line past the end; RE1 named", kCSource, "R1"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages);
    // A negative index means no element and is compared as an empty label.
    const int element = elementNamedByRunError(model, c.messages, c.source);
    EXPECT_EQ(element < 0 ? std::string() : model.elementLabel(element), c.label);
  }
}

}  // namespace
