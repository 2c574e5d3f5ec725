// The Fortran translator on an in-memory folder: golden files of the examples, the fixed-column
// reading rules, the layouts of "temp.f" and the parameter file, and its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fortran_dialect.h"
#include "fortran_emitter.h"
#include "fortran_fields.h"
#include "fortran_statement.h"
#include "line_reader.h"
#include "text.h"
#include "translate_fixture.h"

namespace kirn {
namespace {

using testing::padTo;
using testing::readFile;
using testing::replaced;
using testing::RunResult;
using testing::translateFortran;

// Reads an example model from the fortran folder under KIRN_EXAMPLES_DIR, given its base name
// without the .KIR suffix.
std::string fortranExample(const std::string& name) {
  return readFile(std::string(KIRN_EXAMPLES_DIR) + "/fortran/" + name + ".KIR");
}

// Most tests below build on this model by replacing exact pieces of its text. The searched strings
// and the input line numbers in the expected messages therefore follow its layout.
const std::string kRc = fortranExample("rc");

// Lines f(1) ... f(n).
template <typename F>
std::string each(int n, F f) {
  // Each index reaches f as decimal text, and an n below 1 gives an empty string.
  std::string s;
  for (int i = 1; i <= n; ++i) s += f(std::to_string(i));
  return s;
}

// Lines come without their terminators, and the 72-column length checks below rely on that.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  LineReader reader(text);
  std::string_view line;
  while (reader.next(&line)) lines.emplace_back(line);
  return lines;
}

// ---- fixed fields ---------------------------------------------------------------------------

TEST(FixedFieldTest, RealsWithEightImpliedDecimals) {
  // The eight implied decimals apply only when a field has neither a decimal point nor an
  // exponent, so "25" gives 25e-8 while "25.0", "15E2" and "25+3" are read as written. Blanks
  // anywhere are ignored, and an empty or blank field is 0. An exponent may use E or D, or just a
  // sign with no letter, so "2.5+3" is 2500.
  struct Case {
    const char* field;
    bool ok;
    double value;
  } cases[] = {
      {"25", true, 25e-8},     {"25.0", true, 25.0},
      {"", true, 0},           {"               ", true, 0},
      {" 2 5 ", true, 25e-8},  {"-1.5E-3", true, -1.5e-3},
      {"1.0D2", true, 100},    {"2.5+3", true, 2500},
      {"15E2", true, 1500},    {"1E3", true, 1000},
      {"1E-06", true, 1e-6},   {"25+3", true, 25000},
      {"-2D-1", true, -0.2},   {".5", true, 0.5},
      {"+7.", true, 7},        {"1.0E-06", true, 1e-6},
      {"abc", false, 0},       {"1.2.3", false, 0},
      {"E5", false, 0},        {"1.0E", false, 0},
      {"1.0E+9999", false, 0}, {"-", false, 0},
  };
  for (const auto& c : cases) {
    // None of the expected values is -99, so a successful call that left the output untouched
    // would fail the comparison.
    double v = -99;
    EXPECT_EQ(readFixedReal(c.field, 8, &v), c.ok) << c.field;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.field;
    }
  }
}

TEST(FixedFieldTest, WholeNumbers) {
  // Blanks are dropped, so " 1 0" is 10, and an empty field is 0. A decimal point, a letter or an
  // 11-digit value is refused.
  struct Case {
    const char* field;
    bool ok;
    long value;
  } cases[] = {{"       500", true, 500},
               {"", true, 0},
               {" 1 0", true, 10},
               {"-3", true, -3},
               {"5.0", false, 0},
               {"12345678901", false, 0},
               {"x", false, 0}};
  for (const auto& c : cases) {
    long v = -99;
    EXPECT_EQ(readFixedInteger(c.field, &v), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.field;
    }
  }
}

TEST(FixedFieldTest, E15) {
  // The result is fifteen columns: a sign or blank, "0.", eight rounded digits and a two-digit
  // exponent after E. For example, 0.999999999 rounds up to 0.10000000E+01. A three-digit exponent
  // takes the E's column, as in " 0.10000000+101" for 1e100.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.0, " 0.10000000E+01"},         {2.5, " 0.25000000E+01"},
      {-2.5, "-0.25000000E+01"},        {0.0, " 0.00000000E+00"},
      {1e-6, " 0.10000000E-05"},        {0.999999999, " 0.10000000E+01"},
      {123456789.0, " 0.12345679E+09"}, {1e100, " 0.10000000+101"},
      {-1e-100, "-0.10000000E-99"},     {1e-101, " 0.10000000-100"},
      {-2e-101, "-0.20000000-100"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatE15(c.value), c.text) << c.value;
}

// ---- reading rules --------------------------------------------------------------------------

