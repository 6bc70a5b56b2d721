"""Tile, Stack, Cycle and Hide, the picture view's resizing and dragging, and the contextual menu,
against the running program under openbox."""
import json
import os
import re
import time
import unittest

from prefsfile import write_prefs
from program import Program, picture_area_fit
from xenv import XEnv, build_path, wait_until

DROP_TARGET = build_path("tests", "tools", "tl_droptarget")
MENU_ROWS = ["New Clipboard", "Get Info...", "Open...", "Save...", "-", "Close", "Close All"]

TILE = "ctrl+alt+t"
STACK = "ctrl+alt+s"
CYCLE = "ctrl+equal"
HIDE = "ctrl+super+h"
SHOW_ALL = "ctrl+shift+super+h"


def read_data(name):
    with open(os.path.join(os.path.dirname(__file__), "data", name), "rb") as f:
        return f.read()


def open_clipboards(x, count, extra_env=None):
    """Starts the program and captures count text clipboards "text 0" .. as Clipboard 0 ...
    (no clipboard limit, whatever the screen size)."""
    write_prefs(x.config_home, {"ClipLimit": 0})
    x.write_clipboard(b"text 0")
    wait_until(lambda: x.read_clipboard() is not None, 5)
    p = Program(x, extra_env=extra_env)
    p.wait_for_window("Clipboard 0")
    for i in range(1, count):
        x.write_clipboard(f"text {i}".encode())
        p.wait_for_window(f"Clipboard {i}")
    time.sleep(0.7)  # past the monitor tick that follows the last capture
    return p


def x_window(x, title):
    ids = x.run(["xdotool", "search", "--name", f"^{title}$"], check=False).decode().split()
    if not ids:
        raise AssertionError(f"no X window titled {title!r}")
    return ids[0]


def x_geometry(x, title):
    """Left, top, width and height of the window's inside (below the frame) as the X server has it."""
    out = x.run(["xwininfo", "-id", x_window(x, title)]).decode()
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
    return field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")


def x_frame(x, title):
    """The rectangle the window manager draws for the window (title bar and borders included)."""
    frame = x.window_frame(title)
    if not frame:
        raise AssertionError(f"{title}: no frame")
    return frame


