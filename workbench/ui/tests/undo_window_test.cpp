// Undo, redo and the selection of several elements, driven through the real window: every
// edit is taken back to the empty drawing and done again to the same file bytes, the title's
// "*" follows the saved state, and moving, deleting, copying and pasting several elements
// leave a model the file format accepts.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTest>

#include "canvas_view.h"
#include "causality_panel.h"
#include "kie_file.h"
#include "window_harness.h"

namespace {

std::string bytesOf(const BondGraphModel& m) {
  std::string bytes, err;
  EXPECT_TRUE(saveKie(m, &bytes, &err)) << err;
  return bytes;
}

void expectValid(const BondGraphModel& m) {
  std::string err;
  auto loaded = std::make_unique<BondGraphModel>();
  EXPECT_TRUE(loadKie(bytesOf(m), loaded.get(), &err)) << err;
}

void keys(WindowHarness& h, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QApplication::setActiveWindow(&h.window());
  QTest::keyClick(h.window().view(), key, modifiers);
}

QString undoText(WindowHarness& h) { return h.window().action(kMenuUndo)->text(); }

TEST(UndoWindow, EveryEditIsUndoneToTheEmptyDrawingAndRedoneToTheSameBytes) {
  WindowHarness h;
  QAction* undo = h.window().action(kMenuUndo);
  QAction* redo = h.window().action(kMenuRedo);
  const std::string empty = bytesOf(h.model());
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(undo->text(), "元に戻す");
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2");

  // Place, bond, the element dialogs, initial value, numerical conditions and outputs.
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kRcCircuit));
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 *");

  // Each further edit, with the state after it and the name its undo item shows.
  std::vector<std::string> states = {bytesOf(h.model())};
  std::vector<QString> names;
  auto took = [&](const char* name) {
    states.push_back(bytesOf(h.model()));
    names.push_back(QString("元に戻す: ") + name);
    EXPECT_EQ(undoText(h), names.back());
  };
  const int c = 3;  // the capacitor
  const QPoint from = h.centre(c);
  h.press(from);
  h.move(from + QPoint(40, 60));
  h.release(from + QPoint(40, 60));
  took("素子の移動");

  // The C bond's stroke turned (derivative causality), then put back by the automatic causality.
  const int cBond = 2;
  h.dialogs.strokeAnswer = !h.model().bonds[cBond].strokeAtHead;
  h.doubleClick(h.bondMiddle(cBond));
  took("因果ストロークの変更");
  h.tool(kMenuAutoCausality);
  took("因果律の自動設定");

  h.dialogs.onElement = [](BondGraphModel& m, int i) {
    return m.setElementTexts(i, "C=Z/Cap2;", "Cap2", "2.0E-06", "F", "", nullptr);
  };
  h.doubleClick(h.centre(c));
  took("素子の特性式とパラメータ");

  h.click(h.centre(2));  // the R
  h.key(Qt::Key_Delete);
  took("削除");

  h.click(h.centre(1));  // the junction, copied and pasted
  keys(h, Qt::Key_C, Qt::ControlModifier);
  keys(h, Qt::Key_V, Qt::ControlModifier);
  took("貼り付け");
  EXPECT_EQ(h.model().elementCount, 4);
  expectValid(h.model());

  // Back through the named steps, then on to the empty drawing.
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    EXPECT_EQ(undoText(h), names[k - 1]);
    keys(h, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(bytesOf(h.model()), states[k - 1]) << "undoing " << names[k - 1].toStdString();
  }
  int undone = 0;
  while (undo->isEnabled()) {
    h.tool(kMenuUndo);
    ASSERT_LT(++undone, 100);
  }
  EXPECT_EQ(bytesOf(h.model()), empty);
  EXPECT_EQ(h.model().elementCount, 0);
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2");  // the empty drawing counts as saved
  EXPECT_EQ(undo->text(), "元に戻す");
  EXPECT_EQ(redo->text(), "やり直し: 素子の配置");

  // Forward again with both redo keys.
  for (int k = 0; k < undone; ++k) {
    keys(h, k % 2 ? Qt::Key_Y : Qt::Key_Z,
         k % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
  }
  EXPECT_EQ(bytesOf(h.model()), states.front());
  for (std::size_t k = 1; k < states.size(); ++k) {
    h.tool(kMenuRedo);
    ASSERT_EQ(bytesOf(h.model()), states[k]);
  }
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 *");
}

TEST(UndoWindow, TheTitleStarFollowsTheSavedState) {
  WindowHarness h;
  h.place(ElementKind::C, QPoint(300, 300));
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 *");
  std::string err;
  ASSERT_TRUE(h.window().document().saveAs(h.path("a.KIE").toStdString(), &err)) << err;
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 [a.KIE]");
  h.place(ElementKind::R, QPoint(500, 300));
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 [a.KIE] *");
  h.tool(kMenuUndo);
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 [a.KIE]");
  EXPECT_TRUE(h.window().document().saved());
  h.tool(kMenuUndo);
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 [a.KIE] *");

  // New is a step: undo brings the drawing and its file back.
  h.tool(kMenuRedo);
  h.questions.answers.push_back(Answer::Ok);
  h.tool(kMenuNew);
  EXPECT_EQ(h.model().elementCount, 0);
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2");
  EXPECT_EQ(undoText(h), "元に戻す: 新規作成");
  h.tool(kMenuUndo);
  EXPECT_EQ(h.model().elementCount, 1);
  EXPECT_EQ(h.window().windowTitle(), "KIRN Ver. 2.2 [a.KIE]");
}

