"""The program's activation as a user meets it on a desktop: active at launch, in the background while
another program is active, one running copy, hidden and shown again, and its menu bar reachable
whenever it is active."""
import os
import socket
import subprocess
import time
import unittest

from prefsfile import write_prefs
from program import Program
from test_documents import SCRAPS, docwriter, read_document, saved_document, visible_names
from test_installation import choose_help_manual, stand_in_opener
from xenv import XEnv, build_path, wait_until


def window_ids(x, name, visible=True):
    argv = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", f"^{name}$"]
    return [int(i) for i in x.run(argv, check=False).split()]


def stand_in_shown(x):
    return bool(window_ids(x, "Tamberlocke"))


def stacking(x):
    """Managed windows from bottom to top."""
    out = x.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).decode()
    return [int(v.strip().rstrip(","), 16) for v in out.split("#", 1)[1].split()]


def geometry(x, wid):
    out = x.run(["xwininfo", "-id", str(wid)]).decode()
    corner = {line.split(":")[0].strip(): int(line.split(":")[1]) for line in out.splitlines()
              if "Absolute upper-left" in line}
    return {"X": corner["Absolute upper-left X"], "Y": corner["Absolute upper-left Y"]}


def open_first_menu(x, p, title):
    """Clicks the first title of the menu bar of the window with that title; returns the menu's rows."""
    wid = window_ids(x, title)[0]
    p.activate(title)
    g = geometry(x, wid)
    x.xdotool("mousemove", str(g["X"] + 18), str(g["Y"] + 8), "click", "1")
    s = p.wait_for(lambda s: s["popupMenu"], 5, f"a menu of {title!r}")
    return s["popupMenuItems"]


def launch_again(x, args=()):
    """A second launch of the program, run to its end; returns its exit status."""
    return subprocess.run([build_path("tamberlocke"), *args], env=x.env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=20).returncode


