// Mouse editing of the drawing.
#include "editor.h"

#include <algorithm>

#include "decimal_text.h"
#include "edit_geometry.h"
#include "model_texts.h"

namespace {

// True for a one-port kind that already has a bond, which may not take another.
bool hasItsBond(const Element& e) { return kindInfo(e.kind).onePort && e.hasBond(); }

}  // namespace

EditEvent Editor::buttonDown(Point p) {
  switch (tool_.mode) {
    case ToolMode::Select:
      return selectToolDown(p);
    case ToolMode::Place:
      return placeToolDown(p);
    case ToolMode::Bond:
      return bondToolDown(p);
  }
  return EditEvent::None;
}

EditEvent Editor::selectToolDown(Point p) {
  const int hit = model_.hitElement(p);
  // selected is kept in index order, so binary_search can test membership. A press on a member
  // lifts the whole group. groupOrigins_ is filled in the same order as selected, so index k in
  // mouseMove and buttonUp names the same element.
  if (!moving && hit >= 0 && std::binary_search(selected.begin(), selected.end(), hit)) {
    moving = true;
    groupMoving = true;
    dragX = p.x;
    dragY = p.y;
    groupOrigins_.clear();
    for (int i : selected)
      groupOrigins_.push_back({model_.elements[i].left, model_.elements[i].top});
    return EditEvent::GroupLifted;
  }
  // Any other press ends the selection. A press that comes while a move is still going on does
  // nothing more.
  clearSelection();
  if (moving) return EditEvent::None;
  if (const int i = hit; i >= 0) {
    const Element& e = model_.elements[i];
    moving = true;
    curElement = i;
    // The grab offset keeps the pointer at the same spot of the box. Example: a press at (120,80)
    // on a box at left 100, top 70 gives 20 and 10; the pointer at (200,150) then puts the box at
    // 180, 140.
    grabDX = p.x - e.left;
    grabDY = p.y - e.top;
    dragX = p.x;
    dragY = p.y;
    selValid = true;
    selIsElement = true;
    selIndex = i;
    // liftedElement goes to placeElement while the drag lasts. liftedLeft_ and liftedTop_ let
    // buttonUp record a Move only when the box really moved.
    liftedElement = i;
    liftedLeft_ = e.left;
    liftedTop_ = e.top;
    return EditEvent::ElementSelected;
  }
  if (const int j = model_.hitBond(p); j >= 0) {
    // curElement holds a bond index here, which the dialogs work on.
    curElement = j;
    selValid = true;
    selIsElement = false;
    selIndex = j;
    return EditEvent::BondSelected;
  }
  // A press on empty canvas starts a rubber band of zero size at p.
  banding = true;
  bandFrom = bandTo = p;
  return EditEvent::SelectionCleared;
}

EditEvent Editor::shiftClick(Point p) {
  const int hit = model_.hitElement(p);
  if (tool_.mode != ToolMode::Select || moving || hit < 0) return EditEvent::None;
  std::vector<int> set = selectedElements();
  // The set stays in index order: lower_bound finds the element to remove or the place to insert
  // it. Example: {2,5} with 5 clicked becomes {2}, which select turns into a single selection of
  // element 2.
  if (const auto at = std::lower_bound(set.begin(), set.end(), hit);
      at != set.end() && *at == hit) {
    set.erase(at);
  } else {
    set.insert(at, hit);
  }
  select(std::move(set));
  return EditEvent::SelectionChanged;
}

void Editor::selectElement(int i) {
  clearSelection();
  curElement = i;
  selValid = true;
  selIsElement = true;
  selIndex = i;
}

// One element goes through selectElement, so selected stays empty for it. An empty list leaves
// nothing selected.
void Editor::select(std::vector<int> elements) {
  clearSelection();
  if (elements.size() == 1) {
    selectElement(elements.front());
  } else {
    selected = std::move(elements);
  }
}

std::vector<int> Editor::selectedElements() const {
  // The group comes first, then a single selected element; a selected bond yields nothing.
  if (!selected.empty()) return selected;
  if (selValid && selIsElement) return {selIndex};
  return {};
}

// The elements whose boxes lie wholly inside the band; one alone is selected as a click
// selects it.
EditEvent Editor::bandEnded() {
  banding = false;
  // The corners are sorted so a band dragged up-left works too. Example: from (300,200) to
  // (100,50) gives x 100..300 and y 50..200.
  const int x0 = std::min(bandFrom.x, bandTo.x), x1 = std::max(bandFrom.x, bandTo.x);
  const int y0 = std::min(bandFrom.y, bandTo.y), y1 = std::max(bandFrom.y, bandTo.y);
  std::vector<int> inside;
  for (int i = 0; i < model_.elementCount; ++i) {
    const Element& e = model_.elements[i];
    if (e.left >= x0 && e.right <= x1 && e.top >= y0 && e.bottom <= y1) inside.push_back(i);
  }
  select(std::move(inside));
  return EditEvent::BandEnded;
}

