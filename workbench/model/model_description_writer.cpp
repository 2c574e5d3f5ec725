// Writes the model description file.
#include "model_description_writer.h"

#include <string_view>
#include <vector>

#include "model_texts.h"
#include "translator_fields.h"
#include "variable_kind.h"

namespace {

void padded(std::string& out, std::string_view text, std::size_t width) {
  // Text longer than `width` is not cut, so the following columns move right. "R" at width 7
  // becomes "R" followed by six blanks.
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

/// The equation without its blank lines (empty, or blanks, tabs and CRs only), each followed by
/// LF, then "EOD": a blank line stops fkirn ("NULL LINE") and ckirn3 reports and drops it. The
/// lines kept are copied byte for byte, a CR before their LF included.
void equationBlock(std::string& out, std::string_view equation) {
  std::size_t start = 0;
  while (start < equation.size()) {
    std::size_t lf = equation.find('\n', start);
    // A last line with no LF runs to the end of the equation.
    if (lf == std::string_view::npos) lf = equation.size();
    const std::string_view line = equation.substr(start, lf - start);
    if (!trimBlanks(line).empty()) {
      out += line;
      out += '\n';
    }
    // A trailing LF moves start past the end, so no empty line follows it.
    start = lf + 1;
  }
  out += "EOD\n";
}

void bondLine(std::string& out, const Element& e) {
  const ElementKindInfo& info = kindInfo(e.kind);
  out += info.code;
  // Unnumbered elements such as junctions get five blanks in place of a number.
  padded(out, e.numbered ? std::to_string(e.number) : std::string(), 5);

  std::vector<int> ports;
  for (int p = 0; p < kPortCount; ++p) {
    if (e.portUsed[p]) ports.push_back(p);
  }
  const bool twoPort = e.kind == ElementKind::TF || e.kind == ElementKind::GY;
  // The swap happens only when exactly two ports are used. The port where the element is the
  // bond's head is moved to the front.
  if (twoPort && ports.size() == 2 && !e.portIsHead[ports[0]] && e.portIsHead[ports[1]]) {
    std::swap(ports[0], ports[1]);  // the incoming bond first
  }
  for (std::size_t k = 0; k < ports.size(); ++k) {
    const int p = ports[k];
    std::string number = std::to_string(e.portBond[p] + 1);
    // Bonds are written 1-based. A junction marks a bond whose head is at it with a minus, so bond
    // index 2 becomes "-3".
    if (isJunction(e.kind) && e.portIsHead[p]) number = "-" + number;
    // The last number is not padded, so the line has no trailing blanks.
    if (k + 1 < ports.size()) {
      padded(out, number, 6);
    } else {
      out += number;
    }
  }
  out += '\n';
}

void definitionBlock(std::string& out, const Element& e, CompilerType compilerType) {
  out += kindInfo(e.kind).code;
  out += std::to_string(e.number);
  out += '\n';

  for (const ParameterTexts& p : parameterTexts(e)) {
    out += "PA: ";
    padded(out, p.name, 7);
    padded(out, p.value, 16);
    padded(out, p.unit, 15);
    padded(out, p.comment, 20);
    out += '\n';
  }
  if (compilerType == CompilerType::C) {
    for (int k = 0; k < e.useVarCount; ++k) {
      // Any type text other than kIntegerTypeText is declared double.
      out += e.useVars[k].type == kIntegerTypeText ? "int " : "double ";
      out += e.useVars[k].name.view();
      out += ";\n";
    }
  }
  // Feedback lines are written for both compilers, unlike the declarations above.
  for (int k = 0; k < e.fbVarCount; ++k) {
    out += "FB: ";
    padded(out, trimBlanks(e.fbVars[k].name.view()), 6);
    out += ' ';
    out += feedbackCode(e.fbVars[k].var.view());
    out += e.fbVars[k].bond.view();
    out += '\n';
  }
  if (e.expUsed) out += e.expCode.view();
  equationBlock(out, e.equation.view());
}

/// The file's bytes, unchecked.
std::string composeModelDescription(const BondGraphModel& m, CompilerType compilerType) {
  // The header ends in CR LF; every line the writer adds itself ends in LF only.
  std::string out = "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n";
  for (int i = 0; i < m.elementCount; ++i) bondLine(out, m.elements[i]);
  out += "/\n";

  for (int k = 0; k < m.outCount; ++k) {
    // s appears twice on the line, first padded to 6 and then as it is. Code "E" and bond "3" give
    // "BC: E3    E3".
    const std::string s = std::string(outputCode(m.outName[k].view())) + m.outBond[k].str();
    out += "BC: ";
    padded(out, s, 6);
    out += s;
    out += '\n';
  }
  out += "/\n";

  for (int i = 0; i < m.elementCount; ++i) {
    // Only kinds marked numbered get a definition block, and they come in element index order.
    if (kindInfo(m.elements[i].kind).numbered) definitionBlock(out, m.elements[i], compilerType);
  }
  out += "/\n";

  out += ' ';
  padded(out, m.startTime.view(), 19);
  padded(out, m.endTime.view(), 19);
  padded(out, m.timeStep.view(), 16);
  out += m.outputPoints.view();
  out += '\n';

  for (int j = 0; j < m.bondCount; ++j) {
    const Bond& b = m.bonds[j];
    if (!b.hasInit) continue;
    // The initial value's name is derived from the bond index j, so names follow bond order.
    padded(out, initialValueName(b, j), 7);
    out += b.initValue.view();
    out += '\n';
  }
  out += "/\n";
  return out;
}

}  // namespace

bool modelDescriptionText(const BondGraphModel& model, CompilerType compilerType, std::string* text,
                          std::string* err) {
  // Every check runs before anything is composed, so *text is untouched on any failure.
  if (!numericalConditionsFit(model.startTime.view(), model.endTime.view(), model.timeStep.view(),
                              model.outputPoints.view(), compilerType, err)) {
    return false;
  }
  for (int j = 0; j < model.bondCount; ++j) {
    const Bond& b = model.bonds[j];
    if (b.hasInit && !initialValueFits(b.initValue.view(), compilerType, err)) {
      // The checker's message is wrapped with the 1-based bond number.
      if (err) *err = fillText(modelText(kAtBond), {std::to_string(j + 1), *err});
      return false;
    }
  }
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[i];
    if (!kindInfo(e.kind).numbered) continue;
    // The checks run in a fixed order: equation lines, then each parameter line, then feedback
    // names. The first failure stops the rest, so *err holds that failure's message.
    bool fits = equationLinesFit(e.equation.view(), compilerType, err);
    for (const ParameterTexts& p : parameterTexts(e)) {
      if (!fits) break;
      // An empty name line is written as it stands; its value still has to fit its column.
      fits = (p.name.empty() || parameterNameFits(p.name, compilerType, e.kind, err)) &&
             parameterValueFits(p.value, p.unit, compilerType, err) &&
             (compilerType != CompilerType::C || parameterCommentFits(p.unit, p.comment, err));
    }
    for (int k = 0; fits && k < e.fbVarCount; ++k) {
      fits = feedbackNameFits(trimBlanks(e.fbVars[k].name.view()), compilerType, e.kind, err);
    }
    if (!fits) {
      // The element's label is put before the message so the user can find the element.
      if (err) *err = model.elementLabel(i) + ": " + *err;
      return false;
    }
  }
  *text = composeModelDescription(model, compilerType);
  return true;
}

bool writeModelDescriptionFile(const BondGraphModel& model, CompilerType compilerType,
                               FileAccess& files, const std::string& name, std::string* err) {
  std::string text;
  if (!modelDescriptionText(model, compilerType, &text, err)) return false;
  if (!files.writeFile(name, text)) {
    // The message names the file and the reason FileAccess gives for the last failure.
    if (err) *err = fillText(modelText(kCannotWriteFile), {name, files.lastReason()});
    return false;
  }
  return true;
}
