// Mouse and key editing on the canvas.
#include "canvas_editing.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "canvas_view.h"
#include "command_table.h"

// The member order in the header matters: causality_ is declared before editor_, so it is already
// constructed when editor_ is given it here, and model_ is bound once to document.model().
CanvasEditing::CanvasEditing(ModelDocument& document, Canvas& canvas, CanvasView& view,
                             WorkbenchDialogs& dialogs, UserQuestions& questions,
                             const WorkbenchState& state, QWidget* owner)
    : QObject(owner),
      document_(document),
      model_(document.model()),
      canvas_(canvas),
      view_(view),
      dialogs_(dialogs),
      questions_(questions),
      state_(state),
      owner_(owner),
      causality_(dialogs, owner),
      editor_(document, causality_) {
  // The view emits canvas points, so every handler below works in canvas coordinates whatever the
  // zoom or scroll.
  connect(&view_, &CanvasView::leftPressed, this, &CanvasEditing::leftPressed);
  connect(&view_, &CanvasView::rightPressed, this, &CanvasEditing::rightPressed);
  connect(&view_, &CanvasView::mouseMoved, this, &CanvasEditing::mouseMoved);
  connect(&view_, &CanvasView::leftReleased, this, &CanvasEditing::leftReleased);
  connect(&view_, &CanvasView::leftDoubleClicked, this, &CanvasEditing::leftDoubleClicked);
  connect(&view_, &CanvasView::keyPressed, this, &CanvasEditing::keyPressed);
  // Only the Replaced event is handled; any other document event leaves the canvas as it is drawn.
  document_.addListener([this](DocumentEvent event) {
    if (event == DocumentEvent::Replaced) modelReplaced();
  });
}

// ---- mouse and keys

void CanvasEditing::leftPressed(QPoint pt) {
  // Any press removes the junction marks, which last only until the next action.
  view_.setJunctionMarks({});
  const Point p{pt.x(), pt.y()};
  // Shift is read from the modifiers the view stored for this very press; only the Select tool
  // gives Shift+click a meaning, and the other tools ignore Shift.
  if (editor_.tool().mode == ToolMode::Select && (view_.pressModifiers() & Qt::ShiftModifier)) {
    shiftSelect(p);
  } else if (editor_.tool().mode == ToolMode::Select) {
    selectToolDown(p);
  } else if (editor_.tool().mode == ToolMode::Bond) {
    bondToolDown(p);
  } else {
    placeToolDown(p);
  }
  refresh();
}

void CanvasEditing::selectToolDown(Point p) {
  // A press on one of several selected elements lifts them all; the outlines stay.
  if (const int hit = model_.hitElement(p);
      hit >= 0 && std::binary_search(editor_.selected.begin(), editor_.selected.end(), hit)) {
    // The press goes to the editor without clearing the selection, so the group is lifted and its
    // outlines stay drawn.
    editor_.buttonDown(p);
    return;
  }
  // Clearing first puts the saved copy back, so a new outline is never drawn over an old one.
  clearSelection();
  redrawBondsOfCurrent();
  // While the editor still reports a move, this press starts no new selection.
  if (editor_.moving) return;
  const EditEvent event = editor_.buttonDown(p);
  if (event == EditEvent::SelectionCleared) {
    canvas_.keepCopy();  // the band is drawn over the picture as it stands
    return;
  }
  if (event == EditEvent::ElementSelected) {
    const int i = editor_.selIndex;
    // The image gets the outline, while the saved copy is drawn without element i, so that
    // moveStep's restores uncover what lies behind the element and not the element itself.
    CanvasPainter(canvas_.image()).outlineElement(model_.elements[i]);
    Canvas::pictureWithoutElement(canvas_.savedCopy(), model_, i, editor_.curElement);
  } else if (event == EditEvent::BondSelected) {
    const int j = editor_.selIndex;
    CanvasPainter(canvas_.image()).outlineBond(model_.bonds[j]);
    Canvas::pictureWithoutBond(canvas_.savedCopy(), model_, j);
  }
}

void CanvasEditing::placeToolDown(Point p) {
  const EditEvent event = editor_.buttonDown(p);
  if (event == EditEvent::ElementPlaced) {
    // A placed element is always the last one, at index elementCount - 1.
    CanvasPainter(canvas_.image()).drawElement(model_, model_.elementCount - 1);
  } else if (event == EditEvent::CapacityRefused) {
    showCapacityMessage();
  }
}

