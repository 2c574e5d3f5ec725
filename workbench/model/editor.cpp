// Mouse editing of the drawing.
#include "editor.h"

#include "edit_geometry.h"
#include "model_texts.h"

namespace {

bool hasItsBond(const Element& e) { return kindInfo(e.kind).onePort && e.hasBond(); }

}  // namespace

EditEvent Editor::buttonDown(Point p) {
  switch (tool_.mode) {
    case ToolMode::Select: return selectToolDown(p);
    case ToolMode::Place: return placeToolDown(p);
    case ToolMode::Bond: return bondToolDown(p);
  }
  return EditEvent::None;
}

EditEvent Editor::selectToolDown(Point p) {
  clearSelection();
  if (moving) return EditEvent::None;
  if (const int i = model_.hitElement(p); i >= 0) {
    const Element& e = model_.elements[i];
    moving = true;
    curElement = i;
    grabDX = p.x - e.left;
    grabDY = p.y - e.top;
    dragX = p.x;
    dragY = p.y;
    selValid = true;
    selIsElement = true;
    selIndex = i;
    liftedElement = i;
    liftedLeft_ = e.left;
    liftedTop_ = e.top;
    return EditEvent::ElementSelected;
  }
  if (const int j = model_.hitBond(p); j >= 0) {
    curElement = j;
    selValid = true;
    selIsElement = false;
    selIndex = j;
    return EditEvent::BondSelected;
  }
  return EditEvent::SelectionCleared;
}

EditEvent Editor::placeToolDown(Point p) {
  std::string err;
  if (model_.placeElement(tool_.kind, p.x, p.y, &err, liftedElement) < 0) {
    if (err.empty()) return EditEvent::PlaceRefused;
    message_ = err;
    return EditEvent::CapacityRefused;
  }
  document_.changed();
  return EditEvent::ElementPlaced;
}

EditEvent Editor::bondToolDown(Point p) {
  const int i = model_.hitElement(p);
  if (i < 0) {
    if (!connecting) return EditEvent::None;
    connecting = false;
    return EditEvent::BondAbandoned;
  }
  if (!connecting) {
    curElement = i;
    dragX = p.x;
    dragY = p.y;
    if (hasItsBond(model_.elements[i])) return EditEvent::BondAbandoned;
    connecting = true;
    return EditEvent::BondStarted;
  }
  const EditEvent event = secondBondClick(i, p);
  connecting = false;
  return event;
}

EditEvent Editor::secondBondClick(int i, Point p) {
  if (i == curElement) return EditEvent::BondAbandoned;
  prevElement = curElement;
  curElement = i;
  const int tail = prevElement;
  const int head = curElement;
  Element& t = model_.elements[tail];
  Element& h = model_.elements[head];
  for (int q = 0; q < kPortCount; ++q) {
    if (h.portUsed[q] && h.portPeer[q] == tail) return EditEvent::BondAbandoned;
  }
  if (hasItsBond(h)) return EditEvent::BondAbandoned;
  if (t.numbered && h.numbered) return EditEvent::BondRefused;
  const int f = findPortPair(t, h, directionSector({dragX, dragY}, p));
  if (f == kNoPort) return EditEvent::BondAbandoned;
  const int g = oppositePort(f);
  if (model_.bondCount >= kMaxBonds) {
    message_ = fillText(modelText(kTooManyBonds), {std::to_string(kMaxBonds)});
    return EditEvent::CapacityRefused;
  }

  strokeOk = true;
  bool strokeAtHead = false;
  switch (defaultStroke(h.kind, t.kind)) {
    case StrokeRule::AtTail: strokeAtHead = false; break;
    case StrokeRule::AtHead: strokeAtHead = true; break;
    case StrokeRule::Ask: {
      strokeBond = model_.bondCount;
      strokeHead = head;
      strokeTail = tail;
      // The dialog shows what the next free bond record holds.
      const bool preselected = model_.bonds[model_.bondCount].strokeAtHead;
      if (!dialog_.chooseStroke(model_, tail, head, preselected, &strokeAtHead)) strokeOk = false;
      break;
    }
  }
  if (!strokeOk) return EditEvent::BondAbandoned;

  if (!h.hasBond()) {
    lineUp(h, t, f);
  } else if (!t.hasBond()) {
    lineUp(t, h, g);
  }
  std::string err;
  if (model_.addBond(tail, f, head, g, strokeAtHead, &err) < 0) {
    message_ = err;
    return EditEvent::CapacityRefused;
  }
  model_.rebuildHitAreasOf(head);
  model_.rebuildHitAreasOf(tail);
  document_.changed();
  return EditEvent::BondMade;
}

EditEvent Editor::mouseMove(Point p) {
  if (!moving) return EditEvent::None;
  selValid = false;
  dragX = p.x;
  dragY = p.y;
  Element& e = model_.elements[curElement];
  e.left = dragX - grabDX;
  e.top = dragY - grabDY;
  e.right = e.left + e.width;
  e.bottom = e.top + e.height;
  return EditEvent::ElementMoved;
}

EditEvent Editor::buttonUp(Point) {
  if (tool_.mode != ToolMode::Select || !moving) return EditEvent::None;
  moving = false;
  liftedElement = -1;
  model_.rebuildHitAreasOf(curElement);
  const Element& e = model_.elements[curElement];
  if (e.left != liftedLeft_ || e.top != liftedTop_) document_.changed();
  return EditEvent::MoveEnded;
}

void Editor::command() {
  clearSelection();
  connecting = false;
}

bool Editor::deleteSelection() {
  if (!selValid) return false;
  if (moving) {
    moving = false;
    liftedElement = -1;
  }
  droppedOutputs = selIsElement ? model_.deleteElement(selIndex) : model_.deleteBond(selIndex);
  model_.markStaleFeedback();
  clearSelection();
  document_.changed();
  return true;
}

int Editor::initialValueBond() {
  if (!selValid || selIsElement || selIndex < 0 || selIndex >= model_.bondCount) return -1;
  if (!model_.prepareInitialValue(selIndex)) return -1;
  curElement = selIndex;
  document_.changed();
  return selIndex;
}

bool Editor::changeStroke(int j, bool strokeAtHead) {
  Bond& b = model_.bonds[j];
  strokeBond = j;
  strokeHead = b.head;
  strokeTail = b.tail;
  if (b.strokeAtHead == strokeAtHead) return false;
  b.strokeAtHead = strokeAtHead;
  document_.changed();
  return true;
}

void Editor::modelReplaced() {
  clearSelection();
  moving = false;
  liftedElement = -1;
  connecting = false;
  curElement = 0;
  prevElement = 0;
}
