"""Saved clipboards end to end: scraps written at quit and restored at the next launch, documents
imported from the command line and the Open command, and documents written by Save."""
import json
import os
import shutil
import signal
import stat
import struct
import subprocess
import time
import unittest

from macfiles import sidecar_codes
from prefsfile import write_prefs
from program import Program
from xenv import XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
DOCWRITER = build_path("tests", "tools", "tl_docwriter")
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
UNIT_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "unit", "data")
SCRAPS = "Tamberlocke Scraps"
HEADER = b"\x04" + b" " * 9


# --- the program's files, as the tests read and write them ------------------------------------
def saved_document(flavours):
    """A saved-clipboard document of (type, data) pairs (UTF-16 data as on this little-endian machine)."""
    out = HEADER
    for code, data in flavours:
        out += struct.pack(">d", len(data)) + code + data
    return out


def read_document(data):
    """The (type, data) records of a saved-clipboard document."""
    records, at = [], 10
    while at < len(data):
        (length,) = struct.unpack(">d", data[at:at + 8])
        n = int(length)
        records.append((data[at + 8:at + 12], data[at + 12:at + 12 + n]))
        at += 12 + n
    return records


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def visible_names(folder):
    return sorted((n for n in os.listdir(folder) if not n.startswith(".")), key=str.lower)


def by_number(windows):
    return sorted(windows, key=lambda w: int(w["title"].split()[-1]))


def flavours(window):
    return [(f["type"], f["size"]) for f in window["flavours"]]


def docwriter(path, mac_type, creator, *resources):
    subprocess.run([DOCWRITER, path, mac_type, creator, *resources], check=True, stderr=subprocess.DEVNULL)


def launch_again(x, args=()):
    """A second launch of the program, run to its end; returns its exit status."""
    return subprocess.run([build_path("tamberlocke"), *args], env=x.env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=20).returncode


def dismiss_message(x, p):
    """Closes the message box with Return; true once it is gone (another may follow it)."""
    text = p.state().get("messageBox")

    def dismissed():
        # At launch the box may not have the focus yet: give it the focus, then Return.
        for wid in x.run(["xdotool", "search", "--onlyvisible", "--name", "^Tamberlocke$"], check=False).split():
            x.run(["xdotool", "windowactivate", "--sync", wid.decode()], check=False)
            x.xdotool("key", "Return")
            if wait_until(lambda: p.state().get("messageBox") != text, 1.0, 0.2):
                return True
        return False
    return wait_until(dismissed, 15, 0.5)


def messages_until(x, p, done, timeout=30):
    """Dismisses each message box that comes up until done(state) holds; returns their texts and
    that state."""
    texts = []
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        s = p.state()
        if "messageBox" in s:
            texts.append(s["messageBox"])
            if not dismiss_message(x, p):
                raise AssertionError(f"the message box {s['messageBox']!r} did not close")
        elif done(s):
            return texts, s
        else:
            time.sleep(0.1)
    raise AssertionError(f"timed out; messages so far: {texts}")


