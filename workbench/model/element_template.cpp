// Templates of the characteristic equations.
#include "element_template.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

/// One kind's template; "%" in an equation stands for the parameter's name. The names and laws
/// are the ones the help shows. Indexed by ElementKind up to GY; keep in step with it.
struct KindTemplate {
  std::string_view name;
  std::string_view value;
  std::string_view comment;
  std::string_view cEquation;
  std::string_view fortranEquation;
};

constexpr int kTemplateKinds = static_cast<int>(ElementKind::GY) + 1;

constexpr std::array<KindTemplate, kTemplateKinds> kTemplates = {{
    {"Cap", "1.0", "capacitance", "C=Z/%;", "      C=Z/%"},
    {"La", "1.0", "inertance", "L=Z/%;", "      L=Z/%"},
    {"Res", "1.0", "resistance", "if(J==0) R=Z*%;\r\nif(J!=0) R=Z/%;", "      R=Z*%**(1-2*J)"},
    {"E0", "1.0", "effort", "E=%;", "      E=%"},
    {"F0", "1.0", "flow", "F=%;", "      F=%"},
    {"Nt", "1.0", "modulus", "TF=%;", "      TF=%"},
    {"Km", "1.0", "modulus", "GY=%;", "      GY=%"},
}};

constexpr std::size_t kParameterNameLength = 6;

std::string parameterName(ElementKind kind, const KindTemplate& t, int number) {
  const std::string digits = std::to_string(number);
  std::string name(t.name);
  // A name ending in a digit keeps its number apart: E0_1, not E01.
  if (std::isdigit(static_cast<unsigned char>(name.back()))) name += '_';
  name += digits;
  if (name.size() <= kParameterNameLength) return name;
  std::string label(kindInfo(kind).label);
  for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return label + digits;
}

std::string filled(std::string_view equation, const std::string& name) {
  std::string text;
  for (char c : equation) {
    if (c == '%') {
      text += name;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

ElementTexts elementTemplate(ElementKind kind, int number, CompilerType compilerType) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kTemplateKinds) return {};
  const KindTemplate& t = kTemplates[k];
  const std::string name = parameterName(kind, t, number);
  const std::string_view equation =
      compilerType == CompilerType::Fortran ? t.fortranEquation : t.cEquation;
  return {filled(equation, name), name, std::string(t.value), "", std::string(t.comment)};
}

bool hasNoEquationOrParameters(const Element& e) {
  return e.equation.view().empty() && e.parName.view().empty() && e.parValue.view().empty() &&
         e.parUnit.view().empty() && e.parComment.view().empty();
}
