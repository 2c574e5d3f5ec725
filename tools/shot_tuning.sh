#!/usr/bin/env bash
# Make docs/tuning.png again: the results dock with two kept runs of the DC motor under the
# current one and the parameter panel beside them, on Qt's offscreen platform.
#   tools/shot_tuning.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-shot}
source tools/shot_build.sh
shotBuild "common;translator;runtime;workbench/model;run;workbench/ui" kirn_ui_tuning_window_test
QT_QPA_PLATFORM=offscreen KIRN_SCREENSHOT="$PWD/docs/tuning.png" \
  "$build/workbench/ui/tests/kirn_ui_tuning_window_test" \
  --gtest_filter='*TwoKeptRunsUnderTheCurrentOne*' >/dev/null
echo "written docs/tuning.png"
