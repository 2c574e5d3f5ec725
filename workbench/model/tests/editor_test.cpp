// Mouse editing: selecting, moving, placing and making bonds with their refusals.
#include "editor.h"

#include <gtest/gtest.h>

#include "edit_geometry.h"
#include "test_models.h"

namespace {

TEST(Editor, JunctionThenCapacitanceToItsRight) {
  Drawing d;
  const int j = d.place(ElementKind::OneJunction, 300, 300);
  const int c = d.place(ElementKind::C, 500, 420);
  EXPECT_EQ(d.bond(j, c), EditEvent::BondMade);
  const BondGraphModel& m = *d.model;
  ASSERT_EQ(m.bondCount, 1);
  const Bond& b = m.bonds[0];
  EXPECT_EQ(b.tail, j);
  EXPECT_EQ(b.head, c);      // the half arrow points at the C
  EXPECT_EQ(b.tailPort, 5);  // pointer went down-right
  EXPECT_EQ(b.headPort, 1);
  EXPECT_FALSE(b.strokeAtHead);  // at the junction end
  EXPECT_TRUE(d.dialog.asked.empty());
  // The C had no bond: lined up through port 5, pushed nowhere.
  const Element& je = m.elements[j];
  EXPECT_EQ(m.elements[c].left, je.right + m.elements[c].top - je.bottom + 6);
  EXPECT_FALSE(d.document.saved());
  EXPECT_FALSE(d.editor.connecting);
}

TEST(Editor, SameRowBondLeavesAtPortFourAndLinesUpTheRow) {
  Drawing d;
  const int j = d.place(ElementKind::OneJunction, 300, 300);
  const int c = d.place(ElementKind::C, 500, 300);
  d.model->elements[c].top += 4;  // a little off the row
  d.model->elements[c].bottom += 4;
  d.editor.chooseTool(EditTool::bond());
  d.editor.buttonDown({300, 300});
  EXPECT_EQ(d.editor.buttonDown({500, 300}), EditEvent::BondMade);
  const Bond& b = d.model->bonds[0];
  EXPECT_EQ(b.tailPort, 4);
  EXPECT_EQ(b.headPort, 0);
  EXPECT_EQ(d.model->elements[c].top, d.model->elements[j].top);
  // The hit area follows the lined-up element.
  const Point mid{(d.model->portAnchor(j, 4).x + d.model->portAnchor(c, 0).x) / 2,
                  d.model->portAnchor(j, 4).y};
  EXPECT_EQ(d.model->hitBond(mid), 0);
}

// A freshly joined element lined up outside the drawing area is pushed back inside; so is a
// tail that had no bond while the head had one.
TEST(Editor, LinedUpElementIsPushedBackIntoTheDrawingArea) {
  Drawing d;
  const int j = d.place(ElementKind::OneJunction, 1480, 300);
  const int c = d.place(ElementKind::C, 1480, 10);   // box from y -5: above the area
  const int r = d.place(ElementKind::R, 1700, 300);  // right of the area
  EXPECT_EQ(d.bond(j, c), EditEvent::BondMade);
  const Element& ce = d.model->elements[c];
  EXPECT_EQ(d.model->bonds[0].tailPort, 2);
  EXPECT_EQ(ce.top, 30);
  EXPECT_EQ(ce.bottom, 60);
  EXPECT_EQ(ce.left, d.model->elements[j].left + 7 - 15);  // centred over the junction
  EXPECT_EQ(d.bond(r, j), EditEvent::BondMade);  // the R is the tail; the junction has a bond
  const Element& re = d.model->elements[r];
  EXPECT_EQ(re.right, 1500);
  EXPECT_EQ(re.left, 1470);
  EXPECT_EQ(re.top, d.model->elements[j].top);
  // The hit areas follow the pushed boxes.
  const Point a = d.model->portAnchor(c, 6);
  EXPECT_EQ(d.model->hitBond({a.x, a.y + 3}), 0);
}

TEST(Editor, CapacitanceFirstPutsTheStrokeAtTheJunctionAndLinesUpTheJunction) {
  Drawing d;
  const int c = d.place(ElementKind::C, 500, 300);
  const int j = d.place(ElementKind::OneJunction, 300, 300);
  EXPECT_EQ(d.bond(c, j), EditEvent::BondMade);
  const Bond& b = d.model->bonds[0];
  EXPECT_EQ(b.tail, c);
  EXPECT_EQ(b.head, j);
  EXPECT_TRUE(b.strokeAtHead);
  EXPECT_EQ(b.tailPort, 0);
  EXPECT_EQ(b.headPort, 4);
}

TEST(Editor, TakenPortMovesTheSearchClockwise) {
  Drawing d;
  const int j = d.place(ElementKind::ZeroJunction, 300, 300);
  const int c = d.place(ElementKind::C, 500, 300);
  const int r = d.place(ElementKind::R, 500, 500);
  d.bond(j, c);  // takes port 4
  d.editor.chooseTool(EditTool::bond());
  d.editor.buttonDown(d.centre(j));
  Point target = d.centre(r);
  EXPECT_EQ(directionSector(d.centre(j), target), 5);
  // Port 5 busy: the R lies down-right, so the search goes on clockwise to 6.
  d.model->elements[j].portUsed[5] = true;
  EXPECT_EQ(d.editor.buttonDown(target), EditEvent::BondMade);
  EXPECT_EQ(d.model->bonds[1].tailPort, 6);
  EXPECT_EQ(d.model->bonds[1].headPort, 2);
}

TEST(Editor, Refusals) {
  Drawing d;
  const int c = d.place(ElementKind::C, 100, 100);
  const int r = d.place(ElementKind::R, 300, 100);
  const int se = d.place(ElementKind::SE, 500, 100);
  const int j = d.place(ElementKind::OneJunction, 300, 300);
  const int j2 = d.place(ElementKind::ZeroJunction, 600, 300);

  EXPECT_EQ(d.bond(c, r), EditEvent::BondRefused);  // no junction at either end
  EXPECT_FALSE(d.editor.connecting);
  EXPECT_EQ(d.bond(j, j), EditEvent::BondAbandoned);  // the same element again
  ASSERT_EQ(d.bond(se, j), EditEvent::BondMade);
  EXPECT_EQ(d.bond(j, se), EditEvent::BondAbandoned);   // already joined, and SE has its bond
  EXPECT_EQ(d.bond(se, j2), EditEvent::BondAbandoned);  // SE first: abandoned at once
  EXPECT_FALSE(d.editor.connecting);
  // Clicking on nothing abandons a bond being drawn.
  d.editor.buttonDown(d.centre(j2));
  EXPECT_EQ(d.editor.buttonDown({1400, 900}), EditEvent::BondAbandoned);
  EXPECT_EQ(d.model->bondCount, 1);
  // A menu or toolbar command abandons it too: the next click starts a new bond.
  d.editor.buttonDown(d.centre(j2));
  d.editor.command();
  EXPECT_FALSE(d.editor.connecting);
  EXPECT_EQ(d.editor.buttonDown(d.centre(c)), EditEvent::BondStarted);
  EXPECT_EQ(d.model->bondCount, 1);
}

// A bond is also drawn by dragging from one element to the other: the release over the second
// element ends it as a second click there would. A release over the first element or over
// nothing leaves it waiting for the second click.
TEST(Editor, ReleaseOverAnotherElementEndsTheBond) {
  Drawing d;
  const int j = d.place(ElementKind::OneJunction, 300, 300);
  const int c = d.place(ElementKind::C, 500, 420);
  const int r = d.place(ElementKind::R, 300, 100);
  d.editor.chooseTool(EditTool::bond());

  EXPECT_EQ(d.editor.buttonDown(d.centre(j)), EditEvent::BondStarted);
  EXPECT_EQ(d.editor.buttonUp(d.centre(c)), EditEvent::BondMade);
  EXPECT_FALSE(d.editor.connecting);
  ASSERT_EQ(d.model->bondCount, 1);
  EXPECT_EQ(d.model->bonds[0].tail, j);
  EXPECT_EQ(d.model->bonds[0].head, c);
  EXPECT_EQ(d.model->bonds[0].tailPort, 5);  // the drag went down-right, as the clicks would
  EXPECT_EQ(d.editor.buttonUp(d.centre(c)), EditEvent::None);  // nothing being drawn

  for (const Point release : {d.centre(j), Point{1400, 900}}) {
    EXPECT_EQ(d.editor.buttonDown(d.centre(j)), EditEvent::BondStarted);
    EXPECT_EQ(d.editor.buttonUp(release), EditEvent::None);
    EXPECT_TRUE(d.editor.connecting);
    d.editor.command();
  }
  d.editor.buttonDown(d.centre(j));
  d.editor.buttonUp(d.centre(j));
  EXPECT_EQ(d.editor.buttonDown(d.centre(r)), EditEvent::BondMade);
  EXPECT_EQ(d.model->bondCount, 2);
  // The release after the second click makes no second bond.
  EXPECT_EQ(d.editor.buttonUp(d.centre(r)), EditEvent::None);
  EXPECT_EQ(d.model->bondCount, 2);
}

TEST(Editor, AFullJunctionTakesNoMoreBonds) {
  Drawing d;
  const int hub = d.place(ElementKind::ZeroJunction, 700, 500);
  for (int k = 0; k < 8; ++k) {
    const int other = d.place(ElementKind::OneJunction, 100 + 60 * k, 100);
    d.model->elements[hub].portUsed[k] = k < 7;
    (void)other;
  }
  d.dialog.answer = true;
  const int last = d.model->elementCount - 1;
  EXPECT_EQ(d.bond(last, hub), EditEvent::BondMade);  // port 7 was the only free one
  EXPECT_EQ(d.model->bonds[0].headPort, 7);
  EXPECT_TRUE(d.model->bonds[0].strokeAtHead);
  EXPECT_EQ(d.bond(last - 1, hub), EditEvent::BondAbandoned);
  EXPECT_EQ(d.model->bondCount, 1);
}

TEST(Editor, TwoJunctionsAskAndCancelLeavesNothing) {
  Drawing d;
  const int a = d.place(ElementKind::ZeroJunction, 300, 300);
  const int b = d.place(ElementKind::OneJunction, 500, 300);
  d.dialog.cancel = true;
  EXPECT_EQ(d.bond(a, b), EditEvent::BondAbandoned);
  ASSERT_EQ(d.dialog.asked.size(), 1u);
  EXPECT_EQ(d.dialog.asked[0].tail, a);
  EXPECT_EQ(d.dialog.asked[0].head, b);
  EXPECT_FALSE(d.dialog.asked[0].preselected);
  EXPECT_FALSE(d.editor.strokeOk);
  EXPECT_EQ(d.model->bondCount, 0);
  EXPECT_FALSE(d.model->elements[a].hasBond());
  EXPECT_FALSE(d.model->elements[b].hasBond());
  d.dialog.cancel = false;
  d.dialog.answer = true;
  EXPECT_EQ(d.bond(a, b), EditEvent::BondMade);
  EXPECT_TRUE(d.model->bonds[0].strokeAtHead);
  EXPECT_EQ(d.editor.strokeBond, 0);
}

TEST(Editor, MovingOntoAnotherIsAllowedPlacingIsNot) {
  Drawing d;
  const int a = d.place(ElementKind::C, 100, 100);
  const int b = d.place(ElementKind::R, 300, 100);
  EXPECT_EQ(d.place(ElementKind::I, 305, 105), -1);
  d.editor.chooseTool(EditTool::select());
  EXPECT_EQ(d.editor.buttonDown({100, 100}), EditEvent::ElementSelected);
  EXPECT_TRUE(d.editor.selValid);
  EXPECT_EQ(d.editor.mouseMove({300, 100}), EditEvent::ElementMoved);
  EXPECT_FALSE(d.editor.selValid);  // the first move step ends the selection
  EXPECT_EQ(d.editor.buttonUp({300, 100}), EditEvent::MoveEnded);
  EXPECT_EQ(d.model->elements[a].left, d.model->elements[b].left);
  EXPECT_FALSE(d.document.saved());  // the placing, then the move
}

TEST(Editor, MoveRebuildsHitAreasAndLiftsTheBoxMeanwhile) {
  Drawing d;
  const int j = d.place(ElementKind::OneJunction, 300, 300);
  const int c = d.place(ElementKind::C, 500, 300);
  d.bond(j, c);
  d.editor.chooseTool(EditTool::select());
  d.editor.buttonDown(d.centre(c));
  // While held, the element's own place is free for another element.
  EXPECT_EQ(d.editor.liftedElement, c);
  EXPECT_FALSE(d.model->overlaps(d.model->elements[c].left, d.model->elements[c].top,
                                 d.model->elements[c].right, d.model->elements[c].bottom,
                                 d.editor.liftedElement));
  d.editor.mouseMove({d.centre(c).x, d.centre(c).y + 300});
  d.editor.buttonUp({0, 0});
  const Point anchor = d.model->portAnchor(c, 0);
  EXPECT_EQ(d.model->hitBond({anchor.x - 2, anchor.y}), 0);
  EXPECT_EQ(d.model->hitBond({450, 300}), -1);
  // Select the bond, delete it.
  EXPECT_EQ(d.editor.buttonDown({anchor.x - 2, anchor.y}), EditEvent::BondSelected);
  EXPECT_TRUE(d.editor.deleteSelection());
  EXPECT_EQ(d.model->bondCount, 0);
  EXPECT_FALSE(d.editor.deleteSelection());
}

// The initial value dialog works on `curElement`: selecting a bond makes it that bond.
TEST(Editor, SelectingABondMakesItTheInitialValueBond) {
  Drawing d;
  drawRcCircuit(d);  // bonds: 1 SE-junction, 2 junction-C, 3 junction-R
  const BondGraphModel& m = *d.model;
  auto middle = [&](int j) {
    const Point t = m.portAnchor(m.bonds[j].tail, m.bonds[j].tailPort);
    const Point h = m.portAnchor(m.bonds[j].head, m.bonds[j].headPort);
    return Point{(t.x + h.x) / 2, (t.y + h.y) / 2};
  };
  d.editor.chooseTool(EditTool::select());
  ASSERT_EQ(d.editor.buttonDown(d.centre(3)), EditEvent::ElementSelected);  // the R
  d.editor.buttonUp(d.centre(3));
  ASSERT_EQ(d.editor.buttonDown(middle(1)), EditEvent::BondSelected);
  EXPECT_EQ(d.editor.curElement, 1);
  EXPECT_EQ(d.editor.initialValueBond(), 1);
  EXPECT_EQ(m.bonds[1].initName.view(), "DP2");

  ASSERT_EQ(d.editor.buttonDown(middle(0)), EditEvent::BondSelected);
  EXPECT_EQ(d.editor.curElement, 0);
  EXPECT_EQ(d.editor.initialValueBond(), -1);  // SE and junction: no state on the bond
  d.editor.clearSelection();
  EXPECT_EQ(d.editor.initialValueBond(), -1);
}

TEST(Editor, PlacingRecordsTheToolKindAndSaved) {
  Drawing d;
  d.editor.chooseTool(EditTool::place(ElementKind::GY));
  EXPECT_EQ(d.editor.buttonDown({200, 200}), EditEvent::ElementPlaced);
  EXPECT_EQ(d.model->elements[0].kind, ElementKind::GY);
  EXPECT_EQ(d.editor.buttonDown({210, 200}), EditEvent::PlaceRefused);
}

TEST(Editor, FullBondTableIsReported) {
  Drawing d;
  const int a = d.place(ElementKind::ZeroJunction, 300, 300);
  const int b = d.place(ElementKind::C, 500, 300);
  d.model->bondCount = kMaxBonds;
  EXPECT_EQ(d.bond(a, b), EditEvent::CapacityRefused);
  EXPECT_FALSE(d.editor.message().empty());
  EXPECT_FALSE(d.model->elements[a].hasBond());
}

}  // namespace
