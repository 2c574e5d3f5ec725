// The workbench's in-memory bond graph.
#include "bond_graph_model.h"

#include <algorithm>
#include <cstdio>

#include "decimal_text.h"
#include "edit_geometry.h"
#include "model_texts.h"
#include "translator_fields.h"

namespace {

/// A bond number as the output list holds it: digits only.
bool parseBondNumber(std::string_view text, int* number) {
  // At most four digits keeps the value below 10000, so it cannot overflow int. Empty text, a sign
  // or a space is refused, and *number may then hold a partial value.
  if (text.empty() || text.size() > 4) return false;
  *number = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    *number = *number * 10 + (ch - '0');
  }
  return true;
}

std::string tooLong(const char* what, std::size_t maxLength) {
  // Fills the too-long template with the field's display name and its byte limit.
  return fillText(modelText(kTooLongBytes), {modelText(what), std::to_string(maxLength)});
}

/// A text typed for a field of at most `maxLength` bytes.
struct FieldText {
  const char* what;
  std::size_t maxLength;
  std::string_view text;
};

// Only the type of the field object is used: its kMaxLength becomes the limit, so callers can pass
// any slot of the right type without its contents mattering.
template <typename Field>
FieldText field(const char* what, const Field&, std::string_view text) {
  return {what, Field::kMaxLength, text};
}

/// The message for the first text that does not fit its field (too long or holding a NUL
/// byte); empty when all fit.
std::string firstMisfit(std::initializer_list<FieldText> texts) {
  for (const FieldText& t : texts) {
    // A NUL byte is refused like an overlong text and gets the same message; the first misfit in
    // list order is the one reported.
    if (t.text.size() > t.maxLength || t.text.find('\0') != std::string_view::npos) {
      return tooLong(t.what, t.maxLength);
    }
  }
  return {};
}

}  // namespace

bool Element::hasBond() const { return bondTotal() > 0; }

int Element::bondTotal() const {
  // A port is marked used while a bond ends on it, so this counts the bond ends on the element.
  return static_cast<int>(std::count(portUsed.begin(), portUsed.end(), true));
}

// A new model starts from the same condition texts that resetModel restores.
BondGraphModel::BondGraphModel() {
  startTime.assign(kDefaultStartTime);
  endTime.assign(kDefaultEndTime);
  timeStep.assign(kDefaultTimeStep);
  outputPoints.assign(kDefaultOutputPoints);
}

void BondGraphModel::clearElement(Element& e) { e = Element{}; }

void BondGraphModel::resetModel() {
  startTime.assign(kDefaultStartTime);
  endTime.assign(kDefaultEndTime);
  timeStep.assign(kDefaultTimeStep);
  outputPoints.assign(kDefaultOutputPoints);
  clearOutputs();
  // Elements and bonds are cleared only up to the current counts, which are zeroed afterwards;
  // kindCounter is left alone, so numbers keep counting on.
  for (int i = 0; i < elementCount; ++i) clearElement(elements[i]);
  for (int j = 0; j < bondCount; ++j) bonds[j] = Bond{};
  elementCount = 0;
  bondCount = 0;
}

int BondGraphModel::freeNumber(ElementKind kind) const {
  // Marks the numbers of this kind in use. Indices 1..kMaxElements+1 cover every number the loop
  // below can ask about.
  std::array<bool, kMaxElements + 2> taken{};
  for (int i = 0; i < elementCount; ++i) {
    const Element& e = elements[i];
    if (e.kind == kind && e.number >= 1 && e.number <= kMaxElements + 1) taken[e.number] = true;
  }
  const int counter = kindCounter[static_cast<int>(kind)];
  // Gives the lowest unused number not above the counter, reusing gaps. With C1 and C3 placed and
  // a counter of 3 it returns 2. With C1 and C2 and a counter of 2 it returns 0, and the caller
  // then takes 3.
  for (int n = 1; n <= std::min(counter, kMaxElements + 1); ++n) {
    if (!taken[n]) return n;
  }
  return 0;  // every number up to the counter is taken
}

