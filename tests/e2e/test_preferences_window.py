"""The preferences window of the running program: opened modally by Ctrl+comma, check boxes that
change the settings at once, the Close button that applies the clip limit and saves, the close box
that saves nothing, hot-key capture from the live keyboard, and the monitor paused meanwhile."""
import os
import time
import unittest

from prefsfile import FILE_NAME, read_prefs, write_prefs
from program import Program
from xenv import XEnv, wait_until

# Centres of the controls in the window's content area.
CLOSE_BUTTON = (161, 209)
SET_BUTTON = (287, 24)
HOT_KEY_BOX = (28, 26)
TOGGLE_BOX = (28, 57)
FRONT_ONLY_BOX = (28, 86)
GLOBAL_TEXT_BOX = (28, 117)
SAVE_CLIPS_BOX = (28, 177)


def prefs_window(state):
    found = [w for w in state["windows"] if w["kind"] == "preferences"]
    return found[0] if found else None


def open_preferences(p, over="Clipboard 0"):
    p.key("ctrl+comma", over)
    s = p.wait_for(lambda s: prefs_window(s) is not None, 10, "the preferences window")
    p.activate("Preferences")
    return s


def click(x, control):
    """A click at a point of the window's content, below its menu bar."""
    wid = x.run(["xdotool", "search", "--name", "^Preferences$"]).split()[0].decode()
    info = x.run(["xwininfo", "-id", wid]).decode()
    height = next(int(line.split(":")[1]) for line in info.splitlines() if line.strip().startswith("Height:"))
    x.xdotool("mousemove", "--window", wid, str(control[0]), str(control[1] + height - 239))
    x.xdotool("click", "1")


def start_hot_key_capture(x, p):
    """Opens the window and presses Set once the Ctrl+comma that opened it is too old for the
    keyboard layer to report as a tap (it keeps taps for at most 750 ms between polls)."""
    open_preferences(p)
    time.sleep(1.2)
    click(x, SET_BUTTON)


def close_box(x):
    """Closes the front window through the window manager, as its close box does."""
    x.xdotool("key", "alt+F4")


def prefs_bytes(x):
    with open(os.path.join(x.config_home, FILE_NAME), "rb") as f:
        return f.read()


