// Checks over the whole drawing.
#include "model_checks.h"

#include <string_view>

#include "decimal_text.h"
#include "text_encoding.h"
#include "translator_fields.h"

namespace {

/// "C1 ", "SE2 ": the kind label, the number and one blank.
std::string nameWithBlank(const Element& e) {
  // The label comes from kindInfo and the number is appended, so a first capacitor gives "C1 ".
  // The trailing blank keeps the names apart when checkEquations joins several of them.
  return std::string(kindInfo(e.kind).label) + std::to_string(e.number) + " ";
}

// An element sees the stroke at its own end in two cases. It is the head and strokeAtHead is set,
// or it is the tail and strokeAtHead is clear. A bond that touches `element` at neither end never
// counts.
bool strokeAtEnd(const Bond& b, int element) {
  return (b.head == element && b.strokeAtHead) || (b.tail == element && !b.strokeAtHead);
}

}  // namespace

bool checkJunctions(const BondGraphModel& m, std::vector<int>* marked) {
  // Cleared first, so the caller receives only the indices this call finds.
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
    // Example: a 1-junction with three used ports needs 2 strokes, and a 0-junction with three
    // needs 1. A junction with no bonds fails either way: a 1-junction would need -1, and a
    // 0-junction has 0 strokes where it needs 1.
    const bool consistent =
        e.kind == ElementKind::ZeroJunction ? strokes == 1 : strokes == connections - 1;
    if (!consistent) marked->push_back(i);
  }
  return marked->empty();
}

namespace {

std::string bondList(const std::vector<int>& bonds) {
  std::string list;
  // Bond indices are shown 1-based and separated by ", ", so {0, 3} becomes "1, 4".
  for (int j : bonds) list += (list.empty() ? "" : ", ") + std::to_string(j + 1);
  return list;
}

}  // namespace

std::string junctionProblem(const BondGraphModel& m, int junction) {
  const Element& e = m.elements[junction];
  const bool zero = e.kind == ElementKind::ZeroJunction;
  const std::string name = modelText(zero ? kZeroJunction : kOneJunction);
  std::vector<int> bonds, strokes;
  for (int p = 0; p < kPortCount; ++p) {
    if (!e.portUsed[p]) continue;
    bonds.push_back(e.portBond[p]);
    if (strokeAtEnd(m.bonds[e.portBond[p]], junction)) strokes.push_back(e.portBond[p]);
  }
  // A junction without bonds gets its own message, since there is no bond list to show.
  if (bonds.empty()) return fillText(modelText(kJunctionNoBonds), {name});
  // This is the same rule checkJunctions applies, so the message agrees with the marking.
  const int needed = zero ? 1 : static_cast<int>(bonds.size()) - 1;
  // With no stroke bonds, the shorter pattern is used and the fifth value is left unused.
  return fillText(modelText(strokes.empty() ? kJunctionStrokes : kJunctionStrokesAt),
                  {name, bondList(bonds), std::to_string(strokes.size()), std::to_string(needed),
                   bondList(strokes)});
}

bool checkVariables(const BondGraphModel& m, std::string* message) {
  std::vector<std::vector<ParameterTexts>> lines;
  // Texts are built for every element, junctions included, so lines[i] belongs to elements[i].
  for (int i = 0; i < m.elementCount; ++i) lines.push_back(parameterTexts(m.elements[i]));
  // Each unordered pair is compared once, a before b. The last element has no later partner, and
  // the first conflict in index order is the one reported.
  for (int a = 0; a + 1 < m.elementCount; ++a) {
    const Element& ea = m.elements[a];
    if (isJunction(ea.kind)) continue;
    for (const ParameterTexts& pa : lines[a]) {
      // An empty name line is compared too: the translator gives all blank names one parameter.
      const double va = floatValue(pa.value);
      for (int b = a + 1; b < m.elementCount; ++b) {
        const Element& eb = m.elements[b];
        if (isJunction(eb.kind)) continue;
        for (const ParameterTexts& pb : lines[b]) {
          // The parsed values are compared, not the texts. A parameter name that appears with
          // equal values is no conflict.
          if (pb.name != pa.name || floatValue(pb.value) == va) continue;
          std::string name;
          // The name is held in CP932. If it does not convert, its raw bytes go into the message.
          if (!cp932ToUtf8(pa.name, &name, nullptr)) name = std::string(pa.name);
          *message = fillText(modelText(kParameterValuesDiffer),
                              {nameWithBlank(ea), nameWithBlank(eb), name});
          return false;
        }
      }
    }
  }
  *message = modelText(kVariableCheckDone);
  return true;
}

namespace {

/// An equation of blank lines only is none: the writer leaves out blank lines, and the
/// element's function would return a value never set.
bool hasStatement(std::string_view equation) {
  for (std::string_view line : splitLines(equation)) {
    if (!trimBlanks(line).empty()) return true;
  }
  return false;
}

}  // namespace

bool checkEquations(const BondGraphModel& m, std::string* message) {
  std::string names;
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    // Junctions have no characteristic equation, so they are never named.
    if (!isJunction(e.kind) && !hasStatement(e.equation.view())) names += nameWithBlank(e);
  }
  // When nothing is missing, *message is left as it was.
  if (names.empty()) return true;
  *message = fillText(modelText(kEnterEquationOf), {names});
  return false;
}

bool checkConnections(const BondGraphModel& m, std::string* message) {
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    // Only the first element without a bond is reported; the loop stops there.
    if (e.hasBond()) continue;
    if (isJunction(e.kind)) {
      *message = fillText(modelText(kJunctionUnconnected), {kindInfo(e.kind).label});
    } else {
      *message = fillText(modelText(kElementUnconnected), {nameWithBlank(e)});
    }
    return false;
  }
  return true;
}