int BondGraphModel::placeElement(ElementKind kind, int x, int y, std::string* err, int lifted) {
  const ElementKindInfo& info = kindInfo(kind);
  const int k = static_cast<int>(kind);
  int width = static_cast<int>(kFontSize * info.widthFactor);
  if (info.numbered) {
    // Numbered kinds get room for their number: a narrow extra while the next counter value has
    // one digit (counter 8 gives 9), a wider one from 10 on.
    width += kindCounter[k] + 1 < 10 ? static_cast<int>(kFontSize * 0.4)
                                     : static_cast<int>(kFontSize * 0.8);
  }
  const int height = kFontSize;
  // Integer halving centres the box; with an odd width of 21 the box runs from x-10 to x+11, so
  // the extra pixel falls right of centre.
  const int left = x - width / 2;
  const int top = y - height / 2;
  // The overlap test runs before the capacity test, so a refusal for overlap leaves *err
  // untouched.
  if (overlaps(left, top, left + width, top + height, lifted)) return -1;
  if (elementCount >= kMaxElements) {
    if (err) *err = fillText(modelText(kTooManyElements), {std::to_string(kMaxElements)});
    return -1;
  }
  int number = freeNumber(kind);
  // When no number is free, the counter grows and its new value becomes the element's number.
  if (number == 0) number = ++kindCounter[k];

  const int i = elementCount;
  Element& e = elements[i];
  // The slot past the count may hold leftovers, so it is reset before filling; portPeer is then
  // set to -1 on every port to mean unconnected.
  clearElement(e);
  e.kind = kind;
  e.number = number;
  e.width = width;
  e.height = height;
  e.left = left;
  e.top = top;
  e.right = left + width;
  e.bottom = top + height;
  e.portPeer.fill(-1);
  e.numbered = info.numbered;
  ++elementCount;
  return i;
}

bool BondGraphModel::overlaps(int left, int top, int right, int bottom, int except) const {
  for (int i = 0; i < elementCount; ++i) {
    if (i == except) continue;
    const Element& e = elements[i];
    // Strict comparisons mean boxes that only share an edge (one right at 100, the other left at
    // 100) do not overlap.
    if (left < e.right && e.left < right && top < e.bottom && e.top < bottom) return true;
  }
  return false;
}

Point BondGraphModel::portAnchor(int element, int port) const {
  return portAnchorOf(elements[element], port);
}

StrokeRule defaultStroke(ElementKind headKind, ElementKind tailKind) {
  using K = ElementKind;
  if (headKind == K::C || headKind == K::SE) return StrokeRule::AtTail;
  if (tailKind == K::I || tailKind == K::SF) return StrokeRule::AtTail;
  if (headKind == K::I || headKind == K::SF || tailKind == K::C || tailKind == K::SE) {
    return StrokeRule::AtHead;
  }
  return StrokeRule::Ask;
}

int BondGraphModel::addBond(int tail, int tailPort, int head, int headPort, bool strokeAtHead,
                            std::string* err) {
  if (bondCount >= kMaxBonds) {
    if (err) *err = fillText(modelText(kTooManyBonds), {std::to_string(kMaxBonds)});
    return -1;
  }
  const int j = bondCount;
  Element& t = elements[tail];
  // Each end records the peer element, its direction and the bond index, so the bond can be
  // reached from either element.
  t.portUsed[tailPort] = true;
  t.portPeer[tailPort] = head;
  t.portIsHead[tailPort] = false;
  t.portBond[tailPort] = j;
  Element& h = elements[head];
  h.portUsed[headPort] = true;
  h.portPeer[headPort] = tail;
  h.portIsHead[headPort] = true;
  h.portBond[headPort] = j;

  Bond& b = bonds[j];
  b = Bond{};
  b.head = head;
  b.tail = tail;
  b.headPort = headPort;
  b.tailPort = tailPort;
  b.strokeAtHead = strokeAtHead;
  // The initial value text starts at its default, but hasInit stays false from Bond{} until
  // setInitialValue sets it.
  b.initValue.assign(kDefaultInitValue);
  ++bondCount;
  // The hit polygon is built only now, once both ends' port anchors are known.
  rebuildHitArea(j);
  return j;
}