def bounds(window):
    return window["left"], window["top"], window["width"], window["height"]


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Arrangement(unittest.TestCase):
    def assert_placed(self, x, p, expected, untouched=None):
        """Waits until the program reports the expected bounds; then checks them on the X server: the
        frame's left edge at Left, the menu bar's top at Top, the title bar above it within the 22 px
        the arrangements leave, and the frame's right and bottom edges at Left + Width, Top + Height."""
        def matches(s):
            return all(bounds(p.window(t, s)) == b for t, b in expected.items())
        s = p.wait_for(matches, 10, f"placement {expected}")
        for title, (left, top, width, height) in expected.items():
            def at_place():
                fx, fy, fw, fh = x_frame(x, title)
                title_bar = top - fy
                return (fx, fw, fy + fh) == (left, width, top + height) and 0 < title_bar <= 22
            self.assertTrue(wait_until(at_place, 5), f"{title}: X has the frame {x_frame(x, title)}")
        for title, b in (untouched or {}).items():
            self.assertEqual(bounds(p.window(title, s)), b, title)
        return s

    def assert_frames_fit(self, x, titles, screen):
        """The frames of these windows lie on the screen and do not overlap."""
        frames = {t: x_frame(x, t) for t in titles}
        for t, (fx, fy, fw, fh) in frames.items():
            self.assertTrue(fx >= 0 and fy >= 0 and fx + fw <= screen[0] and fy + fh <= screen[1],
                            f"{t}: frame {frames[t]} leaves the {screen} screen")
        names = sorted(frames)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                self.assertFalse(overlap(frames[a], frames[b]), f"{a} {frames[a]} overlaps {b} {frames[b]}")

    def test_tile_fills_the_grid_from_position_one_and_leaves_the_front_window(self):
        with XEnv(screen="1024x768x24") as x:
            p = open_clipboards(x, 5)
            s = p.state()
            order = [w["title"] for w in s["windows"]]
            self.assertEqual(order, ["Clipboard 4", "Clipboard 3", "Clipboard 2", "Clipboard 1", "Clipboard 0", "Console"])
            front = bounds(p.window("Clipboard 4", s))
            p.key(TILE, "Clipboard 4")
            # n = 5: 3 columns, 2 rows, cells of 341 x 340; visiting positions 1, 5 (the monitor: no cell), 4, 3, 2.
            self.assert_placed(x, p, {
                "Clipboard 3": (0, 44, 341, 340),
                "Clipboard 0": (341, 44, 341, 340),
                "Clipboard 1": (682, 44, 341, 340),
                "Clipboard 2": (0, 406, 341, 340),
            }, untouched={"Clipboard 4": front})
            self.assertEqual(p.state()["windows"][0]["title"], "Clipboard 4", "Tile brings no window forward")

    def test_tile_refuses_more_windows_than_half_the_grid(self):
        with XEnv(screen="200x300x24") as x:  # 3 x 2 cells: at most 3 windows
            p = open_clipboards(x, 4)
            before = {w["title"]: bounds(w) for w in p.clip_windows()}
            p.key(TILE, "Clipboard 3")
            s = p.wait_for(lambda s: "messageBox" in s, 10, "the message box")
            self.assertEqual(s["messageBox"], "A maximum of 3 Clipboards can be displayed in Tile format.  "
                                              "Try closing some Clipboards.")
            x.xdotool("key", "Return")
            s = p.wait_for(lambda s: "messageBox" not in s, 10, "the message box to close")
            self.assertEqual({w["title"]: bounds(w) for w in p.clip_windows(s)}, before)

    def test_stack_cascades_from_the_top_left(self):
        with XEnv(screen="1024x768x24") as x:
            p = open_clipboards(x, 5)
            front = bounds(p.window("Clipboard 4"))
            p.key(STACK, "Clipboard 4")
            self.assert_placed(x, p, {
                "Clipboard 3": (4, 44, 320, 160),
                "Clipboard 0": (28, 64, 320, 160),
                "Clipboard 1": (52, 84, 320, 160),
                "Clipboard 2": (76, 104, 320, 160),
            }, untouched={"Clipboard 4": front})

    def test_stack_restarts_at_the_top_when_a_window_reaches_the_bottom(self):
        with XEnv(screen="640x300x24") as x:
            p = open_clipboards(x, 7)
            p.key(STACK, "Clipboard 6")
            # The fifth window stands at top 124: 124 + 180 >= 300, so the next starts again at (28, 44).
            self.assert_placed(x, p, {
                "Clipboard 5": (4, 44, 320, 160),
                "Clipboard 0": (28, 64, 320, 160),
                "Clipboard 1": (52, 84, 320, 160),
                "Clipboard 2": (76, 104, 320, 160),
                "Clipboard 3": (100, 124, 320, 160),
                "Clipboard 4": (28, 44, 320, 160),
            })

    def test_tiled_frames_fit_their_cells_on_a_small_screen(self):
        with XEnv(screen="800x600x24") as x:
            p = open_clipboards(x, 6)
            p.key(TILE, "Clipboard 5")
            # n = 6: 3 columns, 2 rows, cells of 266 x 256 with 22 px above each for the title bar.
            placed = {"Clipboard 4": (0, 44, 266, 256), "Clipboard 0": (266, 44, 266, 256),
                      "Clipboard 1": (532, 44, 266, 256), "Clipboard 2": (0, 322, 266, 256),
                      "Clipboard 3": (266, 322, 266, 256)}
            self.assert_placed(x, p, placed)
            self.assert_frames_fit(x, placed, (800, 600))

    def test_stacked_frames_stay_on_a_small_screen(self):
        with XEnv(screen="800x600x24") as x:
            p = open_clipboards(x, 22)
            p.key(STACK, "Clipboard 21")
            # The 20th window placed stands at (460, 424), fires both tests, and the 21st starts at (28, 84).
            moved = ["Clipboard 20"] + [f"Clipboard {i}" for i in range(20)]
            self.assert_placed(x, p, {moved[0]: (4, 44, 320, 160), moved[19]: (460, 424, 320, 160),
                                      moved[20]: (28, 84, 320, 160)})
            for t in moved:
                fx, fy, fw, fh = x_frame(x, t)
                self.assertTrue(fx >= 0 and fy >= 0 and fx + fw <= 800 and fy + fh <= 600,
                                f"{t}: frame {(fx, fy, fw, fh)} leaves the screen")

    def test_new_stacked_and_tiled_windows_of_320_x_160_are_the_same_size(self):
        with XEnv(screen="640x408x24") as x:
            p = open_clipboards(x, 4)
            inside = lambda titles: {t: x_geometry(x, t)[2:] for t in titles}
            new = inside([f"Clipboard {i}" for i in range(4)])
            self.assertEqual({bounds(w)[2:] for w in p.clip_windows()}, {(320, 160)})
            self.assertEqual(len(set(new.values())), 1, new)
            same = dict.fromkeys(["Clipboard 2", "Clipboard 0", "Clipboard 1"], new["Clipboard 0"])
            p.key(STACK, "Clipboard 3")
            self.assert_placed(x, p, {"Clipboard 2": (4, 44, 320, 160), "Clipboard 0": (28, 64, 320, 160),
                                      "Clipboard 1": (52, 84, 320, 160)})
            self.assertEqual(inside(same), same, "stacked")
            p.key(TILE, "Clipboard 3")
            # n = 4: 2 columns, 2 rows, cells of 640 / 2 = 320 by (408 - 44) / 2 - 22 = 160.
            self.assert_placed(x, p, {"Clipboard 2": (0, 44, 320, 160), "Clipboard 0": (320, 44, 320, 160),
                                      "Clipboard 1": (0, 226, 320, 160)})
            self.assertEqual(inside(same), same, "tiled")

    def test_cycle_brings_the_rear_most_clipboard_forward_and_restores_it(self):
        with XEnv() as x:
            p = open_clipboards(x, 3)
            p.key(CYCLE, "Clipboard 2")
            s = p.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 0", 10, "Clipboard 0 in front")
            self.assertEqual([w["kind"] for w in s["windows"]][-1], "console", "the monitor stays at the back")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"text 0", 5))
            p.key(CYCLE, "Clipboard 0")
            p.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 1", 10, "Clipboard 1 in front")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"text 1", 5))
            time.sleep(1.0)
            self.assertEqual(p.titles(), ["Clipboard 1", "Clipboard 0", "Clipboard 2"], "a restore opens no window")

    def test_hide_active_clipboard_and_show_all(self):
        with XEnv() as x:
            p = open_clipboards(x, 3)
            p.key(HIDE, "Clipboard 2")
            s = p.wait_for(lambda s: not p.window("Clipboard 2", s)["visible"], 10, "Clipboard 2 hidden")
            self.assertEqual([i["text"] for i in s["windowItems"]], ["Clipboard 0", "Clipboard 1", "Clipboard 2"])
            self.assertEqual(len([e for e in s["findIndex"] if e.startswith("Clipboard 2\u00ff")]), 1)
            self.assertNotIn("Clipboard 2", x.window_titles(p.proc.pid))
            # The window behind takes over and puts its clipboard back.
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"text 1", 5))
            p.key(SHOW_ALL, "Clipboard 1")
            s = p.wait_for(lambda s: p.window("Clipboard 2", s)["visible"], 10, "Clipboard 2 shown again")
            self.assertTrue(wait_until(lambda: "Clipboard 2" in x.window_titles(p.proc.pid), 5))
            self.assertEqual(s["windows"][0]["title"], "Clipboard 1", "the window in front stays in front")