EditEvent Editor::placeToolDown(Point p) {
  std::string err;
  // A negative index is a refusal. An empty message means an overlap, refused silently; otherwise
  // a table is full and the message is kept for the window.
  if (model_.placeElement(tool_.kind, p.x, p.y, &err, liftedElement) < 0) {
    if (err.empty()) return EditEvent::PlaceRefused;
    message_ = err;
    return EditEvent::CapacityRefused;
  }
  document_.recordStep(EditStep::Place);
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
    // The first press point is kept. The second click's direction from it chooses where the port
    // search starts.
    dragX = p.x;
    dragY = p.y;
    if (hasItsBond(model_.elements[i])) return EditEvent::BondAbandoned;
    connecting = true;
    return EditEvent::BondStarted;
  }
  // connecting ends after the second click whatever its outcome.
  const EditEvent event = secondBondClick(i, p);
  connecting = false;
  return event;
}

EditEvent Editor::secondBondClick(int i, Point p) {
  // The element clicked first becomes the tail and the one clicked now the head.
  if (i == curElement) return EditEvent::BondAbandoned;
  prevElement = curElement;
  curElement = i;
  const int tail = prevElement;
  const int head = curElement;
  Element& t = model_.elements[tail];
  Element& h = model_.elements[head];
  // A bond already joining the two is found from the head's ports, whichever way it runs.
  for (int q = 0; q < kPortCount; ++q) {
    if (h.portUsed[q] && h.portPeer[q] == tail) return EditEvent::BondAbandoned;
  }
  if (hasItsBond(h)) return EditEvent::BondAbandoned;
  if (t.numbered && h.numbered) return EditEvent::BondRefused;
  // Example: a second click straight to the right of the first press gives sector 4. The search
  // then starts at the tail's right port, paired with the head's opposite port.
  const int f = findPortPair(t, h, directionSector({dragX, dragY}, p));
  if (f == kNoPort) return EditEvent::BondAbandoned;
  const int g = oppositePort(f);
  // The bond table is checked before any dialog, so a full table refuses without asking.
  if (model_.bondCount >= kMaxBonds) {
    message_ = fillText(modelText(kTooManyBonds), {std::to_string(kMaxBonds)});
    return EditEvent::CapacityRefused;
  }

  strokeOk = true;
  bool strokeAtHead = false;
  switch (defaultStroke(h.kind, t.kind)) {
    case StrokeRule::AtTail:
      strokeAtHead = false;
      break;
    case StrokeRule::AtHead:
      strokeAtHead = true;
      break;
    case StrokeRule::Ask: {
      // strokeBond, strokeHead and strokeTail describe the bond about to be made, at the next free
      // index.
      strokeBond = model_.bondCount;
      strokeHead = head;
      strokeTail = tail;
      // The dialog shows what the next free bond record holds.
      const bool preselected = model_.bonds[model_.bondCount].strokeAtHead;
      // Cancel clears strokeOk, and the bond is dropped before anything in the model changes.
      if (!dialog_.chooseStroke(model_, tail, head, preselected, &strokeAtHead)) strokeOk = false;
      break;
    }
  }
  if (!strokeOk) return EditEvent::BondAbandoned;

  // Only an element without bonds is moved: the head through the tail's port f, else the tail
  // through the head's port g. When both have bonds, nothing moves. This runs before addBond, so
  // hasBond still reflects the old bonds.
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
  // Both ends are rebuilt, since lineUp may have moved one and the new bond changes both.
  model_.rebuildHitAreasOf(head);
  model_.rebuildHitAreasOf(tail);
  document_.recordStep(EditStep::Bond);
  return EditEvent::BondMade;
}

// The release of the press that started the bond, over the same element or over nothing,
// leaves the bond being drawn for a second click.
EditEvent Editor::bondToolUp(Point p) {
  // A release only matters while a bond is being drawn, and only over an element other than the
  // starting one.
  if (!connecting) return EditEvent::None;
  const int i = model_.hitElement(p);
  if (i < 0 || i == curElement) return EditEvent::None;
  const EditEvent event = secondBondClick(i, p);
  connecting = false;
  return event;
}