std::vector<std::string> BondGraphModel::deleteBond(int j) {
  Bond& b = bonds[j];
  // Only portUsed and portBond are cleared. portPeer and portIsHead keep old values, which
  // deleteElement skips while portUsed is false.
  elements[b.tail].portUsed[b.tailPort] = false;
  elements[b.tail].portBond[b.tailPort] = -1;
  elements[b.head].portUsed[b.headPort] = false;
  elements[b.head].portBond[b.headPort] = -1;
  for (int i = 0; i < elementCount; ++i) {
    for (int& pb : elements[i].portBond) {
      // Bond indices above j drop by one to follow the table shift below; free ports hold -1 and
      // are left alone.
      if (pb > j) --pb;
    }
  }
  std::move(bonds.begin() + j + 1, bonds.begin() + bondCount, bonds.begin() + j);
  --bondCount;
  // The vacated last slot is reset, so the table past bondCount holds empty bonds.
  bonds[bondCount] = Bond{};
  for (int k = j; k < bondCount; ++k) {
    // Only the shifted bonds are renamed: a DP or MN name follows the bond's new number, so DP5
    // now at index 3 becomes DP4.
    if (!bonds[k].initName.empty()) bonds[k].initName.assign(initialValueName(bonds[k], k));
  }
  std::vector<std::string> dropped;
  for (int k = 0; k < outCount;) {
    int number = 0;
    // Output bond texts are 1-based. Deleting j = 2 (bond 3): outputs of bonds 1 and 2 and
    // non-numeric texts stay, those of bond 3 are dropped, and 4 becomes 3. After a removal k is
    // not advanced, because deleteOutput shifts the next entry into k.
    if (!parseBondNumber(outBond[k].view(), &number) || number < j + 1) {
      ++k;
    } else if (number == j + 1) {
      dropped.push_back(outName[k].str() + " " + outBond[k].str());
      deleteOutput(k);
    } else {
      outBond[k].assign(std::to_string(number - 1));
      ++k;
    }
  }
  return dropped;
}

std::vector<std::string> BondGraphModel::deleteElement(int i) {
  std::vector<std::string> dropped;
  // Highest bond first, so that the outputs still to go keep the numbers the list showed.
  std::vector<int> gone;
  for (int p = 0; p < kPortCount; ++p) {
    if (elements[i].portUsed[p]) gone.push_back(elements[i].portBond[p]);
  }
  // Descending order keeps every index still in gone valid, since deleteBond lowers only indices
  // above the one it removes.
  std::sort(gone.rbegin(), gone.rend());
  for (int j : gone) {
    lowestDeleted = std::min(lowestDeleted, j);
    std::vector<std::string> outputs = deleteBond(j);
    // Each batch is inserted at the front, so the dropped outputs end up in ascending bond order.
    dropped.insert(dropped.begin(), std::make_move_iterator(outputs.begin()),
                   std::make_move_iterator(outputs.end()));
  }
  // Peers and bond ends above i drop by one to match the element shift below; peers of unused
  // ports are left as they stand.
  for (int k = 0; k < elementCount; ++k) {
    Element& e = elements[k];
    for (int p = 0; p < kPortCount; ++p) {
      if (e.portUsed[p] && e.portPeer[p] > i) --e.portPeer[p];
    }
  }
  for (int j = 0; j < bondCount; ++j) {
    if (bonds[j].head > i) --bonds[j].head;
    if (bonds[j].tail > i) --bonds[j].tail;
  }
  // Elements above i shift down one slot, and the freed last slot is cleared.
  std::move(elements.begin() + i + 1, elements.begin() + elementCount, elements.begin() + i);
  --elementCount;
  clearElement(elements[elementCount]);
  return dropped;
}

