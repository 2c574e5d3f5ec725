#!/usr/bin/env bash
# Make docs/kirt.png again: the workbench window with the DC motor drawn, and docs/causality.png,
# a conflict explained in the causality panel, on Qt's offscreen platform (no display needed).
#   tools/shot_kirt.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-shot}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKIRN_PARTS="common;workbench/model;run;workbench/ui" "${launcher[@]}" >/dev/null
cmake --build "$build" --target kirn_ui_screenshot_test kirn_ui_causality_window_test
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/kirt.png" \
  "$build/workbench/ui/tests/kirn_ui_screenshot_test" >/dev/null
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/causality.png" \
  "$build/workbench/ui/tests/kirn_ui_causality_window_test" \
  --gtest_filter='*AConflictIsMarked*' >/dev/null
echo "written docs/kirt.png docs/causality.png"
