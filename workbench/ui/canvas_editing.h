// Mouse and key editing on the canvas: turns the view's events into calls of the editor and
// decides what to redraw (the partial pictures of selecting, moving and making bonds, the
// full redraw after a deletion or a new model, the red marks).
#pragma once

#include <QObject>
#include <QPoint>
#include <vector>

#include "canvas.h"
#include "causality_dialog.h"
#include "editor.h"
#include "model_document.h"
#include "user_questions.h"
#include "workbench_dialogs.h"

class CanvasView;
class QWidget;

class CanvasEditing : public QObject {
  Q_OBJECT

 public:
  /// Edits the model of `document` shown in `view` (which shows `canvas`); dialogs open over
  /// `owner`, the bond's popup menu through `questions`.
  CanvasEditing(ModelDocument& document, Canvas& canvas, CanvasView& view,
                WorkbenchDialogs& dialogs, UserQuestions& questions, const WorkbenchState& state,
                QWidget* owner);

  Editor& editor() { return editor_; }

  /// Before a command acts: the selection ends, a bond being drawn is abandoned and the
  /// junction marks go, so that the command works on the finished drawing.
  void endInteraction();
  /// Mark the inconsistent junctions (element indices) until the next action.
  void showJunctionMarks(const std::vector<int>& junctions);
  /// The red marks of stale feedback, and a repaint of the view.
  void refresh();
  /// Draw the whole model again (after a change the editing did not make, such as strokes
  /// set by the automatic causality).
  void redrawAll();
  /// Select element i alone (a line of the causality panel); the selection ends as a
  /// click's does.
  void selectElement(int i);
  /// The edit menu's copy, cut and paste of the selected elements.
  void copySelection();
  void cutSelection();
  void paste();

 signals:
  /// The right button asks for another tool (a command id).
  void toolRequested(int id);
  /// A table is full: the editor's message for the user.
  void refused(const QString& message);
  /// A line for the status bar.
  void status(const QString& message);

 private:
  class Causality : public CausalityDialog {
   public:
    Causality(WorkbenchDialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}
    bool chooseStroke(const BondGraphModel& model, int tail, int head, bool preselected,
                      bool* strokeAtHead) override {
      return dialogs_.chooseStroke(owner_, model, tail, head, preselected, strokeAtHead);
    }

   private:
    WorkbenchDialogs& dialogs_;
    QWidget* owner_;
  };

  void leftPressed(QPoint p);
  void rightPressed(QPoint p);
  void mouseMoved(QPoint p);
  void leftReleased(QPoint p);
  void leftDoubleClicked(QPoint p);
  void keyPressed(int key);
  /// The dialogs of a drawn item. Each ends the selection when it closes.
  void editElement(int i);
  void editStroke(int j);
  void editInitialValue();
  /// The popup menu of the selected bond j: its causality and, next to a C or an I, its
  /// initial value.
  void bondMenu(int j, QPoint at);
  void selectToolDown(Point p);
  void placeToolDown(Point p);
  void bondToolDown(Point p);
  /// The release that ends a bond dragged from one element to another.
  void bondToolUp(Point p);
  /// A press or a release in the bond tool, and what it leaves on the canvas.
  void bondStep(Point p, bool release);
  void moveStep(Point p);
  void rubberBand(Point p);
  /// The selection's rubber band follows the pointer.
  void selectionBand(Point p);
  /// Shift+click: the element joins or leaves the selection.
  void shiftSelect(Point p);
  /// Draw the selection: the one element as a click selects it, or, for several, the whole
  /// picture with each selected element outlined.
  void showSelection();
  /// The outputs that went with a deletion, in the status bar.
  void reportDroppedOutputs();
  /// The document's model was emptied or loaded: the whole picture is drawn again.
  void modelReplaced();
  /// Clear the selection: the saved copy goes back over the canvas and the formerly
  /// selected item is drawn again.
  void clearSelection();
  void redrawBondsOfCurrent();
  void showCapacityMessage();

  ModelDocument& document_;
  BondGraphModel& model_;
  Canvas& canvas_;
  CanvasView& view_;
  WorkbenchDialogs& dialogs_;
  UserQuestions& questions_;
  const WorkbenchState& state_;
  QWidget* owner_;
  Causality causality_;
  Editor editor_;
  QPoint rubberEnd_;
};
