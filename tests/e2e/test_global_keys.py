"""Global keys with another program focused: the hot key brings the program forward, the global text
commands transform the last captured text."""
import time
import unittest

from prefsfile import write_prefs
from program import Program
from xenv import XEnv, wait_until


class GlobalKeys(unittest.TestCase):
    def test_hot_key_brings_the_program_to_the_front(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"HotKeyFlag": 1, "HotKeyText": "cmd c"})
            x.write_clipboard(b"something")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            time.sleep(0.5)
            x.hold_keys("ctrl+c", 0.5)
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Clipboard 0", 5),
                            f"front window is {x.active_window_title()!r}")

    def test_hot_key_shows_the_program_again_after_it_hid_itself(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"HotKeyFlag": 1, "HotKeyText": "cmd c", "ToggleFlag": 1})
            x.write_clipboard(b"something")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            # Keep Hidden in Background: the program hides once it is in the background.
            self.assertTrue(wait_until(lambda: "Clipboard 0" not in x.window_titles(p.proc.pid), 5),
                            "the program did not hide")
            x.hold_keys("ctrl+c", 0.5)
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Clipboard 0", 5),
                            f"front window is {x.active_window_title()!r}")

    def test_global_text_commands_transform_the_last_captured_text(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"GlobalTextFlag": 1})
            x.write_clipboard(b"mirror text")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            # A quick tap, shorter than one tick, is still seen.
            x.hold_keys("ctrl+shift+u", 0.03)
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(p.window("Clipboard 1", s)["text"], "MIRROR TEXT")
            self.assertEqual(x.read_clipboard(), b"MIRROR TEXT")
            time.sleep(1.0)
            self.assertIsNone(p.window("Clipboard 2"), "a tap runs the command once")

    def test_menu_shortcut_answered_by_a_window_is_not_run_again_by_the_global_twin(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"GlobalTextFlag": 1})
            x.write_clipboard(b"a b")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            p.key("ctrl+u", "Clipboard 0")
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(p.window("Clipboard 1", s)["text"], "a%20b")
            time.sleep(1.0)
            self.assertEqual(p.titles(), ["Clipboard 1", "Clipboard 0"], "the menu command ran, its global twin not")
            self.assertEqual(x.read_clipboard(), b"a%20b")
            # In another program the same combination runs the global twin once, on the mirror.
            x.focus_other_program()
            time.sleep(0.5)
            x.xdotool("key", "--clearmodifiers", "ctrl+u")
            s = p.wait_for_window("Clipboard 2")
            self.assertEqual(p.window("Clipboard 2", s)["text"], "a%2520b")
            time.sleep(1.0)
            self.assertIsNone(p.window("Clipboard 3"), "a tap runs the global twin once")

    def test_a_held_combination_repeats_once_per_tick(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"GlobalTextFlag": 1})
            x.write_clipboard(b"again and again")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            x.hold_keys("ctrl+shift+l", 1.5)
            time.sleep(0.5)
            windows = p.clip_windows()
            # 200 ms ticks: about seven runs in 1.5 s; each run opens one window.
            self.assertGreaterEqual(len(windows), 4, [w["title"] for w in windows])
            self.assertLessEqual(len(windows), 10, [w["title"] for w in windows])
            self.assertTrue(all(w["text"] == "again and again" for w in windows))


if __name__ == "__main__":
    unittest.main()
