// The window test harness and the circuits the tests draw.
#include "window_harness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "canvas_view.h"

// Logs the element index before calling the hook, so a test can see which element the right button
// opened even with no hook set. Without `onElement` the dialog reports false, as a cancelled one
// would.
bool FakeDialogs::editElement(QWidget*, BondGraphModel& model, int element, const WorkbenchState&) {
  elementsEdited.push_back(element);
  return onElement ? onElement(model, element) : false;
}

// Same as `editElement` but for bonds: the bond index is logged first, and without
// `onInitialValue` the result is false.
bool FakeDialogs::editInitialValue(QWidget*, BondGraphModel& model, int bond,
                                   const WorkbenchState&) {
  initialValuesEdited.push_back(bond);
  return onInitialValue ? onInitialValue(model, bond) : false;
}

// Each question is logged with its tail, head and preselection. With `cancelStroke` set, the
// answer pointer is left untouched and false is returned. Otherwise `strokeAnswer` is written and
// accepted, which is why `drawCircuit` sets it before each bond.
bool FakeDialogs::chooseStroke(QWidget*, const BondGraphModel&, int tail, int head,
                               bool preselected, bool* strokeAtHead) {
  strokesAsked.push_back({tail, head, preselected});
  if (cancelStroke) return false;
  *strokeAtHead = strokeAnswer;
  return true;
}

// `outputDialogs` counts every opening. `drawCircuit` compares it before and after the run command
// to tell whether the run got as far as this dialog.
bool FakeDialogs::outputVariables(QWidget*, BondGraphModel& model, WorkbenchState&) {
  ++outputDialogs;
  return onOutputs ? onOutputs(model) : false;
}

// No hook means the conditions dialog reports false, as if cancelled.
bool FakeDialogs::numericalConditions(QWidget*, BondGraphModel& model, const WorkbenchState&) {
  return onConditions ? onConditions(model) : false;
}

// The window is built from the harness's own `dialogs`, `questions` and temporary folder. The view
// gets focus so that key clicks sent to it reach the canvas.
WindowHarness::WindowHarness() {
  window_ = std::make_unique<MainWindow>(dialogs, questions, folder_.path());
  window_->show();
  window_->view()->setFocus();
}

// `questions` is declared before `ownDialogs_`, so it is already built when `makeDialogs` receives
// it. The public `dialogs` member still exists but this window never calls it.
WindowHarness::WindowHarness(
    const std::function<std::unique_ptr<WorkbenchDialogs>(UserQuestions&)>& makeDialogs)
    : ownDialogs_(makeDialogs(questions)) {
  window_ = std::make_unique<MainWindow>(*ownDialogs_, questions, folder_.path());
  window_->show();
  window_->view()->setFocus();
}

// Members are destroyed in reverse order, so `window_` goes before the dialogs, the questions and
// the folder it was given.
WindowHarness::~WindowHarness() = default;

// If the mapped point lies outside the viewport, the scroll moves by the overshoot less half the
// viewport, aiming the point at the middle. The point is then mapped again, because the scroll bar
// may clamp the value. A point that still falls outside fails the expectation but is returned
// anyway.
QPoint WindowHarness::showPoint(QPoint canvasPoint) {
  CanvasView* v = window_->view();
  const QSize size = v->viewport()->size();
  QPoint at = v->viewPoint(canvasPoint);
  if (at.x() < 0 || at.x() >= size.width())
    v->horizontalScrollBar()->setValue(v->scrollX() + at.x() - size.width() / 2);
  if (at.y() < 0 || at.y() >= size.height())
    v->verticalScrollBar()->setValue(v->scrollY() + at.y() - size.height() / 2);
  at = v->viewPoint(canvasPoint);
  EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(at))
      << "canvas point " << canvasPoint.x() << "," << canvasPoint.y() << " cannot show";
  return at;
}

// `lastPoint_` remembers every press, move and release, so `rightClick` presses where the last
// mouse action happened.
void WindowHarness::press(QPoint canvasPoint, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers) {
  lastPoint_ = canvasPoint;
  QTest::mousePress(window_->view()->viewport(), button, modifiers, showPoint(canvasPoint));
}

void WindowHarness::move(QPoint canvasPoint) {
  lastPoint_ = canvasPoint;
  QTest::mouseMove(window_->view()->viewport(), showPoint(canvasPoint));
}

// The release always uses the left button with no modifiers. `shiftClick` therefore releases
// without Shift, and a right press gets no release.
void WindowHarness::release(QPoint canvasPoint) {
  lastPoint_ = canvasPoint;
  QTest::mouseRelease(window_->view()->viewport(), Qt::LeftButton, {}, showPoint(canvasPoint));
}

// The first click is a full press and release. The double-click event is then sent straight to the
// viewport and followed by a release.
void WindowHarness::doubleClick(QPoint canvasPoint) {
  click(canvasPoint);
  const QPoint at = showPoint(canvasPoint);
  QWidget* viewport = window_->view()->viewport();
  QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &event);
  release(canvasPoint);
}

