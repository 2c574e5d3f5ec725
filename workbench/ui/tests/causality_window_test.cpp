// The automatic causality from the window: every stroke of the drawn DC motor comes back after
// being turned round, in one edit; a conflict changes nothing, is marked on the canvas and
// explained in the panel. With KIRN_SCREENSHOT set to a file name the window with the
// conflict explained is written there (tools/shot_kirt.sh).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStatusBar>
#include <QTest>

#include "canvas_view.h"
#include "causality_panel.h"
#include "window_harness.h"

namespace {

std::vector<bool> strokes(const BondGraphModel& m) {
  std::vector<bool> s;
  for (int j = 0; j < m.bondCount; ++j) s.push_back(m.bonds[j].strokeAtHead);
  return s;
}

TEST(CausalityWindow, TurnedStrokesOfTheDcMotorComeBackInOneEdit) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kDcMotorCircuit));
  const std::vector<bool> drawn = strokes(h.model());
  for (int j = 0; j < h.model().bondCount; ++j) {
    h.model().bonds[j].strokeAtHead = !drawn[j];
  }
  h.window().document().recordStep(EditStep::Stroke);
  h.window().document().markSaved();
  h.tool(kMenuAutoCausality);
  EXPECT_EQ(strokes(h.model()), drawn);
  EXPECT_FALSE(h.window().document().saved());
  ASSERT_NE(h.window().causalityPanel(), nullptr);
  EXPECT_EQ(h.window().causalityPanel()->lines(),
            QStringList({"すべての蓄積素子が積分因果律になりました．"}));
  EXPECT_EQ(h.window().statusBar()->currentMessage(), "すべての蓄積素子が積分因果律になりました．");
  EXPECT_TRUE(h.window().view()->junctionMarks().empty());

  // The toolbar button does the same, and nothing changes when all is set already.
  h.window().document().markSaved();
  h.tool(kToolAutoCausality);
  EXPECT_EQ(strokes(h.model()), drawn);
  EXPECT_TRUE(h.window().document().saved());
}

TEST(CausalityWindow, AConflictIsMarkedAndExplainedAndChangesNothing) {
  WindowHarness h;
  const int se1 = h.place(ElementKind::SE, QPoint(200, 300));
  const int zero = h.place(ElementKind::ZeroJunction, QPoint(400, 300));
  const int se2 = h.place(ElementKind::SE, QPoint(600, 300));
  const int r = h.place(ElementKind::R, QPoint(400, 500));
  h.bond(se1, zero);
  h.bond(se2, zero);
  h.bond(zero, r);
  ASSERT_EQ(h.model().bondCount, 3);
  const std::vector<bool> before = strokes(h.model());

  h.tool(kMenuAutoCausality);
  EXPECT_EQ(strokes(h.model()), before);
  CausalityPanel* panel = h.window().causalityPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->lines().size(), 1);
  EXPECT_EQ(panel->lines()[0], "因果律の衝突: SE2 のボンド 2 ← 1 は SE1 に決められています．");
  EXPECT_EQ(panel->list()->item(0)->foreground().color(), QColor(Qt::red));
  ASSERT_EQ(h.window().view()->junctionMarks().size(), 1u);
  EXPECT_EQ(h.window().view()->junctionMarks()[0], h.centre(se2));

  // Choosing the line marks its element again after the marks were cleared.
  h.tool(kToolSelect);
  EXPECT_TRUE(h.window().view()->junctionMarks().empty());
  QListWidget* list = panel->list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(h.window().view()->junctionMarks().size(), 1u);

  const QString path = qEnvironmentVariable("KIRN_SCREENSHOT");
  if (!path.isEmpty()) {
    h.tool(kMenuAutoCausality);
    h.window().resize(1000, 700);
    EXPECT_TRUE(h.window().grab().toImage().save(path));
  }
  (void)r;
}

}  // namespace
