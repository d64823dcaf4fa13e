#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
"""Starts the program as a launcher does and checks what docks pair it by.

- The launcher's startup notification (DESKTOP_STARTUP_ID) is completed: the program sends
  the "remove" message for that id once its window is up, so the busy cursor ends.
- The window's WM_CLASS matches the desktop entry's StartupWMClass.
Run on an X display.

usage: launcher_pairing.py PROGRAM DESKTOP_FILE
"""
import configparser
import os
import subprocess
import sys
import time

from Xlib import X, display


def startup_messages(d, seconds):
    """The startup-notification messages sent to the root window, as whole strings."""
    begin = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
    more = d.intern_atom("_NET_STARTUP_INFO")
    messages, current = [], b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not d.pending_events():
            time.sleep(0.02)
            continue
        event = d.next_event()
        if event.type != X.ClientMessage or event.client_type not in (begin, more):
            continue
        if event.client_type == begin:
            current = b""
        chunk = bytes(event.data[1])
        current += chunk.split(b"\0")[0]
        if b"\0" in chunk:
            messages.append(current.decode())
            current = b""
    return messages


def window_of(d, pid):
    atom = d.intern_atom("_NET_WM_PID")
    stack = [d.screen().root]
    while stack:
        w = stack.pop()
        prop = w.get_full_property(atom, X.AnyPropertyType)
        if prop and pid in prop.value and w.get_wm_name() == "Quinnet #5":
            return w
        stack.extend(w.query_tree().children)
    return None


def main():
    program, desktop_file = sys.argv[1], sys.argv[2]
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    section = entry["Desktop Entry"]

    d = display.Display()
    d.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
    d.sync()
    startup_id = f"quinnet5-check-{os.getpid()}_TIME0"
    env = dict(os.environ, DESKTOP_STARTUP_ID=startup_id)
    process = subprocess.Popen([program], env=env)
    failures = 0
    try:
        messages = startup_messages(d, 5.0)
        window = window_of(d, process.pid)
        checks = [
            (section.get("StartupNotify") == "true", "the entry says StartupNotify=true"),
            (any(m.startswith("remove:") and (f"ID={startup_id}" in m or f'ID="{startup_id}"' in m)
                 for m in messages),
             f"the program completed startup notification {startup_id} (saw {messages})"),
            (window is not None, "the window appeared"),
        ]
        if window is not None:
            instance, klass = window.get_wm_class()
            wanted = section.get("StartupWMClass")
            checks.append((wanted in (instance, klass),
                           f"StartupWMClass {wanted!r} matches WM_CLASS ({instance!r}, {klass!r})"))
        for ok, what in checks:
            failures += not ok
            print(f"{'ok' if ok else 'FAIL'}: {what}")
    finally:
        process.terminate()
        process.wait(timeout=10)
    print(f"{len(checks) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