void BondGraphModel::markStaleFeedback() {
  for (int i = 0; i < elementCount; ++i) {
    Element& e = elements[i];
    for (const FeedbackVariable& fb : e.fbVars) {
      // The feedback bond is a 1-based number held as text. Any number above the lowest removed
      // index names a bond that was removed or renumbered: after deleting index 2, bonds 3 and 4
      // are both flagged.
      if (decimalValue(fb.bond.view()) > lowestDeleted) e.fbWarn = true;
    }
  }
  // Reset, so the next call covers only the deletions made after this one.
  lowestDeleted = 10000;
}

std::string BondGraphModel::elementLabel(int i) const {
  const Element& e = elements[i];
  std::string label(kindInfo(e.kind).label);
  // Only numbered kinds append their number; junctions show their bare label.
  if (kindInfo(e.kind).numbered) label += std::to_string(e.number);
  return label;
}

std::string BondGraphModel::elementName(int i) const {
  if (kindInfo(elements[i].kind).numbered) return elementLabel(i);
  // Junctions share labels, so the number after J tells them apart: label 0 with number 2 gives
  // 0J2.
  return elementLabel(i) + "J" + std::to_string(elements[i].number);
}

std::string BondGraphModel::bondEnds(int j) const {
  return elementName(bonds[j].tail) + "-" + elementName(bonds[j].head);
}

int BondGraphModel::findElementByLabel(std::string_view label) const {
  for (int i = 0; i < elementCount; ++i) {
    // Unnumbered kinds are skipped, so a bare junction label never matches.
    if (kindInfo(elements[i].kind).numbered && elementLabel(i) == label) return i;
  }
  return -1;
}

int BondGraphModel::hitElement(Point p) const {
  for (int i = 0; i < elementCount; ++i) {
    const Element& e = elements[i];
    // Right and bottom edges are exclusive, and the lowest index wins when several boxes contain
    // p.
    if (p.x >= e.left && p.x < e.right && p.y >= e.top && p.y < e.bottom) return i;
  }
  return -1;
}

int BondGraphModel::hitBond(Point p) const {
  for (int j = 0; j < bondCount; ++j) {
    if (polygonContains(bonds[j].hitPoly, p)) return j;
  }
  return -1;
}

void BondGraphModel::rebuildHitArea(int j) {
  Bond& b = bonds[j];
  // This must run again whenever either end element moves; rebuildHitAreasOf does so for every
  // bond of one element.
  b.hitPoly = bondHitPolygon(portAnchor(b.tail, b.tailPort), portAnchor(b.head, b.headPort));
}

void BondGraphModel::rebuildHitAreasOf(int i) {
  for (int j = 0; j < bondCount; ++j) {
    if (bonds[j].head == i || bonds[j].tail == i) rebuildHitArea(j);
  }
}

bool BondGraphModel::joined(int a, int b) const {
  for (int j = 0; j < bondCount; ++j) {
    // Direction does not matter: a bond either way counts.
    if ((bonds[j].head == a && bonds[j].tail == b) || (bonds[j].head == b && bonds[j].tail == a)) {
      return true;
    }
  }
  return false;
}

bool BondGraphModel::carriesState(int j) const {
  for (const int end : {bonds[j].head, bonds[j].tail}) {
    const ElementKind kind = elements[end].kind;
    if (kind == ElementKind::C || kind == ElementKind::I) return true;
  }
  return false;
}

