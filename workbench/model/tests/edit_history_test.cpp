// Undo and redo: every step goes back to the very state before it and forward again, the
// saved flag follows the saved state, and a step that changed nothing is no step.
#include "edit_history.h"

#include <gtest/gtest.h>

#include "kie_file.h"
#include "model_document.h"
#include "test_models.h"

namespace {

/// What a state of the drawing is for these tests: the file's bytes and the fields beside it.
std::string stateOf(const BondGraphModel& m) {
  std::string bytes;
  EXPECT_TRUE(saveKie(m, &bytes, nullptr));
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    bytes += "|" + std::to_string(e.expUsed) + std::to_string(e.fbWarn) + e.expFile.str() +
             e.expCode.str();
  }
  bytes += "|" + std::to_string(m.autoTimeStep) + std::to_string(m.stiffSolver) +
           std::to_string(m.initKind);
  return bytes;
}

Point middleOf(const BondGraphModel& m, int j) {
  const Point t = m.portAnchor(m.bonds[j].tail, m.bonds[j].tailPort);
  const Point h = m.portAnchor(m.bonds[j].head, m.bonds[j].headPort);
  return {(t.x + h.x) / 2, (t.y + h.y) / 2};
}

// Each kind of step, made as the user makes it; after all of them undo walks back through
// every state to the empty drawing and redo forward to the last, byte for byte.
TEST(EditHistory, UndoAndRedoWalkThroughEveryState) {
  Drawing d;
  BondGraphModel& m = *d.model;
  std::vector<std::string> states = {stateOf(m)};
  std::vector<EditStep> steps;
  auto took = [&](EditStep step) {
    states.push_back(stateOf(m));
    steps.push_back(step);
    ASSERT_TRUE(d.document.canUndo());
    EXPECT_EQ(d.document.undoStep(), step);
    EXPECT_FALSE(d.document.canRedo());
  };

  const int se = d.place(ElementKind::SE, 100, 200);
  took(EditStep::Place);
  const int j = d.place(ElementKind::OneJunction, 300, 200);
  took(EditStep::Place);
  const int c = d.place(ElementKind::C, 500, 260);
  took(EditStep::Place);
  const int r = d.place(ElementKind::R, 300, 400);
  took(EditStep::Place);
  ASSERT_EQ(d.bond(se, j), EditEvent::BondMade);
  took(EditStep::Bond);
  ASSERT_EQ(d.bond(j, c), EditEvent::BondMade);
  took(EditStep::Bond);
  d.dialog.answer = true;
  ASSERT_EQ(d.bond(j, r), EditEvent::BondMade);
  took(EditStep::Bond);
  d.editor.chooseTool(EditTool::select());
  d.editor.buttonDown(d.centre(c));
  d.editor.mouseMove({d.centre(c).x + 80, d.centre(c).y + 40});
  d.editor.buttonUp({d.centre(c).x + 80, d.centre(c).y + 40});
  took(EditStep::Move);
  ASSERT_TRUE(d.editor.changeStroke(2, !m.bonds[2].strokeAtHead));
  took(EditStep::Stroke);
  ASSERT_TRUE(m.setElementTexts(r, "F=E/RES;", "RES", "1.0e3", "Ohm", "", nullptr));
  m.elements[r].fbWarn = true;
  d.document.recordStep(EditStep::ElementTexts);
  took(EditStep::ElementTexts);
  ASSERT_TRUE(m.setNumericalConditions("0.0", "2.0", "1.0E-3", "500", CompilerType::C, nullptr));
  m.autoTimeStep = true;
  m.stiffSolver = true;
  d.document.recordStep(EditStep::NumericalConditions);
  took(EditStep::NumericalConditions);
  m.elements[se].expUsed = true;
  m.elements[se].expFile.assign("drive.dat");
  m.elements[se].expCode.assign("/* data */");
  d.document.recordStep(EditStep::ExperimentalData);
  took(EditStep::ExperimentalData);
  ASSERT_TRUE(m.addOutput("Effort", "2", nullptr));
  d.document.recordStep(EditStep::Outputs);
  took(EditStep::Outputs);
  d.editor.buttonDown(middleOf(m, 1));
  ASSERT_EQ(d.editor.initialValueBond(), 1);
  ASSERT_TRUE(m.setInitialValue(1, true, "2.5", CompilerType::C, nullptr));
  d.document.recordStep(EditStep::InitialValue);
  took(EditStep::InitialValue);
  d.editor.buttonDown(d.centre(r));
  d.editor.buttonUp(d.centre(r));
  ASSERT_TRUE(d.editor.deleteSelection());
  took(EditStep::Delete);
  d.document.newModel();
  took(EditStep::NewModel);

  // The run name is not the drawing's: undo and redo leave it.
  m.outFileName.assign("run1");
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    ASSERT_TRUE(d.document.canUndo());
    EXPECT_EQ(d.document.undoStep(), steps[k - 1]);
    ASSERT_TRUE(d.document.undo());
    ASSERT_EQ(stateOf(m), states[k - 1]) << "after undoing step " << k;
  }
  EXPECT_FALSE(d.document.canUndo());
  EXPECT_FALSE(d.document.undo());
  EXPECT_EQ(m.outFileName.view(), "run1");
  for (std::size_t k = 1; k < states.size(); ++k) {
    ASSERT_TRUE(d.document.canRedo());
    EXPECT_EQ(d.document.redoStep(), steps[k - 1]);
    ASSERT_TRUE(d.document.redo());
    ASSERT_EQ(stateOf(m), states[k]) << "after redoing step " << k;
  }
  EXPECT_FALSE(d.document.redo());

  // A new step after undo drops what could have been redone.
  d.document.undo();
  d.document.undo();
  ASSERT_TRUE(d.document.canRedo());
  d.place(ElementKind::I, 700, 700);
  EXPECT_FALSE(d.document.canRedo());
  EXPECT_EQ(d.document.undoStep(), EditStep::Place);
}

