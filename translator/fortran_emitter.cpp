// The fixed-form Fortran simulation source "temp.f" and the Fortran layouts of the parameter file.
#include "fortran_emitter.h"

#include <algorithm>
#include <string>

#include "bond_graph.h"
#include "fortran_fields.h"
#include "fortran_statement.h"
#include "text.h"

namespace kirn {
namespace {

constexpr Language kFortran = {
    "=+-*/(,.",  // before a whole token
    "=+-*/),.",  // after a whole token
    500,         // expression store: one expression
    199,         // a substituted statement line holds fewer than 200 characters
    130,         // integral variables: X(130)
    100,         // outputs: OP(100)
    999,         // parameters: PA(999)
    100,         // reference variables: XX(100)
    51,          // substitution pairs of an element block
    30,          // substitution pairs of an output definition block
    kFortranDummies,
    10,       // each side of a pair
    "0.0D0",  // a real*8 constant: an argument of an element function must not be an integer
    CompilerType::Fortran,
};

constexpr const char* kImplicit = "      IMPLICIT REAL*8 (A,H,T,E,F,R,C,L,G,Z,D,X,O,P)";

// Argument lists of the element functions, by kind.
constexpr const char* kArguments[] = {"", "()", "()", "(J,Z)", "(Z)", "(Z)", "()", "()"};

// Fortran names ignore case.
std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

const Language& FortranEmitter::language() const { return kFortran; }

std::string FortranEmitter::integralVariable(int s) const { return "X(" + std::to_string(s) + ")"; }
std::string FortranEmitter::parameter(int k) const { return "PA(" + std::to_string(k) + ")"; }
std::string FortranEmitter::reference(int k) const { return "XX(" + std::to_string(k) + ")"; }
std::string FortranEmitter::outputName(int k) const { return "OP(" + std::to_string(k) + ")"; }
std::string FortranEmitter::outputTarget(int k) const { return "      " + outputName(k) + "="; }
std::string FortranEmitter::derivativeTarget(int s) const {
  return "      DX(" + std::to_string(s) + ")=";
}
std::string FortranEmitter::feedbackTarget(std::string_view name) const {
  return "      " + std::string(trimRight(name)) + "=";
}

void FortranEmitter::writeStatement(std::string_view text) {
  source += padRight(text.substr(0, kFortranLine), kFortranLine) + "\n";
  for (size_t p = kFortranLine; p < text.size(); p += kFortranLine - 6)
    source +=
        padRight(kContinuation + std::string(text.substr(p, kFortranLine - 6)), kFortranLine) +
        "\n";
}

void FortranEmitter::writeLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) source += std::string(line) + "\n";
}

// The left side, then the right side up to its first blank; a factor follows as a continuation
// line "     1      *" and its expression.
bool FortranEmitter::statement(const std::string& left, const std::string& rhs,
                               const std::string& factor, Console&) {
  writeStatement(std::string(trimRight(left)) + rhs.substr(0, lengthToBlank(rhs)));
  if (!factor.empty()) writeStatement("     1      *" + factor.substr(0, lengthToBlank(factor)));
  return true;
}

// OUT also declares DX, PA and XX: the statements of an output definition block may use
// parameters, reference variables and the derivatives the integrator computed last, which live in
// the common blocks PAF, XV and FO (undeclared, the names would be taken for external functions and
// the program would not link).
void FortranEmitter::beginOutputFunction() {
  writeLines({"      SUBROUTINE OUT", kImplicit,
              "      DIMENSION OP(100),X(130),DX(130),DE(40),DF(40),PA(999),XX(100)",
              "      COMMON /RP/H,X,T /OU1/OP /OU2/NOUT",
              "     1       /ES/DE,DF,ND /FO/DX /PAF/PA /XV/XX"});
  beginUnit({"OUT"});
}

void FortranEmitter::endOutputFunction() {
  endUnit();
  writeLines({"      RETURN", "      END"});
}

void FortranEmitter::beginUnit(std::initializer_list<std::string> names) {
  unitBody_ = source.size();
  reserved_ = names;
  variables_.clear();
}

void FortranEmitter::declareVariable(std::string_view name) {
  std::string key = upper(trimRight(name));
  if (key.empty() || std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end() ||
      std::find(variables_.begin(), variables_.end(), key) != variables_.end())
    return;
  variables_.push_back(key);
  declarations_ += "      REAL*8 " + std::string(trimRight(name)) + "\n";
}

void FortranEmitter::endUnit() {
  for (const std::string& name : assigned_) {
    bool singlePrecision = std::string_view("BQSUVWY").find(name[0]) != std::string_view::npos;
    if (singlePrecision && std::find(declared_.begin(), declared_.end(), name) == declared_.end())
      declareVariable(name);
  }
  source.insert(unitBody_, declarations_);
  declarations_.clear();
  variables_.clear();
  assigned_.clear();
  declared_.clear();
}

void FortranEmitter::beginElementFunction(int kind, int n) {
  std::string name = padRight(kKinds[kind].letter + intToText(n) + kArguments[kind], 10);
  source += "      DOUBLE PRECISION FUNCTION " + name + "\n";
  writeLines({kImplicit, "      DIMENSION X(130),DX(130),DE(40),DF(40),PA(999),",
              "     1          XX(100)",
              "      COMMON /RP/H,X,T /FO/DX /ES/DE,DF,ND /PAF/PA /XV/XX"});
  beginUnit({kKinds[kind].letter + intToText(n), "J", "Z"});
}