bool BondGraphModel::prepareInitialValue(int j) {
  const ElementKind a = elements[bonds[j].head].kind;
  const ElementKind b = elements[bonds[j].tail].kind;
  const bool nearC = a == ElementKind::C || b == ElementKind::C;
  const bool nearI = a == ElementKind::I || b == ElementKind::I;
  if (!carriesState(j)) return false;
  if (nearC) initKind = 0;
  if (nearI) initKind = 1;
  // The name carries the 1-based bond number: a bond at index 4 next to a C gets DP5.
  bonds[j].initName.assign((initKind == 0 ? "DP" : "MN") + std::to_string(j + 1));
  return true;
}

std::string initialValueName(const Bond& bond, int j) {
  const std::string_view name = bond.initName.view();
  const std::string_view kind = name.substr(0, 2);
  // Other names are returned unchanged; DP and MN names are renumbered to j + 1.
  if (kind != "DP" && kind != "MN") return std::string(name);
  return std::string(kind) + std::to_string(j + 1);
}

bool BondGraphModel::setInitialValue(int j, bool given, std::string_view value,
                                     CompilerType compilerType, std::string* err) {
  Bond& b = bonds[j];
  // Clearing keeps initValue; only hasInit changes.
  if (!given) {
    b.hasInit = false;
    return true;
  }
  // Validation comes before any write, so a refused value leaves the bond unchanged.
  if (!initialValueFits(value, compilerType, err)) return false;
  b.initValue.assign(value);
  b.hasInit = true;
  return true;
}

bool BondGraphModel::addUseVar(int i, std::string_view type, std::string_view name,
                               std::string_view comment, std::string* err) {
  Element& e = elements[i];
  // The first slot only supplies the field types for their length limits.
  const UsedVariable& fields = e.useVars[0];
  std::string message;
  // A full table is reported before any text is checked.
  if (e.useVarCount >= kMaxUseVars) {
    message = fillText(modelText(kUseVarLimit), {std::to_string(kMaxUseVars)});
  } else {
    message =
        firstMisfit({field(kFieldType, fields.type, type), field(kFieldName, fields.name, name),
                     field(kFieldComment, fields.comment, comment)});
  }
  if (!message.empty()) {
    if (err) *err = message;
    return false;
  }
  // Post-increment: the new entry goes at the old count.
  UsedVariable& v = e.useVars[e.useVarCount++];
  v.type.assign(type);
  v.name.assign(name);
  v.comment.assign(comment);
  return true;
}

void BondGraphModel::deleteUseVar(int i, int k) {
  Element& e = elements[i];
  // An out-of-range k is ignored. Otherwise later entries shift down one and the vacated last
  // entry is reset.
  if (k < 0 || k >= e.useVarCount) return;
  std::move(e.useVars.begin() + k + 1, e.useVars.begin() + e.useVarCount, e.useVars.begin() + k);
  e.useVars[--e.useVarCount] = UsedVariable{};
}

bool BondGraphModel::addFbVar(int i, std::string_view name, std::string_view var,
                              std::string_view bond, std::string* err) {
  Element& e = elements[i];
  // As in addUseVar, the first slot only supplies the field limits.
  const FeedbackVariable& fields = e.fbVars[0];
  std::string message;
  if (e.fbVarCount >= kMaxFbVars) {
    message = fillText(modelText(kFbVarLimit), {std::to_string(kMaxFbVars)});
  } else {
    message =
        firstMisfit({field(kFieldName, fields.name, name), field(kFieldFbVar, fields.var, var),
                     field(kFieldBond, fields.bond, bond)});
  }
  if (!message.empty()) {
    if (err) *err = message;
    return false;
  }
  // The new entry goes at the old count, which then grows by one.
  FeedbackVariable& v = e.fbVars[e.fbVarCount++];
  v.name.assign(name);
  v.var.assign(var);
  v.bond.assign(bond);
  return true;
}

