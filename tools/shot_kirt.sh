#!/usr/bin/env bash
# Make docs/kirt.png again: the workbench window with the DC motor drawn, and docs/causality.png,
# a conflict explained in the causality panel, on Qt's offscreen platform (no display needed).
#   tools/shot_kirt.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-shot}
source tools/shot_build.sh
shotBuild "common;workbench/model;run;workbench/ui" kirn_ui_screenshot_test kirn_ui_causality_window_test
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/kirt.png" \
  "$build/workbench/ui/tests/kirn_ui_screenshot_test" >/dev/null
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/causality.png" \
  "$build/workbench/ui/tests/kirn_ui_causality_window_test" \
  --gtest_filter='*AConflictIsMarked*' >/dev/null
echo "written docs/kirt.png docs/causality.png"