TEST(FortranReadingTest, BondLines) {
  FortranDialect d;
  // This builds twelve six-column fields from column 7, so the twelfth, " 12", lies in columns 73
  // to 78.
  std::string twelve = "OJ    ";
  for (int i = 1; i <= 12; ++i) twelve += " " + padTo(std::to_string(i), 5);
  // Columns 1-2 hold the code and columns 3-6 the name. Each bond field is six columns wide with
  // its first column skipped, so the readable parts are columns 8-12, 14-18 and so on. In
  // "RE12345" the 5 falls in skipped column 7, which leaves one empty field. Trailing blanks up to
  // column 80 add no fields.
  struct Case {
    std::string line;
    const char* code;
    const char* name;
    std::vector<std::string> fields;
  } cases[] = {
      {"SE1    1", "SE", "1   ", {"1"}},
      {"OJ     -1    2     3", "OJ", "    ", {"-1", "2", "3"}},
      {"OJ        1   -2  ", "OJ", "    ", {"1", "-2"}},  // right-aligned fields
      {"RE12345", "RE", "1234", {""}},
      // a twelfth field beyond column 72 is read, to be refused like too many bonds
      {twelve, "OJ", "    ", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {padTo("SE1    1", 80), "SE", "1   ", {"1"}},
  };
  for (const auto& c : cases) {
    BondLine b = d.splitBondLine(c.line);
    EXPECT_EQ(b.code, c.code) << c.line;
    EXPECT_EQ(b.nameField, c.name) << c.line;
    EXPECT_EQ(b.fields, c.fields) << c.line;
  }
  // A section ends on a lone slash or on a slash followed by a blank. "/x" and an empty line do
  // not end it.
  EXPECT_TRUE(d.endsSection("/"));
  EXPECT_TRUE(d.endsSection("/ rest"));
  EXPECT_FALSE(d.endsSection("/x"));
  EXPECT_FALSE(d.endsSection(""));
}

// A parameter, a numerical condition and an initial value without decimal point take 8 implied
// decimal places; ckirn3 reads the same parameter as written.
TEST(FortranReadingTest, ImpliedDecimalsInAWholeRun) {
  // E0's new value fills the 15-column value field, and the PA record shows it in E15 form: "25"
  // becomes 25e-8 and "1E3" becomes 1000.
  struct Case {
    const char* value;
    const char* record;
  } cases[] = {{"25", " 0.25000000E-06"},
               {"25.0", " 0.25000000E+02"},
               {"  2 5", " 0.25000000E-06"},
               {"-1.5E-3", "-0.15000000E-02"},
               {"1E3", " 0.10000000E+04"}};
  for (const auto& c : cases) {
    RunResult r = translateFortran(
        replaced(kRc, "PA: E0     1.0            ", "PA: E0     " + padTo(c.value, 15)));
    ASSERT_EQ(r.status, 0) << c.value << r.console;
    // The record holds index 1, the E15 value, the name E0 and the unit V after a colon.
    EXPECT_NE(r.file("temp.PAR").find(std::string("PA   1  ") + c.record + " E0    :V"),
              std::string::npos)
        << c.value << "\n"
        << r.file("temp.PAR");
  }
  // These are four 18-column fields: start time, end time "10", time width "1" and 500 output
  // times, and DP3's initial value becomes "5". The checks below trace the results: 10 gives
  // 0.1E-06, 1 gives 0.1E-07, 5 gives 0.5E-07, and the count 500 stays an integer.
  std::string conditions =
      padTo(" 0.00000E+00", 18) + padTo("10", 18) + padTo("1", 18) + "     500";
  RunResult r = translateFortran(replaced(
      replaced(kRc, " 0.00000E+00        5.00000E-03        1.00000E-06     500", conditions),
      "DP3    0.0000000E+00", "DP3    5"));
  ASSERT_EQ(r.status, 0) << r.console;
  std::string par = r.file("temp.PAR");
  EXPECT_NE(par.find("PT  2   0.10000000E-06   SIMULATION END TIME\n"), std::string::npos) << par;
  // An exponent without decimal point is read as written.
  std::string exponents = padTo(" 0E0", 18) + padTo("5E-3", 18) + padTo("1E-06", 18) + "     500";
  RunResult e = translateFortran(replaced(
      replaced(kRc, " 0.00000E+00        5.00000E-03        1.00000E-06     500", exponents),
      "DP3    0.0000000E+00", "DP3    -2E-7"));
  ASSERT_EQ(e.status, 0) << e.console;
  EXPECT_NE(e.file("temp.PAR")
                .find("PT  1   0.00000000E+00   SIMULATION START TIME\n"
                      "PT  2   0.50000000E-02   SIMULATION END TIME\n"
                      "PT  3   0.10000000E-05   SIMULATION TIME WIDTH\n"),
            std::string::npos)
      << e.file("temp.PAR");
  // DP3's -2E-7 keeps its exponent and is written as -0.20000000E-06.
  EXPECT_NE(e.file("temp.PAR").find("ST  1  -0.20000000E-06   DP3       \n"), std::string::npos);
  EXPECT_NE(par.find("PT  3   0.10000000E-07   SIMULATION TIME WIDTH\n"), std::string::npos) << par;
  EXPECT_NE(par.find("NO          500               NUMBER OF OUTPUT TIMES\n"), std::string::npos);
  EXPECT_NE(par.find("ST  1   0.50000000E-07   DP3       \n"), std::string::npos) << par;

  // This run of the rc.KIR example through translate() writes its parameter record in another
  // number form, with six decimals and a lowercase e.
  RunResult c = testing::translate(
      replaced(readFile(std::string(KIRN_EXAMPLES_DIR) + "/rc.KIR"), "E0     1.0 ", "E0     25  "));
  ASSERT_EQ(c.status, 0) << c.console;
  EXPECT_NE(c.file("temp.PAR").find("PA   1   2.500000e+01"), std::string::npos);
}

// Text in a skipped column changes nothing.
TEST(FortranReadingTest, SkippedColumns) {
  // Each condition field's last three columns are skipped (16-18, 34-36 and 52-54). Bond lines
  // skip column 7 and columns 13 and 19 between fields, parameter lines skip columns 11 and 27
  // around the value, and initial-value lines skip column 7.
  const std::string conditions = " 0.00000E+00        5.00000E-03        1.00000E-06     500";
  std::string markedConditions = conditions;
  for (size_t column : {16, 17, 18, 34, 35, 36, 52, 53, 54}) markedConditions[column - 1] = '#';
  struct Case {
    const char* name;
    std::string from, to;
  } cases[] = {
      {"bond line", "OJ     -1    2     3", "OJ    #-1   #2    #3"},
      {"parameter line", "PA: E0     1.0             V", "PA: E0    #1.0            #V"},
      {"numerical conditions", conditions, markedConditions},
      {"initial value", "DP3    0.0000000E+00", "DP3   #0.0000000E+00"},
  };
  RunResult plain = translateFortran(kRc);
  ASSERT_EQ(plain.status, 0);
  for (const auto& c : cases) {
    // Equal lengths keep every other character in its column, so the marked skipped columns are
    // the only difference.
    ASSERT_EQ(c.from.size(), c.to.size()) << c.name;
    RunResult r = translateFortran(replaced(kRc, c.from, c.to));
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    // Both output files must match the unmarked run byte for byte.
    EXPECT_EQ(r.file("temp.PAR"), plain.file("temp.PAR")) << c.name;
    EXPECT_EQ(r.file("temp.f"), plain.file("temp.f")) << c.name;
  }
}

// Text beyond column 72 is refused (a bad case), except a parameter's comment, which is only a
// label: its first 45 characters are kept. Blanks there change nothing.
TEST(FortranReadingTest, OnlyACommentOrBlanksMayRunPastColumn72) {
  // The unit starts at column 28 and the comment at column 43, so columns 28-72 are 45 characters.
  // Of "source voltage" and its 50 z, only the 14 letters and 16 z reach column 72. The C=Z/Cap
  // statement is padded with blanks out to column 90.
  RunResult r = translateFortran(
      replaced(replaced(kRc, "source voltage      ", "source voltage" + std::string(50, 'z')),
               "      C=Z/Cap\n", padTo("      C=Z/Cap", 90) + "\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_NE(r.file("temp.PAR").find(":V              source voltage" + std::string(16, 'z') + "\n"),
            std::string::npos)
      << r.file("temp.PAR");
  // Blanks past column 72 on a statement leave temp.f exactly as the unedited model produces it.
  EXPECT_EQ(r.file("temp.f"), translateFortran(kRc).file("temp.f"));
}

TEST(FortranReadingTest, DeclarationsAfterTheFirstStatementAreStatements) {
  // The PA: line is placed after E=E0, so it counts as a statement rather than a declaration.
  RunResult r = translateFortran(replaced(kRc, "      E=E0\n", "      E=E0\nPA: E9     2.0\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  // E=E0 comes out with E renamed E1 and E0 replaced by PA(1). The PA: line follows unchanged,
  // padded to 72 columns, and E9 gets no parameter record.
  EXPECT_NE(r.file("temp.f").find("      E1=PA(1)" + std::string(58, ' ') + "\n" +
                                  padTo("PA: E9     2.0", 72) + "\n      RETURN\n"),
            std::string::npos)
      << r.file("temp.f");
  EXPECT_EQ(r.file("temp.PAR").find("E9"), std::string::npos);
}

// ---- outputs defined by the user ------------------------------------------------------------

TEST(FortranOutputTest, OutputBlockWithFeedbackAndParameter) {
  // Adds output block VR with feedback CUR taken from bond 2's flow and parameter Rout, after the
  // last BC line.
  RunResult r = translateFortran(replaced(
      kRc, "BC: EN2   EN2\n/\n",
      "BC: EN2   EN2\nOP: VR\nFB: CUR    FL2\nPA: Rout   1000.0\n      OP=CUR*Rout\nEOD\n/\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  std::string f = r.file("temp.f");
  // CUR expands to bond 2's flow expression, and the block's output becomes OP(4), after the three
  // BC outputs.
  EXPECT_NE(f.find(padTo("      CUR=R1(1,(E1()-C1(X(1))))", 72) + "\n" +
                   padTo("      OP(4)=CUR*PA(1)", 72) + "\n      RETURN\n      END\n"),
            std::string::npos)
      << f;
  // Rout takes parameter number 1, so E0 moves to PA(2).
  EXPECT_NE(f.find("      E1=PA(2)"),
            std::string::npos);  // the output block's parameter came first
  std::string par = r.file("temp.PAR");
  // The label record holds index 4, the name padded to 15 columns, then 50 blank comment columns.
  EXPECT_NE(par.find("LA  4  VR             " + std::string(50, ' ') + "\n"), std::string::npos)
      << par;
  EXPECT_NE(par.find("PA   1   0.10000000E+04 Rout  \nPA   2   0.10000000E+01 E0    :V"),
            std::string::npos)
      << par;
  EXPECT_NE(par.find("OP            4               NUMBER OF OUTPUT VARIABLES\n"),
            std::string::npos);
}

// Names outside the IMPLICIT letters would be INTEGER or REAL*4: every feedback and reference
// name is declared REAL*8 after its unit's header, once per unit whatever its case.
TEST(FortranOutputTest, FeedbackAndReferenceNamesAreDeclaredReal) {
  // ICUR sits in the output block, while KV and kv are two feedbacks of EF3 in SE1 and Nref is a
  // reference variable there. ICUR, KV and Nref start with I, K and N, which are outside the
  // IMPLICIT list.
  RunResult r = translateFortran(
      replaced(replaced(kRc, "BC: EN2   EN2\n/\n",
                        "BC: EN2   EN2\nOP: VR\nFB: ICUR   FL2\n      OP=ICUR\nEOD\n/\n"),
               "PA: E0 ", "FB: KV     EF3\nFB: kv     EF3\nRV: Nref\nPA: E0 "));
  ASSERT_EQ(r.status, 0) << r.console;
  std::string f = r.file("temp.f");
  EXPECT_NE(f.find("     1       /ES/DE,DF,ND /FO/DX /PAF/PA /XV/XX\n      REAL*8 ICUR\n" +
                   padTo("      OP(1)=", 12)),
            std::string::npos)
      << f;
  // KV and kv share one declaration spelt as first written, while both assignments keep their own
  // case.
  EXPECT_NE(f.find("/PAF/PA /XV/XX\n      REAL*8 KV\n      REAL*8 Nref\n" +
                   padTo("      KV=C1(X(1))", 72) + "\n" + padTo("      kv=C1(X(1))", 72) + "\n"),
            std::string::npos)
      << f;
}

// The variables a block's statements assign are declared REAL*8 when Fortran would make them
// single precision; names the block declares itself, and integers (I to N), are left alone.
TEST(FortranOutputTest, AssignedVariablesOutsideTheImplicitLettersAreDeclaredReal) {
  // The block declares W itself, and K is an integer name. VS, and u (assigned inside a logical
  // IF), start with letters outside the IMPLICIT list.
  RunResult r = translateFortran(replaced(
      kRc, "      E=E0\n",
      "      REAL W\n      W=1.0\n      VS = E0\n      K=2\n      IF(E0.GT.0) u=E0\n      E=VS\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  // The new declarations are uppercased, follow the order of assignment, and come before the
  // block's own REAL W line.
  EXPECT_NE(r.file("temp.f").find("/PAF/PA /XV/XX\n      REAL*8 VS\n      REAL*8 U\n" +
                                  padTo("      REAL W", 72)),
            std::string::npos)
      << r.file("temp.f");
}

TEST(FortranStatementTest, Names) {
  // The assigned name is uppercased with blanks removed and may follow a statement label or a
  // logical IF. Array elements, DO loops, GO TO, lines with a mark in column 6 and comment lines
  // starting with C or * assign nothing. "DO10I=1.5" assigns DO10I because a period, not a comma,
  // follows. Declared names come from type statements and COMMON lists with dimensions and block
  // names dropped, and SAVE declares none.
  struct Case {
    const char* line;
    const char* assigned;
    std::vector<std::string> declared;
  } cases[] = {
      {"      V=Z/Cap", "V", {}},
      {"      v s = 1.0", "VS", {}},
      {"   10 W=1", "W", {}},
      {"      IF(J.EQ.0) S=Z", "S", {}},
      {"      IF(J.EQ.0) THEN", "", {}},
      {"      Y(3)=1.0", "", {}},
      {"      DO 10 I=1,N", "", {}},
      {"      DO10I=1.5", "DO10I", {}},
      {"      IF(V.EQ.W) GO TO 10", "", {}},
      {"     1  +Q", "", {}},
      {"C     V=1", "", {}},
      {"*     V=1", "", {}},
      {"      V=1 ! W=2", "V", {}},
      {"      REAL*8 V, W(10), Q", "", {"V", "W", "Q"}},
      {"      DOUBLE PRECISION EXPDATA(10000), EXPTIME(10000),TEMP",
       "",
       {"EXPDATA", "EXPTIME", "TEMP"}},
      {"      INTEGER COUNT,FLAG,NUM", "", {"COUNT", "FLAG", "NUM"}},
      {"      COMMON /BLK/ U,V /B2/ W", "", {"U", "V", "W"}},
      {"      REAL :: S", "", {"S"}},
      {"      SAVE V", "", {}},
  };
  for (const auto& c : cases) {
    StatementNames n = fortranStatementNames(c.line);
    EXPECT_EQ(n.assigned, c.assigned) << c.line;
    EXPECT_EQ(n.declared, c.declared) << c.line;
  }
}

TEST(FortranOutputTest, UnknownLabelIsReportedAndSkipped) {
  // The unknown label ZZ2 is reported, yet the run still succeeds. Output 2 gets no statement,
  // output 3 keeps its number, and label record 2 still shows FL2.
  RunResult r = translateFortran(replaced(kRc, "BC: FL2   FL2", "BC: FL2   ZZ2"));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_NE(r.console.find("1 INPUT LINE NO.   8\n*** INPUT DATA ERROR: UNDEFINED LABEL  ***\n"
                           "... ZZ2        IN OUTPUT SPECIFICATION\n process5\n"),
            std::string::npos)
      << r.console;
  EXPECT_EQ(r.file("temp.f").find("OP(2)="), std::string::npos);
  EXPECT_NE(r.file("temp.f").find("OP(3)="), std::string::npos);
  EXPECT_NE(r.file("temp.PAR").find("LA  2  FL2"), std::string::npos);
}

// ---- long expressions -----------------------------------------------------------------------

// An effort source at bond 1 and a flow source at bond n+1 joined by n transformers: the effort of
// bond n+1 grows by one transformer per bond.
std::string transformerChain(int n, const std::string& outputs) {
  // The header line ends with CR LF. A TF line holds its name in columns 3-7 and its two bonds in
  // the fields starting at columns 8 and 14; for example, i = 1 gives "TF1    1     2".
  std::string s = "BOND SYMBOL OUT\r\nSE1    1\n";
  for (int i = 1; i <= n; ++i)
    s += "TF" + padTo(std::to_string(i), 5) + padTo(std::to_string(i), 6) + std::to_string(i + 1) +
         "\n";
  return s + "SF1    " + std::to_string(n + 1) + "\n/\n" + outputs + "/\n";
}

TEST(FortranLongExpressionTest, ListedAndWrittenInPieces) {
  // Seventy transformers make bond 71's effort longer than 400 characters.
  RunResult r = translateFortran(transformerChain(70, "BC: EF71  EF71\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  std::vector<std::string> lines = linesOf(r.file("temp.f"));
  ASSERT_GT(lines.size(), 13u);
  size_t statementLines = 0;
  bool inStatement = false;
  for (const auto& line : lines) {
    // A line counts if it is the OP(1)= line, or if it has a 1 in column 6 and directly follows a
    // counted line.
    inStatement = line.starts_with("      OP(1)=") || (inStatement && line.starts_with("     1"));
    if (!inStatement) continue;
    ++statementLines;
    // Every piece of the statement is padded to exactly 72 columns.
    EXPECT_EQ(line.size(), 72u) << line;
  }
  EXPECT_GE(statementLines,
            8u);  // more than 400 characters: a first line and 6 or more continuations
  std::string longest;
  // The console lists the expression 60 characters per line after an 18-character prefix.
  for (const auto& line : linesOf(r.console))
    if (line.size() > longest.size()) longest = line;
  EXPECT_EQ(longest.size(), 78u) << longest;  // "   EFFORT ( 71) = " and 60 characters
}

// ---- messages -------------------------------------------------------------------------------

// n separate circuits: effort source i and resistor i on bond i, everything solved; then the
// output section `outputs` and the element blocks `blocks`.
std::string circuits(int n, const std::string& outputs, const std::string& blocks) {
  // The header ends with CR LF. All SE lines come before all RE lines, and each SE/RE pair shares
  // bond i.
  std::string s = "BOND SYMBOL OUT DEFIN\r\n";
  for (int i = 1; i <= n; ++i) s += "SE" + padTo(std::to_string(i), 5) + std::to_string(i) + "\n";
  for (int i = 1; i <= n; ++i) s += "RE" + padTo(std::to_string(i), 5) + std::to_string(i) + "\n";
  return s + "/\n" + outputs + "/\n" + blocks + "/\n";
}

// Element block of resistor i with `body` before its statement.
std::string resistorBlock(int i, const std::string& body) {
  // The block header names resistor i, and the body goes before its statement R=Z.
  return "RE" + std::to_string(i) + "\n" + body + "      R=Z\nEOD\n";
}

}  // namespace

// Each case gives a name, the model text and the console message expected for it. Input line
// numbers in the messages count lines of the edited model.
std::vector<testing::BadCase> fortranBadCases() {
  using testing::BadCase;
  const std::string conditions = " 0.00000E+00        5.00000E-03        1.00000E-06     500";
  const std::string badConditions = " 0.00000E+00        5.0x000E-03        1.00000E-06     500";
  const std::string badParameter = "PA: Res    10x0.0          Ohm            resistance          ";
  // Returns n lines, "RV: <prefix>1" through "RV: <prefix>n".
  auto references = [](int n, const std::string& prefix) {
    return each(n, [&](const std::string& i) { return "RV: " + prefix + i + "\n"; });
  };
  return {
      {"undefined kind code", replaced(kRc, "RE1    2\n", "XX1    2\n"),
       " INPUT LINE NO.   4\n*** DATA INPUT ERROR : UNDEFINED LABEL  ***\n... XX1   \n"},
      {"element defined twice", replaced(kRc, "CI1    3\n", "RE1    3\n"),
       " INPUT LINE NO.   5\n ***DUPLICATE INPUT ERROR : RE1   \n"},
      {"bond named at three ends", replaced(kRc, "CI1    3\n", "CI1    02\n"),
       " INPUT LINE NO.   5\n*** INPUT ERROR : BOND 02 HAS MORE THAN TWO ENDS ***\n"},
      {"dummy without partner", replaced(kRc, "CI1    3\n", "CI1    3\nDE1    4\n"),
       " *** INPUT ERROR : WRONG USE OF   1 DUMMY VARIABLES (DE & DF)\n"},
      {"unsolvable model", replaced(kRc, "SE1    1\n", ""),
       "1 *** BOND GRAPH MODEL ERROR     ***\n*** UNSOLVED VARIABLES EXIST   ***\n"
       "*** DECOMPOSITION IS NECESSARY ***\n *** UNSOLVED : EF1 FL1 EF2 FL2 FL3 ***\n"},
      {"twelfth bond field",
       replaced(kRc, "OJ     -1    2     3\n", padTo("OJ     -1    2     3", 73) + "9\n"),
       " INPUT LINE NO.   3\n*** INPUT ERROR : TOO MANY BOND FIELDS ON ONE LINE (LIMIT 11) ***\n"},
      {"statement beyond column 72",
       replaced(kRc, "      C=Z/Cap\n", padTo("      C=Z/Cap", 72) + "*2\n"),
       " INPUT LINE NO.  21\n *** INPUT ERROR : TEXT BEYOND COLUMN 72 IS NOT READ ***\n"},
      {"output line beyond column 72",
       replaced(kRc, "BC: EF3   EF3", padTo("BC: EF3   EF3", 72) + "x"),
       " INPUT LINE NO.   7\n *** INPUT ERROR : TEXT BEYOND COLUMN 72 IS NOT READ ***\n"},
      {"block without statement", replaced(kRc, "      E=E0\n", ""),
       " INPUT LINE NO.  13\n*** INPUT DATA ERROR: NO STATEMENT IN THE BLOCK OF SE1 ***\n"},
      {"output block without statement",
       replaced(kRc, "BC: EN2   EN2\n/\n", "BC: EN2   EN2\nOP: VR\nEOD\n/\n"),
       " INPUT LINE NO.  11\n*** INPUT DATA ERROR: NO STATEMENT IN THE BLOCK OF OP: VR ***\n"},
      {"parameter without value", replaced(kRc, "PA: Res    1000.0    ", "PA: Res              "),
       " INPUT LINE NO.  16\n*** INPUT DATA ERROR: PARAMETER Res WITHOUT VALUE ***\n"},
      {"parameter value longer than 15 columns",
       replaced(kRc, "PA: E0     1.0            ", "PA: E0     1.000000000000001"),
       " INPUT LINE NO.  12\n*** INPUT ERROR : NUMBER LONGER THAN 15 COLUMNS ***\n"},
      {"initial value longer than 15 columns",
       replaced(kRc, "DP3    0.0000000E+00", "DP3    0.000000000000000E+00"),
       " INPUT LINE NO.  25\n*** INPUT ERROR : NUMBER LONGER THAN 15 COLUMNS ***\n"},
      {"parameter named t (time)", replaced(kRc, "PA: E0 ", "PA: t  "),
       " INPUT LINE NO.  12\n*** INPUT DATA ERROR: NAME t IN SE1 IS USED BY THE SIMULATION PROGRAM "
       "***\n"},
      {"feedback named as an element function",
       replaced(kRc, "      E=E0\n", "FB: c1     EF3\n      E=E0\n"),
       " INPUT LINE NO.  13\n*** INPUT DATA ERROR: NAME c1 IN SE1 IS USED BY THE SIMULATION "
       "PROGRAM ***\n"},
      {"feedback of the element's own effort",
       replaced(kRc, "      C=Z/Cap\n", "FB: Q1     EF3\n      C=Z/Cap\n"),
       " INPUT LINE NO.  21\n*** INPUT DATA ERROR: FEEDBACK VARIABLE Q1 OF CI1 IS COMPUTED BY CI1 "
       "ITSELF ***\n"},
      {"illegal output line", replaced(kRc, "BC: FL2   FL2", "XX: FL2   FL2"),
       " INPUT LINE NO.   8\n*** INPUT ERROR: ILLEGAL INPUT DATA ***\n*** " +
           padTo("XX: FL2   FL2", 72) + "\n"},
      {"undefined bond", replaced(kRc, "BC: FL2   FL2", "BC: FL2   FL9"),
       " INPUT LINE NO.   8\n*** INPUT ERROR : UNDEFINED BOND : 9       \n"},
      {"undefined component", replaced(kRc, "RE1\n", "RE7\n"),
       " INPUT LINE NO.  15\n*** INPUT DATA ERROR: UNDEFINED COMPONENT ***\n*** RE7       \n"},
      {"unreadable parameter",
       replaced(kRc, "PA: Res    1000.0          Ohm            resistance          ",
                badParameter),
       " INPUT LINE NO.  16\n*** INPUT ERROR: ILLEGAL INPUT DATA ***\n*** " +
           padTo(badParameter, 72) + "\n"},
      {"null statement line", replaced(kRc, "      E=E0\n", "      E=E0\n\n"),
       " *** INPUT DATA ERROR: NULL LINE ***\n"},
      {"unreadable numerical conditions", replaced(kRc, conditions, badConditions),
       " INPUT LINE NO.  24\n*** INPUT DATA ERROR : ILLEGAL INPUT    ***\n*** " +
           padTo(badConditions, 72) + "\n"},
      {"initial value of an unknown bond", replaced(kRc, "DP3    0.0", "DP9    0.0"),
       " INPUT LINE NO.  25\n*** INPUT DATA ERROR : ILLEGAL INPUT ***\n*** " +
           padTo("DP9    0.0000000E+00", 72) + "\n"},
      {"initial value without integral variable", replaced(kRc, "DP3    0.0", "MN3    0.0"),
       "1      INPUT LINE NO.  25\n      *** INPUT DATA ERROR : UNDEFINED NAME ***\n      ... MN3  "
       " \n"},
      {"52 substitution pairs in an element block",
       replaced(kRc, "      E=E0\n", references(50, "V") + "      E=E0\n"),
       " *** TRANSFORMATION ERROR ***\n"},
      {"31 substitution pairs in an output block",
       replaced(kRc, "BC: EN2   EN2\n/\n",
                "BC: EN2   EN2\nOP: VR\n" + references(30, "V") + "      OP=1.0\nEOD\n/\n"),
       " *** TRANSFORMATION ERROR ***\n"},
      {"substituted line of 200 characters or more",
       replaced(
           kRc, "      E=E0\n",
           each(9, [](const std::string& i) { return "PA: P" + i + "     1.0\n"; }) +
               "PA: A      1.0\n      E=" +
               each(32, [](const std::string& i) { return std::string(i == "1" ? "A" : "+A"); }) +
               "\n"),
       " *** TRANSFORMATION ERROR ***\n"},
      {"39 dummy input lines",
       replaced(kRc, "CI1    3\n",
                "CI1    3\n" + each(39,
                                    [](const std::string& i) {
                                      return "DE1    " + std::to_string(10 + std::stoi(i)) + "\n";
                                    })),
       " INPUT LINE NO.  44\n*** INPUT ERROR : TOO MANY DUMMY INPUT LINES (LIMIT 38) ***\n"},
      {"101 outputs",
       replaced(kRc, "BC: EF3   EF3\n",
                each(101, [](auto) { return std::string("BC: EF3   EF3\n"); })),
       " INPUT LINE NO. 107\n*** INPUT ERROR : TOO MANY OUTPUT VARIABLES (LIMIT 100) ***\n"},
      {"expression longer than 500 characters", transformerChain(80, ""),
       " *** BOND GRAPH MODEL ERROR ***\n *** EXPRESSION LONGER THAN 500 CHARACTERS ***\n"},
      {"131 integral variables",
       circuits(
           44,
           each(44, [](const std::string& b) { return "BC: DP" + padTo(b, 4) + "DP" + b + "\n"; }) +
               each(44,
                    [](const std::string& b) { return "BC: MN" + padTo(b, 4) + "MN" + b + "\n"; }) +
               each(12,
                    [](const std::string& b) { return "BC: EN" + padTo(b, 4) + "EN" + b + "\n"; }),
           resistorBlock(1, each(31,
                                 [](const std::string& k) {
                                   // Thirty-one feedbacks, Q1 to Q31, read EN13 to EN43. Together
                                   // with the 44 DP, 44 MN and EN1 to EN12 outputs, that makes 131
                                   // integral variables, one over 130, while the outputs stay at
                                   // the limit of 100.
                                   return "FB: Q" + padTo(k, 5) + " EN" +
                                          std::to_string(12 + std::stoi(k)) + "\n";
                                 }))),
       "*** INPUT ERROR : TOO MANY INTEGRAL VARIABLES (LIMIT 130) ***\n"},
      {"1000 parameters",
       circuits(21, "",
                each(21,
                     [](const std::string& i) {
                       // Each of the 21 resistor blocks gets 49 parameters named P((i-1)*49+k);
                       // for example, block 2 with k = 1 gives P50. The names P1 to P1029 never
                       // repeat, and 1029 passes the limit of 999.
                       return resistorBlock(
                           std::stoi(i), each(49, [&](const std::string& k) {
                             return "PA: " +
                                    padTo("P" + std::to_string((std::stoi(i) - 1) * 49 +
                                                               std::stoi(k)),
                                          6) +
                                    " 1.0\n";
                           }));
                     })),
       "*** INPUT ERROR : TOO MANY PARAMETERS (LIMIT 999) ***\n"},
      {"101 reference variables",
       replaced(replaced(replaced(kRc, "      E=E0\n", references(40, "A") + "      E=E0\n"),
                         "      R=Z", references(40, "B") + "      R=Z"),
                "      C=Z", references(40, "C") + "      C=Z"),
       "*** INPUT ERROR : TOO MANY REFERENCE VARIABLES (LIMIT 100) ***\n"},
  };
}

namespace {

// A stop after FUNC and FU were written would leave a source that compiles; none stays, whatever
// the stage. The other files keep what was written.
TEST(FortranBadInputTest, StopLeavesNoSource) {
  // A null statement line and an initial value of an unknown bond stop the run at different
  // stages.
  for (const std::string& model : {replaced(kRc, "      C=Z/Cap\n", "      C=Z/Cap\n   \n"),
                                   replaced(kRc, "DP3    0.0", "DP9    0.0")}) {
    MemoryFileAccess folder;
    // A temp.f left over from before must be gone after the stop, so the test checks that it is
    // removed, not just never written.
    folder.files = {{"temp.KIR", model}, {"temp.f", "      END\n"}};
    std::string console;
    EXPECT_EQ(runFkirn(folder, &console), 1);
    EXPECT_FALSE(folder.files.count("temp.f")) << console;
    // sysvar.txt is written before the stop and keeps its line.
    EXPECT_EQ(folder.files["sysvar.txt"], " X[1] f3_C1\n");
  }
}

TEST(FortranBadInputTest, MissingInputFile) {
  // With no temp.KIR the run returns 1 and prints the name it looked for, padded with 42 blanks.
  // It creates no file.
  MemoryFileAccess folder;
  std::string console;
  EXPECT_EQ(runFkirn(folder, &console), 1);
  EXPECT_EQ(console,
            " process1\n** INPUT FILE NAME SUCH AS: B:\\TEST1.KIR **\n** INPUT DATA FILE:temp.KIR" +
                std::string(42, ' ') + "\n** DOES NOT EXIST. CHECK FILE NAME! **\n");
  EXPECT_TRUE(folder.files.empty());
}

TEST(FortranBadInputTest, OutputFileThatCannotBeCreated) {
  // Each output file in turn is made read-only. The run must then return 1 and end its console
  // text with that file's name.
  for (const char* file : {"temp.f", "temp.PAR", "Rfile", "sub.bat", "sysvar.txt"}) {
    MemoryFileAccess folder;
    folder.files["temp.KIR"] = kRc;
    folder.readOnly.insert(file);
    std::string console;
    EXPECT_EQ(runFkirn(folder, &console), 1) << file;
    EXPECT_TRUE(console.ends_with(std::string(" *** FILE NOT OPEN: ") + file + " ***\n"))
        << file << "\n"
        << console;
  }
}

// ---- layouts of "temp.f" --------------------------------------------------------------------

TEST(FortranEmitterTest, LongStatementContinues) {
  // The right side ends at its first blank, so " ignored" is dropped. The first line holds "
  // DX(1)=" (12 columns) plus 60 characters, and the other 40 go on a continuation with 1 in
  // column 6, padded to 72.
  FortranEmitter e;
  Console console;
  std::string rhs(100, 'Q');
  ASSERT_TRUE(e.statement(e.derivativeTarget(1), rhs + " ignored", "", console));
  EXPECT_EQ(e.source, "      DX(1)=" + rhs.substr(0, 60) + "\n     1" + std::string(40, 'Q') +
                          std::string(26, ' ') + "\n");
  e.source.clear();
  // The third argument goes onto a continuation line, joined to the right side with *.
  ASSERT_TRUE(e.statement(e.outputTarget(3), "E1()", "F1()", console));
  EXPECT_EQ(e.source, padTo("      OP(3)=E1()", 72) + "\n" + padTo("     1      *F1()", 72) + "\n");
}

TEST(FortranEmitterTest, DummyFunction) {
  // FU's preamble is fixed, and with no entries the function just returns 0.
  Console console;
  FortranEmitter none;
  ASSERT_TRUE(none.dummyFunction({}, console));
  EXPECT_EQ(none.source,
            "      DOUBLE PRECISION FUNCTION FU(I,T,X)\n"
            "      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)\n"
            "      DIMENSION DE(40),DF(40),X(130)\n"
            "      COMMON /ES/DE,DF,ND\n"
            "      FU=0.0D-00\n      RETURN\n      END\n");
  FortranEmitter two;
  // Entry k becomes label k of a computed GO TO, and each label's statement is followed by RETURN.
  // Labels shorter than two columns are followed by a blank in the list.
  ASSERT_TRUE(two.dummyFunction({"C1(X(1))", "DF(1)"}, console));
  EXPECT_TRUE(two.source.ends_with("      GO TO (1,2 ) I\n" + padTo("    1 FU=C1(X(1))", 72) +
                                   "\n      RETURN\n" + padTo("    2 FU=DF(1)", 72) +
                                   "\n      RETURN\n      END\n"))
      << two.source;

  FortranEmitter twenty;
  // With 20 entries the label list wraps after 19 onto a continuation line.
  ASSERT_TRUE(twenty.dummyFunction(std::vector<std::string>(20, "DE(1)"), console));
  EXPECT_NE(
      twenty.source.find("      GO TO (1,2 ,3 ,4 ,5 ,6 ,7 ,8 ,9 ,10,11,12,13,14,15,16,17,18,19\n"
                         "     1      ,20) I\n"),
      std::string::npos)
      << twenty.source;
  FortranEmitter most;
  // kFortranDummies entries still fit in 72 columns, while one more fails and reports LIMIT 38.
  ASSERT_TRUE(most.dummyFunction(std::vector<std::string>(kFortranDummies, "DE(1)"), console));
  for (const auto& line : linesOf(most.source)) EXPECT_LE(line.size(), 72u) << line;
  FortranEmitter tooMany;
  EXPECT_FALSE(
      tooMany.dummyFunction(std::vector<std::string>(kFortranDummies + 1, "DE(1)"), console));
  EXPECT_NE(console.text().find("TOO MANY DUMMY VARIABLES (LIMIT 38)"), std::string::npos);
}

TEST(FortranEmitterTest, Records) {
  FortranEmitter e;
  // The index sits in columns 3-5 and the name, padded to 15, starts at column 8. The text
  // follows, padded to 50.
  EXPECT_EQ(e.labelRecord(1, "EF3  ", "EF3   extra"),
            "LA  1  EF3            " + padTo("EF3   extra", 50) + "\n");
  // After PA come the index right-aligned in four columns, two blanks, the E15 value, a blank and
  // the name. The unit follows a colon only when it is not empty.
  EXPECT_EQ(e.parameterRecord(1, 2.5, "E0    ", ""), "PA   1   0.25000000E+01 E0    \n");
  EXPECT_EQ(e.parameterRecord(12, -1e100, "W     ", "rad/s"),
            "PA  12  -0.10000000+101 W     :rad/s\n");
  // The code and name join into one 10-column field after the value.
  EXPECT_EQ(e.initialRecord(2, 1.0, "MN", "4   "), "ST  2   0.10000000E+01   MN4       \n");
  // The flag chooses f with _C or e with _L. The name is cut at its first blank, so "ab c" gives
  // "ab".
  EXPECT_EQ(e.systemVariableLine(1, true, "2", "1   "), " X[1] f2_C1\n");
  EXPECT_EQ(e.systemVariableLine(12, false, "14", "ab c"), " X[12] e14_Lab\n");
}

}  // namespace
}  // namespace kirn