// The key goes to the view widget directly, whatever has focus. The test's own `keys` helper also
// activates the window first.
void WindowHarness::key(Qt::Key key) { QTest::keyClick(window_->view(), key); }

// The placing tool is chosen by its command id and then one click is made. The new index is taken
// as the last index whenever the count grew; if the click placed nothing, the result is -1.
int WindowHarness::place(ElementKind kind, QPoint at) {
  tool(toolCommandId(EditTool::place(kind)));
  const int before = model().elementCount;
  click(at);
  return model().elementCount > before ? model().elementCount - 1 : -1;
}

// The `from` centre is clicked first, which sets the bond's tail and head. Any stroke question
// answers with the current `strokeAnswer`.
void WindowHarness::bond(int from, int to) {
  tool(kToolBond);
  click(centre(from));
  click(centre(to));
}

QPoint WindowHarness::centre(int i) const { return boxCentre(window_->model().elements[i]); }

// Integer halves of the two port anchors. For example, anchors (100,200) and (301,201) give
// (200,200).
QPoint WindowHarness::bondMiddle(int j) const {
  const BondGraphModel& m = window_->model();
  const Bond& b = m.bonds[j];
  const Point s = m.portAnchor(b.tail, b.tailPort);
  const Point e = m.portAnchor(b.head, b.headPort);
  return QPoint((s.x + e.x) / 2, (s.y + e.y) / 2);
}

