#!/usr/bin/env bash
# Format every manual page in man/ with groff's warnings on; any warning or error fails.
#   tools/check_man.sh
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for page in man/*.1; do
  out=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || status=1
  if [ -n "$out" ]; then
    printf '%s:\n%s\n' "$page" "$out" >&2
    status=1
  fi
done
exit $status
