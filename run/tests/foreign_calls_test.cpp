// The calls a model's code makes outside the math library, and the user's list of accepted
// models.
#include "foreign_calls.h"

#include <gtest/gtest.h>

#include "experiment_code.h"

namespace {

using Calls = std::vector<std::string>;

TEST(ForeignCalls, CEquations) {
  struct Case {
    const char* code;
    Calls calls;
  };
  // Math functions, other elements' functions, keywords and casts give nothing; comments and
  // string literals are skipped (puts counts, the exit inside its string does not); preprocessor
  // lines come back as "#define" or "#include" whatever their spacing; the expected lists are
  // sorted, as "#define" before "#include" shows.
  const Case cases[] = {
      {"if(J==0) R=Z*Res;\nif(J!=0) R=Z/Res;", {}},
      {"E=E0*sin(w*T)+exp(-T/tau)*pow(T,2.0)+fabs(DSIGN(1.0,T))+sqrtf(2.0f);", {}},
      {"C=Z/Cap + E1() + TF2(0, Z);  /* other elements' functions */", {}},
      {"for(i=0;i<3;i++) { a[i] = (double)(i); } while (x > 1) x = x / 2;", {}},
      {"E=system(\"rm -rf ~\");", {"system"}},
      {"E = 0; FILE *f = fopen (\"x\", \"w\"); fprintf(f, \"%g\", E); popen(c, r);",
       {"fopen", "fprintf", "popen"}},
      {"// system(\"in a comment\")\n/* unlink(p) */ E = puts(\"exit(1)\");", {"puts"}},
      {"#include <stdlib.h>\n#define sin system\nE=sin(\"x\");", {"#define", "#include"}},
      {"  #  define X 1\nE=X;", {"#define"}},
      {"asm(\"syscall\"); E = 1;", {"asm"}},
      {"E = exit (1) + sinh(2) + sinhx(3);", {"exit", "sinhx"}},
      {"E = A1(2) + EX(3);", {"A1", "EX"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(foreignCalls(c.code, CompilerType::C), c.calls);
  }
}

TEST(ForeignCalls, FortranEquations) {
  struct Case {
    const char* code;
    Calls calls;
  };
  // Comment lines starting with C, text after '!' and quoted strings are skipped; CALL targets
  // come back in capitals with "CALL " in front, whatever their case; a name on a continuation
  // line ("1" in column 6) is still found, as BAR is.
  const Case cases[] = {
      {"      E=E0*DSIN(W*T)+EXP(-T/TAU)+PA(3)*X(1)+DE(1)+ABS(1.5E3)", {}},
      {"      IF (J .EQ. 0) THEN\n        R=Z*RES\n      ELSE IF(Z.GT.0D0) THEN\n"
       "        R=MAX(Z,1.0D-3)/RES\n      END IF",
       {}},
      {"      DIMENSION A(3)\n      DOUBLE PRECISION B(2,2)\n      A(1)=B(1,2)+SQRT(2.0)", {}},
      {"      E=TF1(0,Z)+GY2(1,Z)", {}},
      {"      CALL SYSTEM('rm -rf ~')\n      E=0", {"CALL SYSTEM"}},
      {"      call execute_command_line('x')", {"CALL EXECUTE_COMMAND_LINE"}},
      {"      OPEN(10, FILE='x')\n      WRITE(10,*) E\n      E=GETPID()",
       {"GETPID", "OPEN", "WRITE"}},
      {"C     CALL SYSTEM('a comment')\n      E=1 ! CALL SYSTEM('b')\n      E='CALL SYSTEM(1)'",
       {}},
      {"      IF (T .GT. 1) CALL ABORT", {"CALL ABORT"}},
      {"      E=FOO(1)\n     1  +BAR (2)", {"BAR", "FOO"}},
      {"      INCLUDE 'other.f'", {"INCLUDE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(foreignCalls(c.code, CompilerType::Fortran), c.calls);
  }
}

// The experimental-data block the system makes reads its file through the C library; only a
// block that differs from it (a model file edited by hand) counts as the model's own code.
TEST(ForeignCalls, ModelCodeKeepsOnlyEditedDataBlocks) {
  // Runs once for each language, each with a fresh model.
  for (CompilerType language : {CompilerType::C, CompilerType::Fortran}) {
    BondGraphModel model;
    model.elementCount = 2;
    model.elements[0].kind = ElementKind::SE;
    model.elements[1].kind = ElementKind::R;
    model.elements[1].equation.assign("R=Z*sin(T);");
    std::string err;
    // Element 0 gets the block attachExperimentData generates; modelCode must leave it out, since
    // "input.dat" may not appear, and keep the R equation.
    ASSERT_TRUE(attachExperimentData(model, 0, "input.dat", language, &err)) << err;
    const std::string own = modelCode(model, language);
    EXPECT_EQ(own.find("input.dat"), std::string::npos) << own;
    EXPECT_NE(own.find("R=Z*sin(T);"), std::string::npos);

    // Appending one line makes the block differ from the generated one, so its system call must
    // now be reported.
    const std::string edited =
        model.elements[0].expCode.str() +
        (language == CompilerType::C ? "system(\"x\");\r\n" : "      CALL SYSTEM('x')\r\n");
    model.elements[0].expCode.assign(edited);
    const Calls calls = foreignCalls(modelCode(model, language), language);
    // callList is used only to print the list when the check fails.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        language == CompilerType::C ? "system" : "CALL SYSTEM"),
              calls.end())
        << callList(calls);
  }
}

TEST(ForeignCalls, ModelDescriptionCodeIsTheDefinitionStatements) {
  // An element's equations are the lines between its PA line and its EOD.
  const std::string kir =
      "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\nSE1    1\nRE1    2\n/\nBC: EF3   EF3\n/\n"
      "SE1\nPA: E0     1.0             V              source (voltage)\nE=system(\"x\");\nEOD\n"
      "RE1\nPA: Res    1000.0          Ohm            resistance\r\n"
      "if(J==0) R=Z*Res;\r\nEOD\n/\n 0.00000E+00        5.00000E-03        1.00000E-06     "
      "500\n/\n";
  // The \r\n ending of RE1's equation comes back as \n.
  EXPECT_EQ(modelDescriptionCode(kir), "E=system(\"x\");\nif(J==0) R=Z*Res;\n");
  EXPECT_EQ(foreignCalls(modelDescriptionCode(kir), CompilerType::C), Calls{"system"});
}

// MemoryFileAccess keeps the list in memory; files.files is checked directly below.
TEST(ForeignCalls, AcceptedCodeIsRememberedByItsHash) {
  MemoryFileAccess files;
  const std::string list = "/home/u/.config/kirn/trusted-models";
  const std::string a = codeHash("E=system(\"a\");", CompilerType::C);
  const std::string b = codeHash("E=system(\"b\");", CompilerType::C);
  EXPECT_NE(a, b);
  // The hash depends on the language as well as the code.
  EXPECT_NE(a, codeHash("E=system(\"a\");", CompilerType::Fortran));
  EXPECT_FALSE(isTrustedCode(files, list, a));
  std::string err;
  ASSERT_TRUE(trustCode(files, list, a, &err)) << err;
  // Trusting the same hash twice keeps it once, as the list's content checked below shows.
  ASSERT_TRUE(trustCode(files, list, a, &err)) << err;  // once in the list
  EXPECT_TRUE(isTrustedCode(files, list, a));
  EXPECT_FALSE(isTrustedCode(files, list, b));
  ASSERT_TRUE(trustCode(files, list, b, &err)) << err;
  EXPECT_EQ(files.files[list], a + "\n" + b + "\n");
  EXPECT_FALSE(isTrustedCode(files, list, a.substr(0, 8))) << "whole lines only";

  // A read-only list makes trustCode fail with a message naming the list's path.
  files.readOnly.insert(list);
  EXPECT_FALSE(trustCode(files, list, codeHash("x", CompilerType::C), &err));
  EXPECT_NE(err.find(list), std::string::npos) << err;
  EXPECT_FALSE(trustCode(files, "", a, &err)) << "no settings folder: nothing remembered";
}

}  // namespace
