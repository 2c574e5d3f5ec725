#!/bin/sh
# Makes docs/tarnis.png: the DC motor example's state equations in integral form, as the
# viewer shows them, drawn offscreen by Tarnis itself.
#   tools/shot_tarnis.sh [build folder]   (needs ckirn3 and Tarnis built there; default build-dev)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-dev}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/dcmotor.KIR" "$work/temp.KIR"
cd "$work"
"$build/translator/ckirn3" > listing.txt
printf '0\n0\n' > TarnisIni.txt
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen TARNIS_SCREENSHOT="$root/docs/tarnis.png" "$build/viewer/ui/Tarnis"
echo "wrote $root/docs/tarnis.png"