void BondGraphModel::deleteFbVar(int i, int k) {
  Element& e = elements[i];
  // An out-of-range k is ignored; the entries after it close the gap.
  if (k < 0 || k >= e.fbVarCount) return;
  std::move(e.fbVars.begin() + k + 1, e.fbVars.begin() + e.fbVarCount, e.fbVars.begin() + k);
  e.fbVars[--e.fbVarCount] = FeedbackVariable{};
}

bool BondGraphModel::addOutput(std::string_view name, std::string_view bond, std::string* err) {
  std::string message;
  if (outCount >= kMaxOutputs) {
    message = fillText(modelText(kOutputLimit), {std::to_string(kMaxOutputs)});
  } else {
    // outName[0] and outBond[0] only supply the field types and their limits.
    message =
        firstMisfit({field(kFieldOutput, outName[0], name), field(kFieldBond, outBond[0], bond)});
  }
  if (!message.empty()) {
    if (err) *err = message;
    return false;
  }
  outName[outCount].assign(name);
  outBond[outCount].assign(bond);
  ++outCount;
  return true;
}

void BondGraphModel::deleteOutput(int k) {
  // An out-of-range k is ignored. Names and bond texts shift together, so each pair stays aligned.
  if (k < 0 || k >= outCount) return;
  std::move(outName.begin() + k + 1, outName.begin() + outCount, outName.begin() + k);
  std::move(outBond.begin() + k + 1, outBond.begin() + outCount, outBond.begin() + k);
  --outCount;
  outName[outCount].clear();
  outBond[outCount].clear();
}

void BondGraphModel::clearOutputs() {
  // Only used entries need clearing, since deleteOutput clears each entry it vacates.
  for (int k = 0; k < outCount; ++k) {
    outName[k].clear();
    outBond[k].clear();
  }
  outCount = 0;
}

bool BondGraphModel::setElementTexts(int i, std::string_view equation, std::string_view parName,
                                     std::string_view parValue, std::string_view parUnit,
                                     std::string_view parComment, std::string* err) {
  Element& e = elements[i];
  std::string message = firstMisfit(
      {field(kFieldEquation, e.equation, equation), field(kFieldName, e.parName, parName),
       field(kFieldValue, e.parValue, parValue), field(kFieldUnit, e.parUnit, parUnit),
       field(kFieldComment, e.parComment, parComment)});
  // Unit and comment lines are checked in pairs. A comment line with no matching unit line is
  // checked against an empty unit, and unit lines past the last comment are not checked here.
  const auto units = splitLines(parUnit);
  const auto comments = splitLines(parComment);
  // The loop stops at the first failing line and puts its 1-based number in the message; a failing
  // second line gives 2.
  for (std::size_t k = 0; message.empty() && k < comments.size(); ++k) {
    std::string why;
    if (!parameterCommentFits(k < units.size() ? units[k] : std::string_view(), comments[k],
                              &why)) {
      message = fillText(modelText(kParameterLine), {std::to_string(k + 1), why});
    }
  }
  if (!message.empty()) {
    if (err) *err = message;
    return false;
  }
  e.equation.assign(equation);
  e.parName.assign(parName);
  e.parValue.assign(parValue);
  e.parUnit.assign(parUnit);
  e.parComment.assign(parComment);
  // After a successful store, all spare texts, name, value, note and flags are cleared.
  for (auto& t : e.spareText) t.clear();
  e.spareName.clear();
  e.spareValue.clear();
  e.spareNote.clear();
  e.spareFlag.fill(false);
  return true;
}

bool BondGraphModel::setNumericalConditions(std::string_view start, std::string_view end,
                                            std::string_view step, std::string_view points,
                                            CompilerType compilerType, std::string* err) {
  // All four texts are validated together before any is stored, so a refusal changes nothing.
  if (!numericalConditionsFit(start, end, step, points, compilerType, err)) return false;
  startTime.assign(start);
  endTime.assign(end);
  timeStep.assign(step);
  outputPoints.assign(points);
  return true;
}
