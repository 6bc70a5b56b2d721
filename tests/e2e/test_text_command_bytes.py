"""Remove International Characters on a text that is not valid UTF-8: the bytes it does not replace
stay exactly as they were, in the menu command and in its global twin."""
import unittest

from prefsfile import write_prefs
from program import Program
from xenv import XEnv

SOURCE = b"caf\xc3\xa9 \xff\xfe na\xc3\xafve \x80 \xc3"
RESULT = b"cafe \xff\xfe naive \x80 \xc3"


class RemoveInternationalCharactersOnBytes(unittest.TestCase):
    def test_menu_command(self):
        with XEnv() as x:
            x.write_clipboard(SOURCE)
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            p.key("ctrl+shift+i", "Clipboard 0")
            p.wait_for_window("Clipboard 1")
            self.assertEqual(x.read_clipboard("UTF8_STRING"), RESULT)

    def test_global_twin(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"GlobalTextFlag": 1})
            x.write_clipboard(SOURCE)
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            x.hold_keys("ctrl+shift+i", 0.03)
            p.wait_for_window("Clipboard 1")
            self.assertEqual(x.read_clipboard("UTF8_STRING"), RESULT)


if __name__ == "__main__":
    unittest.main()
