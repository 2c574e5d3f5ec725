#!/usr/bin/env bash
# Make docs/rlc.png again: the workbench window with the series RLC circuit drawn by the mouse
# on the templates alone, as the run test draws, counts the clicks and runs it (offscreen; needs
# gcc and gfortran).
#   tools/shot_rlc.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-shot}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKIRN_PARTS="common;translator;runtime;workbench/model;run;workbench/ui" "${launcher[@]}" >/dev/null
cmake --build "$build" --target kirn_ui_run_window_test ckirn3 fkirn
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/rlc.png" \
  "$build/workbench/ui/tests/kirn_ui_run_window_test" \
  --gtest_filter='MainWindowRun.SeriesRlcRunsOnTheTemplatesAlone' >/dev/null
echo "written docs/rlc.png"
