"""Copies from a window's text area: the whole of a long text, and only the program's own text flavours."""
import unittest

from program import Program
from xenv import STYLED_WORDS_STYL, XEnv, build_path, wait_until

OWNER = build_path("tests", "tools", "tl_clipowner")
STYL = "application/x-tamberlocke-styl"
TEXT_TARGETS = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"}
PROTOCOL = {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE", "INCR"}


def data_targets(x):
    return set(x.clipboard_targets()) - PROTOCOL


def long_text(size):
    """Lines with two-byte letters, cut with ASCII padding to exactly `size` bytes."""
    lines, n, i = [], 0, 0
    while True:
        line = f"{i:05d} caf\u00e9 r\u00e9sum\u00e9\n".encode()
        if n + len(line) > size:
            break
        lines.append(line)
        n += len(line)
        i += 1
    return b"".join(lines) + b"x" * (size - n)


class WindowCopies(unittest.TestCase):
    def test_select_all_and_copy_of_a_long_text_copies_all_of_it_as_text_only(self):
        text = long_text(100_003)
        self.assertGreater(len(text.decode()), 64 * 1024, "more characters than the window shows")
        with XEnv() as x:
            x.write_clipboard(text)
            p = Program(x)
            s = p.wait_for_window("Clipboard 0")
            self.assertTrue(p.window("Clipboard 0", s)["text"].startswith("00000 caf\u00e9"))
            p.key("ctrl+a", "Clipboard 0")
            p.key("ctrl+c")
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual([(f["type"], f["size"]) for f in p.window("Clipboard 1", s)["flavours"]],
                             [("TEXT", 100_003)])
            self.assertEqual(x.read_clipboard("UTF8_STRING"), text)
            self.assertEqual(data_targets(x), TEXT_TARGETS)

    def test_a_styled_text_is_copied_with_its_style_data_and_nothing_else(self):
        styl = STYLED_WORDS_STYL
        with XEnv() as x:
            x.offer_styled_words()
            p = Program(x)
            s = p.wait_for_window("Clipboard 0")
            self.assertEqual(p.window("Clipboard 0", s)["typeLabel"], "Styled Text")
            p.key("ctrl+a", "Clipboard 0")
            p.key("ctrl+c")
            p.wait_for_window("Clipboard 1")
            self.assertEqual(data_targets(x), TEXT_TARGETS | {STYL})
            self.assertEqual(x.read_clipboard(), b"styled words")
            self.assertEqual(x.read_clipboard(STYL), styl)

    def test_a_copy_in_the_scratch_pad_offers_text_and_style_data_only(self):
        with XEnv() as x:
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            p.key("ctrl+shift+n", "Clipboard 0")
            p.wait_for(lambda s: s["windows"][0]["kind"] == "scratchpad", 5, "the scratch pad in front")
            x.xdotool("type", "typed in the pad")
            p.wait_for(lambda s: s["windows"][0]["text"] == "typed in the pad", 5, "the typed text")
            x.xdotool("key", "ctrl+a", "ctrl+c")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"typed in the pad", 5))
            self.assertEqual(data_targets(x), TEXT_TARGETS | {STYL})


if __name__ == "__main__":
    unittest.main()
