"""The scraps folder across launches: what the restore brings back and what it leaves, and the
open clipboards saved when the session ends without Quit (the display lost, a hangup)."""
import os
import signal
import unittest

from macfiles import sidecar_codes
from prefsfile import write_prefs
from program import Program
from test_documents import HEADER, docwriter, read_document, saved_document, visible_names
from xenv import XEnv, wait_until

SCRAPS = "Tamberlocke Scraps"


def by_number(windows):
    return sorted(windows, key=lambda w: int(w["title"].split()[-1]))


class Scraps(unittest.TestCase):
    def test_restore_deletes_only_the_scraps_it_brought_back(self):
        with XEnv() as x:
            folder = os.path.join(x.config_home, SCRAPS)
            os.makedirs(folder)
            root = os.geteuid() == 0  # reads a file whatever its permissions

            def scrap(name, text, typed=True):
                path = os.path.join(folder, name)
                with open(path, "wb") as f:
                    f.write(saved_document([(b"TEXT", text.encode())]))
                if typed:
                    docwriter(path, "WMPL", "ZQ9J")
                return path

            def unreadable(name):
                os.chmod(scrap(name, "unreadable"), 0)

            def damaged_sidecar(name):
                scrap(name, "damaged sidecar", typed=False)
                with open(os.path.join(folder, "._" + name), "wb") as f:
                    f.write(b"not an AppleDouble file")

            def typed_folder(name):
                os.makedirs(os.path.join(folder, name))
                docwriter(os.path.join(folder, name), "WMPL", "ZQ9J")

            def damaged(name):
                path = scrap(name, "damaged at its end", typed=False)
                with open(path, "ab") as f:
                    f.write(b"\r\n")

            def text_file(name):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"some notes")

            # In restore order (the folder lists "Clipboard 10" before "Clipboard 2"): name, how it
            # is made, the text of its window (None: no window), whether it stays.
            table = [
                ("Clipboard 2", lambda n: scrap(n, "two"), "two", False),
                ("Clipboard 3", lambda n: scrap(n, "no sidecar", typed=False), "no sidecar", False),
                ("Clipboard 4", damaged_sidecar, "damaged sidecar", False),
                ("Clipboard 5", unreadable, "unreadable" if root else None, not root),
                ("Clipboard 6", typed_folder, None, True),
                ("Clipboard 7", damaged, None, True),  # kept whole for the next launch
                ("Clipboard 10", lambda n: scrap(n, "ten"), "ten", False),
                ("notes", text_file, "some notes\r", True),  # text by its content type
                ("pipe", lambda n: os.mkfifo(os.path.join(folder, n)), None, True),
            ]
            for name, make, _, _ in table:
                make(name)

            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            log = open(os.path.join(x.tmp, "stderr"), "w+b")
            self.addCleanup(log.close)
            p = Program(x, stderr=log)
            opened = [text for _, _, text, _ in table if text is not None]
            s = p.wait_for(lambda s: len(p.clip_windows(s)) == 1 + len(opened), 30, "the restored windows")
            # The launch clipboard first, then the scraps in the order of their numbers.
            self.assertEqual([w["text"] for w in by_number(p.clip_windows(s))], ["at launch", *opened])
            stays = sorted((name for name, _, _, stays in table if stays), key=str.lower)
            self.assertTrue(wait_until(lambda: visible_names(folder) == stays, 5), visible_names(folder))
            self.assertEqual(sorted(n for n in os.listdir(folder) if n.startswith("._")), ["._Clipboard 6"])
            log.seek(0)
            said = log.read().decode(errors="replace").splitlines()
            for name in stays:
                self.assertEqual(len([line for line in said if f'"{name}"' in line]), 1, (name, said))
            self.assertEqual(p.quit(), 0)

    def test_losing_the_display_or_a_hangup_saves_the_open_clipboards(self):
        for way in ("display lost", "SIGHUP"):
            with self.subTest(way), XEnv() as x:
                write_prefs(x.config_home, {"SaveClips": 1})
                x.write_clipboard(b"first")
                self.assertTrue(wait_until(lambda: x.read_clipboard() == b"first", 5))
                p = Program(x)
                p.wait_for_window("Clipboard 0")
                x.write_clipboard(b"second")
                p.wait_for_window("Clipboard 1")
                if way == "display lost":
                    x._kill(x.xvfb)
                    self.assertEqual(p.proc.wait(20), 1)
                else:
                    self.assertEqual(p.quit(signal.SIGHUP), 0)
                folder = os.path.join(x.config_home, SCRAPS)
                self.assertEqual(visible_names(folder), ["Clipboard 0", "Clipboard 1"])
                for name, text in (("Clipboard 0", b"first"), ("Clipboard 1", b"second")):
                    path = os.path.join(folder, name)
                    with open(path, "rb") as f:
                        doc = f.read()
                    self.assertEqual(doc[:10], HEADER)
                    self.assertEqual(read_document(doc), [(b"TEXT", text)], name)
                    self.assertEqual(sidecar_codes(path), (b"WMPL", b"ZQ9J"), name)


if __name__ == "__main__":
    unittest.main()
