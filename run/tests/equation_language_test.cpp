// Recognising the language the characteristic equations are written in.
#include "equation_language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A model description whose SE1 has `equation` (lines separated by "\n").
std::string kirWith(const std::string& equation) {
  return "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\nSE1    1\n/\nBC: EF1   EF1\n/\nSE1\n"
         "PA: E0     1.0             V;x                            \n" +
         equation + "\nEOD\n/\n 0.00000E+00        1.00000E+00        1.00000E-05     1000\n/\n";
}

TEST(EquationLanguage, MarksOfOneLanguageOnly) {
  using L = EquationLanguage;
  const std::pair<const char*, L> cases[] = {
      {"E=E0;", L::C},
      {"E=E0;\r", L::C},
      {"if (T > 1) {\nE = 0;\n}", L::C},
      {"E = T == 0 ? E0 : 0", L::C},
      {"int n;\nE=E0", L::C},  // a used variable's declaration
      {"      E=E0", L::Unknown},
      {"      IF (T .GT. 1.0) THEN\n      E=0\n      ENDIF", L::Fortran},
      {"      IF (T.gt.1.0) E=0", L::Fortran},
      {"      E = E0\n     &    + 1.0", L::Fortran},
      {"      E = E0\n     1    + 1.0", L::Fortran},
      {"     E=E0;", L::C},  // five blanks before a C statement are no continuation
      {"E=E0;\n      IF (A.EQ.B) E=1", L::Unknown},
      {"", L::Unknown},
  };
  for (const auto& [equation, language] : cases) {
    EXPECT_EQ(equationLanguage(kirWith(equation)), language) << equation;
  }
}

TEST(EquationLanguage, MismatchSaysWhichLanguageTheEquationsLookLike) {
  EXPECT_EQ(languageMismatch(kirWith("E=E0;"), CompilerType::Fortran),
            "特性式はC言語の書き方に見えます (Fortranが選ばれています)．");
  EXPECT_EQ(languageMismatch(kirWith("      IF (T.GT.1) THEN"), CompilerType::C),
            "特性式はFortranの書き方に見えます (C言語が選ばれています)．");
  EXPECT_EQ(languageMismatch(kirWith("E=E0;"), CompilerType::C), "");
  EXPECT_EQ(languageMismatch(kirWith("      E=E0"), CompilerType::Fortran), "");
}

}  // namespace
