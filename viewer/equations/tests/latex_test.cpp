#include "latex_export.h"

#include <gtest/gtest.h>

TEST(Latex, FromDisplayStrings) {
  const std::pair<const char*, const char*> cases[] = {
      // The worked example in modes 0 to 3.
      {"f2=R1E1t-R1C1$f2d", "f_{2}=R_{1}E_{1}(t)-R_{1}C_{1}\\int f_{2}\\,dt"},
      {"e2#1=R1C1E1t-R1C1e2", "\\dot{e}_{2}=R_{1}C_{1}E_{1}(t)-R_{1}C_{1}e_{2}"},
      {"x2#1=C1F1t-C1K1x2", "\\dot{x}_{2}=C_{1}F_{1}(t)-C_{1}K_{1}x_{2}"},
      {"i2#1=R1V1#1t-%{R1}{C1}i2",
       "\\dot{\\imath}_{2}=R_{1}\\dot{V}_{1}(t)-\\frac{R_{1}}{C_{1}}i_{2}"},
      // Higher derivatives: dots up to four, then a bracketed order; digits add up.
      {"m1x3#2=F1t", "m_{1}\\ddot{x}_{3}=F_{1}(t)"},
      {"x3#12", "\\dddot{x}_{3}"},
      {"x3#4", "\\ddddot{x}_{3}"},
      {"i3#2", "\\ddot{\\imath}_{3}"},
      {"x3#9#3", "x_{3}^{(12)}"},
      {"#1", "\\dot{{}}"},
      // Fractions, with "!" for an empty numerator, nested and unterminated.
      {"%{!}{C1}e2", "\\frac{1}{C_{1}}e_{2}"},
      {"%{T1}{G2}C3e4", "\\frac{\\mathit{TF}_{1}}{\\mathit{GY}_{2}}C_{3}e_{4}"},
      {"%{R1", "\\frac{R_{1}}{}"},
      // Powers, stars, multi-digit subscripts, zero, double integrals.
      {"C1^2R12", "C_{1}^{2}R_{12}"},
      {"^3", "{}^{3}"},
      {"T1*e2", "\\mathit{TF}_{1}\\ast e_{2}"},
      {"@", "0"},
      {"$$f2dd", "\\int \\int f_{2}\\,dt\\,dt"},
      // Digits before the first letter stay on the line; specials are escaped.
      {"12f3", "12f_{3}"},
      {"a_b&{}", "a\\_b\\&\\{\\}"},
      {"e2 3", "e_{2}3"},
      {"a\xff\x01"
       "b",
       "ab"},
      {"", ""},
  };
  for (const auto& [markup, latex] : cases) EXPECT_EQ(markupToLatex(markup), latex) << markup;
}

TEST(Latex, EquationsAsDrawnAndDocument) {
  std::vector<std::string> strings = {"f2=R1E1t", "", "D3=R1e2", "e2#1=R1"};
  EXPECT_EQ(latexEquations(strings), "\\[ f_{2}=R_{1}E_{1}(t) \\]\n\\[ \\dot{e}_{2}=R_{1} \\]\n");
  std::string document = latexDocument(strings);
  EXPECT_EQ(
      document.rfind("\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n", 0),
      0u);
  EXPECT_NE(document.find(latexEquations(strings) + "\\end{document}\n"), std::string::npos);
}