void CanvasEditing::bondToolDown(Point p) { bondStep(p, false); }

void CanvasEditing::bondToolUp(Point p) { bondStep(p, true); }

void CanvasEditing::bondStep(Point p, bool release) {
  // Read before buttonDown or buttonUp change it; only a press or release that began while
  // connecting has a rubber band to remove.
  const bool wasConnecting = editor_.connecting;
  // The boxes of the two ends before the click, to see which one the line-up moved.
  const int tail = editor_.curElement;
  const int head = model_.hitElement(p);
  // The tail box is taken only while connecting, when curElement is the bond's start; head is -1
  // when nothing is under the pointer.
  const QRect tailBox = wasConnecting ? boxRect(model_.elements[tail]) : QRect();
  const QRect headBox = head >= 0 ? boxRect(model_.elements[head]) : QRect();

  const EditEvent event = release ? editor_.buttonUp(p) : editor_.buttonDown(p);
  switch (event) {
    case EditEvent::None:
      return;
    case EditEvent::BondStarted:
      canvas_.keepCopy();
      rubberEnd_ = QPoint(p.x, p.y);
      return;
    case EditEvent::BondMade: {
      // restoreAll removes the rubber band. An end whose box differs from its box before the click
      // was moved by the editor to line up; the tail is checked last, so it wins when both moved.
      // For example, if the head's box moved from y 100 to y 110, lined is head, and it is erased
      // from the image and drawn at its new place.
      canvas_.restoreAll();
      int lined = -1;
      if (boxRect(model_.elements[head]) != headBox) lined = head;
      if (boxRect(model_.elements[tail]) != tailBox) lined = tail;
      if (lined >= 0) {
        Canvas::pictureWithoutElement(canvas_.image(), model_, lined, head);
        CanvasPainter(canvas_.image()).drawElement(model_, lined);
      }
      // The new bond is drawn with the other bonds of its head element.
      CanvasPainter(canvas_.image()).drawBondsOf(model_, head);
      return;
    }
    case EditEvent::CapacityRefused:
      canvas_.restoreAll();
      showCapacityMessage();
      return;
    default:
      // Abandoned or refused: the rubber band goes.
      if (wasConnecting) canvas_.restoreAll();
      return;
  }
}

void CanvasEditing::mouseMoved(QPoint pt) {
  const Point p{pt.x(), pt.y()};
  // The checks run in this order: the selection band first, then a group move (the whole picture
  // redrawn), then a single move (only a dirty rectangle), then the bond's rubber band.
  if (editor_.banding) {
    selectionBand(p);
  } else if (editor_.moving && editor_.groupMoving) {
    editor_.mouseMove(p);
    showSelection();
    refresh();
  } else if (editor_.moving) {
    moveStep(p);
  } else if (editor_.connecting) {
    rubberBand(p);
  }
}

// The rectangle restored from the saved copy covers the old pointer neighbourhood, the
// element's old box and the boxes of its partners, widened so that the old outline, the
// port anchors of the dotted previews and the label's glyphs all lie inside.
void CanvasEditing::moveStep(Point p) {
  // The dirty rectangle must be built before mouseMove, because dragX and dragY are the old
  // pointer position. For example, drag (200,150) gives the neighbourhood (150,120)-(250,180), and
  // the old box starts at the drag point less the grab offset.
  const Element& e = model_.elements[editor_.curElement];
  constexpr int kMargin = 10;
  QRect dirty(QPoint(editor_.dragX - 50, editor_.dragY - 30),
              QPoint(editor_.dragX + 50, editor_.dragY + 30));
  dirty |= QRect(editor_.dragX - editor_.grabDX, editor_.dragY - editor_.grabDY, e.width, e.height)
               .adjusted(-kMargin, -kMargin, kMargin, kMargin);
  for (int q = 0; q < kPortCount; ++q) {
    if (e.portUsed[q])
      dirty |=
          boxRect(model_.elements[e.portPeer[q]]).adjusted(-kMargin, -kMargin, kMargin, kMargin);
  }
  editor_.mouseMove(p);
  canvas_.restore(dirty);

  CanvasPainter painter(canvas_.image());
  // After the restore, the element is drawn at its new place. Each used port gets a dotted line to
  // the bond's other end: if the element is the bond's head, the line goes to the tail's anchor,
  // and otherwise to the head's.
  painter.drawElement(model_, editor_.curElement);
  for (int q = 0; q < kPortCount; ++q) {
    if (!e.portUsed[q]) continue;
    const Bond& b = model_.bonds[e.portBond[q]];
    const Point from = model_.portAnchor(editor_.curElement, q);
    const Point to = e.portIsHead[q] ? model_.portAnchor(b.tail, b.tailPort)
                                     : model_.portAnchor(b.head, b.headPort);
    painter.dottedLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
  }
  refresh();
}

