"""Other programs' clipboards that the program must leave as they are: an owner that does not answer,
a password marked secret, and the clipboard the program owns when it quits (handed to a clipboard
manager)."""
import os
import subprocess
import time
import unittest

import test_clipboard_layer as layer
from prefsfile import write_prefs
from program import Program
from xenv import XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
MANAGER = build_path("tests", "tools", "tl_clipmanager")


class ClipboardOwners(unittest.TestCase):
    def start(self, x, argv):
        """A helper program whose stdout lines are collected; waits for its "ready"."""
        lines = layer.Lines(x.spawn(argv, stdout=subprocess.PIPE))
        self.assertEqual(lines.next(10), "ready")
        return lines

    def test_owner_that_does_not_answer_keeps_its_clipboard_until_it_answers(self):
        with XEnv() as x:
            x.write_clipboard(b"A")
            p = Program(x, target_timeout_ms=300)
            p.wait_for_window("Clipboard 0")
            x.write_clipboard(b"B")
            p.wait_for_window("Clipboard 1")
            # A busy program takes the clipboard: text targets offered, no data request answered.
            owner = self.start(x, [OWNER, "--log", "--busy-for", "6", "UTF8_STRING=text:C", "STRING=text:C"])
            time.sleep(3.5)  # several reads, each costing the limit per target
            s = p.state()
            self.assertEqual(p.titles(s), ["Clipboard 1", "Clipboard 0"], "no window made, none discarded")
            self.assertEqual(s["mWndID"], 2, "no number used")
            # Activating the window behind it writes nothing over the busy program's clipboard.
            p.activate("Clipboard 1")
            time.sleep(1.0)
            log = owner.all_within(0.2)
            self.assertGreaterEqual(log.count("request UTF8_STRING"), 2, f"asked again: {log}")
            self.assertNotIn("lost", log, "the program wrote over a clipboard it could not read")
            # Once the owner answers, a later try captures its clipboard.
            s = p.wait_for_window("Clipboard 2", timeout=20)
            self.assertEqual(p.window("Clipboard 2", s)["text"], "C")
            self.assertNotIn("lost", owner.all_within(0.2))
            # The user's next copy is captured and stays the clipboard.
            x.write_clipboard(b"D")
            s = p.wait_for_window("Clipboard 3")
            self.assertEqual(p.window("Clipboard 3", s)["text"], "D")
            time.sleep(1.5)
            self.assertEqual(x.read_clipboard(), b"D")
            self.assertEqual(p.titles(), ["Clipboard 3", "Clipboard 2", "Clipboard 1", "Clipboard 0"])

    def test_password_marked_secret_is_not_captured(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"SaveClips": 1})
            x.write_clipboard(b"before")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            owner = self.start(x, [OWNER, "--log", "x-kde-passwordManagerHint=text:secret",
                                   "UTF8_STRING=text:hunter2", "text/plain=text:hunter2"])
            time.sleep(1.5)
            p.activate("Clipboard 0")
            time.sleep(1.0)
            s = p.state()
            self.assertEqual(p.titles(s), ["Clipboard 0"])
            self.assertEqual(s["mWndID"], 1, "no number used")
            self.assertEqual(s["mirrorText"], "before")
            self.assertFalse(any("hunter2" in e for e in s["findIndex"]))
            log = owner.all_within(0.2)
            self.assertIn("request x-kde-passwordManagerHint", log)
            self.assertFalse([line for line in log if line.startswith("request") and "Hint" not in line
                              and "TARGETS" not in line], f"the password was read: {log}")
            self.assertNotIn("lost", log, "something was restored over the password")
            # The next ordinary copy is captured as usual; nothing of the password is saved at quit.
            x.write_clipboard(b"after")
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(p.window("Clipboard 1", s)["text"], "after")
            self.assertEqual(p.quit(), 0)
            scraps = os.path.join(x.config_home, "Tamberlocke Scraps")
            saved = b""
            for name in os.listdir(scraps):
                with open(os.path.join(scraps, name), "rb") as f:
                    saved += f.read()
            self.assertIn(b"after", saved)
            self.assertNotIn(b"hunter2", saved)

    def test_quit_hands_the_clipboard_to_a_clipboard_manager(self):
        # (case, whether the program owns the clipboard at quit, manager mode, the manager's events)
        cases = [
            ("owned", True, [], ["request SAVE_TARGETS", "done"]),
            ("not owned", False, [], []),
            ("manager hangs", True, ["--hang"], ["request SAVE_TARGETS"]),
        ]
        for case, owned, mode, expected in cases:
            with self.subTest(case), XEnv() as x:
                x.write_clipboard(b"first")
                p = Program(x)
                p.wait_for_window("Clipboard 0")
                x.write_clipboard(b"second")
                p.wait_for_window("Clipboard 1")
                if owned:
                    p.activate("Clipboard 0")  # restores "first": the program owns the clipboard
                    self.assertTrue(wait_until(lambda: x.read_clipboard() == b"first", 10))
                manager = self.start(x, [MANAGER, *mode])
                started = time.monotonic()
                self.assertEqual(p.quit(), 0)
                self.assertLess(time.monotonic() - started, 10, "quit waits a limited time only")
                lines = manager.all_within(1.0)
                saved = dict(line.split(" ", 2)[1:] for line in lines if line.startswith("saved "))
                self.assertEqual([line for line in lines if not line.startswith("saved ")], expected)
                if case == "owned":
                    for target in ("UTF8_STRING", "STRING", "text/plain"):
                        self.assertEqual(saved.get(target), b"first".hex(), target)
                    self.assertEqual(x.read_clipboard(), b"first", "the manager keeps the clipboard")
                else:
                    self.assertEqual(saved, {})
                if case == "not owned":
                    self.assertEqual(x.read_clipboard(), b"second")

    def test_quit_hands_a_big_restored_clipboard_to_a_clipboard_manager_whole(self):
        big = (b"0123456789abcdef" * 65536) * 20  # 20 MiB of text
        # A manager that takes longer than 3 s in all, but never pauses that long, gets it all too.
        for case, mode in [("at its own pace", []), ("taking its time", ["--chunk-pause", "12"])]:
            with self.subTest(case), XEnv() as x:
                x.write_clipboard(big)
                p = Program(x)
                p.wait_for_window("Clipboard 0", 30)
                x.write_clipboard(b"second")
                p.wait_for_window("Clipboard 1")
                # Clicking the older window restores its 20 MiB: the program owns the clipboard.
                self.assertTrue(wait_until(lambda: p.activate("Clipboard 0") or x.read_clipboard() == big, 20))
                # Text selected in the window: at exit the toolkit asks the manager once more.
                wid = x.run(["xdotool", "search", "--name", "^Clipboard 0$"]).split()[0].decode()
                x.xdotool("mousemove", "--window", wid, "40", "50", "click", "--repeat", "2", "1")
                self.assertTrue(wait_until(lambda: x.run(["xclip", "-selection", "primary", "-o"], check=False), 5))
                manager = self.start(x, [MANAGER, *mode])
                started = time.monotonic()
                self.assertEqual(p.quit(timeout=30), 0)
                self.assertLess(time.monotonic() - started, 16, "at most 15 s for the hand-over")
                for target in ("UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"):
                    self.assertEqual(x.read_clipboard(target, timeout=30), big, target)
                self.assertIn(f"saved TEXT #{len(big)}", manager.all_within(1.0))

if __name__ == "__main__":
    unittest.main()
