#!/usr/bin/python3
"""Drives the real program through the accessibility bus, as a screen reader would.

For every digit count 2 to 9: sets the spin button's value through its Value interface,
presses Search through its action, reads the list's items, and compares them with the
search's own lines. Run it under tests/with_atspi.sh.

usage: atspi_search.py PROGRAM EMIRP_LINES
"""
import subprocess
import sys
import time

import pyatspi


def wait_for(what, probe, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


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


def main():
    program, emirp_lines = sys.argv[1], sys.argv[2]
    process = subprocess.Popen([program])
    passed = failures = 0
    try:
        app = wait_for("the program on the accessibility bus", application)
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
            press(search)
            wait_for(f"{len(expected)} lines", lambda: results.childCount == len(expected)
                     and results[0].name == expected[0])
            lines = [results[i].name for i in range(results.childCount)]
            ok = lines == expected and shown == str(digits) and value.currentValue == digits
            passed += ok
            failures += not ok
            print(f"{'ok' if ok else 'FAIL'}: {digits} digits: box '{shown}', "
                  f"{len(lines)} lines, first '{lines[0]}', last '{lines[-1]}'")
    finally:
        process.terminate()
        process.wait(timeout=10)
    print(f"{passed} passed, {failures} failed")
    return 1 if failures or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
