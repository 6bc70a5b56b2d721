#!/bin/sh
# Time to capture a 20 MB clipboard with the clipboard layer, against `xclip -o` reading the same
# clipboard in the same run, and memory per captured snapshot.
#   bench/capture_20mb.sh [BUILD_DIR]   (default: build); needs the targets tl_clipprobe and tl_clipowner
# Runs in its own Xvfb.
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
TL_BUILD_DIR=$(cd "${1:-$HERE/../build}" && pwd)
export TL_BUILD_DIR
exec python3 - "$HERE/../tests/e2e" <<'PY'
import json, statistics, subprocess, sys, time
sys.path.insert(0, sys.argv[1])
from xenv import XEnv, build_path

SIZE = 20 * 1024 * 1024
RUNS = 7
TARGET = "application/x-tl-bench"
PROBE = build_path("tests", "tools", "tl_clipprobe")
OWNER = build_path("tests", "tools", "tl_clipowner")


def offer(x):
    p = x.spawn([OWNER, "UTF8_STRING=text:bench", f"{TARGET}=gen:{SIZE}"], stdout=subprocess.PIPE)
    assert p.stdout.readline() == b"ready\n"
    return p


with XEnv(window_manager=False) as x:
    owner = offer(x)
    xclip, layer, layer_wall = [], [], []
    for _ in range(RUNS):
        t = time.monotonic()
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", TARGET], env=x.env,
                             stdout=subprocess.PIPE, check=True).stdout
        xclip.append(time.monotonic() - t)
        assert len(out) == SIZE
        t = time.monotonic()
        res = subprocess.run([PROBE, "watch", "--count", "1"], env=x.env, stdout=subprocess.PIPE, check=True)
        layer_wall.append(time.monotonic() - t)
        snap = json.loads(res.stdout.splitlines()[0])
        assert [f["size"] for f in snap["flavours"]] == [5, SIZE], snap
        layer.append(snap["ms"] / 1000.0)
    x.stop(owner)

    # Memory: one probe keeps every snapshot while the 20 MB clipboard is offered again and again.
    keep = 5
    probe = x.spawn([PROBE, "watch", "--keep", "--count", str(keep + 1)], stdout=subprocess.PIPE)
    rows = [json.loads(probe.stdout.readline())]
    for _ in range(keep):
        owner = offer(x)
        rows.append(json.loads(probe.stdout.readline()))
        x.stop(owner)
    probe.wait(30)

med = statistics.median
print(f"20 MB clipboard, median of {RUNS} runs")
print(f"  xclip -o (whole process)            {med(xclip) * 1000:8.1f} ms")
print(f"  layer: start() to snapshot          {med(layer) * 1000:8.1f} ms   ({med(layer) / med(xclip):.2f}x xclip)")
print(f"  layer: whole probe process          {med(layer_wall) * 1000:8.1f} ms   ({med(layer_wall) / med(xclip):.2f}x xclip)")
growth = [(b["rss_kb"] - a["rss_kb"]) / 1024 for a, b in zip(rows[1:], rows[2:])]
print(f"memory per kept 20 MB snapshot        {med(growth):8.1f} MB   (RSS {rows[1]['rss_kb'] / 1024:.1f} MB after the"
      f" first, {rows[-1]['rss_kb'] / 1024:.1f} MB after {keep}; peak {rows[-1]['hwm_kb'] / 1024:.1f} MB)")
PY
