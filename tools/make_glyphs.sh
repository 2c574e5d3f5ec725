#!/bin/sh
# Renders the equation viewer's glyph bitmaps again into viewer/ui/glyphs/ (they are committed;
# run this only to change their artwork). Needs Qt 6 and fonts-liberation, fonts-dejavu-core.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-glyphs}
cmake -S "$root" -B "$build" -G Ninja -DKIRN_PARTS="viewer/equations;viewer/ui" -DKIRN_TESTS=OFF >/dev/null
cmake --build "$build" --target make_glyphs
QT_QPA_PLATFORM=offscreen "$build/viewer/ui/make_glyphs" "$root/viewer/ui/glyphs"
