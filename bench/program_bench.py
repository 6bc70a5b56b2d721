#!/usr/bin/env python3
"""Benchmarks of the real program, each in its own Xvfb with openbox:

  latency   capture latency from another program's write to the window being managed, over 30 writes
            at random moments (tl_latencyprobe), with the 500 ms monitor period (hot key and global
            commands off) and with the 200 ms period (global commands on); target p95 <= period + 30 ms
  cpu       idle CPU of the program over 60 s with 20 clipboard windows open; target < 0.2 % of a core
  memory    resident growth per captured 1 MB and 20 MB text clipboard; target <= 1.2 x the data
  limit     resident size after 15 and after 50 captures of distinct 1 MB texts with the clipboard limit
            at 5 (every capture closes the oldest window); target growth <= 0.2 MB per capture after 15
  capture   time the program takes to read a 20 MB clipboard against `xclip -o` reading the same
            clipboard in the same run; target within 2 x

    bench/program_bench.py [--build DIR] [--only latency,cpu,memory,limit,capture] [--cpu-seconds S]

DIR defaults to build/; it needs the targets tamberlocke, tl_latencyprobe and tl_clipowner.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "tests", "e2e")
MB = 1024 * 1024


def parse_args():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--only", default="latency,cpu,memory,limit,capture")
    ap.add_argument("--writes", type=int, default=30, help="writes per latency run")
    ap.add_argument("--cpu-seconds", type=float, default=60)
    ap.add_argument("--captures", type=int, default=5, help="measured captures per memory size (at least 2)")
    ap.add_argument("--runs", type=int, default=7, help="runs of the 20 MB capture timing")
    return ap.parse_args()


ARGS = parse_args()
os.environ["TL_BUILD_DIR"] = os.path.abspath(ARGS.build)
sys.path.insert(0, E2E)
from prefsfile import write_prefs  # noqa: E402
from program import Program  # noqa: E402
from xenv import XEnv, build_path, wait_until  # noqa: E402

LATENCY_PROBE = build_path("tests", "tools", "tl_latencyprobe")
OWNER = build_path("tests", "tools", "tl_clipowner")


# --- helpers ---------------------------------------------------------------------------------
def mapped(x, title):
    return x.run(["xdotool", "search", "--name", f"^{title}$"], check=False).split()


def wait_mapped(x, title, timeout=60):
    if not wait_until(lambda: mapped(x, title), timeout, 0.02):
        raise RuntimeError(f"window {title!r} did not appear")


def start(x, prefs):
    """The program with `prefs` and one first capture, "Clipboard 0"."""
    write_prefs(x.config_home, {"ClipLimit": 0, **prefs})
    x.write_clipboard(b"first")
    wait_until(lambda: x.read_clipboard() == b"first", 5)
    p = Program(x)
    wait_mapped(x, "Clipboard 0", 20)
    return p


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def settled_rss_kb(pid, timeout=5.0):
    """VmRSS once it stops moving (two samples 200 ms apart within 64 KB)."""
    last = rss_kb(pid)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        time.sleep(0.2)
        now = rss_kb(pid)
        if abs(now - last) <= 64:
            return now
        last = now
    return last


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is the state (field 3); utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def text_file(x, size, variant=0):
    """A file of `size` bytes of plain ASCII text in lines; each variant is a different text."""
    path = os.path.join(x.tmp, f"text-{size}-{variant}")
    if not os.path.exists(path):
        words = "the quick brown fox jumps over the lazy dog while clipboard history keeps every copy".split()
        rnd = random.Random(size * 1000 + variant if variant else size)
        out, n = [], 0
        while n < size:
            line = f"{len(out):07d} " + " ".join(rnd.choice(words) for _ in range(rnd.randint(4, 14))) + "\n"
            out.append(line)
            n += len(line)
        with open(path, "wb") as f:
            f.write("".join(out).encode()[:size])
    return path


def own(x, *offers, log=False):
    proc = x.spawn([OWNER, *(["--log"] if log else []), *offers], stdout=subprocess.PIPE)
    if proc.stdout.readline() != b"ready\n":
        raise RuntimeError("the owner did not start")
    return proc


def drop(x, proc):
    x.stop(proc)
    proc.stdout.close()


def pct(values, p):
    s = sorted(values)
    k = (len(s) - 1) * p / 100
    lo, hi = int(k), min(int(k) + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (k - lo)


def verdict(ok):
    return "meets the target" if ok else "MISSES the target"


# --- benchmarks ------------------------------------------------------------------------------
def bench_latency(global_text):
    writes = ARGS.writes
    with XEnv() as x:
        p = start(x, {"GlobalTextFlag": 1 if global_text else 0})
        rnd = random.Random(7)
        values = []
        for n in range(1, writes + 1):
            time.sleep(rnd.uniform(0.3, 1.0))  # a random moment against the monitor's ticks
            out = subprocess.run([LATENCY_PROBE, "1", str(n), "0"], env=x.env, stdout=subprocess.PIPE,
                                 timeout=30, check=True).stdout
            values.append(float(out.split()[0]))
        period = p.state()["timerPeriod"]
    missed = sum(v < 0 for v in values)
    ok_values = [v for v in values if v >= 0]
    p95 = pct(ok_values, 95)
    print(f"capture latency, monitor period {period} ms ({'global commands on' if global_text else 'hot key and global commands off'}), "
          f"{writes} writes")
    print(f"  median {statistics.median(ok_values):6.1f} ms   p95 {p95:6.1f} ms   min {min(ok_values):6.1f}   "
          f"max {max(ok_values):6.1f}   not seen within 5 s: {missed}")
    print(f"  target p95 <= {period + 30} ms: {verdict(p95 <= period + 30 and not missed)}")


def bench_cpu():
    seconds = ARGS.cpu_seconds
    with XEnv() as x:
        p = start(x, {})
        subprocess.run([LATENCY_PROBE, "18", "1", "150"], env=x.env, stdout=subprocess.DEVNULL, timeout=120,
                       check=True)
        x.write_clipboard(b"left on the clipboard")
        wait_mapped(x, "Clipboard 19")
        windows = len(p.clip_windows())
        period = p.state()["timerPeriod"]
        time.sleep(5)  # settle
        pid = p.proc.pid
        c0, t0 = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(pid), time.monotonic()
    share = (c1 - c0) / (t1 - t0) * 100
    print(f"idle CPU with {windows} clipboard windows open, monitor period {period} ms, over {t1 - t0:.0f} s")
    print(f"  {c1 - c0:.2f} s of CPU = {share:.3f} % of one core; target < 0.2 %: {verdict(share < 0.2)}")


def bench_memory():
    captures = ARGS.captures
    with XEnv() as x:
        p = start(x, {})
        pid = p.proc.pid
        number = 1
        results = []
        # A 1 KB text first, for reference: what a window costs besides its data.
        for size in (1024, 1 * MB, 20 * MB):
            path = text_file(x, size)
            rss = []
            for i in range(captures + 1):  # the first is a warm-up
                owner = own(x, f"UTF8_STRING=@{path}")
                wait_mapped(x, f"Clipboard {number}")
                number += 1
                drop(x, owner)
                rss.append(settled_rss_kb(pid))
            steps = [(b - a) / 1024 for a, b in zip(rss[1:], rss[2:])]
            results.append((size, sum(steps) / len(steps), steps, rss))
        titles = p.titles()
    print(f"resident memory per captured text clipboard ({captures} captures of each size after a warm-up, "
          f"{len(titles)} windows at the end)")
    for size, per, steps, rss in results:
        ratio = per / (size / MB)
        line = (f"  {size / MB:6.3f} MB text: {per:7.2f} MB per capture = {ratio:6.2f} x the data (steps "
                f"{', '.join(f'{s:.2f}' for s in steps)}; RSS {rss[0] / 1024:.1f} -> {rss[-1] / 1024:.1f} MB)")
        if size >= MB:
            line += f"; target <= 1.2 x: {verdict(ratio <= 1.2)}"
        print(line)


def bench_limit():
    limit, first, last = 5, 15, 50
    with XEnv() as x:
        p = start(x, {"ClipLimit": limit})
        pid = p.proc.pid
        rss = {}
        for n in range(1, last + 1):
            owner = own(x, f"UTF8_STRING=@{text_file(x, MB, n)}")
            wait_mapped(x, f"Clipboard {n}")
            drop(x, owner)
            if n in (first, last):
                # The capture pass after the window's own closes the oldest one.
                wait_until(lambda: len(p.clip_windows()) <= limit, 10)
                rss[n] = settled_rss_kb(pid)
        windows = len(p.clip_windows())
    per = (rss[last] - rss[first]) / 1024 / (last - first)
    print(f"resident memory with the clipboard limit at {limit}, distinct 1 MB texts ({windows} windows at the end)")
    print(f"  RSS after {first} captures {rss[first] / 1024:.1f} MB, after {last} {rss[last] / 1024:.1f} MB: "
          f"{per:.3f} MB per capture; target <= 0.2 MB: {verdict(per <= 0.2)}")


def bench_capture():
    runs = ARGS.runs
    size = 20 * MB
    with XEnv() as x:
        p = start(x, {})
        path = text_file(x, size)
        program, to_window, xclip = [], [], []
        for n in range(1, runs + 1):
            owner = own(x, "--log", f"UTF8_STRING=@{path}", "application/x-tl-end=text:end")
            t_ready = time.monotonic()
            lines = {}
            while len(lines) < 3:
                line = owner.stdout.readline()
                if not line:
                    raise RuntimeError("the owner ended")
                lines.setdefault(line.split()[1].decode(), time.monotonic())
            # The program asks for the small target after the end marker of the 20 MB transfer.
            program.append(lines["application/x-tl-end"] - lines["TARGETS"])
            wait_mapped(x, f"Clipboard {n}")
            to_window.append(time.monotonic() - t_ready)
            t = time.monotonic()
            out = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"], env=x.env,
                                 stdout=subprocess.PIPE, timeout=60, check=True).stdout
            xclip.append(time.monotonic() - t)
            if len(out) != size:
                raise RuntimeError(f"xclip read {len(out)} bytes")
            drop(x, owner)
        sizes = [f["size"] for f in p.window(f"Clipboard {runs}")["flavours"]]
    med = statistics.median
    ratio = med(program) / med(xclip)
    print(f"20 MB text clipboard, median of {runs} runs")
    print(f"  xclip -o (whole process)                 {med(xclip) * 1000:7.1f} ms")
    print(f"  program: first request to end of read    {med(program) * 1000:7.1f} ms   ({ratio:.2f} x xclip)")
    print(f"  program: owner ready to window managed   {med(to_window) * 1000:7.1f} ms   (includes the wait for the "
          f"next monitor tick)")
    print(f"  captured flavour sizes {sizes}; target within 2 x xclip: {verdict(ratio <= 2)}")


def main():
    for name in ARGS.only.split(","):
        t = time.monotonic()
        if name == "latency":
            bench_latency(global_text=False)
            bench_latency(global_text=True)
        elif name == "cpu":
            bench_cpu()
        elif name == "memory":
            bench_memory()
        elif name == "limit":
            bench_limit()
        elif name == "capture":
            bench_capture()
        else:
            sys.exit(f"unknown benchmark {name!r}")
        print(f"  ({name}: {time.monotonic() - t:.0f} s)\n", flush=True)


if __name__ == "__main__":
    main()