// Two elements chosen with the band, moved by dragging one of them, copied and pasted,
// Shift+click on a third, all deleted: each one step, the model valid throughout.
TEST(UndoWindow, SeveralElementsMoveCopyPasteAndDeleteTogether) {
  WindowHarness h;
  const int se = h.place(ElementKind::SE, QPoint(200, 300));
  const int one = h.place(ElementKind::OneJunction, QPoint(400, 300));
  const int r = h.place(ElementKind::R, QPoint(400, 500));
  h.bond(se, one);
  h.bond(one, r);
  h.tool(kToolSelect);
  const std::string drawn = bytesOf(h.model());

  // A command while the band is dragged takes the band away.
  const QRect empty(700, 700, 101, 101);
  h.press(empty.topLeft());
  h.move(empty.bottomRight());
  EXPECT_GT(inkCount(h.window().canvas().image(), empty), 0);
  h.tool(kToolSelect);
  EXPECT_EQ(inkCount(h.window().canvas().image(), empty), 0);
  h.release(empty.bottomRight());

  h.press(QPoint(120, 250));
  h.move(QPoint(300, 320));
  h.move(QPoint(460, 350));
  h.release(QPoint(460, 350));
  EXPECT_EQ(h.window().editor().selected, (std::vector<int>{se, one}));
  // Both outlined: the selection shows.
  const QImage shot = h.window().canvas().image();
  if (const QByteArray file = qgetenv("KIRN_SELECTION_SHOT"); !file.isEmpty())
    h.screen().save(QString::fromLocal8Bit(file));
  const Element& e = h.model().elements[se];
  EXPECT_GT(inkCount(shot, QRect(e.left - 3, e.top - 3, e.width + 6, 3)), 0);

  const QPoint grab = h.centre(one);
  const int leftBefore = h.model().elements[se].left;
  h.press(grab);
  h.move(grab + QPoint(30, -50));
  h.move(grab + QPoint(60, -100));
  h.release(grab + QPoint(60, -100));
  EXPECT_EQ(h.model().elements[se].left, leftBefore + 60);
  EXPECT_EQ(undoText(h), "元に戻す: 選択した素子の移動");
  expectValid(h.model());

  // The Ctrl key of Ctrl+C arrives alone first and must leave the selection.
  h.key(Qt::Key_Control);
  EXPECT_EQ(h.window().editor().selected, (std::vector<int>{se, one}));
  h.tool(kMenuCopy);
  h.tool(kMenuPaste);
  EXPECT_EQ(undoText(h), "元に戻す: 貼り付け");
  ASSERT_EQ(h.model().elementCount, 5);
  ASSERT_EQ(h.model().bondCount, 3);
  EXPECT_EQ(h.model().bondEnds(2), "SE2-1J2");
  expectValid(h.model());
  EXPECT_EQ(h.window().editor().selected, (std::vector<int>{3, 4}));

  h.key(Qt::Key_Shift);
  h.shiftClick(h.centre(r));
  EXPECT_EQ(h.window().editor().selected, (std::vector<int>{r, 3, 4}));
  h.key(Qt::Key_Delete);
  EXPECT_EQ(undoText(h), "元に戻す: 選択した素子の削除");
  EXPECT_EQ(h.model().elementCount, 2);
  EXPECT_EQ(h.model().bondCount, 1);
  expectValid(h.model());

  h.tool(kMenuUndo);
  h.tool(kMenuUndo);
  h.tool(kMenuUndo);
  EXPECT_EQ(bytesOf(h.model()), drawn);
}

// A line of the causality panel selects its element: the Delete key then deletes it.
TEST(UndoWindow, ACausalityLineSelectsItsElement) {
  WindowHarness h;
  const int se1 = h.place(ElementKind::SE, QPoint(200, 300));
  const int zero = h.place(ElementKind::ZeroJunction, QPoint(400, 300));
  const int se2 = h.place(ElementKind::SE, QPoint(600, 300));
  h.bond(se1, zero);
  h.bond(se2, zero);
  h.tool(kMenuAutoCausality);
  QListWidget* list = h.window().causalityPanel()->list();
  int line = -1;
  for (int k = 0; k < list->count(); ++k) {
    if (list->item(k)->data(Qt::UserRole).toInt() >= 0) line = k;
  }
  ASSERT_GE(line, 0);
  const int element = list->item(line)->data(Qt::UserRole).toInt();
  QListWidgetItem* item = list->item(line);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  EXPECT_EQ(h.window().editor().selectedElements(), std::vector<int>{element});
  const int before = h.model().elementCount;
  h.key(Qt::Key_Delete);
  EXPECT_EQ(h.model().elementCount, before - 1);
}

}  // namespace
