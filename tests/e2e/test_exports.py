"""Clipping and internet shortcut exports, Play Sound and Get Path against the running program: the
Save As items are enabled by the clipboard's kind, each writes its file through the dialog test
hook, and Open reads a clipping back into the clipboard it was made from."""
import ctypes
import json
import os
import re
import struct
import subprocess
import time
import unittest

from macfiles import read_file, sidecar_codes
from program import Program
from xenv import XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
DOCWRITER = build_path("tests", "tools", "tl_docwriter")
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")

SAVE_AS_ROWS = ["Text Clipping", "Picture Clipping", "Sound Clipping", "Internet Shortcut", "Tamberlocke File"]
STYL = bytes.fromhex("0001 00000000 000E 000B 0003 01 00 000C FFFF 0000 0000")
# No sound server answers here, whatever the machine has.
NO_AUDIO = {"PULSE_SERVER": "unix:/nonexistent/tamberlocke-e2e"}


def snd_resource(samples):
    """A format 1 "snd " resource: one buffer command and a standard header of 8-bit samples at 11 kHz."""
    head = bytes.fromhex("0001 0001 0005 00000080 0001 8051 0000 00000014")
    header = struct.pack(">IIIIIBB", 0, len(samples), 0x2B7745D1, 0, 0, 0, 60)
    return head + header + bytes(samples)


def flavours(window):
    return [(f["type"], f["size"]) for f in window["flavours"]]


def x_geometry(x, title):
    """Left, top, width and height of the window's inside as the X server has it."""
    ids = x.run(["xdotool", "search", "--name", f"^{title}$"], check=False).decode().split()
    if not ids:
        raise AssertionError(f"no X window titled {title!r}")
    out = x.run(["xwininfo", "-id", ids[0]]).decode()
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
    return field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")


class DirectoryWatch:
    """Names created and deleted in a folder (Linux inotify), to see a file that lives only briefly."""
    IN_CREATE, IN_DELETE, IN_NONBLOCK = 0x100, 0x200, 0o4000

    def __init__(self, path):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(self.IN_NONBLOCK)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, path.encode(), self.IN_CREATE | self.IN_DELETE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def events(self):
        out = []
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return out
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack("iIII", data[at:at + 16])
            name = data[at + 16:at + 16 + length].rstrip(b"\0").decode()
            out.append(("created" if mask & self.IN_CREATE else "deleted", name))
            at += 16 + length
        return out

    def close(self):
        os.close(self.fd)


