"""The auxiliary windows against the running program: Get Info, Find and Find Again, the scratch
pad and the about window, each with the pause of the clipboard monitor they imply."""
import ctypes
import os
import stat
import time
import unittest

from program import Program
from xenv import STYLED_WORDS_STYL, XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
STYL = "application/x-tamberlocke-styl"
CR = "\r"


class BellWatcher:
    """Counts the X bells rung on the display (XKB bell notifications), through libX11."""
    XkbUseCoreKbd = 0x100
    XkbBellNotifyMask = 1 << 8

    def __init__(self, display):
        x = ctypes.CDLL("libX11.so.6")
        x.XkbOpenDisplay.restype = ctypes.c_void_p
        x.XkbOpenDisplay.argtypes = [ctypes.c_char_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        base, err, major, minor, reason = (ctypes.c_int() for _ in range(5))
        major.value, minor.value = 1, 0
        self.dpy = x.XkbOpenDisplay(display.encode(), ctypes.byref(base), ctypes.byref(err), ctypes.byref(major),
                                    ctypes.byref(minor), ctypes.byref(reason))
        if not self.dpy:
            raise RuntimeError("no XKB on the test display")
        self.base = base.value
        x.XkbSelectEvents(self.dpy, self.XkbUseCoreKbd, self.XkbBellNotifyMask, self.XkbBellNotifyMask)
        x.XSync(self.dpy, 0)
        self.total = 0

    def count(self):
        self.x.XSync(self.dpy, 0)
        event = ctypes.create_string_buffer(256)
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, event)
            if ctypes.c_int.from_buffer(event).value == self.base:
                self.total += 1
        return self.total

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def kinds(state):
    return [w["kind"] for w in state["windows"]]


def aux(state, kind):
    return next((w for w in state["windows"] if w["kind"] == kind), None)


def window_id(x, title):
    ids = x.run(["xdotool", "search", "--name", f"^{title}$"], check=False).decode().split()
    if not ids:
        raise AssertionError(f"no X window titled {title!r}")
    return ids[-1]


def x_height(x, wid):
    out = x.run(["xwininfo", "-id", wid]).decode()
    return next(int(line.split(":")[1]) for line in out.splitlines() if line.strip().startswith("Height:"))


def click(x, title, left, top, content_height=None):
    """A click at a point of the window; given the content's height, the point is one of the content,
    below the window's menu bar."""
    wid = window_id(x, title)
    if content_height is not None:
        top += x_height(x, wid) - content_height
    x.xdotool("mousemove", "--window", wid, str(left), str(top), "click", "1")


class GetInfo(unittest.TestCase):
    def test_every_flavour_with_its_size_and_the_monitor_paused_until_it_closes_by_itself(self):
        with XEnv() as x:
            x.spawn([OWNER, "UTF8_STRING=text:hello world", "text/html=text:<b>hello</b> world"])
            p = Program(x)
            s = p.wait_for_window("Clipboard 0")
            flavours = p.window("Clipboard 0", s)["flavours"]
            self.assertGreaterEqual(len(flavours), 2)
            p.key("ctrl+i", "Clipboard 0")
            opened = time.monotonic()
            s = p.wait_for(lambda s: aux(s, "info") is not None, 5, "the info window")
            expected = (f"Info for Clipboard 0{CR}{CR}Type    Size{CR}"
                        + "".join(f"{f['type']}    {f['size']}{CR}" for f in flavours)
                        + f"{CR}Total   {sum(f['size'] for f in flavours)}")
            info = aux(s, "info")
            self.assertEqual(info["text"], expected)
            self.assertEqual(info["title"], "Untitled")
            self.assertEqual(s["timerMode"], 0, "the monitor is off while the window is open")
            # A change made meanwhile is captured only by the pass at the close.
            x.write_clipboard(b"written while the info window is open")
            time.sleep(1.5)
            self.assertIsNone(p.window("Clipboard 1"))
            s = p.wait_for(lambda s: aux(s, "info") is None, 8, "the info window to close by itself")
            self.assertGreater(time.monotonic() - opened, 4.0, "it stays about 5000 ms")
            s = p.wait_for_window("Clipboard 1", 3)
            self.assertEqual(p.window("Clipboard 1", s)["text"], "written while the info window is open")
            time.sleep(0.8)
            self.assertIsNone(p.window("Clipboard 2"), "one capture pass, one window")

    def test_a_key_press_or_a_click_closes_it_at_once_and_the_monitor_runs_again(self):
        with XEnv() as x:
            x.write_clipboard(b"some text")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            for close in ("key", "click"):
                p.key("ctrl+i", "Clipboard 0")
                p.wait_for(lambda s: aux(s, "info") is not None, 5, "the info window")
                time.sleep(0.3)
                # A modifier alone is no key press.
                x.xdotool("key", "shift")
                time.sleep(0.3)
                self.assertIsNotNone(aux(p.state(), "info"), "a lone Shift leaves it open")
                started = time.monotonic()
                if close == "key":
                    x.xdotool("key", "x")
                else:
                    click(x, "Untitled", 60, 60)
                s = p.wait_for(lambda s: aux(s, "info") is None, 3, f"the close at a {close}")
                self.assertLess(time.monotonic() - started, 2.5)
                self.assertEqual(s["timerMode"], 1, "the capture pass at the close re-arms the monitor")
            self.assertEqual(p.titles(), ["Clipboard 0"])