class PreferencesWindow(unittest.TestCase):
    def test_opens_centred_on_the_screen_that_holds_the_pointer(self):
        with XEnv(screen="800x600x24") as x:
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.xdotool("mousemove", "700", "550")
            open_preferences(p)
            frame = wait_until(lambda: x.window_frame("Preferences"), 5)
            self.assertIsNotNone(frame, "the preferences window has no frame")
            left, top, width, height = frame
            self.assertLessEqual(abs(left - (800 - width) // 2), 1, frame)
            self.assertLessEqual(abs(top - (600 - height) // 2), 1, frame)

    def test_opens_modally_mirrors_the_settings_and_pauses_the_monitor(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"HotKeyFlag": 1, "HotKeyText": "cmd opt k", "ToggleFlag": 0,
                                        "ClipLimit": 9, "SaveClips": 1, "GlobalTextFlag": 1, "onlyfrontflag": 2})
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            s = open_preferences(p)
            w = prefs_window(s)
            self.assertEqual((w["title"], w["contentWidth"], w["contentHeight"], w["closeBox"]), ("Preferences", 327, 239, True))
            self.assertTrue(w["modal"])
            self.assertEqual(w["hotKeyLabel"], "cmd opt k")
            self.assertEqual(w["limitText"], "9")
            self.assertEqual(w["hotkeybox"], {"checked": True, "enabled": True})
            self.assertTrue(w["setbuttonEnabled"])
            self.assertEqual(w["togglebox"]["checked"], False)
            self.assertEqual(w["Saveclipboardbox"]["checked"], True)
            self.assertEqual(w["CheckBoxGlobalText"], {"checked": True, "enabled": True})
            # A flag stored as 2 counts as off.
            self.assertEqual(w["CheckBoxFrontOnly"]["checked"], False)
            self.assertEqual(s["timerMode"], 0)

            # Paused: a new clipboard is not captured while the window is open.
            x.write_clipboard(b"while the preferences are open")
            time.sleep(1.5)
            s = p.state()
            self.assertEqual(s["timerMode"], 0)
            self.assertEqual(p.titles(s), ["Clipboard 0"])

            # The Preferences command again, from the window itself: still one window, still modal.
            x.xdotool("key", "--clearmodifiers", "ctrl+comma")
            time.sleep(0.5)
            s = p.state()
            self.assertEqual(len([w for w in s["windows"] if w["kind"] == "preferences"]), 1)

            close_box(x)
            s = p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")
            s = p.wait_for_window("Clipboard 1", 5)
            self.assertEqual(p.window("Clipboard 1", s)["text"], "while the preferences are open")

    def test_check_boxes_act_at_once_and_the_close_box_writes_nothing(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"HotKeyFlag": 0, "ClipLimit": 9, "GlobalTextFlag": 1})
            before = prefs_bytes(x)
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            s = open_preferences(p)
            self.assertFalse(prefs_window(s)["setbuttonEnabled"])

            click(x, HOT_KEY_BOX)
            s = p.wait_for(lambda s: s["settings"]["hotkeyflag"] == 1, 5, "Use Hot Key")
            self.assertTrue(prefs_window(s)["setbuttonEnabled"])

            click(x, SAVE_CLIPS_BOX)
            p.wait_for(lambda s: s["settings"]["saveclips"] == 1, 5, "Save clipboards on quit")

            # Front only unchecks and disables the global text box, which clears its flag.
            click(x, FRONT_ONLY_BOX)
            s = p.wait_for(lambda s: s["settings"]["onlyfrontflag"] == 1, 5, "front only")
            self.assertEqual(s["settings"]["GlobalTextFlag"], 0)
            self.assertEqual(prefs_window(s)["CheckBoxGlobalText"], {"checked": False, "enabled": False})
            click(x, FRONT_ONLY_BOX)
            s = p.wait_for(lambda s: s["settings"]["onlyfrontflag"] == 0, 5, "front only off")
            self.assertEqual(prefs_window(s)["CheckBoxGlobalText"], {"checked": False, "enabled": True})
            self.assertEqual(s["settings"]["GlobalTextFlag"], 0)

            # Letters, blanks and signs are refused by the limit field; the typed limit needs Close.
            x.xdotool("key", "--clearmodifiers", "ctrl+a")
            x.xdotool("type", "a -4")
            s = p.wait_for(lambda s: prefs_window(s)["limitText"] == "4", 5, "the limit field")

            close_box(x)
            s = p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")
            self.assertEqual(prefs_bytes(x), before)
            self.assertEqual(s["settings"]["cliplimit"], 9)
            self.assertEqual((s["settings"]["hotkeyflag"], s["settings"]["saveclips"]), (1, 1))

            # Reopened: the values in memory, the limit as it was.
            s = open_preferences(p)
            w = prefs_window(s)
            self.assertTrue(w["hotkeybox"]["checked"] and w["Saveclipboardbox"]["checked"])
            self.assertEqual(w["limitText"], "9")
            close_box(x)
            p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")

    def test_close_button_applies_the_limit_and_saves_every_setting(self):
        with XEnv() as x:
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            self.assertEqual(prefs_bytes(x), b"")
            open_preferences(p)
            click(x, TOGGLE_BOX)
            p.wait_for(lambda s: s["settings"]["toggleflag"] == 1, 5, "Keep Hidden in Background")
            x.xdotool("key", "--clearmodifiers", "ctrl+a")
            x.xdotool("type", "2")
            p.wait_for(lambda s: prefs_window(s)["limitText"] == "2", 5, "the limit field")
            click(x, CLOSE_BUTTON)
            s = p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")
            self.assertEqual(s["settings"]["cliplimit"], 2)
            self.assertEqual(read_prefs(x.config_home),
                             [("HotKeyText", "cmd c"), ("HotKeyFlag", "0"), ("ToggleFlag", "1"), ("ClipLimit", "2"),
                              ("SaveClips", "0"), ("GlobalTextFlag", "0"), ("onlyfrontflag", "0")])

            # The limit keeps the two front-most clipboards.
            for i in range(1, 4):
                x.write_clipboard(b"clip %d" % i)
                p.wait_for_window(f"Clipboard {i}", 10)
            s = p.wait_for(lambda s: len(p.clip_windows(s)) <= 2, 5, "the limit")
            self.assertEqual(sorted(p.titles(s)), ["Clipboard 2", "Clipboard 3"])

    def test_hot_key_capture_then_return_saves_it_and_it_works(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"HotKeyFlag": 1, "HotKeyText": "cmd c"})
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            start_hot_key_capture(x, p)
            s = p.wait_for(lambda s: prefs_window(s)["hotKeyLabel"] == "Select a hot key", 5, "the prompt")
            self.assertTrue(prefs_window(s)["capturing"])

            # Modifiers alone do not end the capture.
            x.hold_keys("ctrl", 0.8)
            s = p.state()
            self.assertEqual(prefs_window(s)["hotKeyLabel"], "Select a hot key")
            self.assertTrue(prefs_window(s)["capturing"])

            x.hold_keys("ctrl+shift+space", 0.8)
            s = p.wait_for(lambda s: not prefs_window(s)["capturing"], 5, "the capture")
            self.assertEqual(prefs_window(s)["hotKeyLabel"], "cmd sht <space>")
            self.assertEqual(s["settings"]["hotkeytext"], "cmd sht <space>")

            # Return presses the Close button.
            x.xdotool("key", "Return")
            p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")
            self.assertIn(("HotKeyText", "cmd sht <space>"), read_prefs(x.config_home))

            # The monitor reads the new hot key once it runs again.
            x.focus_other_program()
            time.sleep(0.5)
            x.hold_keys("ctrl+shift+space", 0.6)
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Clipboard 0", 5),
                            f"front window is {x.active_window_title()!r}")

    def test_closing_during_a_capture_keeps_the_old_hot_key(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"HotKeyFlag": 1, "HotKeyText": "cmd opt k"})
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            start_hot_key_capture(x, p)
            p.wait_for(lambda s: prefs_window(s)["capturing"], 5, "the capture")
            close_box(x)
            p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")
            x.hold_keys("k", 0.6)
            s = p.state()
            self.assertEqual(s["settings"]["hotkeytext"], "cmd opt k")
            s = open_preferences(p)
            self.assertEqual(prefs_window(s)["hotKeyLabel"], "cmd opt k")
            self.assertFalse(prefs_window(s)["capturing"])

    def test_a_failed_save_is_reported_and_the_settings_stay_in_memory(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"ClipLimit": 9})
            before = prefs_bytes(x)
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            # A folder in the place of the lock marker: the save cannot write it.
            blocker = os.path.join(x.config_home, FILE_NAME + ".lock")
            os.makedirs(os.path.join(blocker, "inside"))
            open_preferences(p)
            click(x, SAVE_CLIPS_BOX)
            x.xdotool("key", "--clearmodifiers", "ctrl+a")
            x.xdotool("type", "3")
            p.wait_for(lambda s: prefs_window(s)["limitText"] == "3", 5, "the limit field")
            click(x, CLOSE_BUTTON)
            box = wait_until(lambda: x.run(["xdotool", "search", "--onlyvisible", "--name", "^Tamberlocke$"],
                                           check=False).split(), 5)
            self.assertTrue(box, "no message about the failed save")
            s = p.state()
            self.assertEqual((s["settings"]["cliplimit"], s["settings"]["saveclips"]), (3, 1))
            x.run(["xdotool", "windowactivate", "--sync", box[0].decode()], check=False)
            x.xdotool("key", "Return")
            s = p.wait_for(lambda s: prefs_window(s) is None, 5, "the window to close")
            self.assertEqual(prefs_bytes(x), before)
            self.assertEqual((s["settings"]["cliplimit"], s["settings"]["saveclips"]), (3, 1))


if __name__ == "__main__":
    unittest.main()
