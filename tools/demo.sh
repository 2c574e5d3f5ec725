#!/usr/bin/env bash
# The main job on an installed tree. With a display: start the workbench KIRT in a working
# folder (KIRN_WORK, default ./work) whose kie/ folder holds the example models. Without one:
# translate a shipped example model with ckirn3, show what it wrote, then compile it with the
# integrator, run it and show the results.
#   tools/demo.sh PREFIX [MODEL.KIR]
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")/.." && pwd)
model=${2:-$here/examples/rc.KIR}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$prefix/bin/KIRT" ]; then
  work=${KIRN_WORK:-$here/work}
  mkdir -p "$work/kie"
  # The user's own changes to an example stay.
  for f in "$here"/examples/kie/*.KIE; do
    [ -e "$work/kie/$(basename "$f")" ] || cp "$f" "$work/kie/"
  done
  echo "### KIRT in $work (example models in $work/kie)"
  cd "$work"
  PATH="$prefix/bin:$PATH" exec "$prefix/bin/KIRT"
fi
echo "### no display (DISPLAY and WAYLAND_DISPLAY are unset): the headless demo instead"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$model" "$work/temp.KIR"
cd "$work"

echo "### ckirn3 on $(basename "$model")"
"$prefix/bin/ckirn3"
for f in temp.c temp.PAR sysvar.txt; do
  echo "### $f"
  cat "$f"
done

runtime="$prefix/share/kirn"
if [ -f "$runtime/runge.c" ]; then
  cp "$runtime/runge.c" .
  gcc -O2 -o temp temp.c runge.c -lm
  ./temp
  echo "### temp.csv (first and last rows)"
  head -n 5 temp.csv
  echo "..."
  tail -n 2 temp.csv
fi
