// The C simulation source "temp.c" and the C layouts of the parameter file records.
#include "c_emitter.h"

#include <algorithm>

#include "bond_graph.h"
#include "table_limits.h"
#include "line_reader.h"
#include "text.h"

namespace kirn {
namespace {

constexpr Language kC = {
    "=+-*/(,)><e?:",  // before a whole token
    "=+-*/),(;><?:",  // after a whole token
    100000,  // expression: far beyond what a model of 999 bonds gives for a chain or a tree
    199,     // a substituted statement line
    100,     // integral variables: X[0] ... X[99]
    100,     // outputs: OP[0] ... OP[99]
    99,      // parameters: PA[1] ... PA[99]
    29,      // reference variables: XX[1] ... XX[29]
    105,     // substitution pairs of a block
    0,       // no output definition blocks
    limits::kDummyLines,
    19,  // each side of a pair
    "0.0",
    CompilerType::C,
};

// The global declarations of every source, in this order.
constexpr const char* kGlobals[] = {
    "double OP[100];", "double H,X[130],XX[30],T;",        "double PA[10000];",
    "double DX[130];", "double DSIGN(double a,double b);",
};

std::string functionHead(int kind, int n) {
  return kKinds[kind].letter + intToText(n) + kKinds[kind].arguments;
}

}  // namespace

const Language& CEmitter::language() const { return kC; }

std::string CEmitter::integralVariable(int s) const { return "X[" + intToText(s - 1) + "]"; }
std::string CEmitter::parameter(int k) const { return "PA[" + intToText(k) + "]"; }
std::string CEmitter::reference(int k) const { return "XX[" + intToText(k) + "]"; }
std::string CEmitter::outputName(int k) const { return "OP[" + intToText(k - 1) + "]"; }
std::string CEmitter::outputTarget(int k) const { return "      " + outputName(k) + "="; }
std::string CEmitter::derivativeTarget(int s) const {
  return "      DX[" + intToText(s - 1) + "]=";
}
std::string CEmitter::feedbackTarget(std::string_view name) const {
  return "      " + std::string(trimRight(name)) + "=";
}

// C takes statements of any length: a generated statement is as long as its expressions.
void CEmitter::writeLine(std::string_view line) {
  proto1 += line;
  proto1 += '\n';
}

bool CEmitter::statement(const std::string& left, const std::string& rhs, const std::string& factor,
                         Console&) {
  std::string line(trimRight(left));
  line.append(rhs, 0, lengthToBlank(rhs));
  if (!factor.empty()) {
    line += '*';
    line.append(factor, 0, lengthToBlank(factor));
  }
  writeLine(line + ";");
  return true;
}

void CEmitter::beginOutputFunction() {
  proto1 += "void DOUT(){\n";
  proto2 += "void DOUT();\n";
}

void CEmitter::endOutputFunction() { proto1 += "}\n\n"; }

void CEmitter::beginElementFunction(int kind, int n) {
  std::string head = functionHead(kind, n);
  proto1 += stringf("double %s{\n", head.c_str());
  proto2 += stringf("double %s;\n", head.c_str());
  proto1 += stringf("  double %s;\n", (kKinds[kind].letter + intToText(n)).c_str());
}

bool CEmitter::copiedLine(std::string_view line, Console& console) {
  line = trimRight(line);
  if (line.empty()) {
    console.print(" *** INPUT DATA ERROR: NULL LINE ***\n");
    return true;
  }
  writeLine(line);
  return true;
}

void CEmitter::endElementFunction(int kind, int n) {
  proto1 += stringf("  return(%s);\n}\n\n", (kKinds[kind].letter + intToText(n)).c_str());
}

void CEmitter::beginStateEquations() {
  // The states never alias DX or a global the statements write: `restrict` lets the compiler
  // keep them in registers across the element function calls. The prototype stays as it is (a
  // qualifier of a parameter is no part of the function's type).
  proto1 += "void FUNC(double T,double X[restrict],int N){\n";
  proto2 += "void FUNC(double T,double X[],int N);\n";
}

void CEmitter::endStateEquations() { proto1 += "}\n\n"; }

// With dummy inputs, FU returns for I = 1 ... the expression of the complementary variable:
//   switch(I){ case 1: FU=...; break; ... }
bool CEmitter::dummyFunction(const std::vector<std::string>& complements, Console& console) {
  proto1 += "double FU(int I,double T,double X[]){\n";
  proto2 += "double FU(int I,double T,double X[]);\n";
  proto1 += "  double FU;\n";
  proto1 += "  FU=0.0e-00;\n";
  if (!complements.empty()) {
    // The integrator defines the dummy inputs; without these prototypes C would take their
    // results for int.
    proto2 += "double DE(int m);\ndouble DF(int m);\n";
    proto1 += "  switch(I){\n";
    for (size_t i = 0; i < complements.size(); ++i) {
      proto1 += stringf("  case %zu:\n", i + 1);
      if (!statement("      FU=", complements[i], "", console)) return false;
      proto1 += "      break;\n";
    }
    proto1 += "  }\n";
  }
  proto1 += "  return(FU);\n}\n\n";
  return true;
}

std::string CEmitter::labelRecord(int k, std::string_view display,
                                  std::string_view outputName) const {
  return stringf("LA%3d  %5s          ", k, std::string(display).c_str()) +
         std::string(outputName) + "\n";
}

std::string CEmitter::parameterRecord(int k, double value, std::string_view name,
                                      std::string_view comment) const {
  std::string n(name), c(comment);
  std::string v = formatScientific(value, 6);
  if (c.empty()) return stringf("PA%4d   %s %6s\n", k, v.c_str(), n.c_str());
  return stringf("PA%4d   %s %6s:%s\n", k, v.c_str(), n.c_str(), c.c_str());
}

std::string CEmitter::countRecords(int states, int additional, int dummies) const {
  return stringf("NS   %5d               NUMBER OF STATE VARIABLES\n", states) +
         stringf("IN   %5d               NUMBER OF ADDITIONAL INTEGRAL VARIABLES\n", additional) +
         stringf("ND   %5d               NUMBER OF DUMMY VARIABLES\n", dummies);
}

std::string CEmitter::conditionRecords(double start, double end, double step, long outputTimes,
                                       int outputs) const {
  return "PT  1   " + formatScientific(start, 6) + "    SIMULATION STRAT TIME\n" + "PT  2   " +
         formatScientific(end, 6) + "    SIMULATION END TIME\n" + "PT  3   " +
         formatScientific(step, 6) + "    SIMULATION TIME WIDTH\n" +
         stringf("NO   %10ld               NUMBER OF OUTPUT TIMES\n", outputTimes) +
         stringf("OP   %10d               NUMBER OF OUTPUT VARIABLES\n", outputs);
}

std::string CEmitter::initialRecord(int s, double value, std::string_view label,
                                    std::string_view bondField) const {
  return stringf("ST%3d   %s    %s%s\n", s, formatScientific(value, 6).c_str(),
                 std::string(label).c_str(), std::string(bondField).c_str());
}

std::string CEmitter::endRecord() const { return "END\n"; }

std::string CEmitter::systemVariableLine(int s, bool capacitor, std::string_view bondName,
                                         std::string_view nameField) const {
  return stringf(capacitor ? "X[%d] f%s_C%s\n" : "X[%d] e%s_L%s\n", s - 1,
                 std::string(bondName).c_str(), std::string(nameField).c_str());
}

bool CEmitter::assemble(std::string_view modelText, Console& console, std::string* source) const {
  std::vector<std::string> names;
  LineReader reader(modelText);
  std::string_view line;
  while (reader.next(&line)) {
    if (columns(line, 0, 2) != "FB") continue;
    std::string_view field = columns(line, 4, 6);
    std::string name(field.substr(0, lengthToBlank(field)));
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (names.size() == static_cast<size_t>(limits::kFeedbackNames)) {
      console.tooMany(reader.lineNumber(), "FEEDBACK VARIABLE NAMES", limits::kFeedbackNames);
      return false;
    }
    names.push_back(name);
  }
  std::string& out = *source;
  out = "#include<stdio.h>\n#include<math.h>\n";
  out += proto2;
  for (const char* g : kGlobals) out += std::string(g) + "\n";
  out += "\n";
  for (const auto& name : names) out += "double " + name + ";\n";
  out += "\n";
  out += proto1;
  return true;
}

}  // namespace kirn