void CanvasEditing::rubberBand(Point p) {
  const QPoint press(editor_.dragX, editor_.dragY);
  // The rectangle between the press point and the last end, widened by 2 pixels, is put back to
  // erase the previous dotted line before the new one is drawn. Only the viewport is updated, so
  // the warning marks are not rebuilt during the drag.
  canvas_.restore(QRect(press, rubberEnd_).normalized().adjusted(-2, -2, 2, 2));
  rubberEnd_ = QPoint(p.x, p.y);
  CanvasPainter(canvas_.image()).dottedLine(press, rubberEnd_);
  view_.viewport()->update();
}

void CanvasEditing::selectionBand(Point p) {
  // This uses bandTo as it was before mouseMove updates it; that is the rectangle whose dotted
  // edges are on the image now.
  const QRect before = QRect(QPoint(editor_.bandFrom.x, editor_.bandFrom.y),
                             QPoint(editor_.bandTo.x, editor_.bandTo.y))
                           .normalized();
  canvas_.restore(before.adjusted(-2, -2, 2, 2));
  editor_.mouseMove(p);
  const QRect band =
      QRect(QPoint(editor_.bandFrom.x, editor_.bandFrom.y), QPoint(p.x, p.y)).normalized();
  CanvasPainter painter(canvas_.image());
  painter.dottedLine(band.topLeft(), band.topRight());
  painter.dottedLine(band.topRight(), band.bottomRight());
  painter.dottedLine(band.bottomRight(), band.bottomLeft());
  painter.dottedLine(band.bottomLeft(), band.topLeft());
  view_.viewport()->update();
}

// The whole picture is drawn again with the selection, so the single selection's picture
// needs no putting back first.
void CanvasEditing::shiftSelect(Point p) {
  // None means the click changed no selection, so nothing is redrawn.
  if (editor_.shiftClick(p) == EditEvent::None) return;
  showSelection();
}

void CanvasEditing::showSelection() {
  // With no group selected, a single selected element is drawn as selectToolDown draws it:
  // outlined on the image, and left out of the saved copy so that a following move works.
  if (editor_.selected.empty()) {
    redrawAll();
    if (editor_.selValid && editor_.selIsElement) {
      const int i = editor_.selIndex;
      CanvasPainter(canvas_.image()).outlineElement(model_.elements[i]);
      Canvas::pictureWithoutElement(canvas_.savedCopy(), model_, i, editor_.curElement);
    }
    return;
  }
  // redrawAll keeps the copy before the outlines are drawn, so the saved copy holds no outlines
  // and clearSelection's full redraw removes them.
  redrawAll();
  CanvasPainter painter(canvas_.image());
  for (int i : editor_.selected) painter.outlineElement(model_.elements[i]);
}

void CanvasEditing::leftReleased(QPoint pt) {
  // In the Bond tool a release matters only while connecting; otherwise the editor gets no
  // buttonUp.
  if (editor_.tool().mode == ToolMode::Bond) {
    if (editor_.connecting) bondToolUp({pt.x(), pt.y()});
    refresh();
    return;
  }
  const EditEvent event = editor_.buttonUp({pt.x(), pt.y()});
  if (event == EditEvent::BandEnded) {
    // The band lies over the kept copy; restoreAll erases it before any selection it made is
    // drawn.
    canvas_.restoreAll();
    if (editor_.selValid || !editor_.selected.empty()) showSelection();
    refresh();
    return;
  }
  if (event == EditEvent::MoveEnded && !editor_.selected.empty()) {
    showSelection();
    refresh();
    return;
  }
  if (event != EditEvent::MoveEnded) return;
  // A single element's move ends with its bonds drawn solid where the dotted previews were.
  CanvasPainter(canvas_.image()).drawBondsOf(model_, editor_.curElement);
  refresh();
}

