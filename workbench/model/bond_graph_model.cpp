// The workbench's in-memory bond graph.
#include "bond_graph_model.h"

#include <algorithm>
#include <cstdio>

#include "decimal_text.h"
#include "edit_geometry.h"

namespace {

template <typename Text>
bool Fits(const Text&, std::string_view value) {
  return value.size() <= Text::kMaxLength && value.find('\0') == std::string_view::npos;
}

std::string TooLong(const char* what, std::size_t maxLength) {
  return std::string(what) + "が長すぎます(" + std::to_string(maxLength) + "バイトまで).";
}

bool HasBlankOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

/// A text that the translator reads as one field of at most `maxLength` characters.
bool FieldFits(const char* what, std::string_view text, std::size_t maxLength, std::string* err) {
  std::string message;
  if (text.empty()) {
    message = std::string(what) + "を入力してください.";
  } else if (HasBlankOrControl(text)) {
    message = std::string(what) + "に空白や制御文字は使えません.";
  } else if (text.size() > maxLength) {
    message = TooLong(what, maxLength);
  }
  if (message.empty()) return true;
  if (err) *err = message;
  return false;
}

}  // namespace

bool Element::hasBond() const { return bondTotal() > 0; }

int Element::bondTotal() const {
  return static_cast<int>(std::count(portUsed.begin(), portUsed.end(), 1));
}

BondGraphModel::BondGraphModel() {
  startTime.assign(kDefaultStartTime);
  endTime.assign(kDefaultEndTime);
  timeStep.assign(kDefaultTimeStep);
  outputPoints.assign(kDefaultOutputPoints);
}

void BondGraphModel::clearElement(Element& e) { e = Element{}; }

void BondGraphModel::ResetModel() {
  liftedElement = -1;
  startTime.assign(kDefaultStartTime);
  endTime.assign(kDefaultEndTime);
  timeStep.assign(kDefaultTimeStep);
  outputPoints.assign(kDefaultOutputPoints);
  ClearOutputs();
  for (int i = 0; i < elementCount; ++i) clearElement(elements[i]);
  for (int j = 0; j < bondCount; ++j) bonds[j] = Bond{};
  elementCount = 0;
  bondCount = 0;
}

int BondGraphModel::freeNumber(ElementKind kind) const {
  std::array<bool, kMaxElements + 2> taken{};
  for (int i = 0; i < elementCount; ++i) {
    const Element& e = elements[i];
    if (e.kind == kind && e.number >= 1 && e.number <= kMaxElements + 1) taken[e.number] = true;
  }
  const int counter = kindCounter[static_cast<int>(kind)];
  for (int n = 1; n <= std::min(counter, kMaxElements + 1); ++n) {
    if (!taken[n]) return n;
  }
  return 0;  // every number up to the counter is taken
}

int BondGraphModel::PlaceElement(ElementKind kind, int x, int y, std::string* err) {
  const ElementKindInfo& info = KindInfo(kind);
  const int k = static_cast<int>(kind);
  int width = static_cast<int>(kFontSize * info.widthFactor);
  if (info.numbered) {
    width += kindCounter[k] + 1 < 10 ? static_cast<int>(kFontSize * 0.4)
                                     : static_cast<int>(kFontSize * 0.8);
  }
  const int height = kFontSize;
  const int left = x - width / 2;
  const int top = y - height / 2;
  if (Overlaps(left, top, left + width, top + height)) return -1;
  if (elementCount >= kMaxElements) {
    if (err) *err = "素子の数が上限(" + std::to_string(kMaxElements) + ")に達しています.";
    return -1;
  }
  int number = freeNumber(kind);
  if (number == 0) number = ++kindCounter[k];

  const int i = elementCount;
  Element& e = elements[i];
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
  e.numbered = info.numbered ? 1 : 0;
  ++elementCount;
  return i;
}

bool BondGraphModel::Overlaps(int left, int top, int right, int bottom) const {
  for (int i = 0; i < elementCount; ++i) {
    if (i == liftedElement) continue;
    const Element& e = elements[i];
    if (left < e.right && e.left < right && top < e.bottom && e.top < bottom) return true;
  }
  return false;
}

Point BondGraphModel::PortAnchor(int element, int port) const {
  return PortAnchorOf(elements[element], port);
}

