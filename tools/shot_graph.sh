#!/usr/bin/env bash
# Make docs/graph.png again: Graph showing the DC motor's armature current and motor speed for
# two runs, the example as it stands (12 V) and the same model at 6 V, each translated by
# ckirn3, compiled with runge.c and run; drawn on Qt's offscreen platform (no display needed), with
# its menus in English as the README describes them.
#   tools/shot_graph.sh [build folder]   (default build-shot)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-shot}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRN_TESTS=OFF \
      -DKIRN_PARTS="common;translator;workbench/model;run;graph" "${launcher[@]}" >/dev/null
cmake --build "$build" --target ckirn3 Graph
build=$(cd "$build" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp runtime/runge.c "$work/"
run() {  # run <results name> <sed edit of the model>
  sed "$2" examples/dcmotor.KIR > "$work/temp.KIR"
  (cd "$work" && "$build/translator/ckirn3" >/dev/null && gcc -O2 -o temp temp.c runge.c -lm && ./temp)
  mv "$work/temp.csv" "$work/$1.csv"
}
run dcmotor 's/^PA: V0     12.0 /PA: V0     12.0 /'
run dcmotor_6V 's/^PA: V0     12.0 /PA: V0     6.0  /'
# Started in the working folder, whose temp.KIR names the outputs' elements ("FL3 (I1)").
(cd "$work" && QT_QPA_PLATFORM=offscreen KIRN_LANG=en "$build/graph/Graph" --size 1000x620 --outputs FL3,FL6 \
  --screenshot "$root/docs/graph.png" dcmotor.csv dcmotor_6V.csv 2>/dev/null)
echo "written docs/graph.png"