// A double click opens the dialog of the element or bond under it, whatever the tool: its first
// click has acted (selected, placed, or started a bond), the second ends that and opens.
void CanvasEditing::leftDoubleClicked(QPoint pt) {
  const Point p{pt.x(), pt.y()};
  // endInteraction ends what the first click started, so the dialog opens over the finished
  // drawing.
  endInteraction();
  if (const int i = model_.hitElement(p); i >= 0) {
    // An element is looked for before a bond, so an element lying over a bond wins. Kinds without
    // numbered info open no dialog.
    if (kindInfo(model_.elements[i].kind).numbered) editElement(i);
  } else if (const int j = model_.hitBond(p); j >= 0) {
    editStroke(j);
  }
  refresh();
}

void CanvasEditing::rightPressed(QPoint p) {
  view_.setJunctionMarks({});
  // A single selected element opens its dialog and a single bond opens its menu. With nothing
  // selected, or with several elements, the tool toggles between Select and Bond; while a bond is
  // being drawn, the press only refreshes.
  if (editor_.selValid && editor_.selIsElement) {
    const int i = editor_.selIndex;
    if (!kindInfo(model_.elements[i].kind).numbered) return;
    editElement(i);
  } else if (editor_.selValid) {
    bondMenu(editor_.selIndex, p);
  } else if (!editor_.connecting) {
    clearSelection();  // several elements: the other tool starts without them
    emit toolRequested(editor_.tool().mode == ToolMode::Select ? kToolBond : kToolSelect);
  }
  refresh();
}

void CanvasEditing::editElement(int i) {
  const bool ok = dialogs_.editElement(owner_, model_, i, state_);
  // The feedback warning goes whether or not the dialog was accepted, but a step is recorded only
  // on OK.
  model_.elements[i].fbWarn = false;
  if (ok) document_.recordStep(EditStep::ElementTexts);
  clearSelection();
  // clearSelection has restored the copy and drawn element i again; its bonds are drawn over it.
  CanvasPainter(canvas_.image()).drawBondsOf(model_, i);
}

void CanvasEditing::editStroke(int j) {
  const Bond& b = model_.bonds[j];
  // This starts as the bond's current side; the dialog writes the chosen side into it.
  bool strokeAtHead = b.strokeAtHead;
  const bool chosen =
      dialogs_.chooseStroke(owner_, model_, b.tail, b.head, b.strokeAtHead, &strokeAtHead);
  clearSelection();
  // When the dialog is cancelled, or the editor refuses the change, the picture is left as
  // clearSelection left it.
  if (!chosen || !editor_.changeStroke(j, strokeAtHead)) return;
  // The old stroke goes with the picture it was drawn in.
  Canvas::redrawAll(canvas_.image(), model_);
  // The saved copy must hold the new stroke, or a later restore would bring the old one back.
  canvas_.keepCopy();
}

void CanvasEditing::editInitialValue() {
  // One step for the preparation and the dialog's OK; nothing when neither changed the bond.
  if (const int j = editor_.initialValueBond(); j >= 0) {
    dialogs_.editInitialValue(owner_, model_, j, state_);
    document_.recordStep(EditStep::InitialValue);
  }
  clearSelection();
}

void CanvasEditing::bondMenu(int j, QPoint at) {
  // The two items match cases 0 and 1 below; the second is enabled only when carriesState(j) is
  // true.
  const QStringList items = {QCoreApplication::translate("KIRT", "因果律の変更..."),
                             QCoreApplication::translate("KIRT", "初期値の入力...")};
  // at is a canvas point: viewPoint turns it into a view point, and mapToGlobal into the screen
  // point where the menu opens.
  const QPoint screen = view_.viewport()->mapToGlobal(view_.viewPoint(at));
  switch (questions_.chooseMenuItem(owner_, items, {true, model_.carriesState(j)}, screen)) {
    case 0:
      editStroke(j);
      return;
    case 1:
      editInitialValue();
      return;
    // Any other result, such as a menu dismissed without a choice, only ends the selection.
    default:
      clearSelection();
      return;
  }
}

