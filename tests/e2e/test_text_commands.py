"""Text menu commands end to end: each shortcut turns the front clipboard window's text into a new clipboard."""
import time
import unittest

from program import Program
from xenv import STYLED_WORDS_STYL, XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
STYL = "application/x-tamberlocke-styl"


class TextMenuCommands(unittest.TestCase):
    def run_command(self, x, p, title, keys, expected_title):
        p.key(keys, title)
        s = p.wait_for_window(expected_title)
        return s

    def test_shortcuts_write_the_result_and_open_exactly_one_window(self):
        cases = [
            ("ctrl+shift+u", "Hello wörld, again", "HELLO WÖRLD, AGAIN"),
            ("ctrl+shift+l", "Hello WÖRLD", "hello wörld"),
            ("ctrl+u", "a b&c\"", "a%20b&c%22"),
            ("ctrl+minus", "one\r\ntwo\nthree", "onetwothree"),
        ]
        with XEnv() as x:
            x.write_clipboard(b"seed")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            n = 1
            for keys, source, expected in cases:
                x.write_clipboard(source.encode())
                source_title = f"Clipboard {n}"
                p.wait_for_window(source_title)
                result_title = f"Clipboard {n + 1}"
                self.run_command(x, p, source_title, keys, result_title)
                self.assertEqual(x.read_clipboard().decode(), expected, keys)
                s = p.state()
                self.assertEqual(p.window(result_title, s)["text"], expected, keys)
                self.assertEqual(p.window(source_title, s)["text"], source, "the source window never changes")
                time.sleep(0.8)
                self.assertIsNone(p.window(f"Clipboard {n + 2}"), f"{keys}: exactly one new window")
                n += 2

    def test_styled_source_carries_its_style_data_and_text_only_is_off_for_plain_text(self):
        styl = STYLED_WORDS_STYL
        with XEnv() as x:
            x.write_clipboard(b"plain only")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            # Text Only is disabled for a plain "TEXT  " clipboard: its shortcut does nothing.
            p.key("ctrl+shift+t", "Clipboard 0")
            time.sleep(1.0)
            self.assertIsNone(p.window("Clipboard 1"))
            x.offer_styled_words()
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(p.window("Clipboard 1", s)["typeLabel"], "Styled Text")
            p.key("ctrl+shift+u", "Clipboard 1")
            p.wait_for_window("Clipboard 2")
            self.assertEqual(x.read_clipboard().decode(), "STYLED WORDS")
            self.assertEqual(x.read_clipboard(STYL), styl)
            # Text Only on a styled clipboard: plain text, no style data.
            p.key("ctrl+shift+t", "Clipboard 1")
            s = p.wait_for_window("Clipboard 3")
            self.assertEqual(x.read_clipboard().decode(), "styled words")
            self.assertNotIn(STYL, x.clipboard_targets())


if __name__ == "__main__":
    unittest.main()
