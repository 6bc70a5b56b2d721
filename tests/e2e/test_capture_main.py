"""The main road under a real X server: captures become numbered windows, activation restores them."""
import os
import unittest

from program import Program, picture_area_fit
from xenv import XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
PHOTO = build_path("tests", "tools", "tl_photo")
WINDOWSHOT = build_path("tests", "tools", "tl_windowshot")


def read_data(name):
    with open(os.path.join(os.path.dirname(__file__), "data", name), "rb") as f:
        return f.read()


def red_and_blue(x, title):
    """The pixels of the window that are clearly red and clearly blue: (count, mean x) of each."""
    wid = x.run(["xdotool", "search", "--name", f"^{title}$"]).decode().split()[0]
    ppm = x.run([WINDOWSHOT, wid])
    header = ppm.split(b"\n", 3)
    width = int(header[1].split()[0])
    pixels = header[3]
    found = {"red": [0, 0], "blue": [0, 0]}
    for i in range(0, len(pixels) - 2, 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        kind = "red" if r > 200 and g < 60 and b < 60 else "blue" if b > 200 and r < 60 and g < 60 else None
        if kind:
            found[kind][0] += 1
            found[kind][1] += (i // 3) % width
    return {k: (n, total / n if n else 0) for k, (n, total) in found.items()}


class CaptureMainRoad(unittest.TestCase):
    def test_launch_text_then_new_texts_each_get_a_window(self):
        with XEnv() as x:
            x.write_clipboard("héllo launch".encode())
            wait_until(lambda: x.read_clipboard() is not None, 5)
            p = Program(x)
            s = p.wait_for_window("Clipboard 0")
            w0 = p.window("Clipboard 0", s)
            self.assertEqual(w0["text"], "héllo launch")
            self.assertEqual(w0["typeLabel"], "TEXT  ")
            x.write_clipboard(b"second")
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(p.window("Clipboard 1", s)["text"], "second")
            x.write_clipboard(b"second")  # the same content again: only the change counts
            s = p.wait_for_window("Clipboard 2")
            self.assertEqual(s["windowItems"][-1]["text"], "Clipboard 2")
            self.assertEqual([i["text"] for i in s["windowItems"]], ["Clipboard 0", "Clipboard 1", "Clipboard 2"])
            # The front window's item, and only it, carries the check mark (set by the next capture pass).
            checked = lambda s: [i["text"] for i in s["windowItems"] if i["checked"]]
            s = p.wait_for(lambda s: checked(s) == ["Clipboard 2"], 5, "the check mark on Clipboard 2 alone")
            # Find index: two empty entries, then one per window.
            self.assertEqual(s["findIndex"][:2], ["", ""])
            self.assertEqual(s["findIndex"][2], "Clipboard 0\u00ffhéllo launchTEXT  ")

    def test_unicode_text_is_shown_before_the_utf8_text(self):
        same = "h\u00e9llo \u20ac \U0001F600\n" * 3
        cases = [
            # UTF-16 text, UTF-8 text, the window's text
            (same, same, same),
            ("unicode \u00fc", "utf8 u", "unicode \u00fc"),
        ]
        with XEnv() as x:
            x.write_clipboard(b"before")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            for n, (unicode, utf8, shown) in enumerate(cases, start=1):
                with self.subTest(shown=shown):
                    x.spawn([OWNER, f"text/plain;charset=utf-16=hex:{unicode.encode('utf-16').hex()}",
                             f"UTF8_STRING=hex:{utf8.encode().hex()}"])
                    s = p.wait_for_window(f"Clipboard {n}")
                    self.assertEqual(p.window(f"Clipboard {n}", s)["text"], shown)
                    self.assertEqual(s["mirrorText"], utf8)

    def test_restore_puts_every_target_back_byte_exact(self):
        with XEnv() as x:
            tmp = x.tmp
            files = {
                "UTF8_STRING": "multi ✓ target".encode(),
                "text/html": b"<b>bold</b>",
                "application/x-binary-test": bytes(range(256)) * 3,
                "image/png": read_data("tiny.png"),
            }
            args = []
            for i, (target, data) in enumerate(files.items()):
                path = os.path.join(tmp, f"f{i}")
                with open(path, "wb") as f:
                    f.write(data)
                args.append(f"{target}=@{path}")
            x.write_clipboard(b"before")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.spawn([OWNER, *args])
            s = p.wait_for_window("Clipboard 1")
            self.assertIn("HTML", p.window("Clipboard 1", s)["typeLabel"])
            x.write_clipboard(b"after")
            p.wait_for_window("Clipboard 2")
            p.activate("Clipboard 1")
            for target, data in files.items():
                wait_until(lambda: x.read_clipboard(target) == data, 5)
                self.assertEqual(x.read_clipboard(target), data, target)
            s = p.state()
            self.assertFalse(any(w["title"] == "Clipboard 3" for w in p.clip_windows(s)),
                             "the restore must not open a new window")
            import time
            time.sleep(1.0)
            self.assertIsNone(p.window("Clipboard 3"), "the restore must not open a new window later either")

    def test_picture_clipboard_shows_the_picture_scaled_to_the_window(self):
        with XEnv() as x:
            x.write_clipboard(b"text first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.write_clipboard(read_data("big.png"), target="image/png")
            s = p.wait_for_window("Clipboard 1")
            w = p.window("Clipboard 1", s)
            # A picture offer gains the translated "PICT" after its own flavours.
            self.assertEqual([f["type"] for f in w["flavours"]], ["PNGf", "PICT"])
            self.assertEqual(w["typeLabel"], "PNGf  PICT  ")
            # 640 x 572 in the content below the label (a 320 x 160 window's, menu bar and frame included).
            self.assertEqual(w["pictureShown"], picture_area_fit(w, 640, 572))
            self.assertFalse(w["textVisible"])
            # From the next pass on, the front window carries the check mark of the Clipboards menu.
            p.wait_for(lambda s: [i["text"] for i in s["windowItems"] if i["checked"]] == ["Clipboard 1"],
                       what="check mark on the front window's item")

    def test_a_photo_larger_than_the_screen_is_drawn(self):
        with XEnv() as x:
            # 8000 x 6000: left half red, right half blue.
            photo = os.path.join(x.tmp, "photo.jpg")
            x.run([PHOTO, "8000", "6000", photo])
            with open(photo, "rb") as f:
                jpeg = f.read()
            x.write_clipboard(b"text first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.write_clipboard(jpeg, target="image/jpeg")
            s = p.wait_for_window("Clipboard 1", timeout=20)
            w = p.window("Clipboard 1", s)
            self.assertEqual([(f["type"], f["size"]) for f in w["flavours"]][0], ("JPEG", len(jpeg)))
            self.assertEqual(w["typeLabel"], "JPEG  PICT  ")
            shown, fit = w["pictureShown"], picture_area_fit(w, 8000, 6000)
            self.assertTrue(shown and all(abs(a - b) <= 1 for a, b in zip(shown, fit)), (shown, fit))
            # Drawn in the window: red on the left, blue on the right, each about half the picture.
            half = shown[0] * shown[1] // 2
            self.assertTrue(wait_until(lambda: min(n for n, _ in red_and_blue(x, "Clipboard 1").values()) > half * 0.8, 10),
                            red_and_blue(x, "Clipboard 1"))
            found = red_and_blue(x, "Clipboard 1")
            self.assertLess(found["red"][1], found["blue"][1], found)

    def test_empty_clipboard_uses_a_number_and_closing_removes_item_and_index(self):
        with XEnv() as x:
            p = Program(x)  # nothing owns the clipboard at launch
            p.wait_started()
            x.write_clipboard(b"first real")
            s = p.wait_for_window("Clipboard 1")
            self.assertIsNone(p.window("Clipboard 0", s))
            self.assertEqual([i["text"] for i in s["windowItems"]], ["Clipboard 1"])
            x.write_clipboard(b"second real")
            p.wait_for_window("Clipboard 2")
            p.key("ctrl+w", "Clipboard 2")
            s = p.wait_for(lambda s: p.window("Clipboard 2", s) is None, what="window closed")
            self.assertEqual([i["text"] for i in s["windowItems"]], ["Clipboard 1"])
            self.assertFalse(any(e.startswith("Clipboard 2\u00ff") for e in s["findIndex"]))


if __name__ == "__main__":
    unittest.main()
