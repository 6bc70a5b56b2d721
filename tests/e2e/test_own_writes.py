"""The program's own writes (a click's restore, a text command, Date) after what other programs did
to the clipboard just before: a clear, a copy an instant earlier, an owner that sends no data, a
server clock that wrapped. No write is refused or lost, none waits long, no copy is lost, and the
window in front holds what is on the clipboard."""
import sys
import time
import unittest

from prefsfile import write_prefs
from test_history import start_owner, start_with, texts
from xenv import XEnv, wait_until

UPPERCASE = "ctrl+shift+u"
DATE = "ctrl+shift+d"


def front(p, state=None):
    return (state or p.state())["windows"][0]


class Checks(unittest.TestCase):
    def on_clipboard(self, x, text, timeout=5, what="the clipboard"):
        self.assertTrue(wait_until(lambda: x.read_clipboard(timeout=2) == text, timeout, 0.02),
                        f"{what}: {x.read_clipboard(timeout=2)!r} instead of {text!r}")

    def windows(self, p, count, timeout=15):
        return p.wait_for(lambda s: len(p.clip_windows(s)) == count, timeout, f"{count} clipboard windows")


class AfterAClear(Checks):
    def test_after_the_clipboard_is_cleared_a_click_restores_and_a_text_command_writes(self):
        def clear(x):
            x.run(["xsel", "--clipboard", "--clear"], timeout=10)

        def another_programs(x, p):
            clear(x)

        def the_programs_own(x, p):
            p.activate("Clipboard 1")
            self.on_clipboard(x, b"one")
            clear(x)

        def a_password_managers(x, p):
            start_owner(x, ["x-kde-passwordManagerHint=text:secret", "UTF8_STRING=text:hunter2"])
            time.sleep(0.5)
            clear(x)

        for name, sequence in [("another program's clipboard", another_programs),
                               ("the program's own clipboard", the_programs_own),
                               ("a password manager's secret", a_password_managers)]:
            with self.subTest(name), XEnv() as x:
                p = start_with(x, [b"zero", b"one", b"two"])
                sequence(x, p)
                self.assertTrue(wait_until(lambda: x.read_clipboard(timeout=2) is None, 5), "the clear")
                time.sleep(0.5)
                p.activate("Clipboard 0")
                self.on_clipboard(x, b"zero", what="the click restores")
                time.sleep(0.7)
                p.key(UPPERCASE)
                self.on_clipboard(x, b"ZERO", what="the text command writes")
                s = self.windows(p, 4)
                self.assertEqual(front(p, s)["text"], "ZERO")
                self.assertNotIn("hunter2", texts(p, s).values())