StrokeRule DefaultStroke(ElementKind headKind, ElementKind tailKind) {
  using K = ElementKind;
  if (headKind == K::C || headKind == K::SE) return StrokeRule::AtTail;
  if (tailKind == K::I || tailKind == K::SF) return StrokeRule::AtTail;
  if (headKind == K::I || headKind == K::SF || tailKind == K::C || tailKind == K::SE) {
    return StrokeRule::AtHead;
  }
  return StrokeRule::Ask;
}

int BondGraphModel::AddBond(int tail, int tailPort, int head, int headPort, int strokeAtHead,
                            std::string* err) {
  if (bondCount >= kMaxBonds) {
    if (err) *err = "ボンドの数が上限(" + std::to_string(kMaxBonds) + ")に達しています.";
    return -1;
  }
  const int j = bondCount;
  Element& t = elements[tail];
  t.portUsed[tailPort] = 1;
  t.portPeer[tailPort] = head;
  t.portIsHead[tailPort] = 0;
  t.portBond[tailPort] = j;
  Element& h = elements[head];
  h.portUsed[headPort] = 1;
  h.portPeer[headPort] = tail;
  h.portIsHead[headPort] = 1;
  h.portBond[headPort] = j;

  Bond& b = bonds[j];
  b = Bond{};
  b.head = head;
  b.tail = tail;
  b.headPort = headPort;
  b.tailPort = tailPort;
  b.strokeAtHead = strokeAtHead;
  b.initValue.assign(kDefaultInitValue);
  ++bondCount;
  RebuildHitArea(j);
  return j;
}

void BondGraphModel::DeleteBond(int j) {
  Bond& b = bonds[j];
  elements[b.tail].portUsed[b.tailPort] = 0;
  elements[b.tail].portBond[b.tailPort] = -1;
  elements[b.head].portUsed[b.headPort] = 0;
  elements[b.head].portBond[b.headPort] = -1;
  for (int i = 0; i < elementCount; ++i) {
    for (int& pb : elements[i].portBond) {
      if (pb > j) --pb;
    }
  }
  std::move(bonds.begin() + j + 1, bonds.begin() + bondCount, bonds.begin() + j);
  --bondCount;
  bonds[bondCount] = Bond{};
  ClearOutputs();
}

void BondGraphModel::DeleteElement(int i) {
  if (liftedElement == i) {
    liftedElement = -1;
  } else if (liftedElement > i) {
    --liftedElement;
  }
  for (int p = 0; p < kPortCount; ++p) {
    if (elements[i].portUsed[p] != 1) continue;
    const int j = elements[i].portBond[p];
    lowestDeleted = std::min(lowestDeleted, j);
    DeleteBond(j);
  }
  for (int k = 0; k < elementCount; ++k) {
    Element& e = elements[k];
    for (int p = 0; p < kPortCount; ++p) {
      if (e.portUsed[p] == 1 && e.portPeer[p] > i) --e.portPeer[p];
    }
  }
  for (int j = 0; j < bondCount; ++j) {
    if (bonds[j].head > i) --bonds[j].head;
    if (bonds[j].tail > i) --bonds[j].tail;
  }
  std::move(elements.begin() + i + 1, elements.begin() + elementCount, elements.begin() + i);
  --elementCount;
  clearElement(elements[elementCount]);
  ClearOutputs();
}

void BondGraphModel::MarkStaleFeedback() {
  for (int i = 0; i < elementCount; ++i) {
    Element& e = elements[i];
    for (const auto& slot : e.fbBond) {
      if (DecimalValue(slot.view()) > lowestDeleted) e.fbWarn = 1;
    }
  }
  lowestDeleted = 10000;
}

std::string BondGraphModel::ElementLabel(int i) const {
  const Element& e = elements[i];
  std::string label(KindInfo(e.kind).label);
  if (KindInfo(e.kind).numbered) label += std::to_string(e.number);
  return label;
}

int BondGraphModel::FindElementByLabel(std::string_view label) const {
  for (int i = 0; i < elementCount; ++i) {
    if (KindInfo(elements[i].kind).numbered && ElementLabel(i) == label) return i;
  }
  return -1;
}

int BondGraphModel::HitElement(Point p) const {
  for (int i = 0; i < elementCount; ++i) {
    const Element& e = elements[i];
    if (p.x >= e.left && p.x < e.right && p.y >= e.top && p.y < e.bottom) return i;
  }
  return -1;
}

