#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
"""The program under the window managers of Debian's desktops, on private X servers.

- The window, frame and title bar included, lies inside the screen under each of them
  (openbox, xfwm4, metacity, marco, mutter and kwin_x11, each found on the machine; the
  --require ones must be), on screens of 640x400, 640x480, 800x600 and 1280x1024 at scale
  2: where the screen holds its layout it is as laid out, and else as large as the screen,
  its controls scrolling in the one direction that does not fit. Under openbox it is centred
  on the screen when it first shows, so too under a theme whose frame has no side or bottom
  border.
- Ctrl+Q and Ctrl+W close it, as the window manager's close (Alt+F4) does: status 0.

usage: under_window_manager.py PROGRAM [--require WM[,WM...]]
"""
import os
import shutil
import signal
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


# Each window manager as its desktop starts it, on X, under a session bus of its own; those
# that composite by choice without it, as on a machine with no graphics of its own (mutter
# always composites).
MANAGERS = {
    "openbox": ["openbox"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "metacity": ["metacity", "--replace"],
    "marco": ["marco", "--replace"],
    "mutter": ["mutter", "--x11", "--replace"],
    "kwin_x11": ["env", "KWIN_COMPOSE=N", "kwin_x11", "--replace"],
}


class Desktop:
    """Xvfb of a given size with a window manager running on it; openbox in its own theme or
    a sideless one."""

    def __init__(self, width, height, sideless=False, manager="openbox"):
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
        self.manager = manager
        command, wm_env = list(MANAGERS[manager]), dict(self.env)
        # Settings of its own, none of the user's.
        wm_env.update(HOME=self.themes.name, XDG_CONFIG_HOME=os.path.join(self.themes.name, "config"),
                      XDG_CACHE_HOME=os.path.join(self.themes.name, "cache"))
        for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"):
            wm_env.pop(name, None)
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
        # A process group of its own: its bus and whatever it starts end with it.
        self.wm = subprocess.Popen(["dbus-run-session", "--", *command], env=wm_env,
                                   stdout=subprocess.DEVNULL, stderr=self.wm_log,
                                   start_new_session=True)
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
                raise RuntimeError(f"{self.manager} on {self.name} did not start managing windows "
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
        try:
            os.killpg(self.wm.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.xvfb.terminate()
        self.wm.wait()
        self.xvfb.wait()
        # What the window manager left of its group once the server has gone.
        try:
            os.killpg(self.wm.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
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
        """The frame round the window as the user sees it: the window grown by the extents the
        window manager gives it (_NET_FRAME_EXTENTS), which leave out the invisible borders
        some frames have for resizing by; where it gives none, the window's ancestor that is
        a child of the root."""
        extents = window.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"),
                                           X.AnyPropertyType)
        if extents and len(extents.value) == 4:
            left, right, top, bottom = extents.value
            g = window.get_geometry()
            at = window.translate_coords(self.root, 0, 0)
            return (-at.x - left, -at.y - top, g.width + left + right, g.height + top + bottom)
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


# The controls' size as laid out, in logical pixels.
LAYOUT = (688, 453)


def placement(program, width, height, sideless=False, manager="openbox", scale=1):
    try:
        desktop = Desktop(width, height, sideless, manager)
    except RuntimeError as e:
        check(False, str(e))
        return
    what = f"{manager}, {width}x{height}" + (f" at scale {scale}" if scale != 1 else "")
    what += " (no side borders)" if sideless else ""
    process = subprocess.Popen([program], env=dict(desktop.env, QT_SCALE_FACTOR=str(scale)))
    try:
        window = desktop.window_of(process.pid)
        check(window is not None, f"{what}: the window maps")
        if window is None:
            return
        # The program fits and centres the window again as the window manager frames it,
        # which some do in steps: give it a moment, however busy the machine.
        laid_out = (LAYOUT[0] * scale, LAYOUT[1] * scale)
        centring = manager == "openbox"
        deadline = time.monotonic() + 5
        settled = None  # since when it has looked placed
        while True:
            x, y, w, h = desktop.frame(window)
            g = window.get_geometry()
            dx, dy = x + w / 2 - width / 2, y + h / 2 - height / 2
            inside = x >= 0 and y >= 0 and x + w <= width and y + h <= height
            holds = laid_out[0] + w - g.width <= width and laid_out[1] + h - g.height <= height
            sized = (g.width, g.height) == laid_out if holds else True
            placed = inside and sized and (not centring or (abs(dx) <= 1 and abs(dy) <= 1))
            # Placed for half a second on end: a frame given in steps has had its last.
            settled = (settled or time.monotonic()) if placed else None
            if (settled and time.monotonic() - settled > 0.5) or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        check(inside, f"{what}: the frame {w}x{h}+{x}+{y} is inside the screen")
        if holds:
            check(sized, f"{what}: the window is as laid out, {g.width}x{g.height}")
        if centring:
            check(abs(dx) <= 1 and abs(dy) <= 1,
                  f"{what}: the frame is centred (its centre is {dx:+.1f}, {dy:+.1f} from the "
                  f"screen's)")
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
    required = []
    if len(sys.argv) == 4 and sys.argv[2] == "--require":
        required = sys.argv[3].split(",")
    found = [m for m in MANAGERS if shutil.which(m)]
    for manager in required:
        check(manager in found, f"{manager} is installed")
    print(f"window managers here: {', '.join(found)}", flush=True)
    for manager in found:
        for width, height, scale in ((640, 400, 1), (640, 480, 1), (800, 600, 1),
                                     (1280, 1024, 2), (1280, 1024, 1)):
            placement(program, width, height, manager=manager, scale=scale)
    placement(program, 1280, 1024, sideless=True)
    for keys in ("ctrl+q", "ctrl+w", "alt+F4"):
        closing(program, keys)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
