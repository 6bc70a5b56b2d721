"""A private X11 desktop for tests: Xvfb with openbox, a temporary config folder, clipboard helpers.

Usage:
    with XEnv() as x:
        x.write_clipboard(b"hello")            # xclip as the outside owner
        data = x.read_clipboard("UTF8_STRING")  # xclip -o -t TARGET
        p = x.spawn([x.build_path("tamberlocke")])

Every process started with spawn() gets DISPLAY, XDG_RUNTIME_DIR and XDG_CONFIG_HOME of this
environment and is killed at exit.
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

BUILD_DIR = os.environ.get("TL_BUILD_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build")


def build_path(*parts):
    return os.path.join(BUILD_DIR, *parts)


STYL_TARGET = "application/x-tamberlocke-styl"
# The style data of "styled words": one run from offset 0 (font 3, bold, 12 pt, black).
STYLED_WORDS_STYL = bytes.fromhex("0001" "00000000" "000c" "000a" "0003" "01" "00" "000c" "0000" "0000" "ffff")


def wait_until(predicate, timeout=10.0, interval=0.05):
    """Polls predicate until it returns a true value; returns that value or None after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(interval)


def faketime_library():
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not found:
        raise RuntimeError("libfaketime is missing (Debian package libfaketime, installed with faketime)")
    return found[0]


X_TIME_WRAP = 1 << 32  # X server time is 32-bit milliseconds