class Activation(unittest.TestCase):
    def test_a_launch_is_active_before_its_first_capture_pass(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"onlyfrontflag": 1})
            scraps = os.path.join(x.config_home, SCRAPS)
            os.makedirs(scraps)
            with open(os.path.join(scraps, "Clipboard 4"), "wb") as f:
                f.write(saved_document([(b"TEXT", b"saved at the last quit")]))
            docwriter(os.path.join(scraps, "Clipboard 4"), "WMPL", "ZQ9J")
            x.focus_other_program()
            x.write_clipboard(b"at launch")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"at launch", 5))
            p = Program(x)
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual(p.window("Clipboard 0", s)["text"], "at launch")
            self.assertEqual(p.window("Clipboard 1", s)["text"], "saved at the last quit")
            self.assertTrue(s["isActive"])
            self.assertEqual(os.listdir(scraps), [])

    def test_deactivation_follows_the_desktop_also_without_a_window(self):
        with XEnv() as x:
            x.write_clipboard(b"kept")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            p.key("ctrl+alt+w", "Clipboard 0")
            s = p.wait_for(lambda s: not p.clip_windows(s), 5, "Close All")
            self.assertTrue(s["isActive"])
            self.assertEqual(x.read_clipboard(), b"kept")
            x.focus_other_program()
            p.wait_for(lambda s: not s["isActive"], 5, "the deactivation")
            # With no window in front the deactivation empties the clipboard's text.
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"", 5), x.read_clipboard())
            # Focus going to no window at all changes nothing.
            x.xdotool("windowunmap", "--sync", str(window_ids(x, "Other Program")[0]))
            time.sleep(0.5)
            self.assertFalse(p.state()["isActive"])

    def test_close_all_leaves_the_users_clipboard_and_a_single_close_activates_the_next(self):
        with XEnv() as x:
            x.write_clipboard(b"one")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            for i, text in enumerate((b"two", b"three"), 1):
                x.write_clipboard(text)
                p.wait_for_window(f"Clipboard {i}")
            p.key("ctrl+alt+w", "Clipboard 2")
            p.wait_for(lambda s: not p.clip_windows(s), 5, "Close All")
            time.sleep(0.7)
            self.assertEqual(x.read_clipboard(), b"three")

            x.write_clipboard(b"four")
            p.wait_for_window("Clipboard 3")
            x.write_clipboard(b"five")
            p.wait_for_window("Clipboard 4")
            p.key("ctrl+w", "Clipboard 4")
            # Clipboard 3 comes in front, and its activation puts its clipboard back.
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"four", 5), x.read_clipboard())

    def test_a_second_launch_hands_its_documents_over_and_ends(self):
        with XEnv() as x:
            p = Program(x)
            p.wait_started()
            doc = os.path.join(x.tmp, "handed over.txt")
            with open(doc, "wb") as f:
                f.write(b"from the second launch")
            docwriter(doc, "TEXT", "-")
            self.assertEqual(launch_again(x, [doc]), 0)
            s = p.wait_for(lambda s: any(w["text"].startswith("from the second launch") for w in p.clip_windows(s)),
                           10, "the handed-over document")
            self.assertTrue(s["isActive"])
            self.assertIsNone(p.proc.poll())
            # A crashed program's socket does not block the next launch.
            p.proc.kill()
            p.proc.wait(5)
            again = Program(x)
            again.wait_started()
            self.assertIsNone(again.proc.poll())

    @unittest.skipUnless(os.getuid() == 0, "giving a socket to another user needs root")
    def test_a_socket_of_another_user_is_never_spoken_to(self):
        with XEnv() as x, socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as impostor:
            path = os.path.join(x.runtime_dir, f"tamberlocke-{os.getuid()}-_{x.display.lstrip(':')}")
            impostor.bind(path)
            impostor.listen(1)
            impostor.setblocking(False)
            os.chown(path, 65534, 65534)
            x.write_clipboard(b"mine")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            self.assertIsNone(p.proc.poll())
            with self.assertRaises(BlockingIOError):
                impostor.accept()

    def test_keep_hidden_hides_in_the_background_and_every_activation_shows_it(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"ToggleFlag": 1})
            x.write_clipboard(b"something")
            p = Program(x)
            s = p.wait_for_window("Clipboard 0")
            self.assertFalse(s["iamHidden"])
            self.assertTrue(window_ids(x, "Clipboard 0"), "the launch shows the program")
            for route in ("a second launch", "the window manager"):
                x.focus_other_program()
                p.wait_for(lambda s: s["iamHidden"], 5, f"hidden before {route}")
                self.assertFalse(window_ids(x, "Clipboard 0"))
                if route == "a second launch":
                    self.assertEqual(launch_again(x), 0)
                else:
                    wid = window_ids(x, "Clipboard 0", visible=False)[0]
                    x.xdotool("windowmap", "--sync", str(wid))
                    x.xdotool("windowactivate", "--sync", str(wid))
                s = p.wait_for(lambda s: s["isActive"] and not s["iamHidden"], 5, route)
                self.assertTrue(wait_until(lambda: window_ids(x, "Clipboard 0"), 5), route)

    def test_a_clipboard_captured_while_hidden_stays_hidden_until_the_next_activation(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"ToggleFlag": 1})
            x.write_clipboard(b"something")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            p.wait_for(lambda s: s["iamHidden"], 5, "hidden")
            x.write_clipboard(b"copied in the other program")
            s = p.wait_for_window("Clipboard 1")
            self.assertEqual([i["text"] for i in s["windowItems"]], ["Clipboard 0", "Clipboard 1"])
            time.sleep(1.0)
            self.assertEqual(window_ids(x, "Clipboard [01]"), [], "nothing of the hidden program shows")
            self.assertEqual(x.active_window_title(), "Other Program")
            self.assertEqual(launch_again(x), 0)
            p.wait_for(lambda s: s["isActive"] and not s["iamHidden"], 5, "shown again")
            self.assertTrue(wait_until(lambda: window_ids(x, "Clipboard 0") and window_ids(x, "Clipboard 1"), 5))

    def test_after_a_message_box_the_window_in_front_before_it_is_active_again(self):
        with XEnv() as x:
            write_prefs(x.config_home, {"ToggleFlag": 1})
            path, _ = stand_in_opener(x, status=3, delay=3)
            x.write_clipboard(b"zero")
            p = Program(x, extra_env={"PATH": path})
            p.wait_for_window("Clipboard 0")
            x.write_clipboard(b"one")
            p.wait_for_window("Clipboard 1")
            p.activate("Clipboard 0")
            self.assertTrue(wait_until(lambda: x.read_clipboard() == b"zero", 5))
            written = p.state()["clipboardHandle"]
            # The manual's opener fails after 3 s; meanwhile another program is in front and the
            # program hides. The message box brings it back; OK closes the box.
            choose_help_manual(x, p)
            x.focus_other_program()
            p.wait_for(lambda s: s["iamHidden"], 5, "hidden in the background")
            p.wait_for(lambda s: s.get("messageBox"), 10, "the message box")
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Tamberlocke", 5))
            x.xdotool("key", "Return")
            p.wait_for(lambda s: not s.get("messageBox"), 5, "the message box to close")
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Clipboard 0", 5), x.active_window_title())
            time.sleep(1.0)  # past the window manager's late focus reports
            s = p.state()
            self.assertEqual(p.titles(s), ["Clipboard 0", "Clipboard 1"])
            self.assertEqual(x.active_window_title(), "Clipboard 0")
            self.assertEqual(x.read_clipboard(), b"zero")
            self.assertEqual(s["clipboardHandle"], written, "its clipboard was current: nothing written")

    def test_a_window_opened_in_the_background_stays_below_the_active_program(self):
        with XEnv() as x:
            x.write_clipboard(b"first")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            x.focus_other_program()
            x.write_clipboard(b"made in the background")
            p.wait_for_window("Clipboard 1")
            time.sleep(0.5)
            self.assertEqual(x.active_window_title(), "Other Program")
            order = stacking(x)
            self.assertLess(order.index(window_ids(x, "Clipboard 1")[0]), order.index(window_ids(x, "Other Program")[0]))

    def test_the_menu_bar_stands_in_while_active_without_a_window(self):
        with XEnv() as x:
            x.write_clipboard(b"something")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            self.assertFalse(stand_in_shown(x))
            p.key("ctrl+alt+w", "Clipboard 0")
            self.assertTrue(wait_until(lambda: stand_in_shown(x), 5), "no menu bar after Close All")
            s = p.state()
            self.assertEqual([w["kind"] for w in s["windows"]], ["console"])
            rows = open_first_menu(x, p, "Tamberlocke")
            self.assertTrue(any(r["text"].startswith("Quit") for r in rows), rows)
            x.xdotool("key", "Escape")
            # Closing it only hides it; another program's turn hides it; a second launch brings it up.
            x.xdotool("key", "alt+F4")
            self.assertTrue(wait_until(lambda: not stand_in_shown(x), 5))
            self.assertIsNone(p.proc.poll())
            x.focus_other_program()
            p.wait_for(lambda s: not s["isActive"], 5, "the deactivation")
            self.assertEqual(launch_again(x), 0)
            self.assertTrue(wait_until(lambda: stand_in_shown(x), 5), "no menu bar after a second launch")
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Tamberlocke", 5))
            x.xdotool("key", "--clearmodifiers", "ctrl+q")
            self.assertEqual(p.proc.wait(10), 0)

    def test_every_window_carries_the_menu_bar_and_a_modal_window_limits_it(self):
        with XEnv() as x:
            x.write_clipboard(b"something")
            p = Program(x)
            p.wait_for_window("Clipboard 0")
            p.key("ctrl+shift+n", "Clipboard 0")
            p.wait_for(lambda s: any(w["kind"] == "scratchpad" for w in s["windows"]), 5, "the scratch pad")
            rows = open_first_menu(x, p, "ScratchPad")
            self.assertTrue(any(r["text"].startswith("Quit") and r["enabled"] for r in rows), rows)
            x.xdotool("key", "Escape")

            p.key("ctrl+comma", "ScratchPad")
            p.wait_for(lambda s: any(w["kind"] == "preferences" for w in s["windows"]), 5, "the preferences")
            rows = open_first_menu(x, p, "Preferences")
            self.assertFalse([r for r in rows if r["enabled"] and r["text"] != "-"], "only what the preferences window allows")
            x.xdotool("key", "Right")
            s = p.wait_for(lambda s: any(r["text"].startswith("Select All") for r in s["popupMenuItems"]), 5,
                           "the Edit menu")
            enabled = [r["text"].split("\t")[0] for r in s["popupMenuItems"] if r["enabled"]]
            self.assertIn("Select All", enabled)
            self.assertNotIn("Preferences", enabled)
            x.xdotool("key", "Escape")
            p.wait_for(lambda s: not s["popupMenu"] and any(w["kind"] == "preferences" for w in s["windows"]), 5,
                       "the menu closed, the preferences window still open")
            x.xdotool("key", "--clearmodifiers", "ctrl+q")
            time.sleep(1.0)
            self.assertIsNone(p.proc.poll(), "Quit reacted while the preferences window was open")

    def test_the_editing_keys_in_the_save_dialog_edit_its_file_name(self):
        with XEnv() as x:
            home = os.path.join(x.tmp, "home")
            os.makedirs(home)
            x.write_clipboard(b"Pasted name")
            p = Program(x, extra_env={"HOME": home})
            p.wait_for_window("Clipboard 0")
            # The real dialog, offering "Clipboard 0" in the home folder.
            p.key("ctrl+s", "Clipboard 0")
            self.assertTrue(wait_until(lambda: x.active_window_title() == "Save As", 10), x.active_window_title())
            for keys in ("ctrl+a", "ctrl+v", "Return"):
                p.key(keys)
            target = os.path.join(home, "Pasted name")
            self.assertTrue(wait_until(lambda: os.path.exists(target), 10), visible_names(home))
            self.assertEqual(visible_names(home), ["Pasted name"])
            with open(target, "rb") as f:
                self.assertEqual(read_document(f.read()), [(b"TEXT", b"Pasted name")])


if __name__ == "__main__":
    unittest.main()