class Documents(unittest.TestCase):
    def owner(self, x, *sources):
        proc = x.spawn([OWNER, *sources], stdout=subprocess.PIPE)
        self.assertEqual(proc.stdout.readline(), b"ready\n")
        return proc

    def scraps(self, x):
        return os.path.join(x.config_home, SCRAPS)

    def capture_two(self, x, p):
        """Clipboard 0 from xclip, Clipboard 1 with three targets; returns what Clipboard 1 holds."""
        p.wait_for_window("Clipboard 0")
        utf16 = "two ✓".encode("utf-16-le")
        self.owner(x, "UTF8_STRING=text:two ✓", "text/html=text:<b>two</b>",
                   "text/plain;charset=utf-16=hex:" + utf16.hex())
        s = p.wait_for_window("Clipboard 1")
        return {"TEXT": "two ✓".encode(), "HTML": b"<b>two</b>", "utxt": utf16}, p.window("Clipboard 1", s)

    def test_ctrl_q_saves_every_window_and_the_next_launch_restores_them(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"SaveClips": 1})
            x.write_clipboard("one".encode())
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"one", 5))
            p = Program(x)
            expected, w1 = self.capture_two(x, p)
            self.assertEqual(p.state()["settings"]["saveclips"], 1)
            order = [f["type"] for f in w1["flavours"]]
            self.assertEqual(sorted(order), sorted(expected))

            p.key("ctrl+q", "Clipboard 1")
            self.assertEqual(p.proc.wait(15), 0)

            folder = self.scraps(x)
            self.assertEqual(mode(folder), 0o700)
            self.assertEqual(visible_names(folder), ["Clipboard 0", "Clipboard 1"])
            for name in ("Clipboard 0", "Clipboard 1"):
                path = os.path.join(folder, name)
                self.assertEqual(sidecar_codes(path), (b"WMPL", b"ZQ9J"), name)
                self.assertEqual(mode(path), 0o600, name)
            with open(os.path.join(folder, "Clipboard 0"), "rb") as f:
                self.assertEqual(f.read(), saved_document([(b"TEXT", b"one")]))
            with open(os.path.join(folder, "Clipboard 1"), "rb") as f:
                doc = f.read()
            self.assertEqual(doc[:10], HEADER)
            self.assertEqual(read_document(doc), [(t.encode(), expected[t]) for t in order])

            # The next launch: the launch clipboard first, then the scraps in folder order, each
            # as a new window with a new number; the folder is emptied.
            p2 = Program(x)
            p2.wait_for_window("Clipboard 2", timeout=20)
            # The launch's own clipboard comes forward once the restored windows are shown.
            s = p2.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 0", 10, "Clipboard 0 in front")
            windows = {w["title"]: w for w in p2.clip_windows(s)}
            self.assertEqual(set(windows), {"Clipboard 0", "Clipboard 1", "Clipboard 2"})
            self.assertEqual(windows["Clipboard 0"]["text"], "two ✓")  # the launch clipboard
            self.assertEqual(windows["Clipboard 1"]["text"], "one")
            self.assertEqual(flavours(windows["Clipboard 1"]), [("TEXT", 3)])
            self.assertEqual([f["type"] for f in windows["Clipboard 2"]["flavours"]], order)
            self.assertEqual(visible_names(folder), [])
            self.assertEqual(os.listdir(folder), [], "sidecars go with their scraps")
            # The restored window gives back every flavour byte-exact.
            p2.activate("Clipboard 1")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"one", 5))
            p2.activate("Clipboard 2")
            for target, data in (("UTF8_STRING", expected["TEXT"]), ("text/html", expected["HTML"]),
                                 ("text/plain;charset=utf-16", expected["utxt"])):
                self.assertTrue(wait_until(lambda: x.read_clipboard(target) == data, 5), target)

    def test_sigterm_saves_scraps_and_a_launch_with_documents_leaves_them(self):
        with XEnv() as x:
            folder = self.scraps(x)
            x.write_clipboard(b"not saved")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"not saved", 5))
            # "Save clipboards on quit" off: nothing is written.
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            self.assertEqual(p.quit(), 0)
            self.assertEqual(visible_names(folder), [])

            write_prefs(x.config_home, {"SaveClips": 1})
            x.write_clipboard(b"first run")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"first run", 5))
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            self.assertEqual(p.quit(signal.SIGTERM), 0)
            self.assertEqual(visible_names(folder), ["Clipboard 0"])
            with open(os.path.join(folder, "Clipboard 0"), "rb") as f:
                first_scrap = f.read()
            self.assertEqual(first_scrap, saved_document([(b"TEXT", b"first run")]))

            # A launch with a document: no restore; its own quit must not overwrite the waiting scrap.
            text = os.path.join(x.tmp, "note.txt")
            with open(text, "wb") as f:
                f.write(b"from a document\n")
            docwriter(text, "TEXT", "-")
            p = Program(x, args=[text])
            s = p.wait_for_window("Clipboard 0")
            self.assertEqual(p.window("Clipboard 0", s)["text"], "from a document\r")
            self.assertEqual(p.titles(s), ["Clipboard 0"])
            self.assertEqual(visible_names(folder), ["Clipboard 0"])
            self.assertEqual(p.quit(signal.SIGTERM), 0)
            self.assertEqual(visible_names(folder), ["Clipboard 0", "Clipboard 0 (2)"])
            with open(os.path.join(folder, "Clipboard 0"), "rb") as f:
                self.assertEqual(f.read(), first_scrap)
            with open(os.path.join(folder, "Clipboard 0 (2)"), "rb") as f:
                self.assertEqual(f.read(), saved_document([(b"TEXT", b"from a document\r")]))

            # Without documents both come back, in folder order.
            p = Program(x)
            s = p.wait_for_window("Clipboard 2", timeout=20)
            texts = {w["title"]: w["text"] for w in p.clip_windows(s)}
            self.assertEqual(texts["Clipboard 1"], "first run")
            self.assertEqual(texts["Clipboard 2"], "from a document\r")
            self.assertEqual(visible_names(folder), [])

    def test_every_kind_of_document_becomes_a_clipboard(self):
        with XEnv() as x:
            d = os.path.join(x.tmp, "docs")
            os.makedirs(d)
            png = os.path.join(DATA, "tiny.png")
            with open(png, "rb") as f:
                png_bytes = f.read()

            saved = os.path.join(d, "Saved one")
            saved_flavours = [(b"HTML", b"<i>saved</i>"), (b"TEXT", b"saved text"), (b"zzzz", bytes(range(256)))]
            with open(saved, "wb") as f:
                f.write(saved_document(saved_flavours))
            docwriter(saved, "WMPL", "ZQ9J")

            text_clip = os.path.join(d, "Text clipping")
            styl = bytes.fromhex("000100000000000c0009000400000009000000000000")
            with open(os.path.join(x.tmp, "styl"), "wb") as f:
                f.write(styl)
            docwriter(text_clip, "clpt", "drag", "TEXT:256=clipped text", f"styl:256=@{os.path.join(x.tmp, 'styl')}")

            pict_clip = os.path.join(d, "Picture clipping")
            docwriter(pict_clip, "clpp", "drag", f"PICT:256=pict@{png}")

            png_file = os.path.join(d, "picture.png")
            with open(png_file, "wb") as f:
                f.write(png_bytes)
            jpeg_file = os.path.join(d, "photo.JPG")  # known by its name ending, any letter case
            subprocess.run([DOCWRITER, "--jpeg", png, jpeg_file], check=True, stderr=subprocess.DEVNULL)

            text_file = os.path.join(d, "Read me")
            with open(text_file, "wb") as f:
                f.write(b"line one\r\nline two")
            docwriter(text_file, "TEXT", "ttxt")

            other = os.path.join(d, "data (1).bin")
            with open(other, "wb") as f:
                f.write(b"\x00\x01")

            plain_text = os.path.join(d, "notes.txt")  # no sidecar: a text file by its content type
            with open(plain_text, "wb") as f:
                f.write(b"first note\nsecond note\n")

            x.write_clipboard(b"launch")
            p = Program(x, args=[saved, text_clip, pict_clip, png_file, jpeg_file, text_file, other, plain_text])
            s = p.wait_for_window("Clipboard 7", timeout=30)
            w = {t: p.window(t, s) for t in p.titles(s)}
            self.assertEqual(len(w), 8, p.titles(s))

            self.assertEqual(flavours(w["Clipboard 0"]), [(t.decode(), len(b)) for t, b in saved_flavours])
            self.assertEqual(w["Clipboard 0"]["text"], "saved text")
            self.assertEqual(flavours(w["Clipboard 1"]), [("styl", len(styl)), ("TEXT", len(b"clipped text"))])
            self.assertEqual(w["Clipboard 1"]["text"], "clipped text")
            self.assertEqual([f["type"] for f in w["Clipboard 2"]["flavours"]], ["PICT"])
            self.assertTrue(w["Clipboard 2"]["pictureShown"], "the clipping's picture is drawn")
            for title in ("Clipboard 3", "Clipboard 4"):
                types = [f["type"] for f in w[title]["flavours"]]
                self.assertIn("PNGf", types, title)
                self.assertTrue(w[title]["pictureShown"], title)
            self.assertEqual(w["Clipboard 5"]["text"], "line one\rline two\r")
            self.assertEqual(w["Clipboard 6"]["text"], os.path.join(d, "data\\ \\(1\\).bin"))
            self.assertEqual(w["Clipboard 7"]["text"], "first note\rsecond note\r")

            # The last import is on the clipboard; bring back the picture and the saved document.
            p.activate("Clipboard 4")
            self.assertTrue(wait_until(lambda: "image/png" in x.clipboard_targets(), 5))
            png_back = x.read_clipboard("image/png")
            self.assertTrue(png_back and png_back.startswith(b"\x89PNG"))
            p.activate("Clipboard 0")
            self.assertTrue(wait_until(lambda: x.read_clipboard("text/html") == b"<i>saved</i>", 5))
            self.assertEqual(x.read_clipboard("UTF8_STRING"), b"saved text")

    def test_save_writes_the_document_and_open_reads_it_back(self):
        with XEnv() as x:
            target = os.path.join(x.tmp, "saved", "My clipboard")
            os.makedirs(os.path.dirname(target))
            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            p = Program(x, extra_env={"TAMBERLOCKE_TEST_DIALOG_ANSWER": target})
            p.wait_for_window("Clipboard 0")
            utf16 = "saved ✓".encode("utf-16-le")
            self.owner(x, "text/html=text:<p>saved</p>", "UTF8_STRING=text:saved ✓",
                       "text/plain;charset=utf-16=hex:" + utf16.hex())
            s = p.wait_for_window("Clipboard 1")
            order = [f["type"] for f in p.window("Clipboard 1", s)["flavours"]]
            data = {"HTML": b"<p>saved</p>", "TEXT": "saved ✓".encode(), "utxt": utf16}
            self.assertEqual(sorted(order), sorted(data))

            p.key("ctrl+s", "Clipboard 1")
            self.assertTrue(wait_until(lambda: os.path.exists(target), 10), "Save wrote nothing")
            with open(target, "rb") as f:
                self.assertEqual(f.read(), saved_document([(t.encode(), data[t]) for t in order]))
            self.assertEqual(sidecar_codes(target), (b"WMPL", b"ZQ9J"))
            self.assertEqual(mode(target), 0o600)
            self.assertEqual(visible_names(os.path.dirname(target)), ["My clipboard"])

            # A later save writes the same file again, without asking.
            os.remove(target)
            p.key("ctrl+s", "Clipboard 1")
            self.assertTrue(wait_until(lambda: os.path.exists(target), 10), "the second Save wrote nothing")

            # Open: the document becomes a new clipboard window with the same flavours, and the
            # clipboard serves them byte-exact.
            p.key("ctrl+o", "Clipboard 0")
            s = p.wait_for_window("Clipboard 2")
            self.assertEqual(flavours(p.window("Clipboard 2", s)), flavours(p.window("Clipboard 1", s)))
            for target_name, bytes_ in (("text/html", data["HTML"]), ("text/plain;charset=utf-16", utf16),
                                        ("UTF8_STRING", data["TEXT"])):
                self.assertTrue(wait_until(lambda: x.read_clipboard(target_name) == bytes_, 5), target_name)

        with XEnv() as x:
            # A cancelled dialog writes nothing and opens nothing.
            x.write_clipboard(b"kept")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"kept", 5))
            p = Program(x, extra_env={"TAMBERLOCKE_TEST_DIALOG_ANSWER": ""})
            p.wait_for_window("Clipboard 0")
            before = set(os.listdir(x.tmp))
            p.key("ctrl+s", "Clipboard 0")
            p.key("ctrl+o", "Clipboard 0")
            time.sleep(1.0)
            s = p.state()
            self.assertEqual(p.titles(s), ["Clipboard 0"])
            self.assertEqual(set(os.listdir(x.tmp)) - before, set())

    def test_a_save_that_cannot_write_says_why_and_the_next_save_asks_again(self):
        cases = [("a missing folder", ("no such folder", "My clipboard"), "no such file or directory"),
                 ("a file for a folder", ("a file", "My clipboard"), "not a directory")]
        for name, parts, reason in cases:
            with self.subTest(name), XEnv() as x:
                with open(os.path.join(x.tmp, "a file"), "wb") as f:
                    f.write(b"in the way")
                target = os.path.join(x.tmp, *parts)
                log = os.path.join(x.tmp, "dialogs")
                x.write_clipboard(b"not saved")
                self.assertTrue(wait_until(lambda: x.read_clipboard() == b"not saved", 5))
                p = Program(x, extra_env={"TAMBERLOCKE_TEST_DIALOG_ANSWER": target, "TAMBERLOCKE_TEST_DIALOG_LOG": log})
                p.wait_for_window("Clipboard 0")
                for saves in (1, 2):
                    p.key("ctrl+s", "Clipboard 0")
                    s = p.wait_for(lambda s: "messageBox" in s, 10, "the message box")
                    self.assertEqual(s["messageBox"], f'"My clipboard" could not be saved: {reason}.')
                    self.assertTrue(dismiss_message(x, p), "the message box did not close")
                    # The failed file is not kept: every Save asks for one.
                    with open(log) as f:
                        self.assertEqual([json.loads(line)["dialog"] for line in f], ["save"] * saves)
                with open(os.path.join(x.tmp, "a file"), "rb") as f:
                    self.assertEqual(f.read(), b"in the way")
                self.assertEqual(p.titles(), ["Clipboard 0"])

    def test_option_key_gives_the_path_but_not_at_the_scraps_restore(self):
        with XEnv() as x:
            doc = os.path.join(x.tmp, "Saved doc")
            with open(doc, "wb") as f:
                f.write(saved_document([(b"TEXT", b"document content")]))
            docwriter(doc, "WMPL", "ZQ9J")
            folder = self.scraps(x)
            os.makedirs(folder)
            scrap = os.path.join(folder, "Clipboard 7")
            with open(scrap, "wb") as f:
                f.write(saved_document([(b"TEXT", b"scrap content")]))
            docwriter(scrap, "WMPL", "ZQ9J")

            x.xdotool("keydown", "alt")
            try:
                p = Program(x, args=[doc])
                s = p.wait_for_window("Clipboard 0")
                self.assertEqual(p.window("Clipboard 0", s)["text"], doc.replace(" ", "\\ "))
                self.assertEqual(p.quit(), 0)

                x.write_clipboard(b"at launch")
                self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
                p = Program(x)
                s = p.wait_for_window("Clipboard 1")
                self.assertEqual(p.window("Clipboard 1", s)["text"], "scrap content")
                self.assertEqual(visible_names(folder), [])
            finally:
                x.xdotool("keyup", "alt")

    def test_a_saved_clipboard_of_2000_records_is_put_on_the_clipboard_whole(self):
        with XEnv() as x:
            doc = os.path.join(x.tmp, "many records")
            shutil.copy(os.path.join(UNIT_DATA, "saved-2000-flavours.clp"), doc)
            with open(doc, "rb") as f:
                codes = [t.decode("latin-1") for t, _ in read_document(f.read())]
            self.assertEqual(len(set(codes)), 2000)
            docwriter(doc, "WMPL", "ZQ9J")
            p = Program(x, args=[doc])
            expected = [f"application/x-tamberlocke-type-{c}" for c in codes]
            self.assertTrue(wait_until(lambda: x.clipboard_targets()[-2000:] == expected, 30),
                            x.clipboard_targets()[:10])
            # Its capture pass ran; every record being empty, it keeps no window.
            s = p.wait_for(lambda s: s["mWndID"] == 1, 10, "the capture pass")
            self.assertEqual(p.clip_windows(s), [])

    def test_damaged_documents_give_their_whole_records_or_say_why_they_give_nothing(self):
        with XEnv() as x:
            d = os.path.join(x.tmp, "bad")
            os.makedirs(d)
            huge = os.path.join(d, "huge length")
            with open(huge, "wb") as f:
                f.write(saved_document([(b"TEXT", b"whole record")]) + struct.pack(">d", 1e300) + b"PICTshort")
            docwriter(huge, "WMPL", "ZQ9J")
            negative = os.path.join(d, "negative length")
            with open(negative, "wb") as f:
                f.write(HEADER + struct.pack(">d", -5) + b"TEXTxxxxx")
            docwriter(negative, "WMPL", "ZQ9J")
            truncated = os.path.join(d, "truncated")
            with open(truncated, "wb") as f:
                f.write(HEADER + struct.pack(">d", 100) + b"TEXTonly a few")
            docwriter(truncated, "WMPL", "ZQ9J")
            zero = os.path.join(d, "zero.png")
            open(zero, "wb").close()
            damaged_jpeg = os.path.join(d, "damaged.jpg")  # its header reads, its data does not decode
            shutil.copy(os.path.join(UNIT_DATA, "damaged-jpeg.jpg"), damaged_jpeg)
            broken = os.path.join(d, "broken clipping")
            docwriter(broken, "clpt", "drag", "TEXT:256=clipped")
            side = os.path.join(d, "._broken clipping")
            with open(side, "r+b") as f:
                data = bytearray(f.read())
                (count,) = struct.unpack(">H", data[24:26])
                for i in range(count):
                    entry_id, offset, length = struct.unpack(">III", data[26 + 12 * i:38 + 12 * i])
                    if entry_id == 2:
                        data[offset + 4:offset + 8] = b"\x7f\xff\xff\xf0"  # the map lies past the fork
                f.seek(0)
                f.write(data)
            last = os.path.join(d, "last")
            with open(last, "wb") as f:
                f.write(b"still running")
            docwriter(last, "TEXT", "-")

            x.write_clipboard(b"before the documents")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"before the documents", 5))
            p = Program(x, args=[huge, negative, truncated, zero, damaged_jpeg, broken, last])
            messages, s = messages_until(
                x, p, lambda s: any(w["text"] == "still running\r" for w in p.clip_windows(s)))
            self.assertEqual(p.proc.poll(), None)
            # The record before the damage comes back; a file that gives nothing says so, by name.
            self.assertEqual([w["text"] for w in by_number(p.clip_windows(s))], ["whole record", "still running\r"])
            self.assertEqual(messages, ['"negative length" cannot be opened: it is damaged.',
                                        '"truncated" cannot be opened: it is damaged.',
                                        '"zero.png" cannot be opened: it is not a picture that can be read.',
                                        '"damaged.jpg" cannot be opened: it is not a picture that can be read.',
                                        '"broken clipping" cannot be opened: its resource fork is damaged.'])

    def test_a_saved_clipboard_with_stray_bytes_at_its_end_gives_its_whole_records(self):
        with XEnv() as x:
            records = [(b"HTML", b"<b>kept</b>"), (b"TEXT", b"kept")]
            opened, handed = os.path.join(x.tmp, "opened"), os.path.join(x.tmp, "handed over")
            for path in (opened, handed):
                with open(path, "wb") as f:
                    f.write(saved_document(records) + b"\r\n")
                docwriter(path, "WMPL", "ZQ9J")
            x.write_clipboard(b"at launch")
            p = Program(x, extra_env={"TAMBERLOCKE_TEST_DIALOG_ANSWER": opened})
            p.wait_for_window("Clipboard 0")
            p.key("ctrl+o", "Clipboard 0")
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(launch_again(x, [handed]), 0)
            s = p.wait_for_window("Clipboard 2")
            for title in ("Clipboard 1", "Clipboard 2"):
                self.assertEqual(flavours(p.window(title, s)), [("HTML", 11), ("TEXT", 4)], title)
                self.assertEqual(p.window(title, s)["text"], "kept")
            self.assertNotIn("messageBox", s)
            self.assertTrue(wait_until(lambda: x.read_clipboard("text/html") == b"<b>kept</b>", 5))

    def test_a_pipe_handed_over_is_refused_with_a_message_and_never_opened(self):
        with XEnv() as x:
            pipe = os.path.join(x.tmp, "named pipe")
            os.mkfifo(pipe)
            note = os.path.join(x.tmp, "note")
            with open(note, "wb") as f:
                f.write(b"after the pipe")
            docwriter(note, "TEXT", "-")
            p = Program(x, args=[pipe, note])
            s = p.wait_for(lambda s: "messageBox" in s, 15, "the message box")
            self.assertEqual(s["messageBox"], '"named pipe" cannot be opened: it is not a file or a folder.')
            # Nobody holds the pipe open for reading: opening it for writing finds no reader.
            with self.assertRaises(OSError):
                os.close(os.open(pipe, os.O_WRONLY | os.O_NONBLOCK))

            self.assertTrue(dismiss_message(x, p), "the message box did not close")
            s = p.wait_for_window("Clipboard 0", timeout=15)
            self.assertEqual(p.window("Clipboard 0", s)["text"], "after the pipe\r")
            self.assertEqual(p.titles(s), ["Clipboard 0"])


if __name__ == "__main__":
    unittest.main()
