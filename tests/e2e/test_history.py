"""The history as a user builds it: every clipboard made right after a restore gets its window, the
restore itself none; closed clipboards stay closed across Hide, Show All and the clipboard limit;
and a launch that brings back the scraps leaves the user's clipboard in place."""
import os
import subprocess
import time
import unittest

import test_clipboard_layer as layer
from prefsfile import write_prefs
from program import Program
from test_documents import SCRAPS, saved_document, visible_names
from xenv import XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")

CLOSE = "ctrl+w"
URL_ENCODE = "ctrl+u"
HIDE = "ctrl+super+h"
SHOW_ALL = "ctrl+shift+super+h"
QUIT = "ctrl+q"


def texts(p, state=None):
    return {w["title"]: w["text"] for w in p.clip_windows(state)}


def write_scrap(x, name, text):
    folder = os.path.join(x.config_home, SCRAPS)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(saved_document([(b"TEXT", text)]))
    return folder


def start_with(x, texts_):
    """Launches with texts_[0] on the clipboard and captures the others: Clipboard 0, 1, ..."""
    x.write_clipboard(texts_[0])
    wait_until(lambda: x.read_clipboard() == texts_[0], 5)
    p = Program(x)
    p.wait_for_window("Clipboard 0")
    for i, text in enumerate(texts_[1:], 1):
        x.write_clipboard(text)
        p.wait_for_window(f"Clipboard {i}")
    time.sleep(0.7)
    return p


class ChangesAfterARestore(unittest.TestCase):
    def restored(self, x, text):
        self.assertTrue(wait_until(lambda: x.read_clipboard() == text, 5, 0.01), "the restore")

    def test_a_change_right_after_a_restore_gets_its_window(self):
        def click_then_copy(delay):
            def run(x, p):
                p.activate("Clipboard 1")
                self.restored(x, b"a b")
                time.sleep(delay)
                x.write_clipboard(b"copied after")
                return "copied after"
            return run

        def close_then_copy(x, p):
            p.activate("Clipboard 2")
            p.key(CLOSE)  # Clipboard 2 goes; Clipboard 1 behind it takes over and restores
            self.restored(x, b"a b")
            time.sleep(0.2)
            x.write_clipboard(b"copied after")
            return "copied after"

        def click_then_text_command(x, p):
            p.activate("Clipboard 1")
            self.restored(x, b"a b")
            time.sleep(0.1)
            p.key(URL_ENCODE)
            return "a%20b"

        # name, the sequence (returns the text of the one new window), the windows left afterwards
        table = [
            ("click, copy at once", click_then_copy(0), ["Clipboard 0", "Clipboard 1", "Clipboard 2"]),
            ("click, copy 100 ms later", click_then_copy(0.1), ["Clipboard 0", "Clipboard 1", "Clipboard 2"]),
            ("close, copy 200 ms later", close_then_copy, ["Clipboard 0", "Clipboard 1"]),
            ("click, text command", click_then_text_command, ["Clipboard 0", "Clipboard 1", "Clipboard 2"]),
        ]
        for name, sequence, kept in table:
            with self.subTest(name), XEnv() as x:
                p = start_with(x, [b"zero", b"a b", b"two"])
                made = sequence(x, p)
                s = p.wait_for_window("Clipboard 3")
                self.assertEqual(texts(p, s)["Clipboard 3"], made)
                time.sleep(1.5)
                self.assertEqual(sorted(p.titles()), kept + ["Clipboard 3"], "no other window")
                self.assertEqual(x.read_clipboard(), made.encode())

    def test_a_copy_right_after_the_scraps_restore_gets_its_window(self):
        with XEnv() as x:
            write_scrap(x, "Clipboard 7", b"from last time")
            x.write_clipboard(b"at launch")
            wait_until(lambda: x.read_clipboard() == b"at launch", 5)
            p = Program(x)
            p.wait_for_window("Clipboard 1")
            x.write_clipboard(b"copied after")
            s = p.wait_for_window("Clipboard 2")
            self.assertEqual(texts(p, s), {"Clipboard 0": "at launch", "Clipboard 1": "from last time",
                                           "Clipboard 2": "copied after"})
            time.sleep(1.5)
            self.assertEqual(len(p.clip_windows()), 3, "no other window")


