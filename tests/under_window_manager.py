#!/usr/bin/python3
"""The program under a real window manager (openbox), on private X servers.

- The window, frame and title bar included, is centred on the screen when it first shows,
  and lies inside it: on a screen smaller than its layout it is made as large as the
  screen. So too under a theme whose frame has no side or bottom border.
- Ctrl+Q and Ctrl+W close it, as the window manager's close (Alt+F4) does: status 0.

usage: under_window_manager.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error


# An openbox theme whose frame is the title bar alone.
SIDELESS_THEME = """border.width: 0
window.client.padding.width: 0
window.client.padding.height: 0
window.handle.width: 0
"""
SIDELESS_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Sideless</name></theme>
</openbox_config>
"""


class Desktop:
    """Xvfb of a given size with openbox running on it, in its own theme or a sideless one."""

    def __init__(self, width, height, sideless=False):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            self.name = ":" + numbers.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.size = (width, height)
        self.wm_log = tempfile.TemporaryFile("w+")
        self.themes = tempfile.TemporaryDirectory()
        command, wm_env = ["openbox"], dict(self.env)
        if sideless:
            folder = os.path.join(self.themes.name, "themes", "Sideless", "openbox-3")
            os.makedirs(folder)
            with open(os.path.join(folder, "themerc"), "w") as themerc:
                themerc.write(SIDELESS_THEME)
            config = os.path.join(self.themes.name, "rc.xml")
            with open(config, "w") as rc:
                rc.write(SIDELESS_CONFIG)
            command += ["--config-file", config]
            wm_env["XDG_DATA_HOME"] = self.themes.name
        self.wm = subprocess.Popen(command, env=wm_env, stdout=subprocess.DEVNULL,
                                   stderr=self.wm_log)
        try:
            self._wait_for_wm()
        except BaseException:
            self.close()
            raise

    def _wait_for_wm(self):
        self.x = display.Display(self.name)
        self.root = self.x.screen().root
        # Managing windows once it frames one: a window of ours, mapped and then dropped. A
        # window mapped while openbox starts may be missed by it, so a new one each second.
        deadline = time.monotonic() + 20
        while not self._frames_a_window(seconds=1):
            if time.monotonic() > deadline or self.wm.poll() is not None:
                self.wm_log.seek(0)
                raise RuntimeError(f"openbox on {self.name} did not start managing windows "
                                   f"(status {self.wm.poll()}): {self.wm_log.read().strip()}")

    def _frames_a_window(self, seconds):
        probe = self.root.create_window(0, 0, 10, 10, 0, self.x.screen().root_depth)
        probe.map()
        self.x.sync()
        deadline = time.monotonic() + seconds
        while probe.query_tree().parent == self.root and time.monotonic() < deadline:
            time.sleep(0.05)
        framed = probe.query_tree().parent != self.root
        probe.destroy()
        self.x.sync()
        return framed

    def close(self):
        self.wm.terminate()
        self.xvfb.terminate()
        self.wm.wait()
        self.xvfb.wait()
        self.wm_log.close()
        self.themes.cleanup()

    def window_of(self, pid, seconds=10.0):
        """The program's mapped window titled "Quinnet #5"."""
        atom = self.x.intern_atom("_NET_WM_PID")
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            stack = [self.root]
            while stack:
                w = stack.pop()
                try:
                    prop = w.get_full_property(atom, X.AnyPropertyType)
                    if (prop and pid in prop.value and w.get_wm_name() == "Quinnet #5"
                            and w.get_attributes().map_state == X.IsViewable):
                        return w
                    stack.extend(w.query_tree().children)
                except error.XError:
                    pass  # a window that went while we looked
            time.sleep(0.05)
        return None

    def frame(self, window):
        """The frame round the window: its ancestor that is a child of the root."""
        w = window
        while True:
            parent = w.query_tree().parent
            if parent == self.root:
                break
            w = parent
        g = w.get_geometry()
        at = w.translate_coords(self.root, 0, 0)
        return (-at.x, -at.y, g.width, g.height)


passed = failed = 0


def check(ok, what):
    global passed, failed
    print(f"{'ok' if ok else 'FAIL'}: {what}", flush=True)
    passed += ok
    failed += not ok


def placement(program, width, height, sideless=False):
    desktop = Desktop(width, height, sideless)
    theme = " (no side borders)" if sideless else ""
    process = subprocess.Popen([program], env=desktop.env)
    try:
        window = desktop.window_of(process.pid)
        check(window is not None, f"{width}x{height}{theme}: the window maps")
        if window is None:
            return
        # The program centres the window again once it is framed: give it a moment, however
        # busy the machine.
        deadline = time.monotonic() + 5
        while True:
            x, y, w, h = desktop.frame(window)
            dx, dy = x + w / 2 - width / 2, y + h / 2 - height / 2
            inside = x >= 0 and y >= 0 and x + w <= width and y + h <= height
            placed = inside and abs(dx) <= 1 and abs(dy) <= 1
            if placed or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        check(placed, f"{width}x{height}{theme}: the frame {w}x{h}+{x}+{y} is inside the screen "
                      f"and centred (its centre is {dx:+.1f}, {dy:+.1f} from the screen's)")
    finally:
        process.terminate()
        process.wait(timeout=10)
        desktop.close()


def closing(program, keys):
    desktop = Desktop(1280, 1024)
    process = subprocess.Popen([program], env=desktop.env)
    try:
        window = desktop.window_of(process.pid)
        if window is None:
            check(False, f"{keys}: the window maps")
            return
        subprocess.run(["xdotool", "windowactivate", "--sync", str(window.id)], env=desktop.env,
                       check=True, timeout=10)
        # The keys go to the active window: wait until the window manager says it is ours.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            active = subprocess.run(["xdotool", "getactivewindow"], env=desktop.env,
                                    capture_output=True, text=True).stdout.strip()
            if active == str(window.id):
                break
            time.sleep(0.05)
        # Alt+F4 is the window manager's, which on a busy machine may miss a first press while
        # it settles; the program's own keys get one press.
        presses = 2 if keys == "alt+F4" else 1
        status = None
        for _ in range(presses):
            subprocess.run(["xdotool", "key", keys], env=desktop.env, check=True, timeout=10)
            try:
                status = process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                status = None
        check(status == 0, f"{keys} closes the window: the program ends with status {status}")
    finally:
        if process.poll() is None:
            process.terminate()
            process.wait(timeout=10)
        desktop.close()


def main():
    program = sys.argv[1]
    placement(program, 1280, 1024)
    placement(program, 800, 600)
    placement(program, 640, 400)
    placement(program, 1280, 1024, sideless=True)
    for keys in ("ctrl+q", "ctrl+w", "alt+F4"):
        closing(program, keys)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