class Find(unittest.TestCase):
    def test_find_brings_the_first_match_forward_and_find_again_cycles_then_beeps_at_the_end(self):
        with XEnv() as x:
            bells = BellWatcher(x.display)
            p = Program(x)
            for n, text in enumerate([b"alpha one", b"beta", b"alpha two", b"gamma"]):
                x.write_clipboard(text)
                p.wait_for_window(f"Clipboard {n}")
            front = lambda s: s["windows"][0]["title"]
            self.assertEqual(front(p.state()), "Clipboard 3")

            p.key("ctrl+f", "Clipboard 3")
            s = p.wait_for(lambda s: aux(s, "find") is not None, 5, "the find dialog")
            self.assertEqual(aux(s, "find")["text"], "", "the first Find of a run starts empty")
            self.assertEqual(s["timerMode"], 1, "the find dialog leaves the monitor alone")
            x.xdotool("type", "ALPHA")
            x.xdotool("key", "Return")
            s = p.wait_for(lambda s: aux(s, "find") is None and front(s) == "Clipboard 0", 5, "the first match")
            self.assertEqual((s["findString"], s["findCounter"]), ("ALPHA", 2))

            p.key("ctrl+g")
            s = p.wait_for(lambda s: front(s) == "Clipboard 2", 5, "Find Again: the next match")
            self.assertEqual(s["findCounter"], 4)
            before = bells.count()
            p.key("ctrl+g")
            self.assertTrue(wait_until(lambda: bells.count() > before, 3), "no match behind the last: a beep")
            s = p.state()
            self.assertEqual((front(s), s["findCounter"]), ("Clipboard 2", 1))
            p.key("ctrl+g")
            s = p.wait_for(lambda s: front(s) == "Clipboard 0", 5, "Find Again from the start")
            self.assertEqual(s["findCounter"], 2)

            # The next Find shows the last search text; its close box still searches, from the start.
            p.key("ctrl+f", "Clipboard 3")
            s = p.wait_for(lambda s: aux(s, "find") is not None, 5, "the find dialog again")
            self.assertEqual(aux(s, "find")["text"], "ALPHA")
            x.xdotool("type", "zzz")
            x.xdotool("key", "alt+F4")
            s = p.wait_for(lambda s: aux(s, "find") is None and front(s) == "Clipboard 0", 5, "the search after the close box")
            self.assertEqual((s["findString"], s["findCounter"]), ("ALPHA", 2))

            # A text found nowhere: a beep, the counter stays where the Find button put it.
            p.key("ctrl+f", "Clipboard 1")
            p.wait_for(lambda s: aux(s, "find") is not None, 5, "the find dialog")
            before = bells.count()
            x.xdotool("key", "ctrl+a", "BackSpace")
            x.xdotool("type", "  no such text ")
            x.xdotool("key", "Return")
            self.assertTrue(wait_until(lambda: bells.count() > before, 3), "a Find without a match beeps")
            s = p.wait_for(lambda s: aux(s, "find") is None, 3, "the dialog to close")
            self.assertEqual((s["findString"], s["findCounter"]), ("  no such text ", 0))
            bells.close()

    def test_the_field_takes_a_search_text_longer_than_the_toolkits_32767_characters(self):
        head = "".join(chr(ord("a") + i % 26) for i in range(39_990))
        needle = head + "0123456789"
        with XEnv() as x:
            p = Program(x)
            # The first window shares all but the last ten characters: only the whole text tells them apart.
            x.write_clipboard((head + " other end").encode())
            p.wait_for_window("Clipboard 0")
            x.write_clipboard(needle.encode())
            p.wait_for_window("Clipboard 1")
            p.key("ctrl+f", "Clipboard 1")
            p.wait_for(lambda s: aux(s, "find") is not None, 5, "the find dialog")
            x.xdotool("key", "ctrl+v")
            p.wait_for(lambda s: len(aux(s, "find")["text"]) == 40_000, 10, "the pasted text in the field")
            x.xdotool("key", "Return")
            s = p.wait_for(lambda s: aux(s, "find") is None, 5, "the dialog to close")
            self.assertEqual(s["findString"], needle)
            self.assertEqual(s["findCounter"], 3, "the hit is Clipboard 1")


