"""The running program under bad input: owners that never answer or die mid-transfer, huge and wide
clipboards. Nothing crashes, the GUI keeps answering, and nothing captured earlier is lost."""
import hashlib
import os
import subprocess
import time
import unittest

from program import Program
from xenv import XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
MB = 1024 * 1024


def gen(size):
    """The bytes of the owner's gen:SIZE source (byte i is i % 251)."""
    pattern = bytes(range(251))
    return (pattern * (size // 251 + 1))[:size]


def flavours(window):
    return [(f["type"], f["size"]) for f in window["flavours"]]


class BadInput(unittest.TestCase):
    def start(self, x, timeout_ms=None):
        """The program with one ordinary capture, "Clipboard 0", that must survive what follows."""
        x.write_clipboard(b"captured before")
        self.assertTrue(wait_until(lambda: x.read_clipboard() == b"captured before", 5))
        p = Program(x, target_timeout_ms=timeout_ms)
        s = p.wait_for_window("Clipboard 0", timeout=15)
        self.before = {w["title"]: flavours(w) for w in p.clip_windows(s)}
        self.assertEqual(self.before, {"Clipboard 0": [("TEXT", 15)]})
        return p

    def owner(self, x, *args, log=False):
        proc = x.spawn([OWNER, *(["--log"] if log else []), *args], stdout=subprocess.PIPE)
        self.addCleanup(proc.stdout.close)
        self.assertEqual(proc.stdout.readline(), b"ready\n")
        return proc

    def assertEarlierKept(self, p, state=None):
        """The program still runs and every earlier window holds the flavours it had."""
        state = state or p.state()
        for title, kept in self.before.items():
            w = p.window(title, state)
            self.assertIsNotNone(w, f"{title} was lost")
            self.assertEqual(flavours(w), kept, title)

    def assertRestores(self, x, p, title, newer, target, data, timeout=10):
        """Another clipboard becomes window `newer`; activating `title` then serves `data` under `target`."""
        x.write_clipboard(b"something newer")
        # Waits on the window manager rather than on the state file, which is slow to write while
        # the program holds a huge text; the new window must be up before the old one is activated.
        self.assertTrue(wait_until(lambda: x.active_window_title() == newer, 30), f"{newer} did not come up")
        p.activate(title)
        wanted = hashlib.sha256(data).hexdigest()
        got = wait_until(lambda: (lambda d: d is not None and hashlib.sha256(d).hexdigest() == wanted)(
            x.read_clipboard(target, timeout=60)), timeout, 0.2)
        self.assertTrue(got, f"{title} did not restore {target} byte-exact")

    def test_owner_that_never_answers_one_target(self):
        limit_ms = 3000
        with XEnv() as x:
            p = self.start(x, timeout_ms=limit_ms)
            png = os.path.join(os.path.dirname(__file__), "data", "tiny.png")
            owner = self.owner(x, "--silent", "image/png", "UTF8_STRING=text:kept", f"image/png=@{png}",
                               "text/html=text:<i>after</i>", log=True)
            t0 = time.monotonic()
            while (line := owner.stdout.readline()) != b"request image/png\n":
                self.assertTrue(line, "the program never asked for image/png")

            # The read is now stuck on image/png; the GUI must keep answering meanwhile.
            width = p.window("Clipboard 0")["contentWidth"]
            x.xdotool("search", "--name", "^Clipboard 0$", "windowsize", "--sync", "%@", "400", "300")
            answered = []
            while time.monotonic() - t0 < limit_ms / 1000 - 0.8:
                t = time.monotonic()
                s = p.state()
                answered.append(time.monotonic() - t)
                self.assertIsNone(p.window("Clipboard 1", s), "captured before the time limit ran out")
                time.sleep(0.1)
            self.assertGreaterEqual(len(answered), 3)
            self.assertLess(max(answered), 0.5, f"state requests took {answered}")
            self.assertEqual(p.window("Clipboard 0", s)["contentWidth"], 400, f"resize not handled (was {width})")

            s = p.wait_for_window("Clipboard 1", timeout=limit_ms / 1000 + 5)
            self.assertGreaterEqual(time.monotonic() - t0, limit_ms / 1000 - 0.1)
            w = p.window("Clipboard 1", s)
            self.assertEqual(flavours(w), [("TEXT", 4), ("HTML", 12)], "everything but the silent target")
            self.assertEqual(w["text"], "kept")
            self.assertEarlierKept(p, s)
            self.assertRestores(x, p, "Clipboard 1", "Clipboard 2", "text/html", b"<i>after</i>")

    def test_owner_that_dies_in_the_middle_of_a_transfer(self):
        with XEnv() as x:
            p = self.start(x, timeout_ms=5000)
            t0 = time.monotonic()
            self.owner(x, "--incr", "64K", "--die-in", "application/x-tl-big", "UTF8_STRING=text:before",
                       "application/x-tl-big=gen:4M", "text/html=text:never read")
            s = p.wait_for_window("Clipboard 1", timeout=15)
            self.assertLess(time.monotonic() - t0, 4.5, "the owner's death should end the read, not the limit")
            self.assertEqual(flavours(p.window("Clipboard 1", s)), [("TEXT", 6)], "only what was complete")
            self.assertEarlierKept(p, s)
            # The program goes on capturing, and the partial capture restores.
            self.assertRestores(x, p, "Clipboard 1", "Clipboard 2", "UTF8_STRING", b"before")
            self.assertEqual(p.window("Clipboard 2")["text"], "something newer")
            self.assertEarlierKept(p)

    def test_100_mb_text_clipboard(self):
        size = 100 * MB
        data = gen(size)
        with XEnv() as x:
            p = self.start(x)
            self.owner(x, f"UTF8_STRING=gen:{size}")
            s = p.wait_for_window("Clipboard 1", timeout=90)
            w = p.window("Clipboard 1", s)
            self.assertEqual(flavours(w), [("TEXT", size)])
            self.assertTrue(w["textVisible"])
            self.assertEarlierKept(p, s)
            self.assertRestores(x, p, "Clipboard 1", "Clipboard 2", "UTF8_STRING", data, timeout=60)
            self.assertEarlierKept(p)

    def test_300_targets(self):
        count = 300
        with XEnv() as x:
            p = self.start(x)
            self.owner(x, "--many", str(count), "UTF8_STRING=text:wide")
            s = p.wait_for_window("Clipboard 1", timeout=60)
            got = flavours(p.window("Clipboard 1", s))
            self.assertEqual(len(got), count + 1)
            self.assertEqual(got[-1], ("TEXT", 4))
            self.assertEqual([size for _, size in got[:-1]], [len(f"flavour {i}") for i in range(count)])
            self.assertEqual(len({t.lower() for t, _ in got}), count + 1, "every target has its own type")
            self.assertEarlierKept(p, s)

            self.assertRestores(x, p, "Clipboard 1", "Clipboard 2", "application/x-tl-many-0", b"flavour 0")
            offered = set(x.clipboard_targets())
            missing = [i for i in range(count) if f"application/x-tl-many-{i}" not in offered]
            self.assertEqual(missing, [], "targets not offered after the restore")
            wrong = [i for i in range(count)
                     if x.read_clipboard(f"application/x-tl-many-{i}") != f"flavour {i}".encode()]
            self.assertEqual(wrong, [], "targets served wrongly after the restore")
            self.assertEqual(x.read_clipboard("UTF8_STRING"), b"wide")
            self.assertEarlierKept(p)


if __name__ == "__main__":
    unittest.main()
