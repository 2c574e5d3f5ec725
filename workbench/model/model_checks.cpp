// Checks over the whole drawing.
#include "model_checks.h"

#include <string_view>

#include "decimal_text.h"
#include "text_encoding.h"

namespace {

/// Pieces of a text between CR LF pairs; an empty text has none.
std::vector<std::string_view> crLfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

/// "C1 ", "SE2 ": the kind label, the number and one blank.
std::string nameWithBlank(const Element& e) {
  return std::string(kindInfo(e.kind).label) + std::to_string(e.number) + " ";
}

bool strokeAtEnd(const Bond& b, int element) {
  return (b.head == element && b.strokeAtHead) || (b.tail == element && !b.strokeAtHead);
}

}  // namespace

bool checkJunctions(const BondGraphModel& m, std::vector<int>* marked) {
  marked->clear();
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    if (!isJunction(e.kind)) continue;
    int connections = 0;
    int strokes = 0;
    for (int p = 0; p < kPortCount; ++p) {
      if (!e.portUsed[p]) continue;
      ++connections;
      if (strokeAtEnd(m.bonds[e.portBond[p]], i)) ++strokes;
    }
    const bool consistent =
        e.kind == ElementKind::ZeroJunction ? strokes == 1 : strokes == connections - 1;
    if (!consistent) marked->push_back(i);
  }
  return marked->empty();
}

bool checkVariables(const BondGraphModel& m, std::string* message) {
  for (int a = 0; a + 1 < m.elementCount; ++a) {
    const Element& ea = m.elements[a];
    if (isJunction(ea.kind)) continue;
    const auto namesA = crLfLines(ea.parName.view());
    const auto valuesA = crLfLines(ea.parValue.view());
    for (std::size_t k = 0; k < namesA.size(); ++k) {
      // An empty name line is compared too: the translator gives all blank names one parameter.
      const double va = k < valuesA.size() ? floatValue(valuesA[k]) : 0.0;
      for (int b = a + 1; b < m.elementCount; ++b) {
        const Element& eb = m.elements[b];
        if (isJunction(eb.kind)) continue;
        const auto namesB = crLfLines(eb.parName.view());
        const auto valuesB = crLfLines(eb.parValue.view());
        for (std::size_t n = 0; n < namesB.size(); ++n) {
          if (namesB[n] != namesA[k]) continue;
          const double vb = n < valuesB.size() ? floatValue(valuesB[n]) : 0.0;
          if (va == vb) continue;
          std::string name;
          if (!cp932ToUtf8(namesA[k], &name, nullptr)) name = std::string(namesA[k]);
          *message = nameWithBlank(ea) + "素子と" + nameWithBlank(eb) + "素子の\n変数名｢" + name +
                     "｣の値が違います.";
          return false;
        }
      }
    }
  }
  *message = "変数チェック終了";
  return true;
}

bool checkEquations(const BondGraphModel& m, std::string* message) {
  std::string names;
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    if (!isJunction(e.kind) && e.equation.empty()) names += nameWithBlank(e);
  }
  if (names.empty()) return true;
  *message = names + "の特性式を入力してください.";
  return false;
}

bool checkConnections(const BondGraphModel& m, std::string* message) {
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    if (e.hasBond()) continue;
    if (isJunction(e.kind)) {
      *message = std::string(kindInfo(e.kind).label) + "接点に何もボンドがつながっていません";
    } else {
      *message = nameWithBlank(e) + "に何もボンドがつながっていません";
    }
    return false;
  }
  return true;
}