// Undoing to the state last saved makes the model saved again; the empty drawing counts as
// saved; New keeps the flag and undo brings back the file it forgot.
TEST(EditHistory, TheSavedFlagFollowsTheSavedState) {
  Drawing d;
  std::string err;
  d.place(ElementKind::C, 200, 200);
  EXPECT_FALSE(d.document.saved());
  d.document.undo();
  EXPECT_TRUE(d.document.saved());
  d.document.redo();
  EXPECT_FALSE(d.document.saved());

  ASSERT_TRUE(d.document.saveAs("a.KIE", &err)) << err;
  d.place(ElementKind::R, 400, 200);
  d.place(ElementKind::I, 600, 200);
  d.document.undo();
  EXPECT_FALSE(d.document.saved());
  d.document.undo();
  EXPECT_TRUE(d.document.saved());
  d.document.undo();  // before the save
  EXPECT_FALSE(d.document.saved());
  d.document.redo();
  EXPECT_TRUE(d.document.saved());

  // New of a saved drawing: saved, no file; undo: the drawing, its file, saved again.
  d.document.newModel();
  EXPECT_TRUE(d.document.saved());
  EXPECT_TRUE(d.document.currentFile().empty());
  EXPECT_EQ(d.model->elementCount, 0);
  ASSERT_TRUE(d.document.undo());
  EXPECT_EQ(d.document.currentFile(), "a.KIE");
  EXPECT_EQ(d.model->elementCount, 1);
  EXPECT_TRUE(d.document.saved());
  ASSERT_TRUE(d.document.redo());
  EXPECT_TRUE(d.document.currentFile().empty());
  EXPECT_TRUE(d.document.saved());

  // Saving the same file again: the earlier saved state no longer matches the file.
  d.document.undo();
  d.place(ElementKind::R, 400, 400);
  ASSERT_TRUE(d.document.save(&err)) << err;
  d.document.undo();
  EXPECT_FALSE(d.document.saved());

  // Opening starts the history again.
  ASSERT_TRUE(d.document.open("a.KIE", &err)) << err;
  EXPECT_FALSE(d.document.canUndo());
  EXPECT_FALSE(d.document.canRedo());
}

