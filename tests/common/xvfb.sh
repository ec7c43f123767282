#!/usr/bin/env bash
# xvfb.sh COMMAND...: runs COMMAND under an X server of its own and exits with its status.
# Xvfb chooses a free display itself (-displayfd), so X tests may run side by side, in other build
# trees and checkouts too; xvfb-run -a picks its number racily. VELASTRA_XVFB_SCREEN sets the screen.
set -uo pipefail
screen=${VELASTRA_XVFB_SCREEN:-2560x1600x24}
numfile=$(mktemp)
trap 'rm -f "$numfile"' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numfile" 2>/dev/null &
server=$!
for _ in $(seq 200); do
  [ -s "$numfile" ] && break
  kill -0 "$server" 2>/dev/null || { echo "xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$numfile" ] || { echo "xvfb.sh: Xvfb gave no display" >&2; kill "$server"; exit 1; }
DISPLAY=:$(head -n1 "$numfile") "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