// The conversion to RGB32 gives every pixel the form 0xffRRGGBB, which `isInk` expects.
QImage WindowHarness::screen() const {
  return window_->view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Alpha is masked away. Any pixel that is not pure white counts, grey included.
bool isInk(QRgb pixel) { return (pixel & 0xffffff) != 0xffffff; }

// The rectangle is clipped to the image first, so a rectangle wholly outside it yields 0. QRect's
// right and bottom are inclusive, so a 101 by 101 rectangle checks 10201 pixels.
int inkCount(const QImage& image, const QRect& rect) {
  int count = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += isInk(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

using K = ElementKind;

// Each junction gets the strokes its kind needs: a 0-junction one, a 1-junction all but one;
// a TF passes the causality through, a GY turns it round.

// examples/rc.KIR: SE1 on bond 1 into a 1-junction, R1 on bond 2 above it, C1 on bond 3.
const Circuit kRcCircuit = {{{K::SE, 100, 200, "E=E0;", "E0", "1.0", "V", "source voltage"},
                             {K::OneJunction, 300, 200},
                             {K::R, 300, 80, "if(J==0) R=Z*Res;\r\nif(J!=0) R=Z/Res;", "Res",
                              "1000.0", "Ohm", "resistance"},
                             {K::C, 500, 200, "C=Z/Cap;", "Cap", "1.0E-06", "F", "capacitance"}},
                            {{0, 1}, {1, 2, true}, {1, 3}},
                            {{"Effort", "3"}, {"Flow", "2"}, {"Energy", "2"}},
                            "5.00000E-03",
                            "1.00000E-06",
                            "500",
                            {3}};

// examples/transformer.KIR: the source and primary resistor on a 1-junction, TF1 between it and
// a 0-junction that holds the capacitor and the load.
const Circuit kTransformerCircuit = {
    {{K::SE, 100, 200, "E=E0;", "E0", "10.0", "V", "source voltage"},
     {K::OneJunction, 300, 200},
     {K::R, 300, 80, "if(J==0) R=Z*Rp;\r\nif(J!=0) R=Z/Rp;", "Rp", "100.0", "Ohm",
      "primary resistance"},
     {K::TF, 500, 200, "TF=Nt;", "Nt", "2.0", "-", "turns ratio"},
     {K::ZeroJunction, 700, 200},
     {K::C, 700, 80, "C=Z/Cap;", "Cap", "1.0E-04", "F", "secondary capacitor"},
     {K::R, 900, 200, "if(J==0) R=Z*Rs;\r\nif(J!=0) R=Z/Rs;", "Rs", "1000.0", "Ohm",
      "load resistance"}},
    {{0, 1}, {1, 2, true}, {1, 3, false}, {3, 4, false}, {4, 5}, {4, 6, true}},
    {{"Effort", "5"}, {"Flow", "3"}, {"Flow", "4"}},
    "2.00000E-02",
    "1.00000E-05",
    "500",
    {5}};

// The DC motor: supply, armature resistance and inductance on one 1-junction, the motor
// constant (GY1) to the rotor's 1-junction with inertia and friction, the gear (TF1) to the
// load's 1-junction and its friction.
const Circuit kDcMotorCircuit = {
    {{K::SE, 100, 200, "E=V0;", "V0", "12.0", "V", "supply voltage"},
     {K::OneJunction, 300, 200},
     {K::R, 300, 80, "if(J==0) R=Z*Ra;\r\nif(J!=0) R=Z/Ra;", "Ra", "1.0", "Ohm",
      "armature resistance"},
     {K::I, 500, 200, "L=Z/La;", "La", "0.01", "H", "armature inductance"},
     {K::GY, 300, 350, "GY=Km;", "Km", "0.05", "N*m/A", "motor constant"},
     {K::OneJunction, 300, 500},
     {K::I, 500, 500, "L=Z/Jm;", "Jm", "1.0E-04", "kg*m^2", "rotor inertia"},
     {K::R, 450, 650, "if(J==0) R=Z*Bm;\r\nif(J!=0) R=Z/Bm;", "Bm", "1.0E-04", "N*m*s",
      "rotor friction"},
     {K::TF, 300, 800, "TF=Ng;", "Ng", "0.1", "-", "gear ratio"},
     {K::OneJunction, 300, 950},
     {K::R, 500, 950, "if(J==0) R=Z*Bl;\r\nif(J!=0) R=Z/Bl;", "Bl", "0.01", "N*m*s",
      "load friction"}},
    {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 5, true}, {5, 6}, {5, 7}, {5, 8}, {8, 9}, {9, 10}},
    {{"Flow", "3"}, {"Flow", "6"}, {"Flow", "9"}, {"Energy", "2"}},
    "5.00000E-01",
    "1.00000E-05",
    "500",
    {3, 6}};

// Parts are placed in order, so a part's index in `c.parts` is its model index only when the
// drawing starts empty. Each bond sets `strokeAnswer` just before it is drawn, so any stroke
// question gets that bond's answer.
void drawCircuit(WindowHarness& h, const Circuit& c) {
  BondGraphModel& m = h.model();
  for (const CircuitPart& p : c.parts) {
    ASSERT_GE(h.place(p.kind, QPoint(p.x, p.y)), 0) << p.x << "," << p.y;
  }
  for (std::size_t k = 0; k < c.bonds.size(); ++k) {
    const int before = m.bondCount;
    h.dialogs.strokeAnswer = c.bonds[k].strokeAtHead;
    h.bond(c.bonds[k].from, c.bonds[k].to);
    ASSERT_EQ(m.bondCount, before + 1) << "bond " << k + 1;
  }
  // The select tool is chosen so that the following clicks select elements instead of placing
  // more.
  h.tool(kToolSelect);
  // The hook reads `part` by reference. The loop points it at the current part before each right
  // click.
  const CircuitPart* part = nullptr;
  h.dialogs.onElement = [&part](BondGraphModel& model, int i) {
    std::string err;
    EXPECT_TRUE(model.setElementTexts(i, part->equation, part->name, part->value, part->unit,
                                      part->comment, &err))
        << err;
    return true;
  };
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    part = &c.parts[i];
    // Junctions are skipped because no element texts are set for them.
    if (isJunction(part->kind)) continue;
    h.click(h.centre(static_cast<int>(i)));
    // The right button is pressed at `lastPoint_`, the centre just clicked.
    h.rightClick();
    ASSERT_EQ(h.dialogs.elementsEdited.back(), static_cast<int>(i));
  }
  h.dialogs.onInitialValue = [](BondGraphModel& model, int j) {
    std::string err;
    EXPECT_TRUE(model.setInitialValue(j, true, "0.0000000E+00", CompilerType::C, &err)) << err;
    return true;
  };
  // `initialValues` holds bond numbers counted from 1, hence the `- 1`.
  for (int bond : c.initialValues) {
    h.click(h.bondMiddle(bond - 1));
    h.key(Qt::Key_Space);
    ASSERT_EQ(h.dialogs.initialValuesEdited.back(), bond - 1);
  }
  h.dialogs.onConditions = [&c](BondGraphModel& model) {
    std::string err;
    EXPECT_TRUE(model.setNumericalConditions("0.00000E+00", c.endTime, c.timeStep, c.points,
                                             CompilerType::C, &err))
        << err;
    return true;
  };
  h.tool(kToolTimeStep);
  // The hook adds the outputs directly to the model, then returns false, as a cancelled dialog
  // would.
  h.dialogs.onOutputs = [&c](BondGraphModel& model) {
    std::string err;
    for (const auto& [kind, bond] : c.outputs)
      EXPECT_TRUE(model.addOutput(kind, bond, &err)) << err;
    return false;
  };
  // If the count did not grow, the run command never reached the output dialog.
  const int outputDialogs = h.dialogs.outputDialogs;
  h.tool(kToolRun);
  ASSERT_EQ(h.dialogs.outputDialogs, outputDialogs + 1) << "the junction check failed";
  // Every hook captured `part` or `c` by reference, and both end with this call. Clearing the
  // hooks keeps a later dialog from reaching them.
  h.dialogs.onElement = nullptr;
  h.dialogs.onInitialValue = nullptr;
  h.dialogs.onConditions = nullptr;
  h.dialogs.onOutputs = nullptr;
}
