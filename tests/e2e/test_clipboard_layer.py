"""The X11 clipboard layer against real owners and readers: tl_clipprobe runs the layer,
tl_clipowner and xclip stand in for other programs."""
import hashlib
import json
import os
import queue
import signal
import struct
import subprocess
import threading
import time
import unittest
import zlib

from xenv import XEnv, build_path, wait_until

PROBE = build_path("tests", "tools", "tl_clipprobe")
OWNER = build_path("tests", "tools", "tl_clipowner")


def gen(size):
    """The bytes of the tools' gen:SIZE source: byte i is i % 251."""
    block = bytes(range(251))
    return (block * (size // 251 + 1))[:size]


def sha(data):
    return hashlib.sha256(data).hexdigest()


def png_bytes(width=3, height=2):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\x00" + bytes([200, 30, 90]) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Lines:
    """Collects a process's stdout lines in the background."""

    def __init__(self, proc):
        self.proc = proc
        self.queue = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.queue.put(line.decode(errors="replace").rstrip("\n"))
        self.queue.put(None)

    def next(self, timeout):
        try:
            return self.queue.get(timeout=timeout)
        except queue.Empty:
            return None

    def all_within(self, seconds):
        end = time.monotonic() + seconds
        lines = []
        while (left := end - time.monotonic()) > 0:
            line = self.next(left)
            if line is None:
                break
            lines.append(line)
        return lines


class ClipboardLayerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = XEnv(window_manager=False).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.x.__exit__(None, None, None)

    def setUp(self):
        self.started = []

    def tearDown(self):
        for p in self.started:
            self.x.stop(p, signal.SIGKILL, 5)

    # --- helpers ------------------------------------------------------------------------------
    def probe(self, *args, timeout_ms=None):
        env = dict(self.x.env)
        if timeout_ms:
            env["TL_CLIPBOARD_TARGET_TIMEOUT_MS"] = str(timeout_ms)
        p = self.x.spawn([PROBE, *args], stdout=subprocess.PIPE, env=env)
        self.started.append(p)
        return Lines(p)

    def watch(self, timeout_ms=None):
        """A probe watching the clipboard, past its first snapshot (the clipboard found at start)."""
        lines = self.probe("watch", timeout_ms=timeout_ms)
        first = self.snapshot(lines)
        self.assertEqual(first["token"], 1)
        return lines

    def owner(self, *args):
        p = self.x.spawn([OWNER, *args], stdout=subprocess.PIPE)
        self.started.append(p)
        lines = Lines(p)
        self.assertEqual(lines.next(10), "ready")
        return lines

    def snapshot(self, lines, timeout=15):
        while True:
            line = lines.next(timeout)
            self.assertIsNotNone(line, "no snapshot arrived")
            data = json.loads(line)
            if "token" in data:
                return data

    def registry(self):
        path = os.path.join(self.x.config_home, "Tamberlocke Types")
        entries = {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or "\t" not in line:
                    continue
                code, target = line.rstrip("\n").split("\t", 1)
                entries[target] = code
        return entries

    def assertFlavours(self, snap, expected):
        """expected: [(type, bytes or None for any)] in order."""
        self.assertEqual([f["type"] for f in snap["flavours"]], [t for t, _ in expected])
        for f, (t, data) in zip(snap["flavours"], expected):
            if data is not None:
                self.assertEqual((f["size"], f["sha256"]), (len(data), sha(data)), t)

    # --- reading other programs' clipboards ---------------------------------------------------
    def test_multi_target_offer_is_read_byte_exact(self):
        probe = self.watch()
        text = "héllo wörld ✓\n".encode()
        html = b"<p>Hi <b>there</b></p>"
        binary = bytes([0, 1, 0, 255, 0, 0, 10, 13, 0])
        png = png_bytes()
        self.owner(f"UTF8_STRING=hex:{text.hex()}", "STRING=text:hello", f"text/plain=hex:{text.hex()}",
                   f"text/html=hex:{html.hex()}", f"application/x-tl-binary=hex:{binary.hex()}",
                   f"image/png=hex:{png.hex()}")
        snap = self.snapshot(probe)
        code = self.registry()["application/x-tl-binary"]
        self.assertEqual(len(code), 4)
        # one TEXT at the place of the first text target; the translated picture comes last
        self.assertFlavours(snap, [("TEXT", text), ("HTML", html), (code, binary), ("PNGf", png), ("PICT", None)])
        self.assertGreater(snap["flavours"][-1]["size"], len(png))

    def test_text_is_read_from_the_best_text_target(self):
        utf16 = "ü€".encode("utf-16")
        cases = [
            # offer, expected flavours
            (["STRING=hex:636166e9"], [("TEXT", "café".encode())]),
            (["text/html=text:<i>", "STRING=text:latin", "UTF8_STRING=text:utf8"],
             [("HTML", b"<i>"), ("TEXT", b"utf8")]),
            (["TEXT=text:plain", "text/plain;charset=utf-8=text:best"], [("TEXT", b"best")]),
            ([f"text/plain;charset=utf-16=hex:{utf16.hex()}", "UTF8_STRING=text:x"],
             [("utxt", utf16), ("TEXT", b"x")]),
            (["--no-targets", "UTF8_STRING=text:no targets"], [("TEXT", b"no targets")]),
            (["application/x-empty=text:", "UTF8_STRING=text:"], [(None, b""), ("TEXT", b"")]),
        ]
        probe = self.watch()
        for offer, expected in cases:
            with self.subTest(offer=offer):
                self.owner(*offer)
                snap = self.snapshot(probe)
                if expected[0][0] is None:
                    expected[0] = (self.registry()["application/x-empty"], expected[0][1])
                self.assertFlavours(snap, expected)

    def test_protocol_targets_are_never_requested(self):
        probe = self.watch()
        log = self.owner("--log", "UTF8_STRING=text:t", "DELETE=text:d", "MULTIPLE=text:m", "SAVE_TARGETS=text:s",
                         "INSERT_SELECTION=text:i", "INSERT_PROPERTY=text:p", "INCR=text:n",
                         "application/x-qt-image=text:q", "text/html=text:h")
        self.assertFlavours(self.snapshot(probe), [("TEXT", b"t"), ("HTML", b"h")])
        requested = [l.split(" ", 1)[1] for l in log.all_within(0.5) if l.startswith("request ")]
        self.assertEqual(requested, ["TARGETS", "UTF8_STRING", "text/html"])

    def test_owner_that_never_answers_costs_the_limit_and_that_flavour(self):
        probe = self.watch(timeout_ms=700)
        start = time.monotonic()
        self.owner("--silent", "image/png", "UTF8_STRING=text:kept", f"image/png=hex:{png_bytes().hex()}",
                   "text/html=text:after")
        snap = self.snapshot(probe)
        elapsed = time.monotonic() - start
        self.assertFlavours(snap, [("TEXT", b"kept"), ("HTML", b"after")])
        self.assertGreaterEqual(elapsed, 0.7)
        self.assertLess(elapsed, 5)

    def test_owner_dying_mid_transfer_keeps_what_was_complete(self):
        probe = self.watch(timeout_ms=5000)
        start = time.monotonic()
        self.owner("--incr", "64K", "--die-in", "application/x-tl-big", "UTF8_STRING=text:before",
                   "application/x-tl-big=gen:2M", "text/html=text:never read")
        self.assertFlavours(self.snapshot(probe), [("TEXT", b"before")])
        self.assertLess(time.monotonic() - start, 4, "the owner's death should end the read, not the time limit")
        # the layer goes on watching
        self.x.write_clipboard(b"after")
        self.assertFlavours(self.snapshot(probe), [("TEXT", b"after")])

    def test_kept_data_holds_no_spare_capacity(self):
        # INCR size hints are only a lower bound (or wrong), text conversions grow their buffers:
        # whatever the transfer, the kept flavour is no larger than its data.
        size = 3 * 1024 * 1024 + 17
        latin1 = bytes(range(0x20, 0x7f)) * 3000 + b"caf\xe9"  # STRING: converted to UTF-8 on reading
        latin1_file = os.path.join(self.x.tmp, "latin1")
        with open(latin1_file, "wb") as f:
            f.write(latin1)
        cases = [
            # owner arguments, expected flavours
            (["--incr", "64K", "--incr-hint", "0", f"application/x-tl-big=gen:{size}"], [(None, gen(size))]),
            (["--incr", "64K", "--incr-hint", "1K", f"application/x-tl-big=gen:{size}"], [(None, gen(size))]),
            (["--incr", "64K", "--incr-hint", "64M", f"application/x-tl-big=gen:{size}"], [(None, gen(size))]),
            (["--incr", "64K", "--incr-hint", "0", f"UTF8_STRING=gen:{size}"], [("TEXT", gen(size))]),
            ([f"STRING=@{latin1_file}"], [("TEXT", latin1.decode("latin-1").encode())]),
        ]
        probe = self.watch()
        for offer, expected in cases:
            with self.subTest(offer=offer[:-1]):
                self.owner(*offer)
                snap = self.snapshot(probe, timeout=60)
                if expected[0][0] is None:
                    expected[0] = (self.registry()["application/x-tl-big"], expected[0][1])
                self.assertFlavours(snap, expected)
                for f in snap["flavours"]:
                    self.assertEqual(f["capacity"], f["size"], f["type"])

    def test_superseded_read_is_dropped(self):
        probe = self.watch(timeout_ms=3000)
        self.owner("--silent", "image/png", "UTF8_STRING=text:first", "image/png=text:x")
        time.sleep(0.5)  # the read now waits for image/png
        self.x.write_clipboard(b"second")
        self.assertFlavours(self.snapshot(probe), [("TEXT", b"second")])
        self.assertEqual(probe.all_within(3.5), [], "the overtaken read must not arrive later")

    def test_100_mb_flavour(self):
        size = 100 * 1024 * 1024
        probe = self.watch()
        self.owner("UTF8_STRING=text:big one", f"application/x-tl-huge=gen:{size}")
        snap = self.snapshot(probe, timeout=120)
        code = self.registry()["application/x-tl-huge"]
        self.assertFlavours(snap, [("TEXT", b"big one"), (code, gen(size))])

    def test_300_targets_get_lasting_codes(self):
        probe = self.watch()
        self.owner("--many", "300")
        snap = self.snapshot(probe, timeout=60)
        registry = self.registry()
        expected = [(registry[f"application/x-tl-many-{i}"], f"flavour {i}".encode()) for i in range(300)]
        self.assertFlavours(snap, expected)
        self.assertEqual(len({t.lower() for t, _ in expected}), 300)
        # a later run gives the same targets the same codes
        self.x.stop(self.started[0], signal.SIGKILL)
        probe = self.watch()
        self.owner("--many", "300")
        self.assertEqual([f["type"] for f in self.snapshot(probe, timeout=60)["flavours"]], [t for t, _ in expected])

    def test_first_snapshot_is_the_clipboard_found_at_start(self):
        self.x.write_clipboard(b"there before")
        time.sleep(0.3)
        snap = self.snapshot(self.probe("watch"))
        self.assertEqual(snap["token"], 1)
        self.assertFlavours(snap, [("TEXT", b"there before")])
        # no owner at all is a snapshot too, without flavours
        owner = self.x.spawn([OWNER, "UTF8_STRING=text:gone"], stdout=subprocess.PIPE)
        self.assertEqual(owner.stdout.readline(), b"ready\n")
        self.x.stop(owner, signal.SIGKILL)
        snap = self.snapshot(self.probe("watch"))
        self.assertEqual((snap["token"], snap["flavours"]), (1, []))

    # --- serving our own writes ---------------------------------------------------------------
    def test_written_flavours_are_served_byte_exact(self):
        text = "héllo wörld €"
        binary = bytes([0, 0, 7, 0, 255])
        png = png_bytes(5, 4)
        png_path = os.path.join(self.x.tmp, "w.png")
        with open(png_path, "wb") as f:
            f.write(png)
        probe = self.probe("write", "--text", text, "HTML=text:<b>b</b>", f"zq9j=hex:{binary.hex()}",
                           f"PNGf=@{png_path}")
        self.assertIn("written", json.loads(probe.next(15)))
        targets = self.x.clipboard_targets()
        for t in ["TARGETS", "TIMESTAMP", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT",
                  "text/html", "application/x-tamberlocke-type-zq9j", "image/png", "image/x-pict"]:
            self.assertIn(t, targets)
        cases = [("UTF8_STRING", text.encode()), ("text/plain;charset=utf-8", text.encode()),
                 ("text/plain", text.encode()), ("TEXT", text.encode()), ("STRING", "héllo wörld ?".encode("latin-1")),
                 ("text/html", b"<b>b</b>"), ("application/x-tamberlocke-type-zq9j", binary), ("image/png", png)]
        for target, data in cases:
            with self.subTest(target=target):
                self.assertEqual(self.x.read_clipboard(target), data)
        self.assertTrue(self.x.read_clipboard("image/x-pict"))

    def test_large_write_is_served_in_increments(self):
        size = 20 * 1024 * 1024
        probe = self.probe("write", f"blob=gen:{size}")
        self.assertIn("written", json.loads(probe.next(15)))
        self.assertEqual(sha(self.x.read_clipboard("application/x-tamberlocke-type-blob", timeout=60) or b""),
                         sha(gen(size)))

    def test_own_write_is_not_read_back(self):
        probe = self.probe("write", "--text", "mine")
        written = json.loads(probe.next(15))["written"]
        self.assertEqual(self.x.read_clipboard("UTF8_STRING"), b"mine")
        self.assertEqual(probe.all_within(1.5), [], "our own ownership came back as a new clipboard")
        self.x.write_clipboard(b"theirs")
        snap = self.snapshot(probe)
        self.assertEqual(snap["token"], written + 1)
        self.assertFlavours(snap, [("TEXT", b"theirs")])
        self.assertEqual(self.x.read_clipboard("UTF8_STRING"), b"theirs")


if __name__ == "__main__":
    unittest.main()
