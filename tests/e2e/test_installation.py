"""The program as installed on a desktop: Help opens the user's manual from the build tree and from
an installed tree, the saved-clipboard file type is known to the desktop by its content, and the
desktop entry is valid."""
import os
import shutil
import stat
import subprocess
import tempfile
import time
import unittest
from urllib.parse import unquote, urlparse

from program import Program
from xenv import XEnv, build_path, wait_until

MANUAL = os.path.join("Parts", "Tamberlocke Users Manual.pdf")
MIME_TYPE = "application/x-tamberlocke-saved-clipboard"


def install_into(prefix):
    subprocess.run(["cmake", "--install", build_path(), "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)


def stand_in_opener(x, status=0, delay=0):
    """An xdg-open that records what it is handed and ends with `status` after `delay` seconds;
    returns the PATH that finds it first and the file it writes."""
    bindir = os.path.join(x.tmp, "bin")
    os.makedirs(bindir, exist_ok=True)
    log = os.path.join(x.tmp, "opened")
    opener = os.path.join(bindir, "xdg-open")
    with open(opener, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{log}"\nsleep {delay}\nexit {status}\n')
    os.chmod(opener, os.stat(opener).st_mode | stat.S_IEXEC)
    return bindir + os.pathsep + os.environ["PATH"], log


def choose_from_clipboards_menu(x, p, *keys):
    """Opens the Clipboards menu of "Clipboard 0" by its title and presses `keys`, then Return."""
    p.activate("Clipboard 0")
    time.sleep(0.3)
    ids = x.run(["xdotool", "search", "--name", "^Clipboard 0$"], check=False).decode().split()
    x.xdotool("mousemove", "--window", ids[-1], "125", "8", "click", "1")
    time.sleep(0.4)
    for key in keys:
        x.xdotool("key", key)
        time.sleep(0.15)
    time.sleep(0.15)
    x.xdotool("key", "Return")


def choose_help_manual(x, p):
    """Help > Tamberlocke Users Manual: Help follows the Clipboards menu and the manual is its first item."""
    choose_from_clipboards_menu(x, p, "Right")


def choose_visit_website(x, p):
    """Visit Our Website... is the second item from the end of the Clipboards menu here: the one
    window item follows it."""
    choose_from_clipboards_menu(x, p, "Up", "Up")


class UsersManual(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tl-install-")
        install_into(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def help_hands_over(self, binary, expected):
        with XEnv() as x:
            path, log = stand_in_opener(x)
            x.write_clipboard(b"reading the manual")
            p = Program(x, binary=binary, extra_env={"PATH": path})
            p.wait_for_window("Clipboard 0")
            for _ in range(3):
                choose_help_manual(x, p)
                if wait_until(lambda: os.path.exists(log), 3):
                    break
            self.assertTrue(os.path.exists(log), "the opener was never called")
            with open(log) as f:
                urls = f.read().split()
            self.assertEqual(len(urls), 1)
            url = urlparse(urls[0])
            self.assertEqual(url.scheme, "file")
            self.assertEqual(os.path.realpath(unquote(url.path)), os.path.realpath(expected))
            self.assertIsNone(p.state().get("messageBox"))

    def test_help_hands_the_build_trees_manual_to_the_desktops_opener(self):
        self.help_hands_over(build_path("tamberlocke"), build_path("resources", MANUAL))

    def test_help_hands_the_installed_manual_to_the_desktops_opener(self):
        self.help_hands_over(os.path.join(self.prefix, "bin", "tamberlocke"),
                             os.path.join(self.prefix, "share", "tamberlocke", MANUAL))

    def test_without_the_manual_help_says_it_is_not_available_and_opens_nothing(self):
        prefix = tempfile.mkdtemp(prefix="tl-install-")
        try:
            install_into(prefix)
            os.remove(os.path.join(prefix, "share", "tamberlocke", MANUAL))
            with XEnv() as x:
                path, log = stand_in_opener(x)
                x.write_clipboard(b"no manual here")
                p = Program(x, binary=os.path.join(prefix, "bin", "tamberlocke"), extra_env={"PATH": path})
                p.wait_for_window("Clipboard 0")
                choose_help_manual(x, p)
                s = p.wait_for(lambda s: s.get("messageBox"), 5, "the message box")
                self.assertEqual(s["messageBox"], "Tamberlocke Users Manual is not available.")
                self.assertFalse(os.path.exists(log))
        finally:
            shutil.rmtree(prefix, ignore_errors=True)

    def test_when_nothing_opens_the_manual_or_the_website_a_message_says_why(self):
        manual = "Tamberlocke Users Manual could not be opened: "
        cases = [("no program for it", 3, choose_help_manual, manual + "no program to open it was found."),
                 ("the file not found", 2, choose_help_manual, manual + "the file was not found."),
                 ("its program failed", 4, choose_help_manual, manual + "the program that opens it failed."),
                 ("another status", 1, choose_help_manual, manual + "the opener ended with status 1."),
                 ("no opener at all", None, choose_visit_website,
                  "https://tamberlocke.example.org/ could not be opened: no program to open it was found.")]
        for name, status, choose, message in cases:
            with_opener = status is not None
            with self.subTest(name), XEnv() as x:
                path, log = stand_in_opener(x, status=status if with_opener else 0)
                if not with_opener:
                    path = os.path.join(x.tmp, "nothing")
                    os.makedirs(path)
                x.write_clipboard(b"nothing opens this")
                p = Program(x, extra_env={"PATH": path})
                p.wait_for_window("Clipboard 0")
                choose(x, p)
                s = p.wait_for(lambda s: s.get("messageBox"), 8, "the message box")
                self.assertEqual(s["messageBox"], message)
                self.assertEqual(os.path.exists(log), with_opener, "whether the stand-in opener ran")

    def test_the_installed_about_window_shows_the_logo_and_the_icon_is_installed(self):
        icon = os.path.join(self.prefix, "share", "icons", "hicolor", "256x256", "apps", "tamberlocke.png")
        with open(icon, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        with XEnv() as x:
            x.write_clipboard(b"about the logo")
            p = Program(x, binary=os.path.join(self.prefix, "bin", "tamberlocke"))
            p.wait_for_window("Clipboard 0")
            about = None
            for _ in range(3):
                # About Tamberlocke is the third item from the end of the Clipboards menu here:
                # Visit Our Website... and the one window item follow it.
                choose_from_clipboards_menu(x, p, "Up", "Up", "Up")
                about = wait_until(lambda: next((w for w in p.state()["windows"] if w["kind"] == "about"), None), 2)
                if about:
                    break
            self.assertIsNotNone(about, "the about window did not open")
            self.assertTrue(about["logo"])


class DesktopIntegration(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tl-install-")
        install_into(cls.prefix)
        cls.share = os.path.join(cls.prefix, "share")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def content_type(self, path):
        subprocess.run(["update-mime-database", os.path.join(self.share, "mime")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, XDG_DATA_DIRS=self.share + os.pathsep + "/usr/share",
                   XDG_DATA_HOME=os.path.join(self.prefix, "no-user-data"))
        out = subprocess.run(["gio", "info", "-a", "standard::content-type", path], env=env, check=True,
                             stdout=subprocess.PIPE).stdout.decode()
        return out.split("standard::content-type:")[1].strip()

    def test_a_saved_clipboard_is_known_by_its_content_and_by_its_extension(self):
        record = b"\x40\x14" + b"\0" * 6 + b"TEXThello"  # 5.0 as a double, "TEXT", five bytes
        with tempfile.TemporaryDirectory() as d:
            cases = [("Clipboard 3", b"\x04" + b" " * 9 + record, MIME_TYPE),  # a scrap: no extension
                     ("kept.clp", b"\x04" + b" " * 9 + record, MIME_TYPE),
                     ("notes", b"hello, just text\n", "text/plain")]
            for name, data, expected in cases:
                with self.subTest(name=name):
                    path = os.path.join(d, name)
                    with open(path, "wb") as f:
                        f.write(data)
                    self.assertEqual(self.content_type(path), expected)

    def test_the_desktop_entry_validates_and_offers_the_program_for_saved_clipboards(self):
        entry = os.path.join(self.share, "applications", "tamberlocke.desktop")
        result = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertEqual(result.stdout.decode().strip(), "", "no warnings either")
        with open(entry) as f:
            lines = f.read().splitlines()
        self.assertIn(f"MimeType={MIME_TYPE};", lines)
        self.assertIn("Icon=tamberlocke", lines)
        self.assertTrue(os.path.isfile(os.path.join(self.share, "mime", "packages", "tamberlocke.xml")))


if __name__ == "__main__":
    unittest.main()
