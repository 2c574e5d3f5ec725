#!/bin/sh
# Collect every text of the window programs and of the texts tables into the translation files
# languages/kirn_en.ts (the Japanese source texts in English) and languages/kirn_ja.ts (the
# English source texts of Graph in Japanese). Run it after adding or changing texts, then fill
# in the new entries (Qt Linguist: linguist languages/kirn_en.ts, or an editor: an entry to do
# has type="unfinished"); the build turns the .ts files into the .qm files the programs embed.
# Translations already made are kept; texts no longer in the sources are marked vanished.
# With a folder argument the .ts files in that folder are refreshed instead (the test that
# looks for texts missing from the translation files refreshes copies).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-$root/languages}" && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate) || {
  echo "update_translations: lupdate not found (Debian package qt6-l10n-tools)" >&2
  exit 1
}
list=$(mktemp)
trap 'rm -f "$list"' EXIT
cd "$root"
# The sources of the windows and of the libraries whose texts they show; never the tests.
find workbench/model run workbench/ui viewer/equations viewer/ui graph languages \
  -path '*/tests' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort > "$list"
for lang in en ja; do
  "$lupdate" -silent -locations relative -target-language "$lang" \
    "@$list" -ts "$out/kirn_$lang.ts"
done
