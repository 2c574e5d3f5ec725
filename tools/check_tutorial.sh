#!/usr/bin/env bash
# Run the commands of docs/tutorial.md that are marked for checking, to see that they still work.
# A command block is checked when the line before its opening ```sh fence is "<!-- check -->".
# The blocks run in order, as one bash script (errexit, pipefail), in a temporary folder that
# holds a copy of examples/; any command that fails fails the check.
#   tools/check_tutorial.sh [FOLDER...]   folders put first on PATH (where kirn and ckirn3 are)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tutorial=$root/docs/tutorial.md
for dir in "$@"; do
  PATH="$(cd "$dir" && pwd):$PATH"
done
export PATH

script=$(awk '
  /^<!-- check -->$/ { armed = 1; next }
  armed && /^```sh$/ { inside = 1; armed = 0; blocks++; next }
  inside && /^```$/  { inside = 0; next }
  inside             { print; next }
  { armed = 0 }
  END { if (inside) { print "unclosed command block" > "/dev/stderr"; exit 1 }
        if (!blocks) { print "no command block marked for checking" > "/dev/stderr"; exit 1 } }
' "$tutorial")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples" "$work/"
cd "$work"
printf 'set -euo pipefail\nset -x\n%s\n' "$script" > tutorial_commands.sh
bash tutorial_commands.sh
echo "tutorial commands ran without a failure"
