/*
 * Checks the extraction steps on small in-memory translator outputs. The steps are readCBody and
 * readFortranBody picking the FUNC body, cutStatements splitting it, readSysVars splitting state
 * records, and stateFunction with alignStateElements tying records to element functions. Exact
 * string comparisons pin down blank removal, line ends and empty slots. The last test checks
 * parseViewerSettings on well-formed, unreadable and short settings.
 */
#include <gtest/gtest.h>

#include "source_extraction.h"
#include "viewer_settings.h"

namespace {

// The prototype also holds "FUNC", so the body starts after the definition line. The "\r\n" line
// checks that the carriage return never reaches a statement, and "}" ends the body.
const char* const kCSource =
    "#include<stdio.h>\n"
    "#include<math.h>\n"
    "void DOUT();\n"
    "double E1();\n"
    "void FUNC(double T,double X[],int N);\n"
    "double FU(int I,double T,double X[]);\n"
    "double OP[100];\n"
    "\n"
    "void FUNC(double T,double X[],int N){\n"
    "      DX[0]=R1(1,(E1()-C1(X[0])));\r\n"
    "      DX[1]=a + b;\n"
    "}\n"
    "\n"
    "double FU(int I,double T,double X[]){\n"
    "  FU=0.0e-00;\n"
    "}\n";

// Pads each line to 72 columns; the text must be at most 72 characters.
std::string fortranLine(const std::string& text) {
  return text + std::string(72 - text.size(), ' ') + "\n";
}

}  // namespace

TEST(CExtraction, TakesTheBodyOfFunc) {
  SourceBody body = readCBody(kCSource);
  EXPECT_EQ(body.statementCount, 2u);
  EXPECT_EQ(cutStatements(body, CompilerType::C),
            (std::vector<std::string>{"DX[0]=R1(1,(E1()-C1(X[0])))", "DX[1]=a+b"}));
}

// With a single FUNC line capture never starts, so not one statement slot exists.
TEST(CExtraction, OneFuncLineGivesNothing) {
  SourceBody body = readCBody("void FUNC(double T,double X[],int N);\n      DX[0]=a;\n}\n");
  EXPECT_EQ(body.statementCount, 0u);
  EXPECT_TRUE(cutStatements(body, CompilerType::C).empty());
}

TEST(CExtraction, MissingSemicolonLeavesSlotsEmpty) {
  // The first captured line lacks ";", so its text runs into the next statement and the second
  // slot stays empty.
  SourceBody body = readCBody("FUNC\nFUNC{\n      DX[0]=a\n      DX[1]=b;\n}\n");
  EXPECT_EQ(cutStatements(body, CompilerType::C), (std::vector<std::string>{"DX[0]=aDX[1]=b", ""}));
  // Text after the last ";" is lost; a line with two statements fills two slots at most.
  SourceBody two = readCBody("FUNC\nFUNC{\n a;b;c;\n}\n");
  EXPECT_EQ(cutStatements(two, CompilerType::C), std::vector<std::string>{"a"});
}

TEST(FortranExtraction, TakesTheBodyOfFunc) {
  // The COMMON line of OUT comes before any "FUNC(" and starts nothing. The continuation line
  // joins statement two. The COMMON in FU and its DX(9) stay out because RETURN has raised the
  // FUNC count.
  std::string source = fortranLine("      SUBROUTINE OUT") + fortranLine("      COMMON /RP/H,X,T") +
                       fortranLine("      OP(1)=X(1)") + fortranLine("      RETURN") +
                       fortranLine("      SUBROUTINE FUNC(T,X,N)") +
                       fortranLine("      DIMENSION X(N),DX(130),DE(40),DF(40)") +
                       fortranLine("      COMMON /FO/DX /ES/DE,DF,ND") +
                       fortranLine("      DX(1)=R1(1,(E1()-C1(X(1))))") +
                       fortranLine("      DX(2)=-C1(X(1))") + fortranLine("     1      *XX(3)") +
                       fortranLine("      RETURN") + fortranLine("      END") +
                       fortranLine("      DOUBLE PRECISION FUNCTION FU(I,T,X)") +
                       fortranLine("      COMMON /ES/DE,DF,ND") + fortranLine("      DX(9)=1");
  SourceBody body = readFortranBody(source);
  EXPECT_EQ(body.statementCount, 2u);
  EXPECT_EQ(cutStatements(body, CompilerType::Fortran),
            (std::vector<std::string>{"DX[1]=R1(1,(E1()-C1(X[1])))", "DX[2]=-C1(X[1])*XX[3]"}));
}

