"""Settings written by hand into the preferences file change what the running program reads."""
import os
import unittest

from prefsfile import FILE_NAME, write_prefs
from program import Program
from xenv import XEnv


class SettingsAtStartup(unittest.TestCase):
    def test_first_launch_creates_the_files_and_uses_the_defaults(self):
        with XEnv(screen="1280x800x24") as x:
            p = Program(x)
            s = p.wait_started()
            prefs = os.path.join(x.config_home, FILE_NAME)
            self.assertTrue(os.path.isfile(prefs))
            self.assertEqual(os.path.getsize(prefs), 0)
            self.assertFalse(os.path.exists(prefs + ".lock"))
            self.assertTrue(os.path.isdir(os.path.join(x.config_home, "Tamberlocke Scraps")))
            self.assertEqual(s["settings"], {"hotkeyflag": 0, "hotkeytext": "cmd c", "GlobalTextFlag": 0,
                                             "saveclips": 0, "onlyfrontflag": 0, "toggleflag": 0,
                                             # floor(1280/64) * floor(800/128) / 2
                                             "cliplimit": 60})

    def test_each_setting_written_by_hand_is_read_at_start_up(self):
        written = [("HotKeyFlag", "1"), ("HotKeyText", "cmd opt k"), ("ToggleFlag", "1"), ("ClipLimit", "7"),
                   ("SaveClips", "1"), ("GlobalTextFlag", "1"), ("onlyfrontflag", "1")]
        with XEnv() as x:
            write_prefs(x.config_home, written)
            p = Program(x)
            s = p.wait_started()
            self.assertEqual(s["settings"], {"hotkeyflag": 1, "hotkeytext": "cmd opt k", "GlobalTextFlag": 1,
                                             "saveclips": 1, "onlyfrontflag": 1, "toggleflag": 1, "cliplimit": 7})

    def test_odd_values_read_as_the_program_reads_numbers(self):
        with XEnv() as x:
            write_prefs(x.config_home, [("ClipLimit", "-4"), ("HotKeyText", ""), ("SaveClips", "1x"),
                                        ("GlobalTextFlag", "abc")])
            s = Program(x).wait_started()
            self.assertEqual(s["settings"]["cliplimit"], 0)
            self.assertEqual(s["settings"]["hotkeytext"], "cmd c")
            self.assertEqual(s["settings"]["saveclips"], 1)
            self.assertEqual(s["settings"]["GlobalTextFlag"], 0)


if __name__ == "__main__":
    unittest.main()
