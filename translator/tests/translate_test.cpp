// Whole translator runs on an in-memory folder: golden files, bad input, stage gating, features.
#include <gtest/gtest.h>

#include <clocale>
#include <utility>

#include "text.h"
#include "translate_fixture.h"

namespace kirn {
namespace {

using testing::kHeader;
using testing::rcBody;
using testing::RunResult;
using testing::translate;

using testing::readFile;
using testing::replaced;

// Returns the prefix of text through the first end. It is used to cut a model short so the run
// meets end of file inside a chosen section, and it records a test failure when end is absent.
std::string upTo(const std::string& text, const std::string& end) {
  size_t at = text.find(end);
  EXPECT_NE(at, std::string::npos) << end;
  return text.substr(0, at + end.size());
}

// The complete RC model. Its lines are numbered the way the messages cite them: 1 is the header, 7
// the output line, 9 to 21 the element blocks (11 is SE1's statement, 14 Res, 20 Cap's statement),
// 23 the numerical conditions and 24 the initial value.
const std::string kRc = kHeader + rcBody();

// ---- bad input ------------------------------------------------------------------------------

using testing::padTo;

// Lines f(from) ... f(to).
template <typename F>
std::string each(int from, int to, F f) {
  // Both ends are included, so each(1, 81, f) gives 81 lines. f receives the number as text, ready
  // to be joined into names and bond fields.
  std::string s;
  for (int i = from; i <= to; ++i) s += f(std::to_string(i));
  return s;
}

// Lines as the workbench writes them.
std::string element(const std::string& code, const std::string& n, const std::string& bond) {
  // The element code, then its number padded to 5, then the bond, so the bond starts in column 8:
  // element("CI", "12", "12") gives CI12   12.
  return code + padTo(n, 5) + bond + "\n";
}
// The bond variable goes in a 6-wide label field and again as the expression: output("EF3") gives
// BC: EF3   EF3.
std::string output(const std::string& variable) {
  return "BC: " + padTo(variable, 6) + variable + "\n";
}
// The name is padded to 6 and followed by a blank, so the variable starts in column 12:
// feedback("vc", "EF3") gives FB: vc     EF3.
std::string feedback(const std::string& name, const std::string& variable) {
  return "FB: " + padTo(name, 6) + " " + variable + "\n";
}

// A chain of n transformers from SE1 on bond 1 to SF1 on bond n+1; its expressions grow by one
// transformer per bond.
std::string transformerChain(int n, const std::string& outputs) {
  // Transformer i joins bond i to bond i+1, so for n = 60 the chain runs from bond 1 to SF1 on
  // bond 61. No element blocks follow, which is why the caller drops DEFIN from the header.
  std::string s = kHeader + std::string("SE1    1\n");
  for (int i = 1; i <= n; ++i)
    s += "TF" + padTo(std::to_string(i), 5) + padTo(std::to_string(i), 6) + std::to_string(i + 1) +
         "\n";
  // A slash closes the bond section. outputs must already be whole BC lines, and a second slash
  // closes their section.
  s += "SF1    " + std::to_string(n + 1) + "\n/\n" + outputs + "/\n";
  return s;
}

// An effort source feeding `levels` stages of a 0-junction that fans its effort out to ten bonds
// and a 1-junction that sums them again: each stage's effort is ten times as long as the last.
std::string fanOut(int levels) {
  // Bond 1 enters the first stage. Stage k uses bonds 100k+1 to 100k+10 between its two junctions
  // and leaves on bond 100k+50; for example, stage 1 uses 101 to 110 and leaves on 150.
  std::string s = kHeader + std::string("SE1    1\n");
  std::string in = "1";
  for (int k = 1; k <= levels; ++k) {
    // The 0-junction holds the incoming bond plus ten others: eleven fields, the limit for one
    // line.
    std::string zero = "ZJ     " + padTo(in, 6), one = "OJ     ";
    for (int j = 1; j <= 10; ++j) {
      std::string c = std::to_string(100 * k + j);
      zero += padTo(c, 6);
      one += padTo(c, 6);
    }
    in = std::to_string(100 * k + 50);
    // Trailing padding is trimmed from the 0-junction line. The 1-junction line ends with the
    // unpadded outgoing bond.
    s += std::string(trimRight(zero)) + "\n" + one + in + "\n";
  }
  return s + "/\n";
}

}  // namespace

// Each case either edits the RC model or builds a new one, and gives the end of the console its
// stop must show; the language test runs this table against the C translator.
std::vector<testing::BadCase> cBadCases() {
  using testing::BadCase;
  // The model is cut right after the slash that closes the element section, so the file ends
  // before the numerical conditions.
  std::string defin = upTo(kRc, "C=Z/Cap;\nEOD\n/\n");
  // 3 + 4 x 45 = 183 characters, 184 with the semicolon, which is below the 199-character line
  // limit. Replacing each of the 45 Cap by PA[3] adds 90 more, and the substitution refuses the
  // result.
  std::string longAssign = "C=Z";
  while (longAssign.size() < 180) longAssign += "+Cap";
  // With E=E0; in front, the line reaches 205 characters, past the limit of 199.
  std::string body200(200, 'x');
  std::vector<BadCase> c = {
      {"unknown code", replaced(kRc, "RE1    2\n", "XX1    2\n"),
       "process1\nINPUT LINE NO.4 ***DATA INPUT ERROR XX 1   \n"},
      {"duplicate element", replaced(kRc, "CI1    3\n", "SE1    3\n"),
       "process1\nINPUT LINE NO.5 ***DUPLICATE INPUT ERROR SE 1   \n"},
      {"dummy without partner",
       replaced(kRc, "CI1    3\n", "CI1    3\nDE1    4\nDF1    5\nDE2    6\n"),
       "DE\nDF\nDE\n*** INPUT ERROR : WRONG : USE OF 2 DUMMY VARIABLES (DE & DF)\n"},
      {"dummy pair of two DE lines", replaced(kRc, "CI1    3\n", "CI1    3\nDE1    4\nDE1    5\n"),
       "*** INPUT ERROR : WRONG : USE OF 1 DUMMY VARIABLES (DE & DF)\n"},
      {"illegal output line", replaced(kRc, "BC: EF3", "XY: EF3"),
       "process4\n INPUT LINE NO.   7\n*** INPUT ERROR: ILLEGAL INPUT DATA :***\n*** XY: EF3   "
       "EF3\n"},
      {"undefined bond in output", replaced(kRc, "BC: EF3   EF3", "BC: EF9   EF9"),
       " INPUT LINE NO.   7\n*** INPUT ERROR : UNDEFINED BOND :        9\n"},
      {"undefined label in output", replaced(kRc, "BC: EF3   EF3", "BC: XY3   XY3"),
       " INPUT LINE NO.   7\n*** INPUT DATA ERROR: UNDEFINED LABEL ***\n"
       "...XY,3 IN OUTPUT SPECIFICATION\n"},
      {"undefined component", replaced(kRc, "CI1\nPA:", "CI2\nPA:"),
       "CI\n INPUT LINE NO.  18\n*** INPUT DATA ERROR: UNDEFINED COMPONENT ***\n*** CI 2       \n"},
      {"header name of more than 4 characters", replaced(kRc, "SE1\nPA:", "SE0001\nPA:"),
       " INPUT LINE NO.   9\n*** INPUT DATA ERROR: UNDEFINED COMPONENT ***\n*** SE 0001    \n"},
      {"undefined bond in feedback", replaced(kRc, "E=E0;", "FB: x      EF9\nE=E0;"),
       " INPUT LINE NO.  11\n*** INPUT ERROR : UNDEFINED BOND :        9\n"},
      {"initial value on unknown bond", replaced(kRc, "DP3    0.0", "DP9    0.0"),
       " INPUT LINE NO.24\n*** INPUT DATA ERROR : ILLEGAL INPUT ***\n*** DP9    0.0000000E+00\n\n"},
      {"initial value of no integral variable", replaced(kRc, "DP3    0.0", "DP2    0.0"),
       " INPUT LINE NO.24\n*** INPUT DATA ERROR : UNDEFINED NAME ***\n...DP    2   \n"},
      {"text after the initial value",
       replaced(kRc, "DP3    0.0000000E+00", "DP3    -1.0000000E-06 x"),
       "*** INPUT DATA ERROR : ILLEGAL INPUT ***\n*** DP3    -1.0000000E-06 x\n\n"},
      {"initial value too long",
       replaced(kRc, "DP3    0.0000000E+00", "DP3    -1.000000000000000000E-06"),
       " INPUT LINE NO.  24\n*** INPUT ERROR : NUMBER LONGER THAN 19 CHARACTERS ***\n"},
      {"substituted statement too long", replaced(kRc, "C=Z/Cap;", longAssign + ";"),
       "CI\n *** TRANSFORMATION ERROR ***\n"},
      {"algebraic loop", replaced(kRc, "CI1    3\n", "RE2    3\n"),
       " *** BOND GRAPH MODEL ERROR ***\n *** UNSOLVED VARIABLES EXIST ***\n *** DECOMPOSITION IS "
       "NECESSARY ***\n"
       " *** UNSOLVED : FL1 EF2 FL2 EF3 FL3 ***\n"},
      {"twelve unsolved variables",
       replaced(kRc, "CI1    3\n", "OJ     3     4     5     6\nRE2    4\nRE3    5\nRE4    6\n"),
       " *** DECOMPOSITION IS NECESSARY ***\n *** UNSOLVED : FL1 EF2 FL2 EF3 FL3 EF4 FL4 EF5 FL5 "
       "EF6 ***\n"
       " *** UNSOLVED : FL6 ***\n"},
      // element blocks the simulation program could not use
      {"block without statement", replaced(kRc, "E=E0;\n", "   \n"),
       "SE\n *** INPUT DATA ERROR: NULL LINE ***\n INPUT LINE NO.  12\n"
       "*** INPUT DATA ERROR: NO STATEMENT IN THE BLOCK OF SE1 ***\n"},
      {"block of used variable declarations only", replaced(kRc, "E=E0;\n", "int k;\ndouble x;\n"),
       " INPUT LINE NO.  13\n*** INPUT DATA ERROR: NO STATEMENT IN THE BLOCK OF SE1 ***\n"},
      {"parameter without value", replaced(kRc, "PA: Res    1000.0    ", "PA: Res              "),
       " INPUT LINE NO.  14\n*** INPUT DATA ERROR: PARAMETER Res WITHOUT VALUE ***\n"},
      {"parameter line without name and value", replaced(kRc, "E=E0;", "PA: \nE=E0;"),
       " INPUT LINE NO.  11\n*** INPUT DATA ERROR: PARAMETER WITHOUT VALUE ***\n"},
      {"parameter named T (time)", replaced(kRc, "PA: E0 ", "PA: T  "),
       " INPUT LINE NO.  10\n*** INPUT DATA ERROR: NAME T IN SE1 IS USED BY THE SIMULATION PROGRAM "
       "***\n"},
      {"reference named X", replaced(kRc, "E=E0;", "RV: X\nE=E0;"),
       " INPUT LINE NO.  11\n*** INPUT DATA ERROR: NAME X IN SE1 IS USED BY THE SIMULATION PROGRAM "
       "***\n"},
      {"feedback named as a math function", replaced(kRc, "E=E0;", feedback("y1", "EF3") + "E=E0;"),
       " INPUT LINE NO.  11\n*** INPUT DATA ERROR: NAME y1 IN SE1 IS USED BY THE SIMULATION "
       "PROGRAM ***\n"},
      {"feedback named as an element function",
       replaced(kRc, "E=E0;", feedback("C1", "EF3") + "E=E0;"),
       " INPUT LINE NO.  11\n*** INPUT DATA ERROR: NAME C1 IN SE1 IS USED BY THE SIMULATION "
       "PROGRAM ***\n"},
      {"parameter named as the resistor's argument", replaced(kRc, "PA: Res ", "PA: Z   "),
       " INPUT LINE NO.  14\n*** INPUT DATA ERROR: NAME Z IN RE1 IS USED BY THE SIMULATION PROGRAM "
       "***\n"},
      {"feedback of the element's own effort",
       replaced(kRc, "C=Z/Cap;", feedback("f1", "EF3") + "C=Z/Cap;"),
       " INPUT LINE NO.  20\n*** INPUT DATA ERROR: FEEDBACK VARIABLE f1 OF CI1 IS COMPUTED BY CI1 "
       "ITSELF ***\n"},
      {"feedback of the resistor's own flow",
       replaced(kRc, "if(J==0)", feedback("i", "FL2") + "if(J==0)"),
       " INPUT LINE NO.  15\n*** INPUT DATA ERROR: FEEDBACK VARIABLE i OF RE1 IS COMPUTED BY RE1 "
       "ITSELF ***\n"},
      {"feedback variables calling each other",
       replaced(replaced(kRc, "C=Z/Cap;", feedback("vs", "EF1") + "C=Z/Cap;"), "E=E0;",
                feedback("vc", "EF3") + "E=E0;"),
       "CI\n/\n\n INPUT LINE NO.  24\n*** INPUT DATA ERROR: FEEDBACK VARIABLES CALL IN A LOOP: SE1 "
       "-> CI1 -> SE1 ***\n"},
      // the file ends inside a section
      {"end in bond section", upTo(kRc, "CI1    3\n"),
       "process1\n*** INPUT ERROR : END OF FILE IN THE BOND SECTION ***\n"},
      {"empty file", "", "process1\n*** INPUT ERROR : END OF FILE IN THE BOND SECTION ***\n"},
      {"end in output section", upTo(kRc, "BC: EF3   EF3\n"),
       "*** INPUT ERROR : END OF FILE IN THE OUTPUT SECTION ***\n"},
      {"end in element block", upTo(kRc, "E=E0;\n"),
       "*** INPUT ERROR : END OF FILE IN THE ELEMENT DEFINITION SECTION ***\n"},
      {"end before numerical conditions", defin,
       "*** INPUT ERROR : END OF FILE IN THE NUMERICAL CONDITIONS SECTION ***\n"},
      {"end in initial values", upTo(kRc, "DP3    0.0000000E+00\n"),
       "*** INPUT ERROR : END OF FILE IN THE INITIAL VALUE SECTION ***\n"},
      // lines and fields beyond their maxima
      {"header line too long", replaced(kRc, "INIT", "INIT" + std::string(36, ' ')),
       "process1\n INPUT LINE NO.   1\n*** INPUT ERROR : LINE LONGER THAN 71 CHARACTERS ***\n"},
      {"more than 11 bond fields",
       replaced(kRc, "OJ     -1    2     3\n",
                "OJ     -1    2     3     4     5     6     7     8     9     10    11    12\n"),
       "process1\n INPUT LINE NO.   3\n*** INPUT ERROR : TOO MANY BOND FIELDS ON ONE LINE (LIMIT "
       "11) ***\n"},
      {"minus sign on an element bond", replaced(kRc, "SE1    1\n", "SE1    -1\n"),
       "process1\nINPUT LINE NO.2 ***ILLEGAL SIGN ERROR SE 1   \n"},
      {"bond named at three ends", replaced(kRc, "CI1    3\n", "CI1    2\n"),
       "process1\n INPUT LINE NO.   5\n*** INPUT ERROR : BOND 2 HAS MORE THAN TWO ENDS ***\n"},
      {"bond named twice on a line and once more",
       replaced(kRc, "OJ     -1    2     3\n", "OJ     -1    2     -2\n"),
       "process1\n INPUT LINE NO.   4\n*** INPUT ERROR : BOND 2 HAS MORE THAN TWO ENDS ***\n"},
      {"element without bond", replaced(kRc, "RE1    2\n", "RE1    \n"),
       "process1\nINPUT LINE NO.4 ***MISSING BOND ERROR RE 1   \n"},
      {"transformer with one bond", replaced(kRc, "RE1    2\n", "RE1    2\nTF1    9\n"),
       "process1\nINPUT LINE NO.5 ***MISSING BOND ERROR TF 1   \n"},
      {"output line too long",
       replaced(kRc, "BC: EF3   EF3", "BC: EF3   EF3" + std::string(60, ' ')),
       " INPUT LINE NO.   7\n*** INPUT ERROR : LINE LONGER THAN 72 CHARACTERS ***\n"},
      {"output bond name too long", replaced(kRc, "BC: EF3   EF3", "BC: EF3   EF000000003"),
       " INPUT LINE NO.   7\n*** INPUT ERROR : BOND NAME LONGER THAN 8 CHARACTERS ***\n"},
      {"body line too long", replaced(kRc, "E=E0;", "E=E0;" + body200),
       " INPUT LINE NO.  11\n*** INPUT ERROR : LINE LONGER THAN 199 CHARACTERS ***\n"},
      {"element name too long", replaced(kRc, "SE1\nPA:", "SE123456789\nPA:"),
       "SE\n INPUT LINE NO.   9\n*** INPUT DATA ERROR: ELEMENT NAME LONGER THAN 8 CHARACTERS "
       "***\n"},
      {"parameter value too long", replaced(kRc, "E0     1.0   ", "E0     1.00000000000000000000"),
       " INPUT LINE NO.  10\n*** INPUT DATA ERROR: NUMBER LONGER THAN 19 CHARACTERS ***\n"},
      {"parameter comment too long",
       replaced(kRc, "source voltage", "source voltage" + std::string(40, 'z')),
       " INPUT LINE NO.  10\n*** INPUT DATA ERROR: COMMENT LONGER THAN 49 CHARACTERS ***\n"},
      {"numerical conditions field too long",
       replaced(kRc, " 0.00000E+00  ", " 0.000000000000000000E+00  "),
       " INPUT LINE NO.  23\n*** INPUT ERROR : NUMBER LONGER THAN 19 CHARACTERS ***\n"},
      {"number of output times too long", replaced(kRc, "     500\n", "     5000000000\n"),
       " INPUT LINE NO.  23\n*** INPUT ERROR : NUMBER LONGER THAN 9 CHARACTERS ***\n"},
      {"numerical conditions line too long",
       replaced(kRc, "     500\n", "     500" + std::string(20, ' ') + "\n"),
       " INPUT LINE NO.  23\n*** INPUT ERROR : LINE LONGER THAN 71 CHARACTERS ***\n"},
      {"initial value line too long",
       replaced(kRc, "DP3    0.0000000E+00", "DP3    0.0000000E+00" + std::string(60, ' ')),
       " INPUT LINE NO.  24\n*** INPUT ERROR : LINE LONGER THAN 71 CHARACTERS ***\n"},
      // tables and generated arrays
      {"81 junctions", kHeader + each(1, 81, [](auto i) { return element("ZJ", "", i); }) + "/\n",
       "process1\n INPUT LINE NO.  82\n*** INPUT ERROR : TOO MANY JUNCTIONS (LIMIT 80) ***\n"},
      {"81 state variables",
       kHeader + each(1, 81, [](auto i) { return element("CI", i, i); }) + "/\n",
       " INPUT LINE NO.  82\n*** INPUT ERROR : TOO MANY STATE VARIABLES (LIMIT 80) ***\n"},
      {"81 input variables",
       kHeader + each(1, 41, [](auto i) { return element("SE", i, i); }) +
           each(1, 40, [](auto i) { return element("SF", i, i); }) + "/\n",
       " INPUT LINE NO.  82\n*** INPUT ERROR : TOO MANY INPUT VARIABLES (LIMIT 80) ***\n"},
      {"81 dummy lines",
       kHeader + each(1, 41, [](auto i) { return element("DE", i, i); }) +
           each(1, 40, [](auto i) { return element("DF", i, i); }) + "/\n",
       " INPUT LINE NO.  82\n*** INPUT ERROR : TOO MANY DUMMY INPUT LINES (LIMIT 80) ***\n"},
      {"100 elements of one kind",
       kHeader + each(1, 100, [](auto i) { return element("RE", i, i); }) + "/\n",
       " INPUT LINE NO. 101\n*** INPUT ERROR : TOO MANY ELEMENTS OF ONE KIND (LIMIT 99) ***\n"},
      {"1000 bonds",
       kHeader +
           each(10, 89,
                [](auto i) {
                  std::string s = "ZJ     ";
                  for (int k = 1; k <= 11; ++k)
                    s += padTo(i + std::string(k < 10 ? "00" : "0") + std::to_string(k), 6);
                  // Trimmed so that no blanks follow the last bond.
                  return std::string(trimRight(s)) + "\n";
                }) +
           each(1, 99, [](auto i) { return element("RE", i, i); }) +
           each(10, 30, [](auto i) { return element("SE", i, "2" + i); }) + "/\n",
       " INPUT LINE NO. 201\n*** INPUT ERROR : TOO MANY BONDS (LIMIT 999) ***\n"},
      {"101 outputs",
       replaced(kRc, "BC: EF3   EF3\n", each(1, 101, [](auto) { return output("EF3"); })),
       " INPUT LINE NO. 107\n*** INPUT ERROR : TOO MANY OUTPUT VARIABLES (LIMIT 100) ***\n"},
      {"101 integral variables",
       kHeader + each(1, 80, [](auto i) { return element("CI", i, i); }) +
           each(1, 80, [](auto i) { return element("SF", i, i); }) + "/\n" +
           each(1, 21, [](auto i) { return output("EN" + i); }) + "/\n",
       " INPUT LINE NO. 183\n*** INPUT ERROR : TOO MANY INTEGRAL VARIABLES (LIMIT 100) ***\n"},
      {"100 parameters",
       replaced(kRc, "E=E0;",
                each(1, 100, [](auto i) { return padTo("PA: P" + i, 11) + "1.0\n"; }) + "E=E0;"),
       " INPUT LINE NO. 109\n*** INPUT ERROR : TOO MANY PARAMETERS (LIMIT 99) ***\n"},
      {"30 reference names",
       replaced(kRc, "E=E0;", each(1, 30, [](auto i) { return "RV: V" + i + "\n"; }) + "E=E0;"),
       " INPUT LINE NO.  40\n*** INPUT ERROR : TOO MANY REFERENCE VARIABLES (LIMIT 29) ***\n"},
      {"106 substitution pairs",
       replaced(kRc, "E=E0;", each(1, 105, [](auto) { return feedback("x", "DP3"); }) + "E=E0;"),
       " INPUT LINE NO. 114\n*** INPUT ERROR : TOO MANY NAMES IN ONE ELEMENT (LIMIT 105) ***\n"},
      {"100 feedback names",
       replaced(kRc, "E=E0;",
                each(1, 100, [](auto i) { return feedback("f" + i, "DP3"); }) + "E=E0;"),
       "process9\n INPUT LINE NO. 110\n*** INPUT ERROR : TOO MANY FEEDBACK VARIABLE NAMES (LIMIT "
       "99) ***\n"},
      {"expression longer than 100000", fanOut(5),
       " *** BOND GRAPH MODEL ERROR ***\n *** EXPRESSION LONGER THAN 100000 CHARACTERS ***\n"},
      {"feedback on a bond variable without SYMBOL",
       "BOND DEFIN\n" + upTo(kRc.substr(kRc.find('\n') + 1), "CI1    3\n/\n") +
           "SE1\nFB: x      EF3\nE=1;\nEOD\n/\n",
       "SE\n INPUT LINE NO.   8\n*** INPUT DATA ERROR: FEEDBACK VARIABLE OF A BOND WITHOUT SOLVED "
       "EQUATIONS ***\n"},
  };
  return c;
}

namespace {

// An unknown bond in the initial values stops the run in its last section. temp.PAR already holds
// the output count but has no END record, and sysvar.txt and proto1 keep what earlier stages
// wrote.
TEST(BadInputTest, StopKeepsWhatWasWritten) {
  RunResult r = translate(replaced(kRc, "DP3    0.0", "DP9    0.0"));
  ASSERT_EQ(r.status, 1);
  std::string par = r.file("temp.PAR");
  EXPECT_NE(par.find("OP            1               NUMBER OF OUTPUT VARIABLES\n"),
            std::string::npos);
  EXPECT_FALSE(par.ends_with("END\n"));  // no end record: an incomplete run
  EXPECT_EQ(r.file("sysvar.txt"), "X[0] f3_C1   \n");
  EXPECT_NE(r.file("proto1").find("void FUNC("), std::string::npos);
}

// With no temp.KIR, the run prints its prompt and the not-found message, returns 1 and creates no
// file.
TEST(BadInputTest, MissingInputFile) {
  MemoryFileAccess folder;
  std::string console;
  EXPECT_EQ(runCkirn3(folder, &console), 1);
  EXPECT_EQ(console,
            "** INPUT FILE NAME SUCH AS: B:TEST1.KIR **\n"
            "** INPUT DATA FILE: temp.KIR **DOES NOT EXIST.CHECK FILE NAME! **\n");
  EXPECT_TRUE(folder.files.empty());
}

// Each output file in turn is made read-only. The run stops with that file's message, and neither
// KIR_ERROR nor temp.c may remain; sysvar.txt and temp.c have their own wording.
TEST(BadInputTest, OutputFileThatCannotBeCreated) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {{"sysvar.txt", "'CON' NOT OPEN\n"}, {"proto1", "FILE NOT OPEN\n"},
               {"temp.PAR", "FILE NOT OPEN\n"},    {"SCRATCH", "FILE NOT OPEN\n"},
               {"proto2", "FILE NOT OPEN\n"},      {"temp.c", "FILE NOT OPEN(3)\n"},
               {"KIR_ERROR", "FILE NOT OPEN\n"}};
  // A fresh folder for each case, so a file marked read-only in one case cannot affect the next.
  for (const auto& c : cases) {
    MemoryFileAccess folder;
    folder.files["temp.KIR"] = kRc;
    folder.readOnly.insert(c.file);
    std::string console;
    EXPECT_EQ(runCkirn3(folder, &console), 1) << c.file;
    EXPECT_TRUE(console.ends_with(c.message)) << c.file << "\n" << console;
    EXPECT_FALSE(folder.files.count("KIR_ERROR")) << c.file;
    EXPECT_FALSE(folder.files.count("temp.c")) << c.file;
  }
}

TEST(BadInputTest, UndefinedLabelInFeedbackStops) {
  RunResult r = translate(replaced(kRc, "E=E0;", "FB: x      ZZ3\nE=E0;"));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      r.console.ends_with(" INPUT LINE NO.  11\n*** INPUT DATA ERROR: UNDEFINED LABEL ***\n...ZZ,3 "
                          "IN OUTPUT SPECIFICATION\n"));
}