class LaunchWithScraps(unittest.TestCase):
    def test_the_users_clipboard_stays_and_its_window_comes_forward(self):
        with XEnv() as x:
            write_scrap(x, "Clipboard 3", b"old one")
            write_scrap(x, "Clipboard 4", b"older one")
            x.write_clipboard(b"mine")
            wait_until(lambda: x.read_clipboard() == b"mine", 5)
            p = Program(x)
            s = p.wait_for(lambda s: len(p.clip_windows(s)) == 3, 15, "the restored windows")
            s = p.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 0", 5, "Clipboard 0 in front")
            time.sleep(1.0)
            self.assertEqual(x.read_clipboard(), b"mine")
            self.assertEqual(texts(p)["Clipboard 0"], "mine")
            self.assertEqual(x.active_window_title(), "Clipboard 0")


class ClosedStaysClosed(unittest.TestCase):
    def test_hide_and_show_all_keep_the_monitor_out_of_the_limit_and_quit_saves_only_open_windows(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"SaveClips": 1, "ClipLimit": 5})
            folder = os.path.join(x.config_home, SCRAPS)
            x.write_clipboard(b"text 0")
            wait_until(lambda: x.read_clipboard() == b"text 0", 5)
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            for i in range(1, 5):
                x.write_clipboard(f"text {i}".encode())
                p.wait_for_window(f"Clipboard {i}")
            p.key(HIDE, "Clipboard 4")
            p.wait_for(lambda s: not p.window("Clipboard 4", s)["visible"], 10, "Clipboard 4 hidden")
            p.key(SHOW_ALL, "Clipboard 3")
            p.wait_for(lambda s: p.window("Clipboard 4", s)["visible"], 10, "Clipboard 4 shown again")
            time.sleep(0.7)
            for i in range(5, 8):
                x.write_clipboard(f"text {i}".encode())
                p.wait_for_window(f"Clipboard {i}")
            s = p.wait_for(lambda s: len(p.clip_windows(s)) == 5, 5, "the limit")
            self.assertEqual(visible_names(folder), [], "nothing is saved while the program runs")
            kept = sorted(p.titles(s))
            p.key(QUIT)
            self.assertEqual(p.proc.wait(15), 0)
            self.assertEqual(visible_names(folder), kept)


def start_owner(x, argv):
    """Another program that takes the clipboard with tl_clipowner; returns once it owns it."""
    lines = layer.Lines(x.spawn([OWNER, *argv], stdout=subprocess.PIPE))
    assert lines.next(10) == "ready"
    return lines


def scraps_left(folder):
    return len(visible_names(folder))


