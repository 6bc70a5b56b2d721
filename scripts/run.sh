#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), and runs Tamberlocke; without a
# display it starts one in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --program
if [ -n "${DISPLAY:-}" ]; then
  exec build/tamberlocke "$@"
fi

# No display: a private Xvfb on a display number it picks itself, with openbox; both go away
# when the program quits or this script is stopped.
children=()
program=""
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$displayfile"
}
displayfile=$(mktemp)
trap cleanup EXIT
trap '[ -n "$program" ] && kill -TERM "$program" 2>/dev/null' INT TERM HUP

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
children+=($!)
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.1
done
if [ ! -s "$displayfile" ]; then
  echo "Xvfb did not start." >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$displayfile")"
echo "No DISPLAY: starting Tamberlocke inside Xvfb on $DISPLAY (with openbox)."
openbox --sm-disable >/dev/null 2>&1 &
children+=($!)

build/tamberlocke "$@" &
program=$!
# wait returns early when a trapped signal arrives; wait again until the program has ended.
while true; do
  wait "$program" && status=0 || status=$?
  kill -0 "$program" 2>/dev/null || break
done
exit "$status"
