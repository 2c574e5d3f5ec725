// Several elements at once: the rubber band and Shift+click choose them; moving, deleting,
// cutting and pasting them are single steps and leave a model the file format accepts.
#include "element_clipboard.h"

#include <gtest/gtest.h>

#include "editor.h"
#include "kie_file.h"
#include "test_models.h"

namespace {

/// The model passes every check of the file loader (links, numbers, ports).
void expectValid(const BondGraphModel& m) {
  std::string bytes, err;
  ASSERT_TRUE(saveKie(m, &bytes, &err)) << err;
  auto loaded = std::make_unique<BondGraphModel>();
  EXPECT_TRUE(loadKie(bytes, loaded.get(), &err)) << err;
}

std::string bytesOf(const BondGraphModel& m) {
  std::string bytes;
  EXPECT_TRUE(saveKie(m, &bytes, nullptr));
  return bytes;
}

struct RcDrawing : Drawing {
  RcDrawing() {
    drawRcCircuit(*this);
    document.recordStep(EditStep::ElementTexts);  // the texts and the output set above
    editor.chooseTool(EditTool::select());
  }
  void band(Point from, Point to) {
    editor.buttonDown(from);
    editor.mouseMove(to);
    editor.buttonUp(to);
  }
  void shiftClick(int i) { editor.shiftClick(centre(i)); }
};

constexpr int kSe = 0, kJunction = 1, kC = 2, kR = 3;

TEST(SelectMany, TheBandAndShiftClickChooseElements) {
  RcDrawing d;
  const auto state = d.document.history().currentId();
  const Element& se = d.model->elements[kSe];
  const Element& one = d.model->elements[kJunction];
  // The source and the junction wholly inside; C and R lie beyond.
  const Point from{se.left - 2, std::min(se.top, one.top) - 2};
  const Point to{one.right + 2, std::max(se.bottom, one.bottom) + 2};
  ASSERT_LT(to.x, d.model->elements[kC].left);
  ASSERT_LT(to.y, d.model->elements[kR].top);
  d.band(from, to);
  EXPECT_EQ(d.editor.selected, (std::vector<int>{kSe, kJunction}));
  EXPECT_EQ(d.editor.selectedElements(), (std::vector<int>{kSe, kJunction}));

  d.shiftClick(kC);
  EXPECT_EQ(d.editor.selected, (std::vector<int>{kSe, kJunction, kC}));
  d.shiftClick(kSe);
  EXPECT_EQ(d.editor.selected, (std::vector<int>{kJunction, kC}));
  d.shiftClick(kJunction);  // one left: selected as a click selects it
  EXPECT_TRUE(d.editor.selected.empty());
  EXPECT_TRUE(d.editor.selValid && d.editor.selIsElement);
  EXPECT_EQ(d.editor.selectedElements(), std::vector<int>{kC});
  EXPECT_EQ(d.editor.shiftClick({1900, 1300}), EditEvent::None);  // nothing there
  EXPECT_EQ(d.editor.selectedElements(), std::vector<int>{kC});

  // A band around one element selects it alone; a band around nothing, nothing.
  d.band({se.left - 1, se.top - 1}, {se.right + 1, se.bottom + 1});
  EXPECT_EQ(d.editor.selectedElements(), std::vector<int>{kSe});
  d.band({1500, 1000}, {1600, 1100});
  EXPECT_TRUE(d.editor.selectedElements().empty());
  EXPECT_EQ(d.document.history().currentId(), state);  // choosing is no step
}

TEST(SelectMany, MovingAndDeletingSeveralAreOneStepEach) {
  RcDrawing d;
  BondGraphModel& m = *d.model;
  const std::string drawn = bytesOf(m);
  d.shiftClick(kJunction);
  d.shiftClick(kR);
  const Element before = m.elements[kR];
  const Point grab = d.centre(kJunction);
  EXPECT_EQ(d.editor.buttonDown(grab), EditEvent::GroupLifted);
  d.editor.mouseMove({grab.x + 50, grab.y + 70});
  EXPECT_EQ(d.editor.buttonUp({grab.x + 50, grab.y + 70}), EditEvent::MoveEnded);
  EXPECT_EQ(m.elements[kR].left, before.left + 50);
  EXPECT_EQ(m.elements[kR].top, before.top + 70);
  EXPECT_EQ(d.editor.selected, (std::vector<int>{kJunction, kR}));  // still selected
  EXPECT_EQ(d.document.undoStep(), EditStep::MoveSelection);
  expectValid(m);
  // The bond hit areas follow: the R bond is found where it now lies.
  const Point t = m.portAnchor(m.bonds[2].tail, m.bonds[2].tailPort);
  const Point h = m.portAnchor(m.bonds[2].head, m.bonds[2].headPort);
  EXPECT_EQ(m.hitBond({(t.x + h.x) / 2, (t.y + h.y) / 2}), 2);
  const std::string moved = bytesOf(m);

  // Deleting the junction and R takes every bond; the output on bond 2 goes with it.
  ASSERT_TRUE(d.editor.deleteSelection());
  EXPECT_EQ(m.elementCount, 2);
  EXPECT_EQ(m.bondCount, 0);
  EXPECT_EQ(m.outCount, 0);
  EXPECT_EQ(d.editor.droppedOutputs, std::vector<std::string>{"Effort 2"});
  EXPECT_EQ(d.document.undoStep(), EditStep::DeleteSelection);
  expectValid(m);
  d.document.undo();
  EXPECT_EQ(bytesOf(m), moved);
  d.document.undo();
  EXPECT_EQ(bytesOf(m), drawn);

  // The junction alone: its three bonds go, the output named as the list showed it.
  d.editor.buttonDown(d.centre(kJunction));
  d.editor.buttonUp(d.centre(kJunction));
  ASSERT_TRUE(d.editor.deleteSelection());
  EXPECT_EQ(d.editor.droppedOutputs, std::vector<std::string>{"Effort 2"});
}

// Copy the source, the junction and R: the bonds SE-1 and 1-R come along, 1-C does not. The
// paste has new numbers, is shifted, renames the initial value and renumbers feedback bonds.
TEST(SelectMany, PasteAddsRenumberedCopiesWithTheirInnerBonds) {
  RcDrawing d;
  BondGraphModel& m = *d.model;
  ASSERT_TRUE(m.prepareInitialValue(1));                            // bond 2 touches C: "DP2"
  ASSERT_TRUE(m.addFbVar(kR, "EIN", "Effort", "1", nullptr));       // a copied bond
  ASSERT_TRUE(m.addFbVar(kR, "QC", "Displacement", "2", nullptr));  // not copied
  d.document.recordStep(EditStep::ElementTexts);
  d.shiftClick(kSe);
  d.shiftClick(kJunction);
  d.shiftClick(kR);
  ASSERT_TRUE(d.editor.copySelection());
  EXPECT_EQ(d.editor.clipboard().elements.size(), 3u);
  EXPECT_EQ(d.editor.clipboard().bonds.size(), 2u);
  const std::string before = bytesOf(m);

  ASSERT_TRUE(d.editor.paste());
  EXPECT_EQ(d.document.undoStep(), EditStep::Paste);
  ASSERT_EQ(m.elementCount, 7);
  ASSERT_EQ(m.bondCount, 5);
  EXPECT_EQ(d.editor.selected, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(m.elementLabel(4), "SE2");
  EXPECT_EQ(m.elementName(5), "1J2");
  EXPECT_EQ(m.elementLabel(6), "R2");
  EXPECT_EQ(m.elements[6].left, m.elements[kR].left + Editor::kPasteStepX);
  EXPECT_EQ(m.elements[6].top, m.elements[kR].top + Editor::kPasteStepY);
  EXPECT_EQ(m.elements[6].parName.view(), "RES");
  EXPECT_EQ(m.bondEnds(3), "SE2-1J2");
  EXPECT_EQ(m.bondEnds(4), "1J2-R2");
  EXPECT_EQ(m.bonds[4].strokeAtHead, m.bonds[2].strokeAtHead);
  // Bond 1 was copied as bond 4; bond 2 (to C) was not.
  EXPECT_EQ(m.elements[6].fbVars[0].bond.view(), "4");
  EXPECT_EQ(m.elements[6].fbVars[1].bond.view(), "2");
  EXPECT_TRUE(m.elements[6].fbWarn);
  EXPECT_FALSE(m.elements[kR].fbWarn);
  EXPECT_EQ(m.outCount, 1);
  expectValid(m);

  // A second paste lies further on; undo takes the pastes back one at a time.
  ASSERT_TRUE(d.editor.paste());
  EXPECT_EQ(m.elementLabel(9), "R3");
  EXPECT_EQ(m.elements[9].left, m.elements[kR].left + 2 * Editor::kPasteStepX);
  expectValid(m);
  d.document.undo();
  d.document.undo();
  EXPECT_EQ(bytesOf(m), before);

  // A bond's initial value comes along under its new number.
  d.editor.clearSelection();
  d.shiftClick(kJunction);
  d.shiftClick(kC);
  ASSERT_TRUE(d.editor.copySelection());
  ASSERT_TRUE(d.editor.paste());
  EXPECT_EQ(m.bonds[3].initName.view(), "DP4");
  expectValid(m);
}

TEST(SelectMany, CutIsOneStepAndPasteBringsTheElementsBack) {
  RcDrawing d;
  BondGraphModel& m = *d.model;
  const std::string drawn = bytesOf(m);
  d.shiftClick(kC);
  d.shiftClick(kR);
  ASSERT_TRUE(d.editor.cutSelection());
  EXPECT_EQ(d.document.undoStep(), EditStep::Cut);
  EXPECT_EQ(m.elementCount, 2);
  EXPECT_EQ(m.bondCount, 1);
  expectValid(m);
  ASSERT_TRUE(d.editor.paste());
  EXPECT_EQ(m.elementCount, 4);
  EXPECT_EQ(m.bondCount, 1);           // no bond between C and R
  EXPECT_EQ(m.elementLabel(2), "C1");  // the numbers are free again
  EXPECT_EQ(m.elementLabel(3), "R1");
  expectValid(m);
  d.document.undo();
  d.document.undo();
  EXPECT_EQ(bytesOf(m), drawn);

  // Nothing selected: nothing to copy or cut, and the clipboard stays.
  d.editor.clearSelection();
  EXPECT_FALSE(d.editor.copySelection());
  EXPECT_FALSE(d.editor.cutSelection());
  EXPECT_EQ(d.editor.clipboard().elements.size(), 2u);
}

TEST(SelectMany, APasteBeyondTheTablesIsRefusedWhole) {
  Drawing d;
  BondGraphModel& m = *d.model;
  for (int k = 0; k < kMaxElements - 1; ++k) {
    ASSERT_GE(
        m.placeElement(ElementKind::OneJunction, 30 + (k % 40) * 45, 30 + (k / 40) * 45, nullptr),
        0);
  }
  d.document.recordStep(EditStep::Place);
  d.editor.chooseTool(EditTool::select());
  d.editor.shiftClick(d.centre(0));
  d.editor.shiftClick(d.centre(1));
  ASSERT_TRUE(d.editor.copySelection());
  const std::string before = bytesOf(m);
  EXPECT_FALSE(d.editor.paste());
  EXPECT_NE(d.editor.message().find(std::to_string(kMaxElements)), std::string::npos);
  EXPECT_EQ(bytesOf(m), before);
  EXPECT_EQ(d.document.undoStep(), EditStep::Place);
  EXPECT_FALSE(Drawing().editor.paste());  // an empty clipboard
}

}  // namespace