// ---- stages and their keywords --------------------------------------------------------------

TEST(StagesTest, AllNineStages) {
  // The RC model, with every keyword in its header, runs all nine stages.
  RunResult r = translate(kRc);
  ASSERT_EQ(r.status, 0);
  size_t at = 0;
  // Each search starts where the last match was found, so the stage markers must appear in order 1
  // to 9.
  for (int i = 1; i <= 9; ++i) {
    at = r.console.find("process" + std::to_string(i) + "\n", at);
    EXPECT_NE(at, std::string::npos) << i;
  }
  for (const char* f : {"temp.c", "temp.PAR", "sysvar.txt", "proto1", "proto2", "SCRATCH"})
    EXPECT_TRUE(r.has(f)) << f;
  EXPECT_EQ(r.file("KIR_ERROR"), "");
  // SCRATCH holds the solved expressions in the order they were built, and each later one contains
  // the earlier ones.
  EXPECT_EQ(r.file("SCRATCH"), "E1()\nC1(X[0])\n(E1()-C1(X[0]))\nR1(1,(E1()-C1(X[0])))\n");
  // keywords count anywhere in the header, in any order
  RunResult shuffled = translate(replaced(kRc, kHeader, "INIT PARM DEFIN OUT EXPR SYMBOL BOND\n"));
  // A header with its keywords reversed and ending in LF instead of CR LF must give the same
  // temp.c.
  EXPECT_EQ(shuffled.file("temp.c"), r.file("temp.c"));
}

