#!/usr/bin/env bash
# Make docs/rlc.png again: the workbench window with the series RLC circuit drawn by the mouse
# on the templates alone, as the run test draws, counts the clicks and runs it (offscreen; needs
# gcc and gfortran).
#   tools/shot_rlc.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-shot}
source tools/shot_build.sh
shotBuild "common;translator;runtime;workbench/model;run;workbench/ui" kirn_ui_run_window_test ckirn3 fkirn
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/rlc.png" \
  "$build/workbench/ui/tests/kirn_ui_run_window_test" \
  --gtest_filter='MainWindowRun.SeriesRlcRunsOnTheTemplatesAlone' >/dev/null
echo "written docs/rlc.png"