// A statement line of a definition block, written from column 1 as it stands.
bool FortranEmitter::copiedLine(std::string_view line, Console& console) {
  line = trimRight(line);
  if (line.empty()) {
    console.print(" *** INPUT DATA ERROR: NULL LINE ***\n");
    return false;
  }
  StatementNames names = fortranStatementNames(line);
  if (!names.assigned.empty()) assigned_.push_back(names.assigned);
  declared_.insert(declared_.end(), names.declared.begin(), names.declared.end());
  writeStatement(line);
  return true;
}

void FortranEmitter::endElementFunction(int, int) { endOutputFunction(); }

void FortranEmitter::beginStateEquations() {
  writeLines({"      SUBROUTINE FUNC(T,X,N)", kImplicit,
              "      DIMENSION X(N),DX(130),DE(40),DF(40)", "      COMMON /FO/DX /ES/DE,DF,ND"});
  beginUnit({"FUNC"});
}

void FortranEmitter::endStateEquations() { endOutputFunction(); }

// FU(I,T,X) returns for I = 1 ... ND the expression of the complementary variable, chosen by a
// computed GO TO whose labels fill one line and one continuation line. X has the size of the
// integrator's X: the expressions may use any integral variable.
bool FortranEmitter::dummyFunction(const std::vector<std::string>& complements, Console& console) {
  writeLines({"      DOUBLE PRECISION FUNCTION FU(I,T,X)", kImplicit,
              "      DIMENSION DE(40),DF(40),X(130)", "      COMMON /ES/DE,DF,ND"});
  int nd = static_cast<int>(complements.size());
  if (nd == 0) {
    writeLines({"      FU=0.0D-00", "      RETURN", "      END"});
    return true;
  }
  if (nd > kFortranDummies) {
    console.print(" *** INPUT ERROR : TOO MANY DUMMY VARIABLES (LIMIT %d) ***\n", kFortranDummies);
    return false;
  }
  std::string jump = "      GO TO (1";
  for (int j = 2; j <= nd; ++j) {
    if (j == 20) {
      jump += '\n';
      jump += kContinuation;
      jump += "      ";
    }
    jump += stringf(",%-2d", j);
  }
  source += jump + ") I\n";
  for (int j = 1; j <= nd; ++j) {
    writeStatement(stringf("%5d FU=", j) +
                   complements[j - 1].substr(0, lengthToBlank(complements[j - 1])));
    writeLines({"      RETURN"});
  }
  writeLines({"      END"});
  return true;
}

std::string FortranEmitter::labelRecord(int k, std::string_view display,
                                        std::string_view outputName) const {
  return stringf("LA%3d  ", k) + padRight(display, 5) + "          " +
         padRight(columns(outputName, 0, 50), 50) + "\n";
}

std::string FortranEmitter::parameterRecord(int k, double value, std::string_view name,
                                            std::string_view comment) const {
  std::string record = stringf("PA%4d  ", k) + formatE15(value) + " " + padRight(name, 6);
  if (!comment.empty()) {
    record += ':';
    record += comment;
  }
  return record + "\n";
}

std::string FortranEmitter::countRecords(int states, int additional, int dummies) const {
  return stringf("NS   %5d               NUMBER OF STATE VARIABLES\n", states) +
         stringf("IN   %5d               NUMBER OF ADDITIONAL INTEGRAL VARIABLES\n", additional) +
         stringf("ND   %5d               NUMBER OF DUMMY VARIABLES\n", dummies);
}

std::string FortranEmitter::conditionRecords(double start, double end, double step,
                                             long outputTimes, int outputs) const {
  return "PT  1  " + formatE15(start) + "   SIMULATION START TIME\n" + "PT  2  " + formatE15(end) +
         "   SIMULATION END TIME\n" + "PT  3  " + formatE15(step) + "   SIMULATION TIME WIDTH\n" +
         stringf("NO   %10ld               NUMBER OF OUTPUT TIMES\n", outputTimes) +
         stringf("OP   %10d               NUMBER OF OUTPUT VARIABLES\n", outputs);
}

std::string FortranEmitter::initialRecord(int s, double value, std::string_view label,
                                          std::string_view bondField) const {
  return stringf("ST%3d  ", s) + formatE15(value) + "   " + padRight(label, 2) +
         padRight(bondField, 4) + "    \n";
}

std::string FortranEmitter::endRecord() const { return "END\n"; }

// Both names are cut at their first blank; at least one character of the bond name is written.
std::string FortranEmitter::systemVariableLine(int s, bool capacitor, std::string_view bondName,
                                               std::string_view nameField) const {
  std::string bond(bondName.substr(0, std::max(1, lengthToBlank(bondName))));
  std::string element(nameField.substr(0, lengthToBlank(nameField)));
  return stringf(capacitor ? " X[%d] f%s_C%s\n" : " X[%d] e%s_L%s\n", s, bond.c_str(),
                 element.c_str());
}

}  // namespace kirn