class XEnv:
    def __init__(self, window_manager=True, screen="1280x800x24", clock_wraps_in=None):
        """clock_wraps_in: seconds after the start at which the X server's clock wraps past 2^32 ms
        (Xvfb runs under libfaketime)."""
        self.window_manager = window_manager
        self.screen = screen
        self.clock_wraps_in = clock_wraps_in
        self.procs = []
        self.tmp = None
        self.display = None

    # --- life cycle -------------------------------------------------------------------------
    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="tl-xenv-")
        self.config_home = os.path.join(self.tmp, "config")
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        os.makedirs(self.config_home)
        os.makedirs(self.runtime_dir, mode=0o700)
        if self.clock_wraps_in is None:
            self._start_xvfb()
        else:
            # The faked clock does not follow the machine's uptime: measure where it stands, then
            # start again that much earlier than the wrap.
            self._start_xvfb({"FAKETIME": "+0s", "LD_PRELOAD": faketime_library()})
            now = self.server_time()
            self._kill(self.xvfb)
            offset = (X_TIME_WRAP - now) // 1000 - self.clock_wraps_in
            self._start_xvfb({"FAKETIME": f"{offset:+d}s", "LD_PRELOAD": faketime_library()})
        if self.window_manager:
            self.spawn(["openbox", "--sm-disable"], quiet=True)
            time.sleep(0.3)
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            self._kill(p)
        if self.xvfb:
            self._kill(self.xvfb)
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _start_xvfb(self, extra_env=None):
        # Xvfb picks a free display itself and writes its number to the pipe (no race with
        # other test runs choosing the same number).
        read_end, write_end = os.pipe()
        proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                                env=dict(os.environ, **(extra_env or {})))
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip() or not self._display_answers(f":{number.strip().decode()}"):
            self._kill(proc)
            raise RuntimeError("Xvfb did not start")
        self.xvfb = proc
        self.display = f":{number.strip().decode()}"

    @staticmethod
    def _display_answers(display):
        env = dict(os.environ, DISPLAY=display)
        return wait_until(lambda: subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                                                 stderr=subprocess.DEVNULL).returncode == 0, 10)

    @staticmethod
    def _kill(proc, sig=signal.SIGKILL):
        if proc.poll() is None:
            try:
                os.killpg(proc.pid, sig)
            except (ProcessLookupError, PermissionError):
                proc.kill()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                pass

    # --- processes --------------------------------------------------------------------------
    @property
    def env(self):
        env = dict(os.environ)
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime_dir, XDG_CONFIG_HOME=self.config_home,
                   QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def spawn(self, argv, quiet=False, env=None, **kw):
        """Starts a process in this desktop (own process group; killed at exit)."""
        out = subprocess.DEVNULL if quiet else kw.pop("stdout", subprocess.DEVNULL)
        err = subprocess.DEVNULL if quiet else kw.pop("stderr", None)
        proc = subprocess.Popen(argv, env=env or self.env, stdout=out, stderr=err, start_new_session=True, **kw)
        self.procs.append(proc)
        return proc

    def run(self, argv, input=None, timeout=30, check=True):
        """Runs a command to completion in this desktop; returns its stdout bytes."""
        res = subprocess.run(argv, env=self.env, input=input, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=timeout)
        if check and res.returncode != 0:
            raise RuntimeError(f"{argv} failed ({res.returncode}): {res.stderr.decode(errors='replace')}")
        return res.stdout

    def stop(self, proc, sig=signal.SIGTERM, timeout=10):
        """Sends sig to proc and waits for it; returns its exit code (None if it did not end)."""
        if proc.poll() is None:
            os.killpg(proc.pid, sig) if sig != signal.SIGTERM else proc.send_signal(sig)
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    # --- clipboard --------------------------------------------------------------------------
    def write_clipboard(self, data, target=None):
        """Makes xclip the CLIPBOARD owner offering data (bytes) under target (default UTF8_STRING).
        xclip keeps serving in the background until another program takes the clipboard."""
        argv = ["xclip", "-selection", "clipboard", "-i"]
        if target:
            argv += ["-t", target]
        proc = subprocess.Popen(argv, env=self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(proc)
        proc.stdin.write(data)
        proc.stdin.close()
        return proc

    def offer_styled_words(self):
        """Makes our clipboard owner offer the text "styled words" with STYLED_WORDS_STYL."""
        path = os.path.join(self.tmp, "styl")
        with open(path, "wb") as f:
            f.write(STYLED_WORDS_STYL)
        return self.spawn([build_path("tests", "tools", "tl_clipowner"), f"{STYL_TARGET}=@{path}",
                           "UTF8_STRING=text:styled words"])

    def read_clipboard(self, target=None, timeout=15):
        """The bytes the CLIPBOARD owner gives for target (xclip -o), or None when it fails."""
        argv = ["xclip", "-selection", "clipboard", "-o"]
        if target:
            argv += ["-t", target]
        try:
            res = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return res.stdout if res.returncode == 0 else None

    def clipboard_targets(self):
        data = self.read_clipboard("TARGETS")
        return [] if data is None else data.decode().split()

    def server_time(self):
        """The X server's current time in ms (as events carry it)."""
        return int(self.run([build_path("tests", "tools", "tl_servertime")]).decode())

    # --- windows ----------------------------------------------------------------------------
    def window_titles(self, pid=None):
        """Titles of the visible top-level windows (of pid when given), via xdotool."""
        argv = ["xdotool", "search", "--onlyvisible", "--name", "."]
        if pid:
            argv = ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."]
        res = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        titles = []
        for wid in res.stdout.decode().split():
            name = subprocess.run(["xdotool", "getwindowname", wid], env=self.env, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL).stdout.decode().strip()
            titles.append(name)
        return titles

    def window_frame(self, title):
        """The rectangle the window manager draws for the visible window with that title, title bar
        and borders included: (left, top, width, height); None while it has no frame."""
        ids = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"], check=False).split()
        if not ids:
            return None
        wid = ids[0].decode()
        extents = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)",
                            self.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], check=False).decode())
        info = self.run(["xwininfo", "-id", wid], check=False).decode()
        fields = [re.search(name + r":\s+(-?\d+)", info) for name in
                  ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        if not extents or not all(fields):
            return None
        left, right, top, bottom = (int(v) for v in extents.groups())
        x, y, width, height = (int(f.group(1)) for f in fields)
        return x - left, y - top, width + left + right, height + top + bottom

    def active_window_title(self):
        res = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        return res.stdout.decode().strip()

    def xdotool(self, *args):
        return self.run(["xdotool", *args], check=False)

    def hold_keys(self, keys, seconds):
        """Holds a key combination (xdotool syntax) down for that long."""
        self.xdotool("keydown", keys)
        time.sleep(seconds)
        self.xdotool("keyup", keys)

    def focus_other_program(self):
        """Starts a small window of another program and gives it the focus."""
        self.spawn(["xmessage", "-name", "otherprogram", "-title", "Other Program", "other program"], quiet=True)
        wid = wait_until(lambda: self.run(["xdotool", "search", "--name", "^Other Program$"], check=False).split(), 10)
        assert wid, "the other program's window did not appear"
        self.run(["xdotool", "windowactivate", "--sync", wid[0].decode()], check=False)
        assert wait_until(lambda: self.active_window_title() == "Other Program", 5), self.active_window_title()