TEST(EditHistory, AStepThatChangedNothingIsNone) {
  Drawing d;
  std::vector<DocumentEvent> heard;
  d.document.addListener([&](DocumentEvent e) { heard.push_back(e); });
  EXPECT_FALSE(d.document.recordStep(EditStep::ElementTexts));
  d.document.newModel();  // New on the empty drawing
  EXPECT_FALSE(d.document.canUndo());
  EXPECT_TRUE(d.document.saved());
  EXPECT_EQ(heard, std::vector<DocumentEvent>{DocumentEvent::Replaced});

  d.place(ElementKind::C, 200, 200);
  d.editor.chooseTool(EditTool::select());
  d.editor.buttonDown(d.centre(0));
  d.editor.mouseMove({300, 300});
  d.editor.buttonUp({200, 200});
  d.editor.mouseMove({200, 200});
  EXPECT_EQ(d.document.undoStep(), EditStep::Move);
  d.document.undo();
  EXPECT_EQ(d.document.undoStep(), EditStep::Place);
}

// The call for tools outside the element dialog: one parameter value as one step.
TEST(EditHistory, SetParameterValueIsOneStep) {
  Drawing d;
  BondGraphModel& m = *d.model;
  const int r = d.place(ElementKind::R, 200, 200);
  const int j = d.place(ElementKind::ZeroJunction, 400, 200);
  ASSERT_TRUE(m.setElementTexts(r, "F=E/RES;", "RES\r\nK", "1.0e3\r\n2", "Ohm", "", nullptr));
  d.document.recordStep(EditStep::ElementTexts);

  const auto state = d.document.history().currentId();
  std::string err;
  ASSERT_TRUE(d.document.setParameterValue(r, 1, " 4.5 ", CompilerType::C, &err)) << err;
  EXPECT_EQ(m.elements[r].parValue.view(), "1.0e3\r\n4.5");
  EXPECT_EQ(d.document.undoStep(), EditStep::ParameterValue);
  d.document.undo();
  EXPECT_EQ(m.elements[r].parValue.view(), "1.0e3\r\n2");

  struct Refused {
    int element, line;
    const char* value;
  };
  const Refused refused[] = {
      {j, 0, "1.0"},  // a junction has no parameters
      {7, 0, "1.0"},  // no such element
      {r, 2, "1.0"},  // no such line
      {r, -1, "1.0"},
      {r, 0, "  "},                  // empty
      {r, 0, "1.0000000000000000"},  // longer than the translator's field
  };
  for (const Refused& c : refused) {
    err.clear();
    EXPECT_FALSE(d.document.setParameterValue(c.element, c.line, c.value, CompilerType::C, &err))
        << c.element << " " << c.line << " '" << c.value << "'";
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(m.elements[r].parValue.view(), "1.0e3\r\n2");
    EXPECT_EQ(d.document.history().currentId(), state);
  }
}

}  // namespace

namespace {

ModelSnapshot snapshotOf(int n, std::size_t bytes) {
  ModelSnapshot s;
  s.kie = std::to_string(n);
  s.kie.resize(bytes, '.');
  return s;
}

// Past its limit the history forgets its oldest steps: what is left walks back and forth as
// before, and the last step always stays, however large.
TEST(EditHistory, TheOldestStepsGoBeyondTheLimit) {
  EditHistory history(1000);
  history.reset(snapshotOf(0, 100));
  for (int n = 1; n <= 30; ++n) history.record(EditStep::Move, snapshotOf(n, 100));
  EXPECT_LE(history.bytesHeld(), 1000u);
  int undone = 0;
  while (history.undo()) ++undone;
  EXPECT_EQ(undone, 9);
  EXPECT_EQ(history.current(), snapshotOf(21, 100));
  while (history.redo()) {
  }
  EXPECT_EQ(history.current(), snapshotOf(30, 100));

  history.record(EditStep::Paste, snapshotOf(31, 5000));
  EXPECT_TRUE(history.undo());
  EXPECT_EQ(history.current(), snapshotOf(30, 100));
  EXPECT_FALSE(history.undo());
  EXPECT_TRUE(history.redo());
  EXPECT_EQ(history.current(), snapshotOf(31, 5000));
}

}  // namespace
