"""Drives the real tamberlocke binary inside an XEnv and reads its state through its test state file."""
import json
import os
import signal
import time

from xenv import build_path, wait_until


class Program:
    def __init__(self, x, args=(), extra_env=None, target_timeout_ms=None, binary=None, stderr=None):
        self.x = x
        self.state_path = os.path.join(x.tmp, f"state-{time.monotonic_ns()}.json")
        env = x.env
        env["TAMBERLOCKE_STATE_FILE"] = self.state_path
        if target_timeout_ms is not None:
            env["TL_CLIPBOARD_TARGET_TIMEOUT_MS"] = str(target_timeout_ms)
        if extra_env:
            env.update(extra_env)
        self.proc = x.spawn([binary or build_path("tamberlocke"), *args], env=env, stderr=stderr)

    def _catches_usr1(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for line in f:
                    if line.startswith("SigCgt:"):
                        return int(line.split()[1], 16) & (1 << (signal.SIGUSR1 - 1))
        except OSError:
            return False
        return False

    def state(self, timeout=10):
        """The program's current state (dict), asked for with SIGUSR1."""
        if not wait_until(lambda: self.proc.poll() is not None or self._catches_usr1(), timeout):
            raise RuntimeError("tamberlocke did not start")
        try:
            os.remove(self.state_path)
        except FileNotFoundError:
            pass
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise RuntimeError(f"tamberlocke exited with {self.proc.returncode}")
            self.proc.send_signal(signal.SIGUSR1)
            if wait_until(lambda: os.path.exists(self.state_path), 1.0, 0.02):
                with open(self.state_path) as f:
                    return json.load(f)
        raise RuntimeError("no state from tamberlocke")

    def wait_started(self, timeout=15):
        """Waits until the first capture pass has run (the monitor exists)."""
        return self.wait_for(lambda s: any(w["kind"] == "console" for w in s["windows"]), timeout, "start-up")

    def clip_windows(self, state=None):
        state = state or self.state()
        return [w for w in state["windows"] if w["kind"] == "clipboard"]

    def window(self, title, state=None):
        for w in self.clip_windows(state):
            if w["title"] == title:
                return w
        return None

    def wait_for(self, predicate, timeout=10, what="condition"):
        """Waits until predicate(state) is true; returns that state or fails with the last one."""
        last = None
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            last = self.state()
            if predicate(last):
                return last
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what}; last state: {json.dumps(last, indent=1)[:3000]}")

    def wait_for_window(self, title, timeout=10):
        return self.wait_for(lambda s: self.window(title, s) is not None, timeout, f"window {title!r}")

    def titles(self, state=None):
        return [w["title"] for w in self.clip_windows(state)]

    def activate(self, title):
        """Activates the window with that title the way a click would (through the window manager)."""
        ids = self.x.run(["xdotool", "search", "--name", f"^{title}$"], check=False).decode().split()
        if not ids:
            raise AssertionError(f"no X window titled {title!r}")
        self.x.run(["xdotool", "windowactivate", "--sync", ids[0]], check=False)

    def key(self, keys, title=None):
        """Presses a key combination (xdotool syntax) in the program's window with that title."""
        if title:
            self.activate(title)
            # Past the activation's restore and the monitor tick after it.
            time.sleep(0.7)
        self.x.run(["xdotool", "key", "--clearmodifiers", keys], check=False)

    def quit(self, sig=signal.SIGTERM, timeout=15):
        return self.x.stop(self.proc, sig, timeout)


def picture_area_fit(window, width, height):
    """The size at which this clipboard window shows a width x height picture: scaled to fit the
    content below the 17 px type label, keeping its proportions, never enlarged, sides cut off."""
    area_w, area_h = window["contentWidth"], window["contentHeight"] - 17
    scale = min(area_w / width, area_h / height, 1.0)
    return [area_w if scale == area_w / width else int(width * scale),
            area_h if scale == area_h / height else int(height * scale)]
