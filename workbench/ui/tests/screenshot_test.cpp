// The main window with the DC motor drawn, as the README shows it. With KIRN_SCREENSHOT set
// to a file name the picture is written there (tools/shot_kirt.sh); KIRN_LANG=en shows it in
// English, and KIRN_DIALOG_SCREENSHOT writes the parameter dialog of its gyrator as well
// (tools/shot_english.sh).
#include <gtest/gtest.h>

#include <QScrollBar>

#include "canvas_view.h"
#include "element_parameter_dialog.h"
#include "language_choice.h"
#include "window_harness.h"

namespace {

void languageFromEnvironment() {
  if (const auto language = languageOfCode(qEnvironmentVariable("KIRN_LANG")))
    setLanguage(*language);
}

TEST(Screenshot, DcMotorDrawnInTheWindow) {
  languageFromEnvironment();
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

TEST(Screenshot, GyratorParameterDialog) {
  const QString path = qEnvironmentVariable("KIRN_DIALOG_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "KIRN_DIALOG_SCREENSHOT names no file";
  languageFromEnvironment();
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kDcMotorCircuit));
  int gyrator = 0;
  while (gyrator < h.model().elementCount && h.model().elements[gyrator].kind != ElementKind::GY)
    ++gyrator;
  ASSERT_LT(gyrator, h.model().elementCount);
  ScriptedQuestions questions;
  ElementParameterDialog dialog(h.model(), gyrator, CompilerType::C, questions, &h.window());
  dialog.show();
  EXPECT_TRUE(dialog.grab().save(path));
}

}  // namespace
