"""The live keyboard layer under Xvfb: key texts read by the key-combination reader (tl_keyprobe)
while xdotool presses keys and another program's window has the focus."""
import json
import os
import subprocess
import threading
import time
import unittest

from xenv import XEnv, build_path, wait_until

PROBE = build_path("tests", "tools", "tl_keyprobe")
INTERVAL = 0.2


class Probe:
    """Runs tl_keyprobe and collects the key text of every poll."""

    def __init__(self, xenv):
        self.texts = []
        self.lock = threading.Lock()
        self.proc = xenv.spawn([PROBE, str(int(INTERVAL * 1000))], stdout=subprocess.PIPE)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            with self.lock:
                self.texts.append(json.loads(line)["text"])

    def mark(self):
        with self.lock:
            return len(self.texts)

    def since(self, mark):
        with self.lock:
            return self.texts[mark:]


@unittest.skipUnless(os.path.exists(PROBE), "tl_keyprobe is not built")
class KeyboardLayerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = XEnv().__enter__()
        cls.focus = cls.x.spawn(["xmessage", "-name", "tlfocus", "-title", "tlfocus", "another program"])
        cls.wid = wait_until(lambda: cls.x.run(["xdotool", "search", "--name", "tlfocus"], check=False).split())
        cls.x.xdotool("windowactivate", "--sync", cls.wid[0].decode())
        cls.probe = Probe(cls.x)
        if not wait_until(lambda: cls.probe.mark() >= 2, 10):
            raise RuntimeError("tl_keyprobe prints nothing")

    @classmethod
    def tearDownClass(cls):
        cls.x.__exit__(None, None, None)

    def polls_during(self, action, settle=2 * INTERVAL + 0.1):
        """The key texts of the polls made while action runs and shortly after."""
        mark = self.probe.mark()
        action()
        time.sleep(settle)
        return self.probe.since(mark)

    def shell(self, script):
        return lambda: self.x.run(["sh", "-c", script])

    def hold(self, keys, seconds):
        return self.shell(f"xdotool keydown {keys}; sleep {seconds}; xdotool keyup {keys}")

    def test_another_window_has_the_focus(self):
        self.assertEqual(self.x.active_window_title(), "tlfocus")

    def test_held_combination_is_read_at_every_poll(self):
        texts = self.polls_during(self.hold("ctrl+shift+u", 1.0))
        self.assertGreaterEqual(texts.count("cmd sht u"), 4, texts)
        first = texts.index("cmd sht u")
        run = texts[first:first + texts.count("cmd sht u")]
        self.assertEqual(set(run), {"cmd sht u"}, texts)

    def test_quick_tap_is_read_once(self):
        for attempt in range(5):
            texts = self.polls_during(self.shell("xdotool keydown ctrl+c; sleep 0.03; xdotool keyup ctrl+c"))
            self.assertEqual(texts.count("cmd c"), 1, f"tap {attempt}: {texts}")
            self.assertEqual([t for t in texts if t not in ("", "cmd c", "cmd ")], [], texts)

    def test_modifier_tapped_alone_is_read_once(self):
        texts = self.polls_during(self.shell("xdotool keydown shift; sleep 0.03; xdotool keyup shift"))
        self.assertEqual(texts.count("sht "), 1, texts)

    def test_nothing_held_reads_empty(self):
        texts = self.polls_during(lambda: time.sleep(3 * INTERVAL))
        self.assertTrue(texts and all(t == "" for t in texts), texts)

    def test_key_texts_of_the_layout(self):
        cases = [
            ("ctrl+shift+space", "cmd sht <space>"),
            ("ctrl+KP_Add", "cmd num +"),
            ("ctrl+KP_Subtract", "cmd num -"),
            ("ctrl+minus", "cmd -"),
            ("ctrl+shift+equal", "cmd sht ="),
            ("ctrl+backslash", "cmd \\"),
            ("ctrl+alt+space", "cmd opt <space>"),
            ("ctrl+alt+u", "cmd opt u"),
            ("super+a", "ctr a"),
            ("Return", "<return>"),
            ("KP_Enter", "num <enter>"),
            ("Tab", "<tab>"),
            ("BackSpace", "<delete>"),
            ("Escape", "<escape>"),
            ("KP_End", "num 1"),  # the keypad 1 key gives its digit, Num Lock or not
            ("Left", "num \x1c"),
            ("Up", "num \x1e"),
            ("F5", "num \x10"),
            ("Home", "num \x01"),
            ("Delete", "num \x7f"),
            ("Next", "num \x0c"),
            ("ctrl+u+c", "cmd c"),  # two letters: the lower Mac code (c) wins
            ("Shift_R", "sht \x00"),  # a right-hand modifier counts as the key
        ]
        for keys, expected in cases:
            with self.subTest(keys=keys):
                texts = self.polls_during(self.hold(keys, 3 * INTERVAL))
                self.assertIn(expected, texts)

    def test_caps_lock_engaged_adds_its_word(self):
        self.x.xdotool("key", "Caps_Lock")
        try:
            texts = self.polls_during(self.hold("ctrl+shift+u", 3 * INTERVAL))
            self.assertIn("cmd sht clk u", texts)
            self.assertNotIn("cmd sht u", texts)
        finally:
            self.x.xdotool("key", "Caps_Lock")
        texts = self.polls_during(self.hold("ctrl+shift+u", 3 * INTERVAL))
        self.assertIn("cmd sht u", texts)

    def test_without_a_display_nothing_is_held(self):
        env = dict(self.x.env)
        env.pop("DISPLAY")
        res = subprocess.run([PROBE, "20", "3"], env=env, stdout=subprocess.PIPE, timeout=30)
        self.assertEqual(res.returncode, 0)
        lines = [json.loads(line) for line in res.stdout.splitlines()]
        self.assertEqual([(l["text"], l["key"]) for l in lines], [("", "")] * 3)


if __name__ == "__main__":
    unittest.main()
