#!/usr/bin/env bash
# Throughput of every text transformation beside the standard tools doing the nearest job, on a
# generated mixed text (ASCII words, runs of spaces, CR and LF, about 2% accented letters) of
# 10 MB and 100 MB. MB are 10^6 bytes of UTF-8 input.
#
#   bench/text_tools.sh [build-dir]     (default: build-text, else build, beside this folder)
#
# Ours: text_bench's figures, the best of three repetitions ("transform": the function on the
# text as the program holds it; "+utf8": also decoding the UTF-8 input and encoding the result).
# Tools: best wall time of three runs reading the file and writing to /dev/null; Python: best of
# three urllib.parse.quote calls on the already decoded text (start-up and reading not counted).
#
# The comparison with the tools uses the ordinary allocator. The growth table runs both sizes
# with every block from 1 MB up mapped fresh (GLIBC_TUNABLES), so that 10 MB results do not
# reuse heap memory that 100 MB results (above the allocator's mapping limit) never can.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-}
if [[ -z $build ]]; then
  for candidate in "$here/../build-text" "$here/../build"; do
    [[ -x $candidate/bench/text_bench ]] && build=$candidate && break
  done
fi
bench=${build:+$build/bench/text_bench}
if [[ -z $bench || ! -x $bench ]]; then
  echo "text_bench not found; build it first: cmake --build <build-dir> --target text_bench" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best_of_three() {  # prints the best wall time in seconds of the command run three times
  python3 - "$@" <<'PY'
import subprocess, sys, time
best = None
for _ in range(3):
    start = time.perf_counter()
    subprocess.run(sys.argv[1], shell=True, check=False, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(f"{best:.6f}")
PY
}

quote_time() {
  python3 - "$1" <<'PY'
import sys, time, urllib.parse
text = open(sys.argv[1], encoding="utf-8", newline="").read()
best = None
for _ in range(3):
    start = time.perf_counter()
    urllib.parse.quote(text)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(f"{best:.6f}")
PY
}

declare -A tool_seconds ours_json
for mb in 10 100; do
  sample="$work/mixed-$mb.txt"
  "$bench" --write-sample "$sample" "$mb"
  echo "sample: $mb MB, $(stat -c %s "$sample") bytes" >&2
  tool_seconds[$mb,tr_d]=$(best_of_three "LC_ALL=C tr -d '\r\n' < '$sample' > /dev/null")
  tool_seconds[$mb,tr_upper]=$(best_of_three "LC_ALL=C tr a-z A-Z < '$sample' > /dev/null")
  tool_seconds[$mb,sed]=$(best_of_three "LC_ALL=C sed -E 's/ {2,}/ /g' < '$sample' > /dev/null")
  tool_seconds[$mb,iconv]=$(best_of_three "LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT < '$sample' > /dev/null")
  tool_seconds[$mb,quote]=$(quote_time "$sample")
  if [[ $mb == 100 ]]; then
    TL_TEXT_FILE="$sample" "$bench" --benchmark_min_time=0.3 --benchmark_repetitions=3 \
      --benchmark_out="$work/ours-$mb.json" --benchmark_out_format=json > /dev/null
  fi
  TL_TEXT_FILE="$sample" GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1048576 "$bench" \
    --benchmark_min_time=0.3 --benchmark_repetitions=3 \
    --benchmark_out="$work/fresh-$mb.json" --benchmark_out_format=json > /dev/null
done

python3 - "$work" \
  "${tool_seconds[10,tr_d]}" "${tool_seconds[10,tr_upper]}" "${tool_seconds[10,sed]}" "${tool_seconds[10,iconv]}" "${tool_seconds[10,quote]}" \
  "${tool_seconds[100,tr_d]}" "${tool_seconds[100,tr_upper]}" "${tool_seconds[100,sed]}" "${tool_seconds[100,iconv]}" "${tool_seconds[100,quote]}" <<'PY'
import json, os, sys
work = sys.argv[1]
tools = {10: dict(zip(["tr_d", "tr_upper", "sed", "iconv", "quote"], map(float, sys.argv[2:7]))),
         100: dict(zip(["tr_d", "tr_upper", "sed", "iconv", "quote"], map(float, sys.argv[7:12])))}
size = {mb: os.path.getsize(f"{work}/mixed-{mb}.txt") for mb in (10, 100)}

def load(name):
    data = json.load(open(f"{work}/{name}.json"))
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        seconds = b["real_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        name = b.get("run_name", b["name"])
        out[name] = min(seconds, out.get(name, seconds))
    return out

ours = {100: load("ours-100")}
fresh = {mb: load(f"fresh-{mb}") for mb in (10, 100)}
mbps = lambda mb, seconds: size[mb] / 1e6 / seconds

pairs = [
    ("RemoveLineBreaks", "transform/RemoveLineBreaks", "tr_d", "tr -d '\\r\\n'"),
    ("AllUppercase", "transform/AllUppercase", "tr_upper", "tr a-z A-Z"),
    ("RemoveExcessWhiteSpace", "transform/RemoveExcessWhiteSpace", "sed", "sed -E 's/ {2,}/ /g'"),
    ("RemoveInternationalCharacters", "transform/RemoveInternationalCharacters", "iconv", "iconv -t ASCII//TRANSLIT"),
    ("  (byte form)", "bytes/RemoveInternationalCharacters", "iconv", "iconv -t ASCII//TRANSLIT"),
    ("URLEncode", "transform/URLEncode", "quote", "urllib.parse.quote"),
]
print("Against the tools, 100 MB (MB/s; ratio = ours / tool on the transform figure):")
print(f"{'command':32} {'ours':>9} {'+utf8':>9}   {'tool':28} {'tool':>9} {'ratio':>6}")
for label, name, tool, tool_label in pairs:
    ours_s = ours[100][name]
    utf8 = ours[100].get(name.replace("transform/", "utf8/"))
    utf8_text = f"{mbps(100, utf8):9.0f}" if utf8 and name.startswith("transform/") else f"{'':>9}"
    print(f"{label:32} {mbps(100, ours_s):9.0f} {utf8_text}   {tool_label:28} {mbps(100, tools[100][tool]):9.0f} "
          f"{tools[100][tool] / ours_s:6.2f}")

print()
print("Every transformation, fresh memory for every result (MB/s at 10 and 100 MB;")
print("growth = time at 100 MB / time at 10 MB, 10 for linear):")
print(f"{'benchmark':44} {'10 MB':>9} {'100 MB':>9} {'growth':>7}")
for name in fresh[100]:
    if name == "transform/TextOnly":
        continue  # shares the text: no work at all
    t10, t100 = fresh[10][name], fresh[100][name]
    print(f"{name:44} {mbps(10, t10):9.0f} {mbps(100, t100):9.0f} {t100 / t10:7.2f}")
print(f"{'tools:':44}")
for key, label in [("tr_d", "tr -d '\\r\\n'"), ("tr_upper", "tr a-z A-Z"), ("sed", "sed -E 's/ {2,}/ /g'"),
                   ("iconv", "iconv -t ASCII//TRANSLIT"), ("quote", "urllib.parse.quote")]:
    print(f"  {label:42} {mbps(10, tools[10][key]):9.0f} {mbps(100, tools[100][key]):9.0f} "
          f"{tools[100][key] / tools[10][key]:7.2f}")
PY
