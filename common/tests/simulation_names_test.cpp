// Names a typed parameter, reference or feedback name must not take.
#include "simulation_names.h"

#include <gtest/gtest.h>

namespace {

constexpr CompilerType C = CompilerType::C;
constexpr CompilerType F = CompilerType::Fortran;
constexpr NameUse kReplaced = NameUse::kReplaced;
constexpr NameUse kDeclared = NameUse::kDeclared;

TEST(SimulationNames, Table) {
  struct Case {
    const char* name;
    CompilerType language;
    NameUse use;
    const char* code;  // the element's kind code, for its function's arguments
    bool taken;
  } cases[] = {
      // shared with the integrator, in every use
      {"T", C, kReplaced, "SE", true},
      {"X", C, kReplaced, "SE", true},
      {"PA", C, kDeclared, "SE", true},
      {"H", F, kReplaced, "SE", true},
      {"DX", F, kDeclared, "SE", true},
      {"OP", C, kReplaced, "SE", true},
      {"XX", F, kReplaced, "SE", true},
      {"DSIGN", C, kDeclared, "SE", true},
      {"main", C, kReplaced, "SE", true},
      {"NOUT", F, kDeclared, "SE", true},
      // Fortran ignores case; C does not
      {"t", F, kReplaced, "SE", true},
      {"t", C, kDeclared, "SE", false},
      {"x", F, kDeclared, "SE", true},
      {"x", C, kDeclared, "SE", false},
      // the arguments of the element's own function
      {"Z", C, kReplaced, "RE", true},
      {"J", F, kDeclared, "RE", true},
      {"z", F, kReplaced, "CI", true},
      {"Z", C, kDeclared, "II", true},
      {"J", C, kReplaced, "II", false},
      {"Z", C, kReplaced, "SE", false},
      // element functions: only a declared name would hide one
      {"C1", C, kDeclared, "SE", true},
      {"tf3", F, kDeclared, "SE", true},
      {"GY99", C, kDeclared, "SE", true},
      {"R0", C, kDeclared, "SE", false},
      {"E01", C, kDeclared, "SE", false},
      {"R100", C, kDeclared, "SE", false},
      {"C1", C, kReplaced, "SE", false},
      // the C library the source includes and the integrator links, for C feedback names only
      {"y1", C, kDeclared, "SE", true},
      {"j0", C, kDeclared, "SE", true},
      {"gamma", C, kDeclared, "SE", true},
      {"sinf", C, kDeclared, "SE", true},
      {"M_PI", C, kDeclared, "SE", true},
      {"printf", C, kDeclared, "SE", true},
      {"strtod", C, kDeclared, "SE", true},
      {"double", C, kDeclared, "SE", true},
      {"y1", C, kReplaced, "SE", false},
      {"y1", F, kDeclared, "SE", false},
      {"gamma", C, kReplaced, "SE", false},
      // ordinary names
      {"vc", C, kDeclared, "SE", false},
      {"Res", F, kReplaced, "RE", false},
      {"TT", C, kDeclared, "SE", false},
      {"X1", F, kDeclared, "SE", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSimulationName(c.name, c.language, c.use, elementArguments(c.code)), c.taken)
        << c.name << (c.language == C ? " C " : " Fortran ") << c.code
        << (c.use == kDeclared ? " declared" : " replaced");
  }
}

}  // namespace
