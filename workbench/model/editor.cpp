// Mouse editing of the drawing.
#include "editor.h"

#include "edit_geometry.h"

namespace {

bool HasItsBond(const Element& e) { return KindInfo(e.kind).onePort && e.hasBond(); }

}  // namespace

EditEvent Editor::buttonDown(Point p) {
  if (editMode == kSelectTool) return selectToolDown(p);
  if (editMode == kBondTool) return bondToolDown(p);
  return placeToolDown(p);
}

EditEvent Editor::selectToolDown(Point p) {
  clearSelection();
  if (moving) return EditEvent::None;
  if (const int i = model_.HitElement(p); i >= 0) {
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
    model_.liftedElement = i;
    return EditEvent::ElementSelected;
  }
  if (const int j = model_.HitBond(p); j >= 0) {
    selValid = true;
    selIsElement = false;
    selIndex = j;
    return EditEvent::BondSelected;
  }
  return EditEvent::SelectionCleared;
}

EditEvent Editor::placeToolDown(Point p) {
  const auto kind = static_cast<ElementKind>((editMode - 1210) / 10);
  std::string err;
  if (model_.PlaceElement(kind, p.x, p.y, &err) < 0) {
    if (err.empty()) return EditEvent::PlaceRefused;
    message_ = err;
    return EditEvent::CapacityRefused;
  }
  saved = 0;
  return EditEvent::ElementPlaced;
}

EditEvent Editor::bondToolDown(Point p) {
  saved = 0;
  const int i = model_.HitElement(p);
  if (i < 0) {
    if (!connecting) return EditEvent::None;
    connecting = false;
    return EditEvent::BondAbandoned;
  }
  if (!connecting) {
    curElement = i;
    dragX = p.x;
    dragY = p.y;
    if (HasItsBond(model_.elements[i])) return EditEvent::BondAbandoned;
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
    if (h.portUsed[q] == 1 && h.portPeer[q] == tail) return EditEvent::BondAbandoned;
  }
  if (HasItsBond(h)) return EditEvent::BondAbandoned;
  if (t.numbered == 1 && h.numbered == 1) return EditEvent::BondRefused;
  const int f = FindPortPair(t, h, DirectionSector({dragX, dragY}, p));
  if (f == kNoPort) return EditEvent::BondAbandoned;
  const int g = OppositePort(f);
  if (model_.bondCount >= kMaxBonds) {
    message_ = "ボンドの数が上限(" + std::to_string(kMaxBonds) + ")に達しています.";
    return EditEvent::CapacityRefused;
  }

  strokeOk = 1;
  int strokeAtHead = 0;
  switch (DefaultStroke(h.kind, t.kind)) {
    case StrokeRule::AtTail: strokeAtHead = 0; break;
    case StrokeRule::AtHead: strokeAtHead = 1; break;
    case StrokeRule::Ask: {
      strokeBond = model_.bondCount;
      strokeHead = head;
      strokeTail = tail;
      // The dialog shows what the next free bond record holds.
      const int preselected = model_.bonds[model_.bondCount].strokeAtHead != 0 ? 1 : 0;
      if (!dialog_.chooseStroke(model_, tail, head, preselected, &strokeAtHead)) strokeOk = 0;
      break;
    }
  }
  if (strokeOk == 0) return EditEvent::BondAbandoned;

  if (!h.hasBond()) {
    LineUp(h, t, f);
  } else if (!t.hasBond()) {
    LineUp(t, h, g);
  }
  std::string err;
  if (model_.AddBond(tail, f, head, g, strokeAtHead != 0 ? 1 : 0, &err) < 0) {
    message_ = err;
    return EditEvent::CapacityRefused;
  }
  model_.RebuildHitAreasOf(head);
  model_.RebuildHitAreasOf(tail);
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
  if (editMode != kSelectTool || !moving) return EditEvent::None;
  moving = false;
  model_.liftedElement = -1;
  model_.RebuildHitAreasOf(curElement);
  return EditEvent::MoveEnded;
}

bool Editor::chooseTool(int id) {
  const bool place = id >= 1210 && id <= 1290 && id % 10 == 0;
  if (id != kSelectTool && id != kBondTool && !place) return false;
  editMode = id;
  return true;
}

void Editor::command() {
  clearSelection();
  connecting = false;
}

bool Editor::deleteSelection() {
  if (!selValid) return false;
  if (moving) {
    moving = false;
    model_.liftedElement = -1;
  }
  if (selIsElement) {
    model_.DeleteElement(selIndex);
  } else {
    model_.DeleteBond(selIndex);
  }
  model_.MarkStaleFeedback();
  clearSelection();
  saved = 0;
  return true;
}

void Editor::resetModel() {
  model_.ResetModel();
  clearSelection();
  moving = false;
  connecting = false;
  curElement = 0;
  prevElement = 0;
}