class ACopyJustBeforeTheProgramWrites(Checks):
    def test_a_copy_an_instant_before_a_text_command_or_date_keeps_its_window(self):
        def copy(x):
            start_owner(x, ["UTF8_STRING=text:race"])  # returns once the copy is made

        def busy_copy(x):
            start_owner(x, ["--busy-for", "4", "UTF8_STRING=text:race"])

        def keys(combination):
            return lambda x, p: p.key(combination)

        def global_uppercase(x, p):
            x.hold_keys(UPPERCASE, 0.03)

        # name, the copy, seconds between the copy and the command, the command, the texts its
        # result may have (None: not known in advance, as a date). A command on a window may also
        # have reached the copy's window, had it come up first; a global one acts on the newest text.
        table = [
            ("All Uppercase 0.05 s after a copy", copy, 0.05, keys(UPPERCASE), ("ONE", "RACE")),
            ("All Uppercase 0.35 s after a copy", copy, 0.35, keys(UPPERCASE), ("ONE", "RACE")),
            ("Date 0.1 s after a copy", copy, 0.1, keys(DATE), None),
            ("All Uppercase 1.4 s after a copy whose owner is busy for 4 s", busy_copy, 1.4, keys(UPPERCASE), ("ONE",)),
            ("global All Uppercase 0.05 s after a copy", copy, 0.05, global_uppercase, ("RACE",)),
        ]
        for name, make_copy, delay, command, results in table:
            with self.subTest(name), XEnv() as x:
                global_keys = command is global_uppercase
                if global_keys:
                    write_prefs(x.config_home, {"GlobalTextFlag": 1})
                p = start_with(x, [b"zero", b"one", b"two"])
                p.activate("Clipboard 1")
                self.on_clipboard(x, b"one")
                if global_keys:
                    x.focus_other_program()
                time.sleep(1.0)
                make_copy(x)
                time.sleep(delay)
                command(x, p)
                s = self.windows(p, 5, timeout=20)
                time.sleep(1.5)
                s = p.state()
                self.assertEqual(len(p.clip_windows(s)), 5, "no other window")
                self.assertEqual([w["title"] for w in p.clip_windows(s) if w["text"] == "race"], ["Clipboard 3"],
                                 "the copy has its window, before the command's")
                made = front(p, s)
                self.assertEqual(made["title"], "Clipboard 4", "the command's window is in front")
                if results is not None:
                    self.assertIn(made["text"], results)
                else:
                    self.assertNotIn(made["text"], ("race", "one"))
                self.assertEqual(x.read_clipboard(), made["text"].encode())

    def test_a_click_right_behind_a_copy_leaves_the_clicked_window_in_front(self):
        for delay in (0.0, 0.02, 0.15):
            with self.subTest(delay=delay), XEnv() as x:
                p = start_with(x, [b"zero", b"one", b"two"])
                start_owner(x, ["UTF8_STRING=text:copied"])  # returns once the copy is made
                time.sleep(delay)
                p.activate("Clipboard 0")
                self.on_clipboard(x, b"zero")
                s = self.windows(p, 4)
                time.sleep(1.5)
                s = p.state()
                self.assertEqual(texts(p, s)["Clipboard 3"], "copied")
                self.assertEqual(front(p, s)["title"], "Clipboard 0", "the clicked window in front")
                self.assertEqual(x.active_window_title(), "Clipboard 0")
                self.assertEqual(x.read_clipboard(), b"zero")


class BehindAnOwnerThatSendsNothing(Checks):
    def test_a_click_restores_within_a_few_seconds(self):
        table = [
            ("silent about its only target", ["--silent", "UTF8_STRING", "UTF8_STRING=text:silent"]),
            ("busy for a minute", ["--busy-for", "60", "UTF8_STRING=text:busy"]),
            ("refusing every request at once", ["--no-targets"]),
        ]
        for name, owner in table:
            with self.subTest(name), XEnv() as x:
                p = start_with(x, [b"zero", b"one"])
                start_owner(x, owner)
                time.sleep(0.3)
                clicked = time.monotonic()
                p.activate("Clipboard 0")
                # A read waits on the silent owner, so each try is cut short.
                self.assertTrue(wait_until(lambda: x.read_clipboard(timeout=0.2) == b"zero", 12, 0.02), "the restore")
                took = time.monotonic() - clicked
                print(f"\n{name}: restored {took:.2f} s after the click", file=sys.stderr)
                self.assertLess(took, 5.0)
                self.assertEqual(len(p.clip_windows()), 2, "the silent owner's clipboard has no window")


class AfterTheServerClockWraps(Checks):
    def test_clicks_restore_and_add_no_window(self):
        with XEnv(clock_wraps_in=20) as x:
            self.assertGreater(x.server_time(), 1 << 31, "the server's clock starts near its wrap")
            p = start_with(x, [b"zero", b"one"])
            p.activate("Clipboard 0")
            self.on_clipboard(x, b"zero", what="a click before the wrap")
            self.assertTrue(wait_until(lambda: x.server_time() < 1 << 31, 40, 0.5), "the clock wraps")
            x.write_clipboard(b"late")
            p.wait_for_window("Clipboard 2")
            time.sleep(0.7)
            for title, text in [("Clipboard 1", b"one"), ("Clipboard 0", b"zero"), ("Clipboard 2", b"late")]:
                p.activate(title)
                self.on_clipboard(x, text, what=f"a click on {title} after the wrap")
                time.sleep(0.7)
            time.sleep(1.0)
            self.assertEqual(sorted(texts(p).values()), ["late", "one", "zero"], "no other window")


if __name__ == "__main__":
    unittest.main()
