// The templates of new elements: the texts of each kind and translator, and that every one of
// them is taken by the model and the translators' fields as it stands.
#include "element_template.h"

#include <gtest/gtest.h>

#include "bond_graph_model.h"
#include "translator_fields.h"

namespace {

using K = ElementKind;

struct TemplateCase {
  ElementKind kind;
  int number;
  CompilerType compilerType;
  const char* equation;
  const char* name;
};

TEST(ElementTemplate, EquationAndParameterOfEachKind) {
  const TemplateCase cases[] = {
      {K::R, 2, CompilerType::C, "if(J==0) R=Z*Res2;\r\nif(J!=0) R=Z/Res2;", "Res2"},
      {K::R, 2, CompilerType::Fortran, "      R=Z*Res2**(1-2*J)", "Res2"},
      {K::C, 1, CompilerType::C, "C=Z/Cap1;", "Cap1"},
      {K::C, 1, CompilerType::Fortran, "      C=Z/Cap1", "Cap1"},
      {K::I, 12, CompilerType::C, "L=Z/La12;", "La12"},
      {K::SE, 1, CompilerType::C, "E=E0_1;", "E0_1"},
      {K::SE, 3, CompilerType::Fortran, "      E=E0_3", "E0_3"},
      {K::SF, 7, CompilerType::C, "F=F0_7;", "F0_7"},
      {K::TF, 1, CompilerType::C, "TF=Nt1;", "Nt1"},
      {K::GY, 1, CompilerType::Fortran, "      GY=Km1", "Km1"},
      // Numbers too long for the usual name take the lower-case label.
      {K::R, 1000, CompilerType::C, "if(J==0) R=Z*r1000;\r\nif(J!=0) R=Z/r1000;", "r1000"},
      {K::SE, 9999, CompilerType::Fortran, "      E=se9999", "se9999"},
      {K::I, 9999, CompilerType::C, "L=Z/La9999;", "La9999"},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(std::string(kindInfo(c.kind).label) + std::to_string(c.number));
    const ElementTexts t = elementTemplate(c.kind, c.number, c.compilerType);
    EXPECT_EQ(t.equation, c.equation);
    EXPECT_EQ(t.parName, c.name);
    EXPECT_EQ(t.parValue, "1.0");
    EXPECT_EQ(t.parUnit, "");
    EXPECT_FALSE(t.parComment.empty());
  }
  const ElementTexts junction = elementTemplate(K::OneJunction, 1, CompilerType::C);
  EXPECT_TRUE(junction.equation.empty() && junction.parName.empty() && junction.parValue.empty());
}

// Every kind, every width of number and both translators: the model stores the texts and each
// parameter reads back from its field exactly.
TEST(ElementTemplate, EveryTemplateFitsTheModelAndTheTranslators) {
  BondGraphModel model;
  ASSERT_GE(model.placeElement(K::R, 100, 100, nullptr), 0);
  for (int kind = 0; kind <= static_cast<int>(K::GY); ++kind) {
    for (int number : {1, 9, 10, 99, 100, 999, 1000, 9999}) {
      for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
        SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(number));
        const ElementTexts t = elementTemplate(static_cast<ElementKind>(kind), number, type);
        std::string err;
        EXPECT_TRUE(model.setElementTexts(0, t.equation, t.parName, t.parValue, t.parUnit,
                                          t.parComment, &err))
            << err;
        EXPECT_TRUE(parameterNameFits(t.parName, type, static_cast<ElementKind>(kind), &err))
            << err;
        EXPECT_TRUE(parameterValueFits(t.parValue, t.parUnit, type, &err)) << err;
        EXPECT_NE(t.equation.find(t.parName), std::string::npos);
      }
    }
  }
}

TEST(ElementTemplate, OnlyAnElementWithoutEquationAndParametersIsNew) {
  BondGraphModel model;
  ASSERT_GE(model.placeElement(K::C, 100, 100, nullptr), 0);
  EXPECT_TRUE(hasNoEquationOrParameters(model.elements[0]));
  ASSERT_TRUE(model.setElementTexts(0, "", "", "", "", "note", nullptr));
  EXPECT_FALSE(hasNoEquationOrParameters(model.elements[0]));
  ASSERT_TRUE(model.setElementTexts(0, "C=Z;", "", "", "", "", nullptr));
  EXPECT_FALSE(hasNoEquationOrParameters(model.elements[0]));
}

}  // namespace
