// A main window on the offscreen platform with scripted questions and fake dialogs, and
// helpers that act as the user would: mouse clicks at canvas points, keys, commands.
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_window.h"
#include "user_questions.h"
#include "workbench_dialogs.h"

/// Records every dialog opened; the hooks act as the dialog's OK would.
class FakeDialogs : public NoWorkbenchDialogs {
 public:
  bool editElement(QWidget*, BondGraphModel& model, int element, const WorkbenchState&) override;
  bool editInitialValue(QWidget*, BondGraphModel& model, int bond, const WorkbenchState&) override;
  bool chooseStroke(QWidget*, const BondGraphModel&, int tail, int head, bool preselected,
                    bool* strokeAtHead) override;
  bool outputVariables(QWidget*, BondGraphModel& model, WorkbenchState&) override;
  bool numericalConditions(QWidget*, BondGraphModel& model, const WorkbenchState&) override;

  std::function<bool(BondGraphModel&, int)> onElement;
  std::function<bool(BondGraphModel&, int)> onInitialValue;
  std::function<bool(BondGraphModel&)> onOutputs;
  std::function<bool(BondGraphModel&)> onConditions;
  std::vector<int> elementsEdited;
  std::vector<int> initialValuesEdited;
  struct Stroke {
    int tail, head;
    bool preselected;
  };
  std::vector<Stroke> strokesAsked;
  bool cancelStroke = false;
  bool strokeAnswer = false;
  int outputDialogs = 0;
};

class WindowHarness {
 public:
  WindowHarness();
  /// A window that opens the dialogs `makeDialogs` makes (they ask through `questions`).
  explicit WindowHarness(
      const std::function<std::unique_ptr<WorkbenchDialogs>(UserQuestions&)>& makeDialogs);
  ~WindowHarness();

  MainWindow& window() { return *window_; }
  BondGraphModel& model() { return window_->model(); }
  QString path(const QString& name) const { return folder_.filePath(name); }

  /// Scroll so that the canvas point shows, and return the view point showing it.
  QPoint showPoint(QPoint canvasPoint);
  void press(QPoint canvasPoint, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
  void move(QPoint canvasPoint);
  void release(QPoint canvasPoint);
  void click(QPoint canvasPoint) {
    press(canvasPoint);
    release(canvasPoint);
  }
  void shiftClick(QPoint canvasPoint) {
    press(canvasPoint, Qt::LeftButton, Qt::ShiftModifier);
    release(canvasPoint);
  }
  /// Press at `from`, move to `to` with the button held and release there.
  void drag(QPoint from, QPoint to) {
    press(from);
    move(to);
    release(to);
  }
  /// Press, release, the double click event in place of the second press, release: as Qt
  /// delivers a double click.
  void doubleClick(QPoint canvasPoint);
  void rightClick() { press(lastPoint_, Qt::RightButton); }
  void key(Qt::Key key);
  void tool(int id) { window_->runCommand(id); }

  /// Place with the element's tool; return the new index or -1.
  int place(ElementKind kind, QPoint at);
  /// Bond tool: click the centre of `from`, then of `to`.
  void bond(int from, int to);
  QPoint centre(int i) const;
  /// Middle of bond j's line.
  QPoint bondMiddle(int j) const;
  /// The view as the user sees it.
  QImage screen() const;

  ScriptedQuestions questions;
  FakeDialogs dialogs;

 private:
  QTemporaryDir folder_;
  std::unique_ptr<WorkbenchDialogs> ownDialogs_;
  std::unique_ptr<MainWindow> window_;
  QPoint lastPoint_{100, 100};
};

/// One element of a drawn circuit with its one parameter and its equation.
struct CircuitPart {
  ElementKind kind;
  int x, y;
  const char* equation = "";
  const char* name = "";
  const char* value = "";
  const char* unit = "";
  const char* comment = "";
};

/// A bond as the user draws it: first click, second click, and the answer to the causality
/// question when it is asked (the stroke at the head end).
struct CircuitBond {
  int from, to;
  bool strokeAtHead = false;
};

/// A circuit as the user draws it: elements in placing order, bonds, outputs, numerical
/// conditions and the bonds given an initial value.
struct Circuit {
  std::vector<CircuitPart> parts;
  std::vector<CircuitBond> bonds;
  std::vector<std::pair<const char*, const char*>> outputs;
  const char* endTime;
  const char* timeStep;
  const char* points;
  std::vector<int> initialValues;
};

extern const Circuit kRcCircuit;
extern const Circuit kTransformerCircuit;
extern const Circuit kDcMotorCircuit;

/// Draw the circuit through the window: tools and clicks, the element dialogs from the right
/// button, the initial value dialogs from a key on the selected bond, the numerical conditions
/// from the toolbar and the outputs from the run button.
void drawCircuit(WindowHarness& h, const Circuit& c);

/// Pixels of an image that are not white.
int inkCount(const QImage& image, const QRect& rect);
bool isInk(QRgb pixel);
