// The main window driven as the user drives it: start-up, tools, mouse editing, the Delete
// key, the right button, the questions of Exit, Close and Open, and scrolling.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include "canvas_view.h"
#include "model_checks.h"
#include "ui_test_support.h"
#include "window_harness.h"

namespace {

using K = ElementKind;

TEST(MainWindow, StartsWithTitleSizeMenuAndToolbar) {
  WindowHarness h;
  MainWindow& w = h.window();
  EXPECT_EQ(w.windowTitle(), "KIRN Ver. 2.2");
  EXPECT_EQ(w.size(), QSize(800, 600));
  EXPECT_EQ(w.pos(), QPoint(80, 60));
  EXPECT_EQ(toolCommandId(w.editor().tool()), kToolSelect);
  EXPECT_TRUE(w.document().saved());

  QStringList menus;
  for (QAction* a : w.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"ファイル(&F)", "編集(&E)", "実行(&R)", "ツール(&T)",
                                "方程式を表示", "表示(&V)", "ヘルプ(&H)", "言語 / Language"}));
  const QMenu* file = w.menuBar()->actions()[0]->menu();
  QList<int> fileIds;
  for (QAction* a : file->actions()) fileIds << a->data().toInt();
  EXPECT_EQ(fileIds, QList<int>({100, 110, 130, 120, 150, 140}));
  QList<int> editIds;
  for (QAction* a : w.menuBar()->actions()[1]->menu()->actions()) editIds << a->data().toInt();
  EXPECT_EQ(editIds, QList<int>({kMenuUndo, kMenuRedo, kMenuCut, kMenuCopy, kMenuPaste}));
  EXPECT_FALSE(w.action(kMenuUndo)->isEnabled());
  EXPECT_EQ(w.action(kMenuRedo)->shortcuts(),
            QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  EXPECT_EQ(w.action(kMenuSaveAs)->text(), "名前をつけて保存(&A)");
  EXPECT_EQ(w.action(kMenuDifferentialForm)->text(), "微分方程式");

  const auto* bar = w.findChild<QToolBar*>();
  ASSERT_NE(bar, nullptr);
  QList<int> ids;
  int separators = 0;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) {
      ++separators;
      ids << 0;
    } else {
      ids << a->data().toInt();
      EXPECT_EQ(a->icon().pixmap(25, 17).size(), QSize(25, 17)) << a->data().toInt();
    }
  }
  EXPECT_EQ(ids, QList<int>({1100, 1110, 1120, 1160, 1170, 0, 1200, 1210, 1220, 1230, 1240, 1250,
                             1260, 1270, 1280, 1290, 1300, 0, 1310, 1320, 1330, 0,    1340, 1350}));
  EXPECT_EQ(separators, 3);
  EXPECT_FALSE(w.action(kToolQuestion)->isEnabled());
  EXPECT_FALSE(w.windowIcon().isNull());
  EXPECT_TRUE(w.action(kToolSelect)->isChecked());
  h.tool(1250);
  EXPECT_EQ(toolCommandId(w.editor().tool()), 1250);
  EXPECT_TRUE(w.action(1250)->isChecked());
  EXPECT_FALSE(w.action(kToolSelect)->isChecked());
}

TEST(MainWindow, PlacingDrawsTheLabelAndRefusesOverlap) {
  WindowHarness h;
  const QImage empty = h.window().canvas().image().copy();
  ASSERT_EQ(h.place(K::C, {200, 200}), 0);
  const QRect box = boxRect(h.model().elements[0]);
  EXPECT_GT(inkCount(h.window().canvas().image(), box), 20);
  EXPECT_FALSE(h.window().document().saved());
  // A second element over the first is refused; the canvas does not change.
  const QImage one = h.window().canvas().image().copy();
  EXPECT_EQ(h.place(K::R, {210, 205}), -1);
  EXPECT_EQ(h.window().canvas().image(), one);
  EXPECT_NE(one, empty);
}

