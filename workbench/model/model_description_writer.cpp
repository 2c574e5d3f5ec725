// Writes the model description file.
#include "model_description_writer.h"

#include <string_view>
#include <vector>

#include "binary_file.h"
#include "variable_kind.h"

namespace {

void Padded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

/// Lines of a multi-line text: every LF starts a new line; a line drops its LF and the CR
/// before it. An empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    std::size_t end = lf;
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = lf + 1;
  }
}

std::string_view LineOr(const std::vector<std::string_view>& lines, std::size_t k) {
  return k < lines.size() ? lines[k] : std::string_view();
}

void BondLine(std::string& out, const Element& e) {
  const ElementKindInfo& info = KindInfo(e.kind);
  out += info.code;
  Padded(out, e.numbered == 1 ? std::to_string(e.number) : std::string(), 5);

  std::vector<int> ports;
  for (int p = 0; p < kPortCount; ++p) {
    if (e.portUsed[p] == 1) ports.push_back(p);
  }
  const bool twoPort = e.kind == ElementKind::TF || e.kind == ElementKind::GY;
  if (twoPort && ports.size() == 2 && e.portIsHead[ports[0]] != 1 &&
      e.portIsHead[ports[1]] == 1) {
    std::swap(ports[0], ports[1]);  // the incoming bond first
  }
  for (std::size_t k = 0; k < ports.size(); ++k) {
    const int p = ports[k];
    std::string number = std::to_string(e.portBond[p] + 1);
    if (IsJunction(e.kind) && e.portIsHead[p] == 1) number = "-" + number;
    if (k + 1 < ports.size()) {
      Padded(out, number, 6);
    } else {
      out += number;
    }
  }
  out += '\n';
}

void DefinitionBlock(std::string& out, const Element& e, int compilerType) {
  out += KindInfo(e.kind).code;
  out += std::to_string(e.number);
  out += '\n';

  const auto names = SplitLines(e.parName.view());
  const auto values = SplitLines(e.parValue.view());
  const auto units = SplitLines(e.parUnit.view());
  const auto comments = SplitLines(e.parComment.view());
  for (std::size_t k = 0; k < names.size(); ++k) {
    out += "PA: ";
    Padded(out, names[k], 7);
    Padded(out, LineOr(values, k), 16);
    Padded(out, LineOr(units, k), 15);
    Padded(out, LineOr(comments, k), 20);
    out += '\n';
  }
  if (compilerType == kCompilerC) {
    for (int k = 0; k < e.useVarCount; ++k) {
      out += e.useVarType[k] == kIntegerTypeText ? "int " : "double ";
      out += e.useVarName[k].view();
      out += ";\n";
    }
  }
  for (int k = 0; k < e.fbVarCount; ++k) {
    out += "FB: ";
    Padded(out, e.fbName[k].view(), 6);
    out += ' ';
    out += FeedbackCode(e.fbVar[k].view());
    out += e.fbBond[k].view();
    out += '\n';
  }
  if (e.expUsed == 1) out += e.expCode.view();
  out += e.equation.view();
  out += "\nEOD\n";
}

}  // namespace

std::string WriteModelDescription(const BondGraphModel& m, int compilerType) {
  std::string out = "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n";
  for (int i = 0; i < m.elementCount; ++i) BondLine(out, m.elements[i]);
  out += "/\n";

  for (int k = 0; k < m.outCount; ++k) {
    const std::string s = std::string(OutputCode(m.outName[k].view())) + m.outBond[k].str();
    out += "BC: ";
    Padded(out, s, 6);
    out += s;
    out += '\n';
  }
  out += "/\n";

  for (int i = 0; i < m.elementCount; ++i) {
    if (KindInfo(m.elements[i].kind).numbered) DefinitionBlock(out, m.elements[i], compilerType);
  }
  out += "/\n";

  out += ' ';
  Padded(out, m.startTime.view(), 19);
  Padded(out, m.endTime.view(), 19);
  Padded(out, m.timeStep.view(), 16);
  out += m.outputPoints.view();
  out += '\n';

  for (int j = 0; j < m.bondCount; ++j) {
    const Bond& b = m.bonds[j];
    if (b.hasInit != 1) continue;
    Padded(out, b.initName.view(), 7);
    out += b.initValue.view();
    out += '\n';
  }
  out += "/\n";
  return out;
}

bool WriteModelDescriptionFile(const BondGraphModel& model, int compilerType,
                               const std::string& path, std::string* err) {
  if (!NumericalConditionsFit(model.startTime.view(), model.endTime.view(),
                              model.timeStep.view(), model.outputPoints.view(), err)) {
    return false;
  }
  for (int j = 0; j < model.bondCount; ++j) {
    if (model.bonds[j].hasInit == 1 && !InitialValueFits(model.bonds[j].initValue.view(), err)) {
      if (err) *err = "ボンド" + std::to_string(j + 1) + ": " + *err;
      return false;
    }
  }
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[i];
    if (!KindInfo(e.kind).numbered) continue;
    bool fits = true;
    const auto names = SplitLines(e.parName.view());
    const auto values = SplitLines(e.parValue.view());
    for (std::size_t k = 0; fits && k < names.size(); ++k) {
      // An empty name line is written as it stands; its value still has to fit its column.
      fits = (names[k].empty() || ParameterNameFits(names[k], err)) &&
             ParameterValueFits(LineOr(values, k), err);
    }
    for (int k = 0; fits && k < e.fbVarCount; ++k) fits = ParameterNameFits(e.fbName[k].view(), err);
    if (!fits) {
      if (err) *err = model.ElementLabel(i) + ": " + *err;
      return false;
    }
  }
  return WriteBinaryFile(path, WriteModelDescription(model, compilerType), err);
}