class NoRestoreOverAnUncapturedClipboard(unittest.TestCase):
    """Whatever the program writes (a click's restore, the scraps coming back, the launch clipboard
    brought forward), a clipboard another program made first is captured before it."""

    def settled(self, p, count, timeout=20):
        return p.wait_for(lambda s: len(p.clip_windows(s)) == count, timeout, f"{count} clipboard windows")

    def test_a_launch_at_the_clipboard_limit_keeps_the_users_clipboard(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"SaveClips": 1, "ClipLimit": 5})
            for i in range(1, 7):
                write_scrap(x, f"Clipboard {i}", f"old {i}".encode())
            x.write_clipboard(b"userX")
            wait_until(lambda: x.read_clipboard() == b"userX", 5)
            p = Program(x)
            s = p.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 0", 15, "Clipboard 0 in front")
            time.sleep(1.0)
            s = p.state()
            # The oldest scraps made way; the launch clipboard stays, in front and on the clipboard.
            self.assertEqual(texts(p, s), {"Clipboard 0": "userX", "Clipboard 3": "old 3", "Clipboard 4": "old 4",
                                           "Clipboard 5": "old 5", "Clipboard 6": "old 6"})
            self.assertEqual(s["windows"][0]["title"], "Clipboard 0")
            self.assertEqual(x.read_clipboard(), b"userX")

    def test_a_clipboard_on_its_way_is_captured_before_any_restore_writes(self):
        big_scrap = (b"a line of a big scrap\n" * 50000)[:1 << 20]

        def has_text(text):
            return lambda w: w["text"] == text

        def launch_with_scraps(x, count, scrap=b"old"):
            folder = None
            for i in range(1, count + 1):
                folder = write_scrap(x, f"Clipboard {i}", scrap + str(i).encode())
            return folder

        def copy_during_the_scraps_restore(scraps_back):
            def run(x):
                folder = launch_with_scraps(x, 20, big_scrap)
                x.write_clipboard(b"at launch")
                wait_until(lambda: x.read_clipboard() == b"at launch", 5)
                p = Program(x)
                self.assertTrue(wait_until(lambda: scraps_left(folder) <= 20 - scraps_back, 30, 0.002),
                                "the restore under way")
                x.write_clipboard(b"copied")
                return p, 22, b"copied", has_text("copied")
            return run

        def click_while_another_program_copies(owner_args, click_after, made):
            def run(x):
                x.write_clipboard(b"zero")
                p = Program(x)
                p.wait_for_window("Clipboard 0")
                x.write_clipboard(b"one")
                p.wait_for_window("Clipboard 1")
                time.sleep(0.7)
                start_owner(x, owner_args)
                time.sleep(click_after)
                p.activate("Clipboard 0")
                return p, 3, b"zero", made
            return run

        def launch_while_the_owner_is_busy(x):
            launch_with_scraps(x, 2)
            start_owner(x, ["--busy-for", "2", "UTF8_STRING=text:busy copy"])
            return Program(x), 3, b"busy copy", has_text("busy copy")

        # name, the sequence (returns the program, the clipboard windows at the end, the clipboard at
        # the end and which window holds the other program's clipboard)
        table = [
            ("copy as the first scrap comes back", copy_during_the_scraps_restore(1)),
            ("copy halfway through the scraps", copy_during_the_scraps_restore(10)),
            ("copy as the last scrap comes back", copy_during_the_scraps_restore(20)),
            ("click during a slow INCR copy",
             click_while_another_program_copies(["--incr", "1024", "UTF8_STRING=gen:15M"], 0.3,
                                                lambda w: any(f["size"] == 15 << 20 for f in w["flavours"]))),
            ("click while the owner is busy",
             click_while_another_program_copies(["--busy-for", "2", "UTF8_STRING=text:busy copy"], 0.7,
                                                has_text("busy copy"))),
            ("launch with scraps while the owner is busy", launch_while_the_owner_is_busy),
        ]
        for name, sequence in table:
            with self.subTest(name), XEnv() as x:
                p, count, clipboard, made = sequence(x)
                s = self.settled(p, count)
                self.assertEqual(len([w for w in p.clip_windows(s) if made(w)]), 1,
                                 "the other program's clipboard has its window")
                time.sleep(1.5)
                self.assertEqual(len(p.clip_windows()), count, "no other window")
                self.assertEqual(x.read_clipboard(), clipboard)

    def test_a_click_right_after_a_launch_with_scraps_is_honoured(self):
        with XEnv() as x:
            for i in range(1, 6):
                write_scrap(x, f"Clipboard {i}", f"old {i}".encode())
            x.write_clipboard(b"at launch")
            wait_until(lambda: x.read_clipboard() == b"at launch", 5)
            p = Program(x)
            self.settled(p, 6)
            p.activate("Clipboard 2")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"old 2", 5, 0.02), "the click restores")
            time.sleep(2.5)
            self.assertEqual(x.read_clipboard(), b"old 2")
            self.assertEqual(x.active_window_title(), "Clipboard 2")
            self.assertEqual(p.state()["windows"][0]["title"], "Clipboard 2")


if __name__ == "__main__":
    unittest.main()