// A 1-junction, then a C below and to its right: the bond leaves the junction at port 4, the
// C moves into the junction's row, the half arrow points at the C and the stroke needs no
// question. Clicked the other way round, the junction moves to the C's row.
// Drawn with two clicks or dragged from one element to the other.
TEST(MainWindow, BondsInBothDirectionsLineUpTheFreeEnd) {
  for (const auto& [junctionFirst, drag] :
       {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
    SCOPED_TRACE(std::string(junctionFirst ? "junction first" : "C first") +
                 (drag ? ", dragged" : ""));
    WindowHarness h;
    const int j = h.place(K::OneJunction, {300, 200});
    const int c = h.place(K::C, {450, 260});
    const QRect oldC = boxRect(h.model().elements[c]);
    const QRect oldJ = boxRect(h.model().elements[j]);
    const int from = junctionFirst ? j : c;
    const int to = junctionFirst ? c : j;
    if (drag) {
      h.tool(kToolBond);
      h.drag(h.centre(from), h.centre(to));
    } else {
      h.bond(from, to);
    }
    ASSERT_EQ(h.model().bondCount, 1);
    const Bond& b = h.model().bonds[0];
    const Element& je = h.model().elements[j];
    const Element& ce = h.model().elements[c];
    EXPECT_EQ(je.top, ce.top);
    EXPECT_EQ(b.tail, junctionFirst ? j : c);
    EXPECT_EQ(b.tailPort, junctionFirst ? 4 : 0);
    EXPECT_EQ(b.headPort, junctionFirst ? 0 : 4);
    EXPECT_EQ(b.strokeAtHead, !junctionFirst);
    EXPECT_TRUE(h.dialogs.strokesAsked.empty());

    // The canvas shows the bond along the row and nothing at the moved element's old place.
    const QImage& canvas = h.window().canvas().image();
    const QRect moved = junctionFirst ? oldC : oldJ;
    EXPECT_EQ(inkCount(canvas, moved.adjusted(0, 0, 0, 0)), 0);
    const int y = je.top + je.height / 2;
    EXPECT_TRUE(isInk(canvas.pixel((je.right + ce.left) / 2, y)));
    EXPECT_GT(inkCount(canvas, boxRect(junctionFirst ? ce : je)), 20);
    QImage redrawn(canvas.size(), canvas.format());
    Canvas::redrawAll(redrawn, h.model());
    EXPECT_EQ(canvas, redrawn);  // no rubber band left
    EXPECT_FALSE(h.window().document().saved());
  }
}

TEST(MainWindow, PortSearchTakesTheNextFreePort) {
  WindowHarness h;
  const int j = h.place(K::ZeroJunction, {300, 300});
  const int c1 = h.place(K::C, {450, 300});
  const int c2 = h.place(K::C, {450, 420});
  h.bond(j, c1);
  ASSERT_EQ(h.model().bonds[0].tailPort, 4);
  // Same direction again (the second C is lined up below-right, pointer to the right is
  // port 4, which is taken): the next port clockwise, 5, and the C enters at 1.
  h.tool(kToolBond);
  h.click(h.centre(j));
  h.click(QPoint(h.centre(c2).x(), h.centre(c2).y()));
  ASSERT_EQ(h.model().bondCount, 2);
  EXPECT_EQ(h.model().bonds[1].tailPort, 5);
  EXPECT_EQ(h.model().bonds[1].headPort, 1);
}

// Every refusal and abandon is silent and leaves the canvas exactly as it was before the
// first click (the rubber band is gone).
TEST(MainWindow, RefusedAndAbandonedBondsLeaveTheCanvasAsItWas) {
  WindowHarness h;
  const int c = h.place(K::C, {200, 200});
  const int r = h.place(K::R, {400, 200});
  const int se = h.place(K::SE, {200, 400});
  const int j1 = h.place(K::OneJunction, {400, 400});
  const int j0 = h.place(K::ZeroJunction, {600, 400});
  h.bond(se, j1);
  ASSERT_EQ(h.model().bondCount, 1);
  h.dialogs.cancelStroke = true;

  struct Case {
    const char* what;
    int first, second;  // -1: click empty canvas, -2: no second click
  };
  const Case cases[] = {
      {"two non-junctions", c, r},
      {"the same element twice", j1, j1},
      {"a one-port element that has its bond, first", se, -2},
      {"a one-port element that has its bond, second", j0, se},
      {"already joined", j1, se},
      {"empty canvas second", c, -1},
      {"causality question cancelled", j1, j0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const QImage before = h.window().canvas().image().copy();
    h.tool(kToolBond);
    h.click(h.centre(k.first));
    if (k.second != -2) {
      const QPoint second = k.second < 0 ? QPoint(700, 700) : h.centre(k.second);
      h.move((h.centre(k.first) + second) / 2);
      h.move(second);
      h.click(second);
    }
    EXPECT_EQ(h.model().bondCount, 1);
    EXPECT_FALSE(h.window().editor().connecting);
    EXPECT_EQ(h.window().canvas().image(), before);
    EXPECT_TRUE(h.questions.asked.empty());
  }
  // Only the two junctions asked, and Cancel took no port.
  ASSERT_EQ(h.dialogs.strokesAsked.size(), 1u);
  EXPECT_EQ(h.dialogs.strokesAsked[0].tail, j1);
  EXPECT_EQ(h.dialogs.strokesAsked[0].head, j0);
  EXPECT_EQ(h.model().elements[j0].bondTotal(), 0);
  EXPECT_EQ(h.model().elements[j1].bondTotal(), 1);
}

TEST(MainWindow, RubberBandFollowsThePointerAndLeavesNoTrail) {
  WindowHarness h;
  const int j = h.place(K::OneJunction, {300, 300});
  const QImage before = h.window().canvas().image().copy();
  h.tool(kToolBond);
  h.click(h.centre(j));
  h.move({500, 300});
  const QImage& canvas = h.window().canvas().image();
  EXPECT_GT(inkCount(canvas, QRect(400, 300, 50, 1)), 5);  // dotted line to the pointer
  h.move({300, 500});
  EXPECT_EQ(inkCount(canvas, QRect(400, 295, 100, 10)), 0);  // the first line is gone
  EXPECT_GT(inkCount(canvas, QRect(300, 400, 1, 50)), 5);
  h.tool(kToolSelect);  // a command abandons the bond
  EXPECT_EQ(h.window().canvas().image(), before);
}

TEST(MainWindow, MovingAnElementCarriesItsBondsAlong) {
  WindowHarness h;
  const int j = h.place(K::OneJunction, {300, 300});
  const int c = h.place(K::C, {450, 300});
  h.bond(j, c);
  h.tool(kToolSelect);
  h.window().document().markSaved();
  const QPoint from = h.centre(c);
  h.press(from);
  EXPECT_TRUE(h.window().editor().selValid);
  h.move(from + QPoint(30, 60));
  h.move(from + QPoint(60, 150));
  h.release(from + QPoint(60, 150));
  const Element& e = h.model().elements[c];
  EXPECT_EQ(boxCentre(e), from + QPoint(60, 150));
  EXPECT_FALSE(h.window().document().saved());
  // The canvas equals a full redraw of the moved model: nothing left at the old place.
  QImage redrawn(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  Canvas::redrawAll(redrawn, h.model());
  EXPECT_EQ(inkCount(h.window().canvas().image(), QRect(from - QPoint(20, 20), QSize(40, 40))), 0);
  EXPECT_EQ(h.window().canvas().image().copy(200, 200, 400, 400), redrawn.copy(200, 200, 400, 400));
  // The hit area follows: a click on the new middle of the bond selects it.
  h.click(h.bondMiddle(0));
  EXPECT_TRUE(h.window().editor().selValid);
  EXPECT_FALSE(h.window().editor().selIsElement);
}

// SE1, a 1-junction, C1 and R1 at fixed places with bonds 1 SE-junction, 2 junction-C,
// 3 junction-R.
struct SeJunctionCR {
  int se, j, c, r;
};
SeJunctionCR drawSeJunctionCR(WindowHarness& h) {
  SeJunctionCR d{h.place(K::SE, {100, 200}), h.place(K::OneJunction, {300, 200}),
                 h.place(K::C, {500, 200}), h.place(K::R, {300, 400})};
  h.bond(d.se, d.j);
  h.bond(d.j, d.c);
  h.bond(d.j, d.r);
  return d;
}

// Deleting C1, whose bond is bond 2 of three: the former bond 3 becomes bond 2, every element
// whose feedback names bond 2 or 3 gets its red circle on every paint, one naming bond 1 not.
TEST(MainWindow, DeleteReindexesRedrawsAndMarksStaleFeedback) {
  WindowHarness h;
  const auto [se, j, c, r] = drawSeJunctionCR(h);
  std::string err;
  ASSERT_TRUE(h.model().addFbVar(se, "x", "Effort", "3", &err)) << err;
  ASSERT_TRUE(h.model().addFbVar(r, "y", "Flow", "1", &err)) << err;
  h.tool(kToolSelect);
  h.click(h.centre(c));
  h.window().document().markSaved();
  h.key(Qt::Key_Delete);

  ASSERT_EQ(h.model().elementCount, 3);
  ASSERT_EQ(h.model().bondCount, 2);
  EXPECT_EQ(h.model().bonds[1].head, 2);  // R1, formerly index 3
  EXPECT_FALSE(h.window().document().saved());
  EXPECT_FALSE(h.window().editor().selValid);
  QImage redrawn(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  Canvas::redrawAll(redrawn, h.model());
  EXPECT_EQ(h.window().canvas().image(), redrawn);
  EXPECT_EQ(h.window().canvas().savedCopy(), redrawn);

  EXPECT_TRUE(h.model().elements[se].fbWarn);
  EXPECT_FALSE(h.model().elements[2].fbWarn);
  for (int pass = 0; pass < 2; ++pass) {  // on every paint
    const QImage screen = h.screen();
    const QPoint seAt = h.centre(se) - QPoint(0, kToolbarStrip) + QPoint(20, 0);
    const QPoint rAt = h.centre(2) - QPoint(0, kToolbarStrip) + QPoint(20, 0);
    EXPECT_EQ(screen.pixel(seAt) & 0xffffff, 0xff0000u);
    EXPECT_NE(screen.pixel(rAt) & 0xffffff, 0xff0000u);
  }
  // The element dialog clears the mark, by OK or by Cancel.
  h.click(h.centre(se));
  h.rightClick();
  EXPECT_EQ(h.dialogs.elementsEdited, std::vector<int>{se});
  EXPECT_FALSE(h.model().elements[se].fbWarn);
  EXPECT_NE(h.screen().pixel(h.centre(se) - QPoint(0, kToolbarStrip) + QPoint(20, 0)) & 0xffffff,
            0xff0000u);

  // A selected bond deleted by itself renumbers without marking.
  ASSERT_TRUE(h.model().addFbVar(2, "z", "Flow", "2", &err)) << err;
  h.click(h.bondMiddle(0));
  h.key(Qt::Key_Delete);
  EXPECT_EQ(h.model().bondCount, 1);
  EXPECT_FALSE(h.model().elements[2].fbWarn);
}

// Deleting an element keeps the outputs of the bonds that survive, renumbered, and the status
// bar names the ones that had to go.
TEST(MainWindow, DeletingKeepsTheSurvivingOutputs) {
  WindowHarness h;
  const auto [se, j, c, r] = drawSeJunctionCR(h);
  std::string err;
  for (auto [name, bond] : {std::pair{"Effort", "1"}, {"Flow", "2"}, {"Effort", "3"}})
    ASSERT_TRUE(h.model().addOutput(name, bond, &err)) << err;
  h.tool(kToolSelect);
  h.click(h.centre(c));
  h.key(Qt::Key_Delete);
  ASSERT_EQ(h.model().outCount, 2);
  EXPECT_EQ(h.model().outBond[0].view(), "1");
  EXPECT_EQ(h.model().outName[1].view(), "Effort");
  EXPECT_EQ(h.model().outBond[1].view(), "2");  // the R's bond, formerly 3
  EXPECT_EQ(h.window().statusBar()->currentMessage(),
            "削除したボンドの出力変数を外しました: Flow 2");
}

TEST(MainWindow, RightButtonSwitchesToolsOrOpensTheSelectionsDialog) {
  WindowHarness h;
  MainWindow& w = h.window();
  h.rightClick();
  EXPECT_EQ(toolCommandId(w.editor().tool()), kToolBond);
  EXPECT_TRUE(w.action(kToolBond)->isChecked());
  h.rightClick();
  EXPECT_EQ(toolCommandId(w.editor().tool()), kToolSelect);
  EXPECT_TRUE(w.action(kToolSelect)->isChecked());
  const int j = h.place(K::ZeroJunction, {300, 300});
  EXPECT_EQ(toolCommandId(w.editor().tool()), 1280);
  h.rightClick();  // from a placing tool back to selecting
  EXPECT_EQ(toolCommandId(w.editor().tool()), kToolSelect);

  // A selected junction: nothing happens.
  h.click(h.centre(j));
  h.rightClick();
  EXPECT_EQ(toolCommandId(w.editor().tool()), kToolSelect);
  EXPECT_TRUE(h.dialogs.elementsEdited.empty());

  // A selected bond: its menu; the causality dialog, starting from the bond's stroke; OK
  // changes it. The initial value is greyed between two junctions.
  const int k = h.place(K::OneJunction, {500, 300});
  h.dialogs.strokeAnswer = true;
  h.bond(j, k);
  ASSERT_EQ(h.model().bondCount, 1);
  ASSERT_TRUE(h.model().bonds[0].strokeAtHead);
  h.tool(kToolSelect);
  w.document().markSaved();
  h.dialogs.strokeAnswer = false;
  h.click(h.bondMiddle(0));
  h.questions.menuChoices = {0};
  h.rightClick();
  ASSERT_EQ(h.questions.menus.size(), 1u);
  EXPECT_EQ(h.questions.menus[0], (QStringList{"因果律の変更...", "(初期値の入力...)"}));
  ASSERT_EQ(h.dialogs.strokesAsked.size(), 2u);
  EXPECT_TRUE(h.dialogs.strokesAsked[1].preselected);
  EXPECT_FALSE(h.model().bonds[0].strokeAtHead);
  EXPECT_FALSE(w.document().saved());
  EXPECT_FALSE(w.editor().selValid);
  // The canvas shows the new stroke: a bar across the tail end.
  const Point tailEnd = h.model().portAnchor(j, h.model().bonds[0].tailPort);
  EXPECT_TRUE(isInk(w.canvas().image().pixel(tailEnd.x, tailEnd.y - 4)));
}

TEST(MainWindow, KeyOnASelectedBondAsksForTheInitialValueNextToACOrI) {
  WindowHarness h;
  const int j = h.place(K::OneJunction, {300, 300});
  const int i = h.place(K::I, {450, 300});
  const int k = h.place(K::ZeroJunction, {300, 450});
  h.bond(j, i);
  h.bond(j, k);
  h.tool(kToolSelect);
  h.click(h.bondMiddle(0));
  h.window().document().markSaved();
  h.key(Qt::Key_A);
  EXPECT_EQ(h.dialogs.initialValuesEdited, std::vector<int>{0});
  EXPECT_EQ(h.model().bonds[0].initName.view(), "MN1");
  EXPECT_FALSE(h.window().document().saved());
  EXPECT_FALSE(h.window().editor().selValid);
  // Between two junctions: no dialog, the selection still ends.
  h.click(h.bondMiddle(1));
  h.key(Qt::Key_A);
  EXPECT_EQ(h.dialogs.initialValuesEdited.size(), 1u);
  EXPECT_FALSE(h.window().editor().selValid);
}

// The tools' command ids: 1200 select, 1210 + 10 * kind place, 1300 bond; nothing else. The
// placing buttons are labelled as the kinds are on the canvas.
TEST(CommandTable, ToolsOfTheCommandIds) {
  const std::pair<int, std::optional<EditTool>> cases[] = {
      {1200, EditTool::select()},
      {1210, EditTool::place(ElementKind::C)},
      {1260, EditTool::place(ElementKind::TF)},
      {1290, EditTool::place(ElementKind::OneJunction)},
      {1300, EditTool::bond()},
      {1215, std::nullopt},
      {1199, std::nullopt},
      {1310, std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& [id, tool] : cases) {
    EXPECT_EQ(toolOfCommand(id), tool) << id;
    if (tool) {
      EXPECT_EQ(toolCommandId(*tool), id);
    }
  }
  EXPECT_NE(EditTool::place(ElementKind::C), EditTool::place(ElementKind::I));
  WindowHarness h;
  for (int k = 0; k < kElementKindCount; ++k) {
    const QAction* a = h.window().action(1210 + 10 * k);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), kElementKinds[k].label);
    EXPECT_TRUE(a->isCheckable());
  }
}

TEST(MainWindow, CloseBoxAlwaysAsks) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    WindowHarness h;
    h.questions.answers = {answer};
    h.window().close();
    ASSERT_EQ(h.questions.asked.size(), 1u);
    EXPECT_EQ(h.questions.asked[0].text, "終了しますか？");
    EXPECT_EQ(h.questions.asked[0].caption, "終了確認");
    EXPECT_EQ(h.questions.asked[0].icon, QuestionIcon::Question);
    EXPECT_EQ(h.questions.asked[0].buttons, QuestionButtons::YesNo);
    EXPECT_EQ(h.window().isVisible(), answer == Answer::No);
  }
}

TEST(MainWindow, ExitAsksOnlyWithUnsavedChanges) {
  {
    WindowHarness h;
    h.tool(kMenuExit);
    EXPECT_TRUE(h.questions.asked.empty());
    EXPECT_FALSE(h.window().isVisible());
  }
  {
    // Unsaved, answer No: Save As runs and the program stays open.
    WindowHarness h;
    h.place(K::C, {200, 200});
    h.questions.answers = {Answer::No};
    h.questions.paths = {h.path("kept.KIE")};
    h.tool(kMenuExit);
    ASSERT_EQ(h.questions.asked.size(), 1u);
    EXPECT_EQ(h.questions.asked[0].text, "ファイルが保存されていません.\n終了しますか？");
    EXPECT_EQ(h.questions.asked[0].caption, "終了確認");
    ASSERT_EQ(h.questions.fileAsked.size(), 1u);
    EXPECT_TRUE(h.questions.fileAsked[0].save);
    EXPECT_TRUE(h.window().isVisible());
    EXPECT_TRUE(QFile::exists(h.path("kept.KIE")));
    EXPECT_TRUE(h.window().document().saved());
    EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 [kept.KIE]");
  }
  {
    // Unsaved, answer No, then Cancel in the save dialog: still unsaved.
    WindowHarness h;
    h.place(K::C, {200, 200});
    h.questions.answers = {Answer::No};
    h.questions.paths = {""};
    h.tool(kMenuExit);
    EXPECT_FALSE(h.window().document().saved());
    EXPECT_TRUE(h.window().isVisible());
  }
}

// Menu and toolbar Open both offer to save unsaved work first; Yes runs only Save As.
TEST(MainWindow, OpenWithUnsavedChangesAsksFirst) {
  for (int command : {kMenuOpen, kToolOpen}) {
    SCOPED_TRACE(command);
    WindowHarness h;
    h.place(K::C, {200, 200});
    h.questions.answers = {Answer::Yes};
    h.questions.paths = {h.path("first.KIE")};
    h.tool(command);
    ASSERT_EQ(h.questions.asked.size(), 1u);
    EXPECT_EQ(h.questions.asked[0].text, "ファイルが保存されていません.\nファイルを保存しますか？");
    EXPECT_EQ(h.questions.asked[0].caption, "ファイルの保存");
    EXPECT_EQ(h.questions.asked[0].buttons, QuestionButtons::YesNo);
    ASSERT_EQ(h.questions.fileAsked.size(), 1u);
    EXPECT_TRUE(h.questions.fileAsked[0].save);
    EXPECT_TRUE(h.window().document().saved());

    // Unsaved again, answer No: the open dialog, and the file replaces the drawing.
    h.place(K::R, {400, 400});
    h.questions.answers = {Answer::No};
    h.questions.paths = {h.path("first.KIE")};
    h.tool(command);
    ASSERT_EQ(h.questions.fileAsked.size(), 2u);
    EXPECT_FALSE(h.questions.fileAsked[1].save);
    EXPECT_EQ(h.questions.fileAsked[1].request.filter, "KIE File (*.KIE)");
    EXPECT_EQ(h.questions.fileAsked[1].request.defaultExtension, ".KIE");
    EXPECT_TRUE(h.questions.fileAsked[1].request.initialFolder.endsWith("/kie"));
    EXPECT_EQ(h.model().elementCount, 1);
    EXPECT_TRUE(h.window().document().saved());
    EXPECT_TRUE(h.questions.unexpected.isEmpty())
        << h.questions.unexpected.join("; ").toStdString();
  }
}

TEST(MainWindow, FileThatFailsToLoadLeavesTheDrawing) {
  WindowHarness h;
  h.place(K::C, {200, 200});
  const QImage before = h.window().canvas().image().copy();
  QFile bad(h.path("bad.KIE"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("2 9 2 0 ");
  bad.close();
  h.questions.answers = {Answer::No, Answer::Ok};
  h.questions.paths = {h.path("bad.KIE")};
  h.tool(kMenuOpen);
  ASSERT_EQ(h.questions.asked.size(), 2u);
  EXPECT_EQ(h.questions.asked[1].icon, QuestionIcon::Warning);
  EXPECT_FALSE(h.questions.asked[1].text.isEmpty());
  EXPECT_EQ(h.model().elementCount, 1);
  EXPECT_EQ(h.window().canvas().image(), before);
  EXPECT_FALSE(h.window().document().saved());
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 *");
}

TEST(MainWindow, NewAsksAndEmptiesTheDrawing) {
  WindowHarness h;
  h.place(K::C, {200, 200});
  h.window().document().markSaved();  // the plain question is for a saved model
  h.questions.answers = {Answer::Cancel, Answer::Ok};
  h.tool(kMenuNew);
  EXPECT_EQ(h.model().elementCount, 1);
  h.tool(kToolNew);
  ASSERT_EQ(h.questions.asked.size(), 2u);
  EXPECT_EQ(h.questions.asked[1].text, "新規作成しますか？");
  EXPECT_EQ(h.questions.asked[1].caption, "新規作成");
  EXPECT_EQ(h.questions.asked[1].buttons, QuestionButtons::OkCancel);
  EXPECT_EQ(h.model().elementCount, 0);
  EXPECT_EQ(inkCount(h.window().canvas().image(), QRect(0, 0, kCanvasWidth, kCanvasHeight)), 0);
  EXPECT_TRUE(h.window().document().saved());  // New never touches the flag
}

// New and the close box with unsaved work: Save / Discard / Cancel. Cancel and a cancelled
// save keep the work; Save writes it first; Discard goes on.
TEST(MainWindow, NewAndCloseOfferToSaveUnsavedWork) {
  const QString question = "ファイルが保存されていません.\n変更を保存しますか？";
  {
    WindowHarness h;
    h.place(K::C, {200, 200});
    h.questions.answers = {Answer::Cancel, Answer::Save};
    h.questions.paths = {""};
    h.tool(kMenuNew);
    h.tool(kToolNew);
    ASSERT_EQ(h.questions.asked.size(), 2u);
    for (const auto& asked : h.questions.asked) {
      EXPECT_EQ(asked.text, question);
      EXPECT_EQ(asked.caption, "新規作成");
      EXPECT_EQ(asked.buttons, QuestionButtons::SaveDiscardCancel);
    }
    EXPECT_EQ(h.model().elementCount, 1);

    h.questions.answers = {Answer::Save};
    h.questions.paths = {h.path("kept.KIE")};
    h.tool(kMenuNew);
    EXPECT_EQ(h.model().elementCount, 0);
    EXPECT_TRUE(QFile::exists(h.path("kept.KIE")));
    EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2");

    h.place(K::R, {200, 200});
    h.questions.answers = {Answer::Discard};
    h.tool(kToolNew);
    EXPECT_EQ(h.model().elementCount, 0);
    EXPECT_EQ(h.questions.asked.size(), 4u);  // no second question after Discard
    EXPECT_TRUE(h.questions.unexpected.isEmpty())
        << h.questions.unexpected.join("; ").toStdString();
  }
  for (Answer answer : {Answer::Cancel, Answer::Save, Answer::Discard}) {
    WindowHarness h;
    h.place(K::C, {200, 200});
    h.questions.answers = {answer};
    h.questions.paths = {h.path("closed.KIE")};
    h.window().show();
    h.window().close();
    ASSERT_EQ(h.questions.asked.size(), 1u);
    EXPECT_EQ(h.questions.asked[0].text, question);
    EXPECT_EQ(h.questions.asked[0].caption, "終了確認");
    EXPECT_EQ(h.window().isVisible(), answer == Answer::Cancel);
    EXPECT_EQ(QFile::exists(h.path("closed.KIE")), answer == Answer::Save);
  }
}

// The bars' ranges, pages and steps; a scroll is a copy of the canvas at the new offset, and
// clicks land at the scrolled canvas point.
TEST(MainWindow, ScrollingStopsAtItsLimitsAndShowsTheCanvasAtTheOffset) {
  WindowHarness h;
  CanvasView* v = h.window().view();
  QScrollBar* vbar = v->verticalScrollBar();
  QScrollBar* hbar = v->horizontalScrollBar();
  const int pageY = v->viewport()->height() + kToolbarStrip - 28;
  EXPECT_EQ(v->verticalPage(), pageY);
  EXPECT_EQ(vbar->maximum(), 1000 - pageY + 1);
  EXPECT_EQ(hbar->maximum(), 1500 - v->viewport()->width() + 1);
  EXPECT_EQ(vbar->singleStep(), 20);
  EXPECT_EQ(vbar->pageStep(), pageY);

  vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(v->scrollY(), 20);
  vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(v->scrollY(), 0);
  for (int k = 0; k < 10; ++k) vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(v->scrollY(), 1000 - pageY + 1);
  hbar->setValue(5000);
  EXPECT_EQ(v->scrollX(), hbar->maximum());

  hbar->setValue(100);
  vbar->setValue(200);
  h.place(K::C, {400, 500});
  EXPECT_EQ(h.centre(0), QPoint(400, 500));
  const QImage screen = h.screen();
  const QImage expected =
      h.window().canvas().image().copy(QRect(QPoint(100, 200 + kToolbarStrip), screen.size()));
  EXPECT_EQ(screen, expected);
}

TEST(MainWindow, TheRunCommandsCheckTheJunctionsFirst) {
  WindowHarness h;
  const int j = h.place(K::ZeroJunction, {300, 300});
  h.tool(kToolSelect);
  h.questions.answers = {Answer::Ok, Answer::Ok};
  for (int command : {kMenuRunModel, kToolRun}) {
    h.tool(command);
    std::vector<int> marked;
    ASSERT_FALSE(checkJunctions(h.model(), &marked));
    ASSERT_EQ(h.model().elementCount, 1);
    ASSERT_EQ(h.window().view()->junctionMarks().size(), 1u);
    EXPECT_EQ(h.dialogs.outputDialogs, 0);
    const QPoint mark = h.centre(j) - QPoint(0, kToolbarStrip) + QPoint(20, 0);
    EXPECT_EQ(h.screen().pixel(mark) & 0xffffff, 0xff0000u);
    h.click({600, 150});  // the next action takes the mark away
    EXPECT_NE(h.screen().pixel(mark) & 0xffffff, 0xff0000u);
  }
  // The check says why, in the status bar and in its message box.
  const QString why = "0接合にボンドがありません.";
  EXPECT_EQ(h.window().statusBar()->currentMessage(), why);
  ASSERT_EQ(h.questions.asked.size(), 2u);
  EXPECT_EQ(h.questions.asked[1].text, why);
  EXPECT_EQ(h.questions.asked[1].caption, "因果チェック");
  EXPECT_TRUE(h.questions.unexpected.isEmpty()) << h.questions.unexpected.join("; ").toStdString();
  const int c = h.place(K::C, {450, 300});
  h.bond(j, c);  // the stroke at the junction end: consistent
  h.tool(kToolRun);
  EXPECT_EQ(h.dialogs.outputDialogs, 1);
}

TEST(MainWindow, VariableCheckReportsTheFirstConflictOrTheEnd) {
  WindowHarness h;
  h.tool(kMenuCheckVariables);
  const int c1 = h.place(K::C, {200, 200});
  const int c2 = h.place(K::C, {400, 200});
  std::string err;
  ASSERT_TRUE(h.model().setElementTexts(c1, "", "k", "1.0", "", "", &err));
  ASSERT_TRUE(h.model().setElementTexts(c2, "", "k", "1", "", "", &err));
  h.tool(kMenuCheckVariables);
  ASSERT_TRUE(h.model().setElementTexts(c2, "", "k", "2", "", "", &err));
  h.tool(kMenuCheckVariables);
  ASSERT_EQ(h.questions.asked.size(), 3u);
  EXPECT_EQ(h.questions.asked[0].text, "変数チェック終了");
  EXPECT_EQ(h.questions.asked[1].text, "変数チェック終了");
  EXPECT_EQ(h.questions.asked[2].text, "C1 素子とC2 素子の\n変数名｢k｣の値が違います.");
  for (const auto& q : h.questions.asked) {
    EXPECT_EQ(q.caption, "変数チェック");
    EXPECT_EQ(q.buttons, QuestionButtons::Ok);
  }
}

TEST(MainWindow, MenuCommandsOpenTheirDialogs) {
  struct Recording : FakeDialogs {
    bool selectCompiler(QWidget*, WorkbenchState&) override { return log("compiler"); }
    bool runFromKirFile(QWidget*, BondGraphModel&, WorkbenchState&) override { return log("kir"); }
    bool experimentalData(QWidget*, BondGraphModel&, WorkbenchState&) override {
      return log("exp");
    }
    bool showHelp(QWidget*, const WorkbenchState&) override { return log("help"); }
    bool showEquations(QWidget*, BondGraphModel&, WorkbenchState&, bool d) override {
      return log(d ? "differential" : "integral");
    }
    bool startResultsViewer(QWidget*, const WorkbenchState&) override { return log("graph"); }
    bool showRunLog(QWidget*) override { return log("run log"); }
    bool log(const char* what) {
      calls << what;
      return true;
    }
    QStringList calls;
  };
  Recording dialogs;
  ScriptedQuestions questions;
  QTemporaryDir folder;
  MainWindow w(dialogs, questions, folder.path());
  for (int id : {kMenuSelectCompiler, kMenuRunKir, kMenuExperiment, kMenuHelp, kMenuIntegralForm,
                 kMenuDifferentialForm, kToolGraph, kMenuRunLog})
    w.runCommand(id);
  EXPECT_EQ(dialogs.calls, QStringList({"compiler", "kir", "exp", "help", "integral",
                                        "differential", "graph", "run log"}));
  w.runCommand(kMenuVersion);
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].caption, "バージョン情報");
  EXPECT_TRUE(questions.asked[0].text.startsWith("KIRN version 2.2"));
}

}  // namespace