class ScratchPad(unittest.TestCase):
    def fake_program(self, x):
        """An outside window to activate, so that the program loses activation."""
        proc = x.spawn(["xmessage", "-name", "outside", "-title", "outside", "outside"])
        self.assertTrue(wait_until(lambda: x.run(["xdotool", "search", "--name", "^outside$"], check=False).strip(), 5))
        return proc

    def test_new_pad_writes_on_deactivation_without_a_capture_and_on_close_with_one(self):
        with XEnv() as x:
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            self.fake_program(x)
            p.key("ctrl+shift+n", "Clipboard 0")
            s = p.wait_for(lambda s: aux(s, "scratchpad") is not None, 5, "the scratch pad")
            pad = aux(s, "scratchpad")
            self.assertEqual((pad["title"], pad["text"], pad["styled"]), ("ScratchPad", "", False))
            self.assertEqual(s["timerMode"], 0, "the pad pauses the monitor")
            time.sleep(0.3)
            x.xdotool("type", "typed in the pad")
            p.wait_for(lambda s: aux(s, "scratchpad")["text"] == "typed in the pad", 5, "the typed text")

            # Losing activation writes text and style data; nothing is captured.
            p.activate("outside")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"typed in the pad", 5))
            self.assertIn(STYL, x.clipboard_targets())
            time.sleep(1.0)
            self.assertEqual(p.titles(), ["Clipboard 0"])

            # Activating a clipboard window runs a capture pass, which takes what the pad wrote;
            # New Scratch Pad then shows the open pad with its text.
            p.key("ctrl+shift+n", "Clipboard 0")
            s = p.wait_for(lambda s: s["windows"][0]["kind"] == "scratchpad", 5, "the pad in front")
            self.assertEqual(aux(s, "scratchpad")["text"], "typed in the pad")
            self.assertEqual(p.window("Clipboard 1", s)["text"], "typed in the pad")
            self.assertEqual(sorted(f["type"] for f in p.window("Clipboard 1", s)["flavours"]), ["TEXT", "styl"])

            # The Close button: the text alone (never formatted), then one capture pass.
            click(x, "ScratchPad", 330, 18, 301)
            s = p.wait_for(lambda s: aux(s, "scratchpad") is None, 5, "the pad to close")
            self.assertEqual(x.read_clipboard(), b"typed in the pad")
            self.assertNotIn(STYL, x.clipboard_targets())
            s = p.wait_for_window("Clipboard 2", 5)
            self.assertEqual(p.window("Clipboard 2", s)["text"], "typed in the pad")
            self.assertEqual(p.window("Clipboard 2", s)["typeLabel"], "TEXT  ")
            time.sleep(1.0)
            self.assertIsNone(p.window("Clipboard 3"), "exactly one capture follows the close")

    def test_copy_to_scratch_pad_loads_the_clipboard_with_its_style_and_closing_writes_both(self):
        styl = STYLED_WORDS_STYL
        with XEnv() as x:
            x.offer_styled_words()
            p = Program(x)
            s = p.wait_for_window("Clipboard 0")
            self.assertEqual(p.window("Clipboard 0", s)["typeLabel"], "Styled Text")
            x.write_clipboard(b"plain other")
            p.wait_for_window("Clipboard 1")

            p.key("ctrl+shift+e", "Clipboard 0")
            s = p.wait_for(lambda s: aux(s, "scratchpad") is not None, 5, "the scratch pad")
            pad = aux(s, "scratchpad")
            self.assertEqual((pad["text"], pad["styled"]), ("styled words", True))
            self.assertEqual(s["timerMode"], 0)

            # Loaded again while open, from the system clipboard that the activation restored:
            # replaced whole, and the pad is not brought to the front.
            p.key("ctrl+shift+e", "Clipboard 1")
            s = p.wait_for(lambda s: aux(s, "scratchpad")["text"] == "plain other", 5, "the reload")
            self.assertFalse(aux(s, "scratchpad")["styled"])
            self.assertEqual(s["windows"][0]["kind"], "clipboard", "the pad stays behind")

            p.key("ctrl+shift+e", "Clipboard 0")
            s = p.wait_for(lambda s: aux(s, "scratchpad")["text"] == "styled words", 5, "the styled reload")
            self.assertTrue(aux(s, "scratchpad")["styled"])
            p.activate("ScratchPad")
            time.sleep(0.5)
            n = p.state()["mWndID"]
            x.xdotool("key", "alt+F4")
            p.wait_for(lambda s: aux(s, "scratchpad") is None, 5, "the pad to close")
            self.assertEqual(x.read_clipboard(), b"styled words")
            self.assertEqual(x.read_clipboard(STYL), styl, "loaded with style data: the close writes it")
            s = p.wait_for_window(f"Clipboard {n}", 5)
            self.assertEqual(p.window(f"Clipboard {n}", s)["text"], "styled words")
            time.sleep(1.0)
            self.assertIsNone(p.window(f"Clipboard {n + 1}"), "exactly one capture follows the close")


