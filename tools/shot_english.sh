#!/usr/bin/env bash
# Make the English pictures in docs/ again, on Qt's offscreen platform (no display needed):
# docs/kirt_en.png (the workbench with the DC motor), docs/dialog_en.png (a parameter dialog),
# docs/tarnis_en.png (the motor's state equations) and docs/graph_en.png (its results).
#   tools/shot_english.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-shot}
source tools/shot_build.sh
shotBuild "common;translator;runtime;workbench/model;run;workbench/ui;viewer/equations;viewer/ui;graph" \
  kirn_ui_screenshot_test ckirn3 Tarnis Graph
build=$(cd "$build" && pwd)
export QT_QPA_PLATFORM=offscreen KIRN_LANG=en
KIRN_SCREENSHOT="$root/docs/kirt_en.png" KIRN_DIALOG_SCREENSHOT="$root/docs/dialog_en.png" \
  "$build/workbench/ui/tests/kirn_ui_screenshot_test" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/dcmotor.KIR "$work/temp.KIR"
cp runtime/runge.c "$work/"
# Graph first: Tarnis clears the working folder's translation when it closes.
(cd "$work" && "$build/translator/ckirn3" > listing.txt && gcc -O2 -o temp temp.c runge.c -lm &&
   ./temp > /dev/null && mv temp.csv dcmotor.csv &&
   "$build/graph/Graph" --size 1000x620 --outputs FL3,FL6 --screenshot "$root/docs/graph_en.png" dcmotor.csv)
(cd "$work" && printf '0\n0\n' > TarnisIni.txt && TARNIS_SCREENSHOT="$root/docs/tarnis_en.png" "$build/viewer/ui/Tarnis")
echo "written docs/kirt_en.png docs/dialog_en.png docs/tarnis_en.png docs/graph_en.png"