int BondGraphModel::HitBond(Point p) const {
  for (int j = 0; j < bondCount; ++j) {
    if (PolygonContains(bonds[j].hitPoly, p)) return j;
  }
  return -1;
}

void BondGraphModel::RebuildHitArea(int j) {
  Bond& b = bonds[j];
  b.hitPoly = BondHitPolygon(PortAnchor(b.tail, b.tailPort), PortAnchor(b.head, b.headPort));
}

void BondGraphModel::RebuildHitAreasOf(int i) {
  for (int j = 0; j < bondCount; ++j) {
    if (bonds[j].head == i || bonds[j].tail == i) RebuildHitArea(j);
  }
}

bool BondGraphModel::Joined(int a, int b) const {
  for (int j = 0; j < bondCount; ++j) {
    if ((bonds[j].head == a && bonds[j].tail == b) || (bonds[j].head == b && bonds[j].tail == a)) {
      return true;
    }
  }
  return false;
}

bool BondGraphModel::PrepareInitialValue(int j) {
  const ElementKind a = elements[bonds[j].head].kind;
  const ElementKind b = elements[bonds[j].tail].kind;
  const bool nearC = a == ElementKind::C || b == ElementKind::C;
  const bool nearI = a == ElementKind::I || b == ElementKind::I;
  if (!nearC && !nearI) return false;
  if (nearC) initKind = 0;
  if (nearI) initKind = 1;
  bonds[j].initName.assign((initKind == 0 ? "DP" : "MN") + std::to_string(j + 1));
  return true;
}

bool BondGraphModel::SetInitialValue(int j, bool given, std::string_view value,
                                     std::string* err) {
  Bond& b = bonds[j];
  if (!given) {
    b.hasInit = 0;
    return true;
  }
  if (!InitialValueFits(value, err)) return false;
  b.initValue.assign(value);
  b.hasInit = 1;
  return true;
}

bool BondGraphModel::AddUseVar(int i, std::string_view type, std::string_view name,
                               std::string_view comment, std::string* err) {
  Element& e = elements[i];
  std::string message;
  if (e.useVarCount >= kMaxUseVars) {
    message = "使用変数は1素子につき" + std::to_string(kMaxUseVars) + "個までです.";
  } else if (!Fits(e.useVarType[0], type)) {
    message = TooLong("型", decltype(e.useVarType)::value_type::kMaxLength);
  } else if (!Fits(e.useVarName[0], name)) {
    message = TooLong("変数名", decltype(e.useVarName)::value_type::kMaxLength);
  } else if (!Fits(e.useVarComment[0], comment)) {
    message = TooLong("コメント", decltype(e.useVarComment)::value_type::kMaxLength);
  }
  if (!message.empty()) {
    if (err) *err = message;
    return false;
  }
  const int k = e.useVarCount++;
  e.useVarType[k].assign(type);
  e.useVarName[k].assign(name);
  e.useVarComment[k].assign(comment);
  return true;
}

void BondGraphModel::DeleteUseVar(int i, int k) {
  Element& e = elements[i];
  if (k < 0 || k >= e.useVarCount) return;
  const int n = e.useVarCount;
  std::move(e.useVarType.begin() + k + 1, e.useVarType.begin() + n, e.useVarType.begin() + k);
  std::move(e.useVarName.begin() + k + 1, e.useVarName.begin() + n, e.useVarName.begin() + k);
  std::move(e.useVarComment.begin() + k + 1, e.useVarComment.begin() + n,
            e.useVarComment.begin() + k);
  e.useVarType[n - 1].clear();
  e.useVarName[n - 1].clear();
  e.useVarComment[n - 1].clear();
  --e.useVarCount;
}

bool BondGraphModel::AddFbVar(int i, std::string_view name, std::string_view var,
                              std::string_view bond, std::string* err) {
  Element& e = elements[i];
  std::string message;
  if (e.fbVarCount >= kMaxFbVars) {
    message = "フィードバック変数は1素子につき" + std::to_string(kMaxFbVars) + "個までです.";
  } else if (!Fits(e.fbName[0], name)) {
    message = TooLong("変数名", decltype(e.fbName)::value_type::kMaxLength);
  } else if (!Fits(e.fbVar[0], var)) {
    message = TooLong("FB変数", decltype(e.fbVar)::value_type::kMaxLength);
  } else if (!Fits(e.fbBond[0], bond)) {
    message = TooLong("ボンド", decltype(e.fbBond)::value_type::kMaxLength);
  }
  if (!message.empty()) {
    if (err) *err = message;
    return false;
  }
  const int k = e.fbVarCount++;
  e.fbName[k].assign(name);
  e.fbVar[k].assign(var);
  e.fbBond[k].assign(bond);
  return true;
}