class About(unittest.TestCase):
    def open_about(self, x, p):
        """Opens the Clipboards menu, where About Tamberlocke sits, and clicks that item."""
        p.activate("Clipboard 0")
        time.sleep(0.3)
        click(x, "Clipboard 0", 125, 8)  # the Clipboards menu's title
        s = p.wait_for(lambda s: "About Tamberlocke" in s["popupMenu"], 5, "the menu holding About Tamberlocke")
        item = next(i for i in s["popupMenuItems"] if i["text"] == "About Tamberlocke")
        self.assertTrue(item["enabled"])
        left, top, width, height = item["rect"]
        x.xdotool("mousemove", str(left + width // 2), str(top + height // 2))
        time.sleep(0.2)
        x.xdotool("click", "1")
        p.wait_for(lambda s: aux(s, "about") is not None, 5, "the about window")
        return time.monotonic()

    def test_opens_from_the_menu_pauses_the_monitor_opens_its_links_and_closes_itself(self):
        with XEnv() as x:
            # Links are handed to the desktop's opener: a stand-in that records them.
            bindir = os.path.join(x.tmp, "bin")
            os.makedirs(bindir)
            log = os.path.join(x.tmp, "opened")
            opener = os.path.join(bindir, "xdg-open")
            with open(opener, "w") as f:
                f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{log}"\n')
            os.chmod(opener, os.stat(opener).st_mode | stat.S_IEXEC)
            x.write_clipboard(b"before about")
            p = Program(x, extra_env={"PATH": bindir + os.pathsep + os.environ["PATH"]})
            p.wait_for_window("Clipboard 0")
            opened = self.open_about(x, p)
            s = p.state()
            self.assertEqual(aux(s, "about")["title"], "About Tamberlocke")
            self.assertEqual(s["timerMode"], 0)

            # Pointer over the web link, a click: the link opens and the window stays.
            click(x, "About Tamberlocke", 100, 218, 326)
            self.assertTrue(wait_until(lambda: os.path.exists(log), 2))
            x.xdotool("mousemove", "--window", window_id(x, "About Tamberlocke"), "20", "20")
            p.wait_for(lambda s: aux(s, "about")["webflag"] is False, 1, "the pointer off the link")
            x.write_clipboard(b"written while about is open")
            self.assertIsNotNone(aux(p.state(), "about"))
            self.assertIsNone(p.window("Clipboard 1"))

            s = p.wait_for(lambda s: aux(s, "about") is None, 5, "the about window to close by itself")
            self.assertGreater(time.monotonic() - opened, 2.0, "it stays about 2500 ms")
            with open(log) as f:
                self.assertEqual(f.read().split(), ["https://tamberlocke.example.org/"])
            s = p.wait_for_window("Clipboard 1", 3)
            self.assertEqual(p.window("Clipboard 1", s)["text"], "written while about is open")


if __name__ == "__main__":
    unittest.main()
