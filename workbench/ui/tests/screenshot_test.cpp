// The main window with the DC motor drawn, as the README shows it. With KIRN_SCREENSHOT set
// to a file name the picture is written there (tools/shot_kirt.sh).
#include <gtest/gtest.h>

#include <QScrollBar>

#include "canvas_view.h"
#include "window_harness.h"

namespace {

TEST(Screenshot, DcMotorDrawnInTheWindow) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kDcMotorCircuit));
  h.tool(kToolSelect);
  h.window().resize(760, 1080);
  h.window().view()->verticalScrollBar()->setValue(0);
  h.window().view()->horizontalScrollBar()->setValue(0);
  const QImage shot = h.window().grab().toImage();
  // Every element's label shows in the window.
  const QImage screen = h.screen();
  for (int i = 0; i < h.model().elementCount; ++i) {
    const QRect box = boxRect(h.model().elements[i]).translated(0, -kToolbarStrip);
    EXPECT_GT(inkCount(screen, box), 10) << h.model().elementLabel(i);
  }
  const QString path = qEnvironmentVariable("KIRN_SCREENSHOT");
  if (!path.isEmpty()) {
    EXPECT_TRUE(shot.save(path));
  }
}

}  // namespace