// Without BOND only stages 1 and 2 run, so temp.c holds just the includes and the global arrays,
// and KIR_ERROR stays empty.
TEST(StagesTest, HeaderWithoutBond) {
  RunResult r = translate(replaced(kRc, kHeader, "SYMBOL OUT DEFIN\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_EQ(r.console, "** INPUT FILE NAME SUCH AS: B:TEST1.KIR **\nprocess1\nprocess2\n");
  EXPECT_EQ(r.file("temp.c"),
            "#include<stdio.h>\n#include<math.h>\n"
            "double OP[100];\ndouble H,X[130],XX[30],T;\ndouble PA[10000];\ndouble DX[130];\n"
            "double DSIGN(double a,double b);\n\n\n");
  EXPECT_EQ(r.file("KIR_ERROR"), "");
}

TEST(StagesTest, DefinitionsWithoutOutputs) {
  // BOND, SYMBOL and DEFIN: stages 3, 4 and 6; no output function, no FUNC, no conditions.
  std::string model =
      "BOND SYMBOL DEFIN\n" + replaced(kRc.substr(kRc.find('\n') + 1), "BC: EF3   EF3\n/\n", "");
  RunResult r = translate(model);
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_NE(r.console.find("process4\nSE\n"), std::string::npos);
  // The listing ends right after process6 because no later stage is selected.
  EXPECT_TRUE(r.console.ends_with("/\n\nprocess6\n"));
  std::string c = r.file("temp.c");
  // Without OUT neither DOUT nor FUNC is written, yet the element function C1 is.
  EXPECT_EQ(c.find("DOUT"), std::string::npos);
  EXPECT_EQ(c.find("FUNC"), std::string::npos);
  EXPECT_NE(c.find("double C1(double Z){\n  double C1;\nC1=Z/PA[3];\n  return(C1);\n}\n"),
            std::string::npos);
  // The parameter file then holds only the PA records, numbered in order of declaration, with
  // values in six-decimal exponent form.
  EXPECT_EQ(r.file("temp.PAR"),
            "PA   1   1.000000e+00 E0    :V              source voltage\n"
            "PA   2   1.000000e+03 Res   :Ohm            resistance\n"
            "PA   3   1.000000e-06 Cap   :F              capacitance\n");
}

// ---- element blocks, outputs and the parameter file -----------------------------------------

TEST(FeaturesTest, FeedbackReferencePowerAndSharedParameters) {
  // PW3 asks for the power on bond 3, which is written as effort times flow.
  std::string model = replaced(kRc, "BC: EF3   EF3\n", "BC: EF3   EF3\nBC: PW3   PW3\n");
  // vc feeds back bond 3's effort, q feeds back its displacement, and ref is a reference variable.
  // Each is multiplied by 0, so the numbers stay those of the RC model.
  model =
      replaced(model, "E=E0;", "FB: vc     EF3\nFB: q      DP3\nRV: ref\nE=E0+0*vc+0*q+0*ref;\r\n");
  // The resistor block declares E0 again with 5.0 and has its own vc feedback; Res loses its unit
  // and comment.
  model = replaced(model, "PA: Res    1000.0          Ohm            resistance          \n",
                   "PA: Res    1000.0          \nPA: E0     5.0\nFB: vc     EF3\n");
  RunResult r = translate(model);
  ASSERT_EQ(r.status, 0) << r.console;
  std::string c = r.file("temp.c");
  // Feedback names become global doubles, each declared once, although vc appears in two blocks.
  EXPECT_NE(c.find("double DSIGN(double a,double b);\n\ndouble vc;\ndouble q;\n\nvoid DOUT(){\n"),
            std::string::npos);
  // Inside E1 the feedback vc is computed first from C1. q becomes the state X[0], ref becomes
  // XX[1], and E0 becomes PA[1].
  EXPECT_NE(
      c.find("double E1(){\n  double E1;\n      vc=C1(X[0]);\nE1=PA[1]+0*vc+0*X[0]+0*XX[1];\n"),
      std::string::npos);
  EXPECT_NE(r.console.find("SE\n *** INPUT DATA ERROR: NULL LINE ***\nRE\n"), std::string::npos);
  EXPECT_NE(c.find("      OP[1]=C1(X[0])*R1(1,(E1()-C1(X[0])));\n"), std::string::npos);
  std::string par = r.file("temp.PAR");
  EXPECT_NE(par.find("LA  2  PW3            PW3\n"), std::string::npos);
  // The repeated E0 gets no second PA entry: Res stays PA 2, Cap stays PA 3, and E0 keeps the 1.0
  // of its first declaration.
  EXPECT_NE(par.find("PA   1   1.000000e+00 E0    :V              source voltage\n"
                     "PA   2   1.000000e+03 Res   \n"
                     "PA   3   1.000000e-06 Cap   :F              capacitance\n"),
            std::string::npos);
}

TEST(FeaturesTest, DisplacementOutputOnABondWithoutCapacitor) {
  // DP3 is the capacitor's own state. DP1 lies on the source's bond, which has no storage element.
  std::string model = replaced(kRc, "BC: EF3   EF3\n", "BC: DP3   DP3\nBC: DP1   DP1\n");
  model = replaced(model, "DP3    0.0000000E+00\n", "DP3    0.0000000E+00\nDP1    2.5\n");
  RunResult r = translate(model);
  ASSERT_EQ(r.status, 0) << r.console;
  std::string c = r.file("temp.c");
  // DP1 becomes an additional integral variable, X[1].
  EXPECT_NE(c.find("      OP[0]=X[0];\n      OP[1]=X[1];\n"), std::string::npos);
  // Its derivative is the flow of bond 1, which on the 1-junction is the resistor's R1(1,...)
  // expression.
  EXPECT_NE(c.find("      DX[1]=R1(1,(E1()-C1(X[0])));\n}\n"), std::string::npos);
  std::string par = r.file("temp.PAR");
  EXPECT_NE(par.find("IN       1               NUMBER OF ADDITIONAL INTEGRAL VARIABLES\n"),
            std::string::npos);
  // Initial values follow in the order of their lines, each ST record numbered, and END closes a
  // complete file.
  EXPECT_TRUE(
      par.ends_with("ST  1   0.000000e+00    DP3   \nST  2   2.500000e+00    DP1   \nEND\n"));
}

// The workbench writes a negative initial value in 14 characters; the whole value is read.
TEST(FeaturesTest, InitialValuesAreReadToTheirEnd) {
  struct Case {
    const char* line;
    const char* record;
  } cases[] = {{"DP3    -1.0000000E-06", "ST  1   -1.000000e-06    DP3   \n"},
               {"DP3    -1.2345678901E+00", "ST  1   -1.234568e+00    DP3   \n"},
               {"DP3     2.5", "ST  1   2.500000e+00    DP3   \n"},
               {"DP3    -1.234567890123E-06   ", "ST  1   -1.234568e-06    DP3   \n"}};
  // The value is rewritten with six decimals, rounded: -1.2345678901 gives -1.234568e+00. Blanks
  // after the value are accepted.
  for (const auto& c : cases) {
    RunResult r = translate(replaced(kRc, "DP3    0.0000000E+00", c.line));
    ASSERT_EQ(r.status, 0) << c.line << r.console;
    EXPECT_TRUE(r.file("temp.PAR").ends_with(std::string(c.record) + "END\n")) << c.line;
  }
}

// Expressions and statements of any length up to the store's cap are written whole.
TEST(FeaturesTest, LongExpressionsAndStatements) {
  // Sixty transformers run from bond 1 to bond 61, with the power on the middle bond, 31. The
  // header drops DEFIN because the chain has no element blocks.
  RunResult r =
      translate(replaced(transformerChain(60, output("PW31")), kHeader, "BOND SYMBOL OUT\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  // Cuts one solved expression out of the listing, from just after its heading to the end of that
  // line.
  auto solution = [&](const std::string& heading) {
    size_t at = r.console.find(heading);
    EXPECT_NE(at, std::string::npos) << heading;
    at += heading.size();
    return r.console.substr(at, r.console.find('\n', at) - at);
  };
  std::string effort = solution("   EFFORT ( 31) = "), flow = solution("   FLOW   ( 31) = ");
  // The two expressions together pass 400 characters.
  EXPECT_GT(effort.size() + flow.size(), 400u);
  // proto1 must carry both expressions whole, multiplied, as the single output.
  EXPECT_EQ(r.file("proto1"), "void DOUT(){\n      OP[0]=" + effort + "*" + flow + ";\n}\n\n");
}

// A junction of one bond carries no flow (0-junction) or no effort (1-junction): 0, with a warning.
TEST(FeaturesTest, JunctionOfOneBond) {
  // Adds a capacitor alone on a 0-junction (bond 4) and an inertia alone on a 1-junction (bond 5).
  std::string model =
      replaced(kRc, "CI1    3\n", "CI1    3\nCI2    4\nZJ     4\nII1    5\nOJ     5\n");
  // Each new element gets a block with a plain statement.
  model = replaced(model, "C=Z/Cap;\nEOD\n", "C=Z/Cap;\nEOD\nCI2\nC=Z;\nEOD\nII1\nL=Z;\nEOD\n");
  // Their initial values are added so that the model is complete.
  RunResult r = translate(
      replaced(model, "DP3    0.0000000E+00\n", "DP3    0.0000000E+00\nDP4    1.0\nMN5    1.0\n"));
  ASSERT_EQ(r.status, 0) << r.console;
  // Each lone junction's warning follows its own line, 7 and 9.
  EXPECT_NE(
      r.console.find(
          "ZJ\n INPUT LINE NO.   7\n *** WARNING : JUNCTION OF ONE BOND : ITS FLOW IS 0 ***\nII\n"
          "OJ\n INPUT LINE NO.   9\n *** WARNING : JUNCTION OF ONE BOND : ITS EFFORT IS 0 ***\n"),
      std::string::npos)
      << r.console;
  // The lone junction's variable is solved as the constant 0.0.
  EXPECT_NE(r.console.find("   FLOW   (  4) = 0.0\n   EFFORT (  5) = 0.0\n"), std::string::npos)
      << r.console;
  // So the derivatives of both new states, X[1] and X[2], are 0.0.
  EXPECT_NE(r.file("temp.c").find("      DX[1]=0.0;\n      DX[2]=0.0;\n}\n"), std::string::npos)
      << r.file("temp.c");
  // The same model goes through the Fortran translator, with the statements indented six columns
  // as fixed form needs.
  RunResult f = testing::translateFortran(
      replaced(replaced(model, "C=Z;", "      C=Z"), "L=Z;", "      L=Z"));
  // Fortran lines are padded to 72 columns, and the zero is written as a double-precision
  // constant.
  EXPECT_NE(f.file("temp.f").find(testing::padTo("      DX(2)=0.0D0", 72)), std::string::npos)
      << f.console;
}

TEST(FeaturesTest, ModelWithoutOutputsStillHasItsOutputFunction) {
  // With the BC line removed, DOUT is still written, empty, and the parameter file records 0
  // outputs.
  RunResult r = translate(replaced(kRc, "BC: EF3   EF3\n", ""));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_NE(r.file("temp.c").find("void DOUT(){\n}\n\n"), std::string::npos);
  EXPECT_NE(r.file("temp.PAR").find("OP            0               NUMBER OF OUTPUT VARIABLES\n"),
            std::string::npos);
}

TEST(FeaturesTest, ListingOfSevenBondsAndElevenBondJunction) {
  // One 1-junction of eleven bonds, the first with a minus sign, plus a source on bond 1.
  std::string model = std::string(kHeader) +
                      "OJ     -1    2     3     4     5     6     7     8     9     10    11\n"
                      "SE1    1\n/\n";
  RunResult r = translate(model);
  // The bond list breaks its line after bond 5.
  EXPECT_NE(r.console.find("       NUMBER OF BONDS : 11\n (  1 ) :   1  "), std::string::npos);
  EXPECT_NE(r.console.find("(  5 ) :   5  \n (  6 ) :   6  "), std::string::npos);
  // A row of eleven entries breaks after the tenth, both in the number row and in the sign row,
  // where -1 marks the first bond.
  EXPECT_NE(r.console.find("      1    1     3     5     7     9    11    13    15    17   \n"
                           " 19    21   \n"
                           "          -1     1     1     1     1     1     1     1     1     1   \n"
                           "           1   \n"),
            std::string::npos)
      << r.console;
}

// Numbers are read and written the same under a comma-decimal locale (a program that embeds the
// translator may have set one).
TEST(FeaturesTest, CommaDecimalLocaleChangesNothing) {
  using Run = int (*)(FileAccess&, std::string*);
  // Each translator runs its RC example once under the C locale and once under a comma-decimal
  // one.
  for (auto [model, run] :
       {std::pair<std::string, Run>{"rc", runCkirn3}, {"fortran/rc", runFkirn}}) {
    std::string text = readFile(std::string(KIRN_EXAMPLES_DIR) + "/" + model + ".KIR");
    RunResult plain = translate(text, run);
    // If that locale is missing, the test stops before anything has been changed.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 locale (tools/setup.sh makes it)";
    RunResult comma = translate(text, run);
    // The C locale is restored before any assertion that could end the test, so later tests never
    // run under the comma locale.
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(plain.status, 0) << model;
    EXPECT_EQ(comma.console, plain.console) << model;
    // Every file of the plain run must come out byte for byte the same.
    for (const auto& [name, contents] : plain.folder.files)
      EXPECT_EQ(comma.file(name), contents) << model << " " << name;
  }
}

TEST(FeaturesTest, CrLfAndLfInputsGiveTheSameFiles) {
  std::string crlf;
  // Each bare LF becomes CR LF, while the header's existing CR LF is left as it is; i == 0 guards
  // the look-back at the first character.
  for (size_t i = 0; i < kRc.size(); ++i)
    crlf +=
        kRc[i] == '\n' && (i == 0 || kRc[i - 1] != '\r') ? std::string("\r\n") : kRc.substr(i, 1);
  RunResult a = translate(kRc), b = translate(crlf);
  ASSERT_EQ(b.status, 0) << b.console;
  // The output files and the listing must not depend on the line endings of the input.
  for (const char* f : {"temp.c", "temp.PAR", "sysvar.txt"}) EXPECT_EQ(a.file(f), b.file(f)) << f;
  EXPECT_EQ(a.console, b.console);
}

}  // namespace
}  // namespace kirn