namespace {

// A full element table refuses the next element with a message instead of a silent nothing.
TEST(MainWindow, FullElementTableRefusesWithAMessage) {
  WindowHarness h;
  std::string err;
  for (int k = 0; k < kMaxElements; ++k) {
    ASSERT_GE(h.model().placeElement(ElementKind::ZeroJunction, 20 + (k % 50) * 30,
                                     60 + (k / 50) * 40, &err),
              0)
        << k;
  }
  const QImage before = h.window().canvas().image().copy();
  h.questions.answers = {Answer::Ok};
  EXPECT_EQ(h.place(ElementKind::C, {300, 600}), -1);
  ASSERT_EQ(h.questions.asked.size(), 1u);
  EXPECT_EQ(h.questions.asked[0].icon, QuestionIcon::Warning);
  EXPECT_FALSE(h.questions.asked[0].text.isEmpty());
  EXPECT_EQ(h.window().canvas().image(), before);
}

}  // namespace

namespace {

// Nothing is marked saved that was not written, and New forgets the old file, so that Save
// cannot write the new drawing over it.
TEST(MainWindow, SaveNeedsAFileAndCancelledDialogsKeepTheWorkUnsaved) {
  WindowHarness h;
  h.place(ElementKind::C, {200, 200});
  h.questions.answers = {Answer::No};
  h.questions.paths = {""};
  h.tool(kMenuOpen);  // open dialog cancelled
  EXPECT_FALSE(h.window().document().saved());
  h.questions.paths = {""};
  h.tool(kMenuSaveAs);  // save dialog cancelled
  EXPECT_FALSE(h.window().document().saved());
  h.questions.paths = {h.path("one.KIE")};
  h.tool(kMenuSave);  // no file yet: asks for one
  ASSERT_EQ(h.questions.fileAsked.size(), 3u);
  EXPECT_TRUE(h.questions.fileAsked[2].save);
  EXPECT_TRUE(h.window().document().saved());
  const QByteArray one = [&] {
    QFile f(h.path("one.KIE"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(one.isEmpty());

  h.questions.answers = {Answer::Ok};
  h.tool(kMenuNew);
  h.place(ElementKind::R, {300, 300});
  h.questions.paths = {h.path("two.KIE")};
  h.tool(kMenuSave);
  ASSERT_EQ(h.questions.fileAsked.size(), 4u);
  QFile f(h.path("one.KIE"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), one);
  EXPECT_TRUE(QFile::exists(h.path("two.KIE")));
  EXPECT_TRUE(h.questions.unexpected.isEmpty()) << h.questions.unexpected.join("; ").toStdString();
}

// Double click: the dialog of the element or bond under the pointer in every tool; a junction
// has none. In a placing tool the first click places the element whose dialog then opens; in
// the bond tool the bond that the first click started is abandoned.
TEST(MainWindow, DoubleClickOpensTheDialogOfTheItemUnderThePointer) {
  WindowHarness h;
  const int j = h.place(K::OneJunction, {300, 300});
  const int c = h.place(K::C, {450, 300});
  h.bond(j, c);
  h.tool(kToolSelect);
  h.doubleClick(h.centre(c));
  EXPECT_EQ(h.dialogs.elementsEdited, std::vector<int>{c});
  EXPECT_FALSE(h.window().editor().moving);
  EXPECT_FALSE(h.window().editor().selValid);
  h.doubleClick(h.centre(j));
  EXPECT_EQ(h.dialogs.elementsEdited.size(), 1u);
  h.dialogs.strokeAnswer = true;
  h.doubleClick(h.bondMiddle(0));
  ASSERT_EQ(h.dialogs.strokesAsked.size(), 1u);
  EXPECT_TRUE(h.model().bonds[0].strokeAtHead);
  // The canvas shows the new stroke alone: the picture of the whole model.
  QImage redrawn(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  Canvas::redrawAll(redrawn, h.model());
  EXPECT_EQ(h.window().canvas().image(), redrawn);

  h.tool(toolCommandId(EditTool::place(K::R)));
  h.doubleClick({300, 450});
  ASSERT_EQ(h.model().elementCount, 3);
  EXPECT_EQ(h.dialogs.elementsEdited.back(), 2);
  h.tool(kToolBond);
  h.doubleClick(h.centre(2));
  EXPECT_FALSE(h.window().editor().connecting);
  EXPECT_EQ(h.dialogs.elementsEdited.size(), 3u);
  // Nothing of the started bond's rubber band stays.
  Canvas::redrawAll(redrawn, h.model());
  EXPECT_EQ(h.window().canvas().image(), redrawn);
  EXPECT_TRUE(h.questions.unexpected.isEmpty());
}

// The bond's menu reaches the initial value dialog beside a C or an I; closing the menu without
// a choice ends the selection and changes nothing.
TEST(MainWindow, BondMenuOpensTheInitialValueNextToACOrI) {
  WindowHarness h;
  const int j = h.place(K::OneJunction, {300, 300});
  const int i = h.place(K::I, {450, 300});
  h.bond(j, i);
  h.tool(kToolSelect);
  h.window().document().markSaved();
  h.click(h.bondMiddle(0));
  h.questions.menuChoices = {-1};
  h.rightClick();
  EXPECT_TRUE(h.dialogs.initialValuesEdited.empty());
  EXPECT_TRUE(h.dialogs.strokesAsked.empty());
  EXPECT_FALSE(h.window().editor().selValid);
  EXPECT_TRUE(h.window().document().saved());

  h.dialogs.onInitialValue = [](BondGraphModel& model, int bond) {
    return model.setInitialValue(bond, true, "2.5", CompilerType::C, nullptr);
  };
  h.click(h.bondMiddle(0));
  h.questions.menuChoices = {1};
  h.rightClick();
  EXPECT_EQ(h.questions.menus.back(), (QStringList{"因果律の変更...", "初期値の入力..."}));
  EXPECT_EQ(h.dialogs.initialValuesEdited, std::vector<int>{0});
  EXPECT_EQ(h.model().bonds[0].initName.view(), "MN1");
  EXPECT_EQ(h.model().bonds[0].initValue.view(), "2.5");
  EXPECT_FALSE(h.window().document().saved());
  EXPECT_FALSE(h.window().editor().selValid);
}

// Zoom is the view's alone: Ctrl+wheel zooms about the pointer, Ctrl+plus/minus by steps, fit
// shows the whole drawing; clicks still land on the canvas points they show, and neither the
// canvas nor the saved file changes.
TEST(MainWindow, ZoomAndFitChangeTheViewOnly) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kDcMotorCircuit));
  h.tool(kToolSelect);
  MainWindow& w = h.window();
  CanvasView* v = w.view();
  std::string err;
  ASSERT_TRUE(w.document().saveAs(h.path("before.KIE").toStdString(), &err)) << err;
  const QImage canvas = w.canvas().image().copy();

  const QPoint anchor = h.showPoint(h.centre(3));
  const QPoint under = v->canvasPoint(anchor);
  QWheelEvent wheel(anchor, v->viewport()->mapToGlobal(anchor), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(v->viewport(), &wheel);
  EXPECT_DOUBLE_EQ(v->zoom(), 1.25);
  EXPECT_LE((v->canvasPoint(anchor) - under).manhattanLength(), 2);

  QApplication::setActiveWindow(&w);
  QTest::keyClick(v, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(v->zoom(), 1.5);
  QTest::keyClick(v, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(v, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(v->zoom(), 1.0);
  h.tool(kMenuZoomIn);
  h.tool(kMenuZoomIn);
  EXPECT_DOUBLE_EQ(v->zoom(), 1.5);

  // Zoomed, the screen shows each label where the view maps it.
  for (int i = 0; i < h.model().elementCount; i += 5) {
    const QRect box = boxRect(h.model().elements[i]);
    const QPoint from = h.showPoint(box.topLeft());
    EXPECT_GT(inkCount(h.screen(), QRect(from, v->viewPoint(box.bottomRight()))), 10)
        << h.model().elementLabel(i);
  }

  // Fit: every element within the view of the 800 x 600 window, and smaller than actual size.
  h.tool(kMenuFit);
  EXPECT_LT(v->zoom(), 1.0);
  EXPECT_GE(v->zoom(), kMinZoom);
  const QRect shown = v->viewport()->rect();
  const QImage screen = h.screen();
  for (int i = 0; i < h.model().elementCount; ++i) {
    const QRect box = boxRect(h.model().elements[i]);
    const QRect onScreen(v->viewPoint(box.topLeft()), v->viewPoint(box.bottomRight()));
    EXPECT_TRUE(shown.contains(onScreen)) << h.model().elementLabel(i);
    EXPECT_GT(inkCount(screen, onScreen), 3) << h.model().elementLabel(i);
  }
  screen.save("/tmp/kirn_fit.png");
  h.tool(kMenuActualSize);
  EXPECT_DOUBLE_EQ(v->zoom(), 1.0);
  ASSERT_TRUE(w.document().saveAs(h.path("after.KIE").toStdString(), &err)) << err;
  EXPECT_EQ(readFileBytes(h.path("after.KIE").toStdString()),
            readFileBytes(h.path("before.KIE").toStdString()));
  EXPECT_EQ(w.canvas().image(), canvas);

  // A click at zoom 2 places the element at the canvas point it shows.
  v->setZoom(2.0, QPoint(0, 0));
  const int placed = h.place(K::C, {700, 350});
  ASSERT_GE(placed, 0);
  EXPECT_LE((h.centre(placed) - QPoint(700, 350)).manhattanLength(), 1);
}

}  // namespace