void BondGraphModel::DeleteFbVar(int i, int k) {
  Element& e = elements[i];
  if (k < 0 || k >= e.fbVarCount) return;
  const int n = e.fbVarCount;
  std::move(e.fbName.begin() + k + 1, e.fbName.begin() + n, e.fbName.begin() + k);
  std::move(e.fbVar.begin() + k + 1, e.fbVar.begin() + n, e.fbVar.begin() + k);
  std::move(e.fbBond.begin() + k + 1, e.fbBond.begin() + n, e.fbBond.begin() + k);
  e.fbName[n - 1].clear();
  e.fbVar[n - 1].clear();
  e.fbBond[n - 1].clear();
  --e.fbVarCount;
}

bool BondGraphModel::AddOutput(std::string_view name, std::string_view bond, std::string* err) {
  std::string message;
  if (outCount >= kMaxOutputs) {
    message = "出力変数は" + std::to_string(kMaxOutputs) + "個までです.";
  } else if (!Fits(outName[0], name)) {
    message = TooLong("出力変数", decltype(outName)::value_type::kMaxLength);
  } else if (!Fits(outBond[0], bond)) {
    message = TooLong("ボンド", decltype(outBond)::value_type::kMaxLength);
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

void BondGraphModel::DeleteOutput(int k) {
  if (k < 0 || k >= outCount) return;
  std::move(outName.begin() + k + 1, outName.begin() + outCount, outName.begin() + k);
  std::move(outBond.begin() + k + 1, outBond.begin() + outCount, outBond.begin() + k);
  --outCount;
  outName[outCount].clear();
  outBond[outCount].clear();
}

void BondGraphModel::ClearOutputs() {
  for (int k = 0; k < outCount; ++k) {
    outName[k].clear();
    outBond[k].clear();
  }
  outCount = 0;
}

bool BondGraphModel::SetElementTexts(int i, std::string_view equation, std::string_view parName,
                                     std::string_view parValue, std::string_view parUnit,
                                     std::string_view parComment, std::string* err) {
  Element& e = elements[i];
  std::string message;
  if (!Fits(e.equation, equation)) {
    message = TooLong("特性式", decltype(e.equation)::kMaxLength);
  } else if (!Fits(e.parName, parName)) {
    message = TooLong("変数名", decltype(e.parName)::kMaxLength);
  } else if (!Fits(e.parValue, parValue)) {
    message = TooLong("値", decltype(e.parValue)::kMaxLength);
  } else if (!Fits(e.parUnit, parUnit)) {
    message = TooLong("単位", decltype(e.parUnit)::kMaxLength);
  } else if (!Fits(e.parComment, parComment)) {
    message = TooLong("コメント", decltype(e.parComment)::kMaxLength);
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
  for (auto& t : e.spareText) t.clear();
  e.spareName.clear();
  e.spareValue.clear();
  e.spareNote.clear();
  e.spareFlag.fill(0);
  return true;
}

bool InitialValueFits(std::string_view value, std::string* err) {
  return FieldFits("初期値", value, 13, err);
}

bool ParameterNameFits(std::string_view name, std::string* err) {
  return FieldFits("変数名", name, 6, err);
}

bool ParameterValueFits(std::string_view value, std::string* err) {
  return value.empty() || FieldFits("パラメータ値", value, 15, err);
}

bool NumericalConditionsFit(std::string_view start, std::string_view end, std::string_view step,
                            std::string_view points, std::string* err) {
  return FieldFits("開始時間", start, 18, err) && FieldFits("終了時間", end, 18, err) &&
         FieldFits("時間刻み", step, 15, err) && FieldFits("出力点数", points, 9, err);
}

bool BondGraphModel::SetNumericalConditions(std::string_view start, std::string_view end,
                                            std::string_view step, std::string_view points,
                                            std::string* err) {
  if (!NumericalConditionsFit(start, end, step, points, err)) return false;
  startTime.assign(start);
  endTime.assign(end);
  timeStep.assign(step);
  outputPoints.assign(points);
  return true;
}