class Exports(unittest.TestCase):
    def owner(self, x, *sources):
        proc = x.spawn([OWNER, *sources], stdout=subprocess.PIPE)
        self.assertEqual(proc.stdout.readline(), b"ready\n")
        proc.stdout.close()
        return proc

    def start(self, x, target, args=(), first="Clipboard 0", extra_env=None):
        os.makedirs(os.path.join(x.tmp, "hook"), exist_ok=True)  # the log keeps out of x.tmp's listing
        self.dialog_log = os.path.join(x.tmp, "hook", "dialogs.jsonl")
        env = {"TAMBERLOCKE_TEST_DIALOG_ANSWER": target, "TAMBERLOCKE_TEST_DIALOG_LOG": self.dialog_log,
               **NO_AUDIO, **(extra_env or {})}
        p = Program(x, args=list(args), extra_env=env)
        p.wait_for_window(first, timeout=20)
        return p

    def dialogs(self):
        """The dialog hook's records so far: (which dialog, its default name, its file-type line)."""
        if not os.path.exists(self.dialog_log):
            return []
        with open(self.dialog_log) as f:
            return [(r["dialog"], r["defaultName"], r["fileType"]) for r in map(json.loads, f)]

    def capture(self, x, p, title, *sources):
        self.owner(x, *sources)
        s = p.wait_for_window(title)
        time.sleep(0.7)  # past the monitor tick that follows the capture
        return p.window(title, s)

    # --- the File menu's Save As submenu, through the real menu bar ------------------------------
    def open_save_as(self, x, p, title):
        """Opens File > Save As... of the window; returns {row: item} of the submenu."""
        p.activate(title)
        time.sleep(0.7)
        gx, gy, _, gh = x_geometry(x, title)
        menu_bar = gh - p.window(title)["contentHeight"]
        self.assertGreater(menu_bar, 0)
        x.xdotool("mousemove", str(gx + 18), str(gy + menu_bar // 2))
        x.xdotool("click", "1")
        s = p.wait_for(lambda s: "Save As..." in s["popupMenu"], 10, "the File menu")
        item = next(i for i in s["popupMenuItems"] if i["text"] == "Save As...")
        left, top, width, height = item["rect"]
        x.xdotool("mousemove", str(left + width // 2), str(top + height // 2))
        x.xdotool("click", "1")
        s = p.wait_for(lambda s: "Text Clipping" in s["popupMenu"], 10, "the Save As submenu")
        time.sleep(0.3)  # the enabled states follow the enabling pass at once, but drawn a turn later
        s = p.state()
        return {i["text"]: i for i in s["popupMenuItems"] if i["text"] in SAVE_AS_ROWS}

    def enabled_exports(self, x, p, title):
        rows = self.open_save_as(x, p, title)
        self.close_menus(x, p)
        self.assertEqual(set(rows), set(SAVE_AS_ROWS))
        self.assertTrue(rows["Tamberlocke File"]["enabled"])
        return {name for name, item in rows.items() if item["enabled"] and name != "Tamberlocke File"}

    def close_menus(self, x, p):
        for _ in range(3):
            if not p.state()["popupMenu"]:
                return
            x.xdotool("key", "Escape")
            time.sleep(0.2)
        p.wait_for(lambda s: not s["popupMenu"], 5, "the menus to close")

    def save_as(self, x, p, title, row):
        rows = self.open_save_as(x, p, title)
        self.assertTrue(rows[row]["enabled"], row)
        left, top, width, height = rows[row]["rect"]
        x.xdotool("mousemove", str(left + width // 2), str(top + height // 2))
        time.sleep(0.2)
        x.xdotool("click", "1")
        p.wait_for(lambda s: not s["popupMenu"], 10, "the menu to close after the choice")

    def open_document(self, p, title, new_title):
        """Ctrl+O in the window: the dialog hook answers with the file just written."""
        p.key("ctrl+o", title)
        return p.window(new_title, p.wait_for_window(new_title))

    # --- the tests ----------------------------------------------------------------------------
    def test_styled_text_exports_a_text_clipping_that_opens_as_the_same_clipboard(self):
        with XEnv() as x:
            target = os.path.join(x.tmp, "out", "my clipping")
            os.makedirs(os.path.dirname(target))
            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            p = self.start(x, target)
            text = "styled ✓ words".encode()
            w = self.capture(x, p, "Clipboard 1", "application/x-tamberlocke-styl=hex:" + STYL.hex(),
                             "UTF8_STRING=text:" + text.decode())
            self.assertEqual(w["typeLabel"], "Styled Text")
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 1"), {"Text Clipping"})
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 0"), {"Text Clipping"})  # label "TEXT  "

            self.save_as(x, p, "Clipboard 1", "Text Clipping")
            self.assertTrue(wait_until(lambda: sidecar_codes(target) == (b"clpt", b"drag"), 10), "no text clipping written")
            self.assertEqual(self.dialogs()[-1][:2], ("save", "Clipboard 1 Clipping"))
            self.assertEqual(os.path.getsize(target), 0)
            self.assertEqual(sorted(os.listdir(os.path.dirname(target))), ["._my clipping", "my clipping"])

            back = self.open_document(p, "Clipboard 0", "Clipboard 2")
            # The Open dialog shows saved clipboards and says so with the file kind's name.
            self.assertEqual(self.dialogs()[-1], ("open", "", "Saved Clipboard"))
            self.assertEqual(back["typeLabel"], "Styled Text")
            self.assertEqual(flavours(back), [("styl", len(STYL)), ("TEXT", len(text))])
            self.assertEqual(back["text"], text.decode())
            self.assertTrue(wait_until(lambda: x.read_clipboard("application/x-tamberlocke-styl") == STYL, 5))
            self.assertEqual(x.read_clipboard("UTF8_STRING"), text)

            # A plain text clipboard gets the default style record.
            os.remove(target)
            os.remove(os.path.join(os.path.dirname(target), "._my clipping"))
            self.save_as(x, p, "Clipboard 0", "Text Clipping")
            self.assertTrue(wait_until(lambda: sidecar_codes(target) == (b"clpt", b"drag"), 10), "no text clipping written")
            back = self.open_document(p, "Clipboard 0", "Clipboard 3")
            self.assertEqual(flavours(back), [("styl", 22), ("TEXT", len(b"at launch"))])
            self.assertEqual(back["text"], "at launch")

    def test_an_address_exports_a_shortcut_and_a_text_clipping(self):
        with XEnv() as x:
            target = os.path.join(x.tmp, "Clipboard 0 Shortcut.url")
            url = "HTTP://example.org/a b"
            x.write_clipboard(url.encode())
            self.assertTrue(wait_until(lambda: x.read_clipboard() == url.encode(), 5))
            p = self.start(x, target)
            self.assertEqual(p.window("Clipboard 0")["typeLabel"], "TEXT  ")
            time.sleep(0.7)
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 0"), {"Text Clipping", "Internet Shortcut"})

            self.save_as(x, p, "Clipboard 0", "Internet Shortcut")
            self.assertTrue(wait_until(lambda: os.path.exists(target), 10), "no shortcut written")
            self.assertEqual(self.dialogs()[-1][:2], ("save", "Clipboard 0 Shortcut.url"))
            self.assertEqual(read_file(target), b"[InternetShortcut]\nURL=HTTP://example.org/a b\n")
            self.assertIsNone(sidecar_codes(target))

            # Text with a line break: written unchanged, over more lines. A leading blank makes it text.
            self.capture(x, p, "Clipboard 1", "UTF8_STRING=text:mailto:x@example.org\nsecond line")
            self.save_as(x, p, "Clipboard 1", "Internet Shortcut")
            self.assertTrue(wait_until(lambda: read_file(target).count(b"\n") == 3, 10))
            self.assertEqual(read_file(target), b"[InternetShortcut]\nURL=mailto:x@example.org\nsecond line\n")
            self.capture(x, p, "Clipboard 2", "UTF8_STRING=text: http://example.org")
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 2"), {"Text Clipping"})

    def test_picture_clipping_round_trip(self):
        with XEnv() as x:
            source = os.path.join(x.tmp, "picture clipping")
            subprocess.run([DOCWRITER, source, "clpp", "drag", f"PICT:256=pict@{os.path.join(DATA, 'tiny.png')}"],
                           check=True, stderr=subprocess.DEVNULL)
            target = os.path.join(x.tmp, "exported")
            p = self.start(x, target, args=[source])
            w = p.window("Clipboard 0")
            self.assertEqual(w["typeLabel"], "Picture")
            pict = x.read_clipboard("image/x-pict")
            self.assertTrue(pict)
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 0"), {"Picture Clipping"})

            self.save_as(x, p, "Clipboard 0", "Picture Clipping")
            self.assertTrue(wait_until(lambda: sidecar_codes(target) == (b"clpp", b"drag"), 10), "no picture clipping written")
            self.assertEqual(os.path.getsize(target), 0)
            x.write_clipboard(b"something else")
            p.wait_for_window("Clipboard 1")
            back = self.open_document(p, "Clipboard 1", "Clipboard 2")
            self.assertEqual(back["typeLabel"], "Picture")
            self.assertEqual(flavours(back), flavours(w))
            self.assertTrue(back["pictureShown"])
            self.assertTrue(wait_until(lambda: x.read_clipboard("image/x-pict") == pict, 5))

            # A clipboard with a picture and other flavours, text among them: text wins.
            png = read_file(os.path.join(DATA, "tiny.png"))
            w = self.capture(x, p, "Clipboard 3", "image/png=@" + os.path.join(DATA, "tiny.png"), "UTF8_STRING=text:caption")
            self.assertIn("PICT  ", w["typeLabel"])
            self.assertIn("TEXT  ", w["typeLabel"])
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 3"), {"Text Clipping"})
            w = self.capture(x, p, "Clipboard 4", "image/png=hex:" + png.hex())
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 4"), {"Picture Clipping"})

    def test_sound_clipping_round_trip_and_play_sound_without_audio(self):
        with XEnv() as x:
            tmpdir = os.path.join(x.tmp, "tmpdir")
            os.makedirs(tmpdir)
            target = os.path.join(x.tmp, "Sound export")
            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            p = self.start(x, target, extra_env={"TMPDIR": tmpdir})
            snd = snd_resource([0x80 + (40 if (i // 25) % 2 else -40) for i in range(4000)])
            w = self.capture(x, p, "Clipboard 1", "application/x-tamberlocke-snd=hex:" + snd.hex())
            self.assertEqual(w["typeLabel"], "Sound")
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 1"), {"Sound Clipping"})

            self.save_as(x, p, "Clipboard 1", "Sound Clipping")
            self.assertTrue(wait_until(lambda: sidecar_codes(target) == (b"clps", b"drag"), 10), "no sound clipping written")
            back = self.open_document(p, "Clipboard 0", "Clipboard 2")
            self.assertEqual(back["typeLabel"], "Sound")
            self.assertEqual(flavours(back), [("snd ", len(snd))])
            self.assertTrue(wait_until(lambda: x.read_clipboard("application/x-tamberlocke-snd") == snd, 5))

            # Play Sound: the temporary sound clipping comes and goes; no audio output, no crash.
            time.sleep(0.7)
            gx, gy, _, gh = x_geometry(x, "Clipboard 2")
            top = gy + gh - back["contentHeight"]
            watch = DirectoryWatch(tmpdir)
            try:
                for _ in range(2):
                    x.xdotool("mousemove", str(gx + 111 + 50), str(top + 72 + 10))
                    x.xdotool("click", "1")
                    time.sleep(0.5)
                events = []
                self.assertTrue(wait_until(lambda: events.extend(watch.events()) or
                                           len([e for e in events if e[0] == "deleted"]) >= 2, 10), events)
            finally:
                watch.close()
            self.assertEqual([e[0] for e in events], ["created", "deleted"] * 2, events)
            self.assertTrue(all(name.startswith("tamberlocke-") for _, name in events), events)
            self.assertEqual(os.listdir(tmpdir), [])
            s = p.state()
            self.assertIsNone(p.proc.poll())
            self.assertEqual(len(p.clip_windows(s)), 3, "playing writes no clipboard")

    def test_unicode_text_alone_enables_no_export(self):
        with XEnv() as x:
            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            p = self.start(x, "")
            w = self.capture(x, p, "Clipboard 1", "text/plain;charset=utf-16=hex:" + "http://x".encode("utf-16-le").hex())
            self.assertEqual(w["typeLabel"], "utxt  ")
            self.assertEqual(self.enabled_exports(x, p, "Clipboard 1"), set())
            # A cancelled save dialog writes nothing.
            before = set(os.listdir(x.tmp))
            self.save_as(x, p, "Clipboard 0", "Text Clipping")
            self.assertTrue(wait_until(lambda: self.dialogs(), 5), "no save dialog asked")
            self.assertEqual(self.dialogs()[-1][:2], ("save", "Clipboard 0 Clipping"))
            time.sleep(1.0)
            self.assertEqual(set(os.listdir(x.tmp)), before)
            self.assertIsNone(p.proc.poll())

    def test_get_path_puts_the_shell_path_of_a_file_with_blanks_on_the_clipboard(self):
        with XEnv() as x:
            chosen = os.path.join(x.tmp, "a folder", "my file (1).txt")
            os.makedirs(os.path.dirname(chosen))
            with open(chosen, "wb") as f:
                f.write(b"content is not read")
            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            p = self.start(x, chosen)
            time.sleep(0.7)
            p.key("ctrl+alt+i", "Clipboard 0")
            s = p.wait_for_window("Clipboard 1")
            expected = chosen.replace(" ", "\\ ").replace("(", "\\(").replace(")", "\\)")
            self.assertEqual(p.window("Clipboard 1", s)["text"], expected)
            self.assertEqual(self.dialogs(), [("open", "", "filepath")])
            self.assertEqual(p.window("Clipboard 1", s)["typeLabel"], "TEXT  ")
            self.assertEqual(x.read_clipboard(), expected.encode())

        with XEnv() as x:
            # Cancelled: nothing on the clipboard, no window.
            x.write_clipboard(b"kept")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"kept", 5))
            p = self.start(x, "")
            time.sleep(0.7)
            p.key("ctrl+alt+i", "Clipboard 0")
            time.sleep(1.5)
            self.assertEqual(p.titles(), ["Clipboard 0"])
            self.assertEqual(x.read_clipboard(), b"kept")


if __name__ == "__main__":
    unittest.main()
