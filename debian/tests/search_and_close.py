#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
"""Starts PROGRAM from the PATH with no argument, searches for 3-digit emirps through the
accessibility bus, reads the list, and closes the window with Ctrl+Q: status 0 expected.

usage: search_and_close.py PROGRAM      (under tests/with_atspi.sh)
"""
import os
import subprocess
import sys
import time

import pyatspi

# The helpers the project's own accessibility test drives the window with.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from atspi_search import find, press, wait_for  # noqa: E402


def main():
    process = subprocess.Popen([sys.argv[1]])
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the accessibility bus", lambda: next(
            (a for a in desktop if a is not None and a.name == "quinnet5"), None))
        frame = wait_for("its window", lambda: find(app, pyatspi.ROLE_FRAME, "Quinnet #5"))
        spin = find(frame, pyatspi.ROLE_SPIN_BUTTON)
        search = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Search")
        results = find(frame, pyatspi.ROLE_LIST, "Results")
        spin.queryValue().currentValue = 3
        press(search)
        wait_for("28 lines", lambda: results.childCount == 28)
        lines = [results[i].name for i in range(results.childCount)]
        assert lines[0] == "107 is an emirp" and lines[-1] == "991 is an emirp", lines
        print(f"3 digits: {len(lines)} lines, '{lines[0]}' to '{lines[-1]}'")

        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Quinnet #5$"],
                                check=True, text=True, capture_output=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "ctrl+q"], check=True)
        status = process.wait(timeout=20)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print(f"closed by Ctrl+Q: status {status}")
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
