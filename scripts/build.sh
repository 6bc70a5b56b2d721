#!/usr/bin/env bash
# Configures and builds into build/ (program: build/tamberlocke).
#   scripts/build.sh            everything: the program, the tests and the benchmarks
#   scripts/build.sh --program  only the program and what it ships (resources, manual, icon), quietly:
#                               one line while it works, the build's output only when it fails
set -euo pipefail
cd "$(dirname "$0")/.."
configure=(cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)

if [ "${1:-}" != "--program" ]; then
  "${configure[@]}" >/dev/null
  cmake --build build
  exit 0
fi

if [ -x build/tamberlocke ]; then
  echo "Building Tamberlocke..."
else
  echo "Building Tamberlocke (first time: a few minutes)..."
fi
mkdir -p build
log=build/build-program.log
# The program target depends on everything it ships, so it is the only one named.
if ! { "${configure[@]}" && cmake --build build --target tamberlocke; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "Building Tamberlocke failed; the output above is kept in $log." >&2
  exit 1
fi