// A modifier alone is no key press: it belongs to the click or shortcut that follows
// (Shift+click, Ctrl+C), which must find the selection as it stands.
void CanvasEditing::keyPressed(int key) {
  if (key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Shift ||
      key == Qt::Key_Control || key == Qt::Key_Meta)
    return;
  view_.setJunctionMarks({});
  // Delete with any selection restores the copy to remove outlines, deletes, and then redraws
  // everything, since several elements and bonds may be gone.
  if (key == Qt::Key_Delete && (editor_.selValid || !editor_.selected.empty())) {
    canvas_.restoreAll();
    editor_.deleteSelection();
    redrawAll();
    reportDroppedOutputs();
  }
  // Unless a single element is selected, every other key, including Delete, also tries the
  // initial-value dialog; it opens only when the editor names a bond.
  if (!(editor_.selValid && editor_.selIsElement)) editInitialValue();
  refresh();
}

void CanvasEditing::reportDroppedOutputs() {
  if (editor_.droppedOutputs.empty()) return;
  QStringList outputs;
  for (const std::string& output : editor_.droppedOutputs)
    outputs << QString::fromStdString(output);
  // The outputs are joined with commas; for outputs x and y, the argument is "x, y".
  emit status(tr("削除したボンドの出力変数を外しました: %1").arg(outputs.join(", ")));
}

// ---- what commands and the document ask for

void CanvasEditing::selectElement(int i) {
  // The interaction ends even when i is out of range and nothing is selected.
  endInteraction();
  if (i < 0 || i >= model_.elementCount) return;
  editor_.selectElement(i);
  showSelection();
}

void CanvasEditing::copySelection() { editor_.copySelection(); }

void CanvasEditing::cutSelection() {
  view_.setJunctionMarks({});
  // A cut that removed nothing leaves the picture untouched.
  if (!editor_.cutSelection()) return;
  redrawAll();
  reportDroppedOutputs();
}

void CanvasEditing::paste() {
  if (editor_.paste()) {
    showSelection();
  } else if (!editor_.message().empty()) {
    showCapacityMessage();
  }
}

void CanvasEditing::endInteraction() {
  view_.setJunctionMarks({});
  // The bond's and the selection's rubber bands lie over the kept picture.
  const bool banded = editor_.connecting || editor_.banding;
  clearSelection();
  editor_.command();
  if (banded) canvas_.restoreAll();
  redrawBondsOfCurrent();
}

void CanvasEditing::modelReplaced() {
  // The editor is told first, so its state matches the new model before the picture is drawn.
  editor_.modelReplaced();
  redrawAll();
}

void CanvasEditing::redrawAll() {
  // Whitening removes everything of the old drawing, and keepCopy makes the saved copy match the
  // fresh picture.
  canvas_.whitenAll();
  Canvas::redrawAll(canvas_.image(), model_);
  canvas_.keepCopy();
}

void CanvasEditing::showJunctionMarks(const std::vector<int>& junctions) {
  std::vector<QPoint> centres;
  for (int i : junctions) centres.push_back(boxCentre(model_.elements[i]));
  view_.setJunctionMarks(std::move(centres));
}

void CanvasEditing::clearSelection() {
  // Several selected elements were outlined over a full redraw, so only a full redraw removes
  // their outlines.
  if (!editor_.selected.empty()) {
    editor_.clearSelection();
    redrawAll();
    return;
  }
  if (!editor_.selValid) return;
  const bool wasElement = editor_.selIsElement;
  const int index = editor_.selIndex;
  editor_.clearSelection();
  // The saved copy lacks the selected item, so after the restore the item is drawn again without
  // its outline.
  canvas_.restoreAll();
  CanvasPainter painter(canvas_.image());
  if (wasElement) {
    painter.drawElement(model_, index);
  } else {
    painter.drawBond(model_, index);
  }
}

void CanvasEditing::redrawBondsOfCurrent() {
  CanvasPainter(canvas_.image()).drawBondsOf(model_, editor_.curElement);
}

void CanvasEditing::refresh() {
  std::vector<QPoint> centres;
  // The warning marks are rebuilt from fbWarn on every refresh; setWarningMarks skips its own
  // update when they are unchanged.
  for (int i = 0; i < model_.elementCount; ++i) {
    if (model_.elements[i].fbWarn) centres.push_back(boxCentre(model_.elements[i]));
  }
  view_.setWarningMarks(std::move(centres));
  view_.viewport()->update();
}

void CanvasEditing::showCapacityMessage() {
  emit refused(QString::fromStdString(editor_.message()));
}
