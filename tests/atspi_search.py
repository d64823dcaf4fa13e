#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
"""Drives the real program through the accessibility bus, as a screen reader would.

For every digit count 2 to 9, in a row: sets the spin button's value through its Value
interface, presses Search through its action, reads the list's items, and compares them
with the search's own lines; the count announced for that search (an announcement, or a
notification that shows) must name that many lines, read as a caching client reads it and
read afresh. Then opens the list's menu with Shift+F10: the last focus a screen reader
hears must be its first entry. Run it under tests/with_atspi.sh.

usage: atspi_search.py PROGRAM EMIRP_LINES
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# What the program told the bus, in order: (event type, source, text). The text is what
# an announcement carries, or a notification's name as a screen reader reads it when told,
# from what it keeps of the program's objects.
heard = []


def listen(event):
    text = event.any_data if isinstance(event.any_data, str) else None
    if event.type.startswith("object:state-changed:showing") and \
            event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        text = event.source.name
    heard.append((event.type, event.source, text))


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def settle(node):
    """Waits until the program has handled all it was doing: two calls it must answer, each
    answered after the work it had queued, and the signals it sent before each answer
    arrive before it. Then what it said meanwhile is heard."""
    for _ in range(2):
        text = node.queryText()
        text.getText(0, text.characterCount)
    pump()


def find(node, role, name=None):
    """The first descendant with this role (and name), depth first."""
    for child in node:
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "quinnet5"), None)


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    index = next(i for i, n in enumerate(names) if n in ("press", "click"))
    action.doAction(index)


def announced():
    """The counts announced so far, each as (read from the cache, read afresh)."""
    said = []
    for kind, source, text in heard:
        if kind == "object:announcement":
            said.append((text, text))
        elif kind.startswith("object:state-changed:showing") and text is not None:
            source.clear_cache()
            said.append((text, source.name))
    return said


def last_focus(passing_over=None):
    """The name and role of the last object a screen reader was told has the focus, or of
    the window last activated, whichever came last; passing_over, one such that is not
    counted."""
    for kind, source, _ in reversed(heard):
        if kind.startswith("focus") or kind == "window:activate":
            found = kind, source.name, source.getRoleName()
            if found != passing_over:
                return found
    return None


def main():
    program, emirp_lines = sys.argv[1], sys.argv[2]
    # What a screen reader listens to; the name changes keep what it knows up to date.
    for kind in ("object:announcement", "object:state-changed:showing", "focus:",
                 "window:activate", "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(listen, kind)
    process = subprocess.Popen([program])
    passed = failures = 0
    try:
        app = wait_for("the program on the accessibility bus", application)
        # As a screen reader reads it: names are kept until the program says they changed.
        app.set_cache_mask(Atspi.Cache.ALL)
        frame = wait_for("its frame", lambda: find(app, pyatspi.ROLE_FRAME, "Quinnet #5"))
        spin = wait_for("the spin button", lambda: find(frame, pyatspi.ROLE_SPIN_BUTTON))
        search = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Search")
        results = find(frame, pyatspi.ROLE_LIST, "Results")
        assert search is not None and results is not None, "Search or Results missing"
        value = spin.queryValue()
        assert (value.minimumValue, value.maximumValue, value.currentValue) == (2, 9, 2), \
            (value.minimumValue, value.maximumValue, value.currentValue)
        print(f"spin button '{spin.name}', value {value.currentValue} of "
              f"{value.minimumValue}..{value.maximumValue}")

        for digits in range(2, 10):
            expected = subprocess.run([emirp_lines, str(digits)], check=True, text=True,
                                      capture_output=True).stdout.splitlines()
            value.currentValue = digits
            text = spin.queryText()
            shown = text.getText(0, text.characterCount)
            heard.clear()
            press(search)
            wait_for(f"{len(expected)} lines", lambda: results.childCount == len(expected)
                     and results[0].name == expected[0])
            wait_for("the count announced", announced)
            settle(spin)  # a second announcement would come by now
            said = announced()
            count = f"{len(expected)} emirps"
            lines = [results[i].name for i in range(results.childCount)]
            ok = lines == expected and shown == str(digits) and value.currentValue == digits \
                and said == [(count, count)]
            passed += ok
            failures += not ok
            print(f"{'ok' if ok else 'FAIL'}: {digits} digits: box '{shown}', "
                  f"{len(lines)} lines, first '{lines[0]}', last '{lines[-1]}', "
                  f"announced (cached, fresh) {said}")

        # The menu key's menu, on a real key press in the focused list.
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Quinnet #5$"],
                                check=True, text=True, capture_output=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        wait_for("the window's focus", lambda: last_focus() is not None)
        for _ in range(5):  # Tab to the list, as a user does
            if (last_focus() or ("", "", ""))[2] == "list item":
                break
            before = len(heard)
            subprocess.run(["xdotool", "key", "Tab"], check=True)
            wait_for("the focus to move", lambda: any(
                k.startswith("focus") for k, _, _ in heard[before:]))
        settle(spin)
        heard.clear()
        subprocess.run(["xdotool", "key", "shift+F10"], check=True)
        wait_for("a menu entry's focus", lambda: any(
            k.startswith("focus") and x.getRole() == pyatspi.ROLE_MENU_ITEM for k, x, _ in heard))
        settle(spin)  # a later focus would be heard by now
        # On a busy machine Qt's bridge may report the window, active all along, activated
        # again after the menu's entry has the focus: no focus moves with it.
        focus = last_focus(passing_over=("window:activate", "Quinnet #5", "frame"))
        ok = focus == ("focus:", "Copy", "menu item")
        passed += ok
        failures += not ok
        print(f"{'ok' if ok else 'FAIL'}: Shift+F10 in the list: last heard {focus}")
        if not ok:
            print("  heard:", [(k, x.name, x.getRoleName()) for k, x, _ in heard])
        subprocess.run(["xdotool", "key", "Escape"], check=False)
    finally:
        process.terminate()
        process.wait(timeout=10)
    print(f"{passed} passed, {failures} failed")
    return 1 if failures or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