EditEvent Editor::mouseMove(Point p) {
  // The band takes precedence over moving while the button is held.
  if (banding) {
    bandTo = p;
    return EditEvent::BandMoved;
  }
  if (!moving) return EditEvent::None;
  // Positions come from the origins plus the pointer's offset from the press, so repeated moves
  // never add up rounding or drift.
  if (groupMoving) {
    for (std::size_t k = 0; k < selected.size(); ++k) {
      Element& e = model_.elements[selected[k]];
      e.left = groupOrigins_[k].x + p.x - dragX;
      e.top = groupOrigins_[k].y + p.y - dragY;
      e.right = e.left + e.width;
      e.bottom = e.top + e.height;
    }
    return EditEvent::GroupMoved;
  }
  // A dragged single element stops being the selection, so Delete after a drag does nothing.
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

EditEvent Editor::buttonUp(Point p) {
  // The bond tool handles its own release. Place does nothing on release.
  if (tool_.mode == ToolMode::Bond) return bondToolUp(p);
  if (tool_.mode != ToolMode::Select) return EditEvent::None;
  if (banding) return bandEnded();
  if (!moving) return EditEvent::None;
  moving = false;
  if (groupMoving) {
    groupMoving = false;
    bool moved = false;
    for (std::size_t k = 0; k < selected.size(); ++k) {
      const Element& e = model_.elements[selected[k]];
      // A group counts as moved when any member left its origin, so a click without dragging
      // records no step.
      moved = moved || e.left != groupOrigins_[k].x || e.top != groupOrigins_[k].y;
      model_.rebuildHitAreasOf(selected[k]);
    }
    if (moved) document_.recordStep(EditStep::MoveSelection);
    return EditEvent::MoveEnded;
  }
  // The element is dropped: from here placeElement no longer receives its index.
  liftedElement = -1;
  model_.rebuildHitAreasOf(curElement);
  const Element& e = model_.elements[curElement];
  if (e.left != liftedLeft_ || e.top != liftedTop_) document_.recordStep(EditStep::Move);
  return EditEvent::MoveEnded;
}

void Editor::command() {
  clearSelection();
  connecting = false;
  banding = false;
}

bool Editor::deleteSelection() {
  // Two or more elements go through deleteElements. A single element or bond is deleted by the
  // model, which returns the outputs it drops.
  if (selected.size() >= 2) {
    deleteElements(selected, EditStep::DeleteSelection);
    return true;
  }
  if (!selValid) return false;
  // The move is stopped so mouseMove no longer writes to the deleted index.
  if (moving) {
    moving = false;
    liftedElement = -1;
  }
  droppedOutputs = selIsElement ? model_.deleteElement(selIndex) : model_.deleteBond(selIndex);
  model_.markStaleFeedback();
  clearSelection();
  document_.recordStep(EditStep::Delete);
  return true;
}

int Editor::initialValueBond() {
  // Only a selected bond with an index inside the table qualifies.
  if (!selValid || selIsElement || selIndex < 0 || selIndex >= model_.bondCount) return -1;
  if (!model_.prepareInitialValue(selIndex)) return -1;
  curElement = selIndex;
  return selIndex;
}

bool Editor::changeStroke(int j, bool strokeAtHead) {
  Bond& b = model_.bonds[j];
  // The stroke fields are set even when nothing changes. A step is recorded only when the stroke
  // end really flips.
  strokeBond = j;
  strokeHead = b.head;
  strokeTail = b.tail;
  if (b.strokeAtHead == strokeAtHead) return false;
  b.strokeAtHead = strokeAtHead;
  document_.recordStep(EditStep::Stroke);
  return true;
}

void Editor::deleteElements(std::vector<int> elements, EditStep step) {
  if (moving) {
    moving = false;
    groupMoving = false;
    liftedElement = -1;
  }
  // The indices are sorted so they can be deleted from the highest down.
  std::sort(elements.begin(), elements.end());
  // The outputs of the bonds that go, named as the list shows them before the deletion.
  std::vector<bool> goes(model_.bondCount, false);
  for (int i : elements) {
    const Element& e = model_.elements[i];
    for (int p = 0; p < kPortCount; ++p) {
      if (e.portUsed[p]) goes[e.portBond[p]] = true;
    }
  }
  droppedOutputs.clear();
  for (int k = 0; k < model_.outCount; ++k) {
    const long long bond = decimalValue(model_.outBond[k].view());
    // An output whose bond text is not a number between 1 and bondCount is kept.
    if (bond >= 1 && bond <= model_.bondCount && goes[bond - 1])
      droppedOutputs.push_back(model_.outName[k].str() + ' ' + model_.outBond[k].str());
  }
  // From the highest index down, so that the indices still to go stay valid.
  for (auto i = elements.rbegin(); i != elements.rend(); ++i) model_.deleteElement(*i);
  model_.markStaleFeedback();
  clearSelection();
  document_.recordStep(step);
}

bool Editor::copySelection() {
  const std::vector<int> elements = selectedElements();
  if (elements.empty()) return false;
  clipboard_ = copyElements(model_, elements);
  // A new clipboard restarts the paste offset, so its first paste is shifted by one step.
  pasteCount_ = 0;
  return true;
}

bool Editor::cutSelection() {
  // The elements are read before the copy. Cut then deletes exactly what was copied.
  const std::vector<int> elements = selectedElements();
  if (!copySelection()) return false;
  deleteElements(elements, EditStep::Cut);
  return true;
}

bool Editor::paste() {
  message_.clear();
  if (clipboard_.empty()) return false;
  std::vector<int> added;
  // The offset grows with each paste: 30, 40 for the first, 60, 80 for the second.
  const int n = pasteCount_ + 1;
  if (!pasteElements(model_, clipboard_, kPasteStepX * n, kPasteStepY * n, &added, &message_))
    return false;
  // The count advances only when the paste succeeded.
  pasteCount_ = n;
  select(std::move(added));
  document_.recordStep(EditStep::Paste);
  return true;
}

void Editor::modelReplaced() {
  clearSelection();
  moving = false;
  groupMoving = false;
  banding = false;
  liftedElement = -1;
  connecting = false;
  // The element indices go back to 0, since the old ones may not exist in the new model.
  curElement = 0;
  prevElement = 0;
}