class PictureView(unittest.TestCase):
    def open_picture(self, x):
        x.write_clipboard(b"text first")
        p = Program(x)
        p.wait_for_window("Clipboard 0")
        x.write_clipboard(read_data("big.png"), target="image/png")  # 640 x 572
        s = p.wait_for_window("Clipboard 1")
        w = p.window("Clipboard 1", s)
        self.assertEqual(w["pictureShown"], picture_area_fit(w, 640, 572))
        time.sleep(0.7)
        return p, w["pictureShown"]

    def resize(self, x, p, title, width, height):
        """Resizes the window so that its content area is width x height."""
        w = p.window(title)
        menu_bar = x_geometry(x, title)[3] - w["contentHeight"]
        x.xdotool("windowsize", "--sync", x_window(x, title), str(width), str(height + menu_bar))
        content = lambda s: (p.window(title, s)["contentWidth"], p.window(title, s)["contentHeight"])
        return p.wait_for(lambda s: content(s) == (width, height), 10, f"{title} at {width} x {height}")

    def test_resizing_rescales_from_the_full_size_picture(self):
        with XEnv() as x:
            p, _ = self.open_picture(x)
            for size, shown in [((320, 303), [320, 286]), ((1000, 700), [640, 572]), ((320, 160), [160, 143]),
                                ((1000, 700), [640, 572])]:
                s = self.resize(x, p, "Clipboard 1", *size)
                self.assertEqual(p.window("Clipboard 1", s)["pictureShown"], shown, size)
            # A text window keeps no picture whatever its size.
            s = self.resize(x, p, "Clipboard 0", 500, 400)
            self.assertEqual(p.window("Clipboard 0", s)["pictureShown"], [])
            self.assertTrue(p.window("Clipboard 0", s)["textVisible"])

    def test_a_click_on_the_picture_drags_it_out(self):
        with XEnv() as x:
            out = os.path.join(x.tmp, "drop.json")
            x.spawn([DROP_TARGET, out])
            self.assertTrue(wait_until(lambda: "Drop Target" in x.window_titles(), 10))
            p, shown = self.open_picture(x)
            px, py, _, ph = x_geometry(x, "Clipboard 1")
            menu_bar = ph - p.window("Clipboard 1")["contentHeight"]
            tx, ty, tw, th = x_geometry(x, "Drop Target")
            start = (px + 60, py + menu_bar + 17 + 60)  # inside the shown picture (133 x 119 under openbox)
            end = (tx + tw // 2, ty + th // 2)
            x.xdotool("mousemove", *map(str, start))
            time.sleep(0.3)
            # A click without a move drops nothing and leaves the program answering.
            x.xdotool("click", "1")
            self.assertEqual(len(p.clip_windows()), 2)
            time.sleep(0.5)
            self.assertFalse(os.path.exists(out))
            x.xdotool("mousedown", "1")
            time.sleep(0.3)
            for i in range(1, 11):
                x.xdotool("mousemove", str(start[0] + (end[0] - start[0]) * i // 10),
                          str(start[1] + (end[1] - start[1]) * i // 10))
                time.sleep(0.05)
            time.sleep(0.3)
            x.xdotool("mouseup", "1")
            self.assertTrue(wait_until(lambda: os.path.exists(out), 10), "nothing was dropped")
            with open(out) as f:
                dropped = json.load(f)
            self.assertEqual(dropped["image"], shown, "the picture as shown")
            self.assertEqual(len(dropped["files"]), 1, dropped)
            self.assertEqual(os.path.basename(dropped["files"][0]["path"]), "Clipboard 1.png")
            self.assertEqual(dropped["files"][0]["image"], shown)
            self.assertEqual(len(p.clip_windows()), 2, "the program goes on")


class ContextualMenu(unittest.TestCase):
    def points(self, x, p, title):
        """Screen points on the window's type label and on its text area."""
        gx, gy, _, gh = x_geometry(x, title)
        top = gy + gh - p.window(title)["contentHeight"]  # the content area starts below the menu bar
        return {"label": (gx + 10, top + 8), "text": (gx + 60, top + 17 + 40)}

    def right_click(self, x, point):
        x.xdotool("mousemove", *map(str, point))
        time.sleep(0.2)
        x.xdotool("click", "3")

    def open_menu(self, x, p, point):
        self.right_click(x, point)
        return p.wait_for(lambda s: s["popupMenu"], 10, "the contextual menu")

    def test_rows_and_where_the_menu_opens(self):
        with XEnv() as x:
            p = open_clipboards(x, 2)
            at = self.points(x, p, "Clipboard 1")
            s = self.open_menu(x, p, at["text"])
            self.assertEqual(s["popupMenu"], MENU_ROWS)
            x.xdotool("key", "Escape")
            p.wait_for(lambda s: not s["popupMenu"], 10, "the menu to close")
            self.right_click(x, at["label"])
            time.sleep(1.0)
            self.assertEqual(p.state()["popupMenu"], [], "the type label opens no menu")
            self.assertEqual(p.titles(), ["Clipboard 1", "Clipboard 0"])

    def test_new_clipboard_twice_gives_consecutive_windows_of_the_same_clipboard(self):
        with XEnv() as x:
            p = open_clipboards(x, 2)
            for number in (2, 3):
                title = p.state()["windows"][0]["title"]
                self.open_menu(x, p, self.points(x, p, title)["text"])
                x.xdotool("key", "Down", "Return")
                s = p.wait_for_window(f"Clipboard {number}")
                self.assertEqual(p.window(f"Clipboard {number}", s)["text"], "text 1")

    def choose(self, x, p, title, keys):
        self.open_menu(x, p, self.points(x, p, title)["text"])
        x.xdotool("key", *keys)

    def test_get_info_save_and_open_rows(self):
        with XEnv() as x:
            document = os.path.join(x.tmp, "saved.clp")
            log = os.path.join(x.tmp, "dialogs.jsonl")
            # The file dialogs answer with this file and record what they would show.
            p = open_clipboards(x, 2, extra_env={"TAMBERLOCKE_TEST_DIALOG_ANSWER": document,
                                                 "TAMBERLOCKE_TEST_DIALOG_LOG": log})

            def last_dialog():
                with open(log) as f:
                    return json.loads(f.read().splitlines()[-1])
            self.choose(x, p, "Clipboard 1", ["Down", "Down", "Return"])  # "Get Info..."
            s = p.wait_for(lambda s: any(w["kind"] == "info" for w in s["windows"]), 10, "the get-info window")
            info = next(w for w in s["windows"] if w["kind"] == "info")
            self.assertIn("TEXT", info["text"])
            x.xdotool("key", "ctrl+w")  # closes the get-info window
            p.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 1", 10, "Clipboard 1 in front")
            time.sleep(0.7)
            self.choose(x, p, "Clipboard 1", ["Down", "Down", "Down", "Down", "Return"])  # "Save..."
            self.assertTrue(wait_until(lambda: os.path.exists(document), 10), "Save... wrote no document")
            self.assertEqual((last_dialog()["dialog"], last_dialog()["defaultName"]), ("save", "Clipboard 1"))
            x.write_clipboard(b"something else")
            p.wait_for_window("Clipboard 2")
            time.sleep(0.7)
            self.choose(x, p, "Clipboard 2", ["Down", "Down", "Down", "Return"])  # "Open..."
            s = p.wait_for_window("Clipboard 3")
            self.assertEqual(p.window("Clipboard 3", s)["text"], "text 1")
            self.assertEqual(last_dialog(), {"dialog": "open", "defaultName": "", "fileType": "Saved Clipboard"})

    def test_close_closes_the_front_window_and_close_all_every_clipboard(self):
        with XEnv() as x:
            p = open_clipboards(x, 3)
            self.open_menu(x, p, self.points(x, p, "Clipboard 2")["text"])
            x.xdotool("key", "Up", "Up", "Return")  # "Close", above "Close All"
            s = p.wait_for(lambda s: p.window("Clipboard 2", s) is None, 10, "Clipboard 2 closed")
            self.assertEqual(p.titles(s), ["Clipboard 1", "Clipboard 0"])
            time.sleep(0.7)
            self.open_menu(x, p, self.points(x, p, "Clipboard 1")["text"])
            x.xdotool("key", "Up", "Return")  # "Close All"
            s = p.wait_for(lambda s: not p.clip_windows(s), 10, "every clipboard window closed")
            self.assertEqual(s["windowItems"], [])
            self.assertTrue(any(w["kind"] == "console" for w in s["windows"]))

    def test_close_with_the_option_key_closes_every_clipboard(self):
        with XEnv() as x:
            p = open_clipboards(x, 3)
            # Alt goes down before the menu opens (pressed in an open menu it closes the menu), and the
            # menu is opened by the other contextual click, Ctrl with the left button: openbox keeps
            # Alt with the right button for itself.
            x.xdotool("mousemove", *map(str, self.points(x, p, "Clipboard 2")["text"]))
            time.sleep(0.2)
            x.xdotool("keydown", "alt", "keydown", "ctrl")
            try:
                x.xdotool("click", "1")
                p.wait_for(lambda s: s["popupMenu"], 10, "the contextual menu")
                x.xdotool("keyup", "ctrl")
                x.xdotool("key", "Up", "Up", "Return")  # "Close"
                s = p.wait_for(lambda s: not p.clip_windows(s), 10, "every clipboard window closed")
            finally:
                x.xdotool("keyup", "ctrl", "keyup", "alt")
            self.assertEqual(s["windowItems"], [])

    def test_a_plain_click_on_an_older_window_brings_it_forward(self):
        with XEnv() as x:
            p = open_clipboards(x, 2)
            # Clipboard 0 sits up and left of Clipboard 1: the left end of its label is not covered.
            x.xdotool("mousemove", *map(str, self.points(x, p, "Clipboard 0")["label"]))
            time.sleep(0.2)
            x.xdotool("click", "1")
            p.wait_for(lambda s: s["windows"][0]["title"] == "Clipboard 0", 10, "Clipboard 0 in front")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"text 0", 5))
            time.sleep(1.0)
            self.assertEqual(p.state()["windows"][0]["title"], "Clipboard 0")


if __name__ == "__main__":
    unittest.main()