TEST(FortranExtraction, ShortLinesAddNothing) {
  // The empty line and "  x" are shorter than six columns and add nothing.
  SourceBody body = readFortranBody("FUNC(\nCOMMON\n\n  x\n      DX(1)=a\nRETURN\n");
  EXPECT_EQ(body.text, ";DX(1)=a;");
  EXPECT_EQ(body.statementCount, 1u);
}

TEST(SysVarReading, SplitsNameVariableElement) {
  // Trailing blanks and "\r" vanish, and a record without "_" gets an empty element.
  std::vector<SysVar> c =
      readSysVars("X[0] f2_C1  \nX[1] e3_L1  \r\nX[2] f4\n", CompilerType::C, 4);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].name, "X[0]");
  EXPECT_EQ(c[0].variable, "f2");
  EXPECT_EQ(c[0].element, "C1");
  EXPECT_EQ(c[1].element, "L1");
  EXPECT_EQ(c[2].variable, "f4");
  EXPECT_EQ(c[2].element, "");
  EXPECT_EQ(c[3].name, "");  // fewer lines than states

  std::vector<SysVar> f = readSysVars(" X[1] f2_C1\n X[2] e3_L1\n", CompilerType::Fortran, 1);
  ASSERT_EQ(f.size(), 1u);  // extra lines are ignored
  EXPECT_EQ(f[0].name, "X[1]");
  EXPECT_EQ(f[0].element, "C1");
}

TEST(StateElements, NamedByTheFunctionThatTakesTheState) {
  // X[3] and X[4] find no function because the C of "TC3" and of "XC4" follows a name character.
  // X[9] is never called, and an empty name matches nothing.
  const std::vector<std::string> statements = {"DX[0]=R1(1,(E1()-C1(X[0])-C2(X[1])))",
                                               "DX[1]=E1()-L12(X[2])-TC3(X[3])+XC4(X[4])"};
  const std::pair<const char*, const char*> cases[] = {
      {"X[0]", "C1"}, {"X[1]", "C2"}, {"X[2]", "L12"}, {"X[3]", ""},  // no C or L function
      {"X[4]", ""},  // "C4" is the end of another name
      {"X[9]", ""},   {"", ""},
  };
  for (const auto& [name, function] : cases)
    EXPECT_EQ(stateFunction(statements, name), function) << name;

  // CI2 written before CI1: the states' records follow the functions, not the element numbers.
  std::vector<SysVar> records = {
      {"X[0]", "f2", "C2"}, {"X[1]", "f4", "C1"}, {"X[2]", "e5", "C7"}, {"X[3]", "f6", "C5"}};
  // X[0] and X[1] swap to C1 and C2 after the functions. X[3] keeps C5 because no statement calls
  // a function on it.
  alignStateElements(statements, &records);
  EXPECT_EQ(records[0].element, "C1");
  EXPECT_EQ(records[1].element, "C2");
  EXPECT_EQ(records[2].element, "C7");  // a function of another kind changes nothing
  EXPECT_EQ(records[3].element, "C5");
}

TEST(ViewerSettings, ReadsLanguageModeAndOptions) {
  // The expectations read the first line as the language, the second as the mode and the third as
  // the count of "name_value" option lines. "R2_x" expects value -1, and "nounderscore7" expects
  // an empty name with value 7.
  ViewerSettings s = parseViewerSettings("0\n1\n");
  EXPECT_EQ(s.language, CompilerType::C);
  EXPECT_EQ(s.mode, 1);
  EXPECT_TRUE(s.options.empty());

  s = parseViewerSettings("1\r\n2\r\n2\r\nR1_0\r\nR2_x\r\n");
  EXPECT_EQ(s.language, CompilerType::Fortran);
  EXPECT_EQ(s.mode, 2);
  ASSERT_EQ(s.options.size(), 2u);
  EXPECT_EQ(s.options[0].name, "R1");
  EXPECT_EQ(s.options[0].value, 0);
  EXPECT_EQ(s.options[1].name, "R2");
  EXPECT_EQ(s.options[1].value, -1);

  // Language code 2 and mode "x" are both unreadable, giving no language and mode -1.
  s = parseViewerSettings("2\nx\n1\nnounderscore7\n");
  EXPECT_EQ(s.language, std::nullopt);
  EXPECT_EQ(s.mode, -1);
  ASSERT_EQ(s.options.size(), 1u);
  EXPECT_EQ(s.options[0].name, "");
  EXPECT_EQ(s.options[0].value, 7);

  // A count beyond the lines held, or text in the count line, makes up nothing.
  EXPECT_EQ(parseViewerSettings("0\n0\n99999999999999999999\nR1_0\n").options.size(), 1u);
  EXPECT_EQ(parseViewerSettings("0\n0\nabc\nR1_0\n").options.size(), 0u);
  EXPECT_EQ(parseViewerSettings("").mode, -1);
}
