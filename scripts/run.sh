#!/usr/bin/env bash
# Installs what is missing, builds, and runs Tamberlocke; without a display it starts one in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting Tamberlocke inside Xvfb on :77 (with openbox)."
  Xvfb :77 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  export DISPLAY=:77
  sleep 1
  openbox >/dev/null 2>&1 &
fi
exec build/tamberlocke "$@"
