#!/usr/bin/env python3
"""Start-up of the program against its content floor, offscreen and on X, in one run.

usage: bench/startup.py [BUILD_DIR] [--runs N] [--platform offscreen|xcb|both]

Two programs: startup_floor, a plain Qt Widgets window with the same content (the same
kinds of control at the same places, the same texts and fonts, the same picture read from
its file; no control layer, layout file, resources or search), and startup_quinnet5, the
program's own start-up. Each is measured from exec until the event loop is idle after the
window's first frame:

- instructions, counted by callgrind: the repeatable figure, the same from run to run;
- wall time, the median of N runs taken in turns: the noisy one, for scale;
- peak resident memory, the median of the same runs.

On X the programs run on a private Xvfb server. click_bench then times a 9-digit search
from the click on Search to the repainted list, against FindEmirps(9) alone.
"""
import argparse
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(program, env):
    start = time.monotonic_ns()
    out = subprocess.run([str(program)], env=env, check=True, capture_output=True, text=True,
                         timeout=60).stdout
    figures = dict(line.split("=", 1) for line in out.split() if "=" in line)
    if "first_paint_ns" in figures:
        figures["startup_ms"] = (int(figures["first_paint_ns"]) - start) / 1e6
    return figures


def instructions(program, env):
    """Instructions from exec to the first frame: the programs dump callgrind's count there."""
    with tempfile.TemporaryDirectory() as work:
        out = pathlib.Path(work) / "callgrind.out"
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                        str(program)], env=env, check=True, capture_output=True, timeout=600)
        dump = out.with_name(out.name + ".1")
        match = re.search(r"^summary: (\d+)$", dump.read_text(), re.M)
        if not match:
            sys.exit(f"no instruction count in {dump}")
        return int(match.group(1))


def start_xvfb(env):
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing (apt-get install xvfb), or pass --platform offscreen")
    read, write = os.pipe()
    # -noreset: a server resets as its last client goes, and refuses the next one meanwhile.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        env.update(DISPLAY=":" + numbers.readline().strip(), QT_QPA_PLATFORM="xcb")
    return xvfb


def measure(bench, platform, runs):
    floor, program = bench / "startup_floor", bench / "startup_quinnet5"
    env = dict(os.environ)
    for variable in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"):
        env.pop(variable, None)
    xvfb = None
    if platform == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
    else:
        xvfb = start_xvfb(env)
    try:
        counted = {p: instructions(p, env) for p in (floor, program)}
        times = {floor: [], program: []}
        run(floor, env), run(program, env)  # warm the page cache
        for _ in range(runs):
            for p in (floor, program):
                times[p].append(run(p, env))
        click = run(bench / "click_bench", env) if xvfb else None
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    def median(p, key):
        return statistics.median(float(r[key]) for r in times[p])

    name = "offscreen" if platform == "offscreen" else "xcb on Xvfb"
    rows = [
        ("instructions to the first frame (callgrind)", f"{counted[floor] / 1e6:.2f} M",
         f"{counted[program] / 1e6:.2f} M", counted[program] / counted[floor]),
        (f"wall time to the first frame (median of {runs})", f"{median(floor, 'startup_ms'):.1f} ms",
         f"{median(program, 'startup_ms'):.1f} ms",
         median(program, "startup_ms") / median(floor, "startup_ms")),
        (f"peak resident memory (median of {runs})", f"{median(floor, 'maxrss_kb') / 1024:.1f} MiB",
         f"{median(program, 'maxrss_kb') / 1024:.1f} MiB",
         median(program, "maxrss_kb") / median(floor, "maxrss_kb")),
    ]
    print(f"\n{name}")
    print(f"| figure | floor | quinnet5 | ratio |")
    print(f"|---|---:|---:|---:|")
    for what, f, q, ratio in rows:
        print(f"| {what} | {f} | {q} | {ratio:.3f} |")
    if click:
        c, s = float(click["click_to_paint_ms"]), float(click["find_emirps_9_ms"])
        print(f"\n9 digits, click to painted list {c:.2f} ms, FindEmirps(9) alone {s:.2f} ms: "
              f"the window adds {c - s:.2f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--platform", choices=("offscreen", "xcb", "both"), default="both")
    options = parser.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("valgrind is missing (apt-get install valgrind)")
    bench = pathlib.Path(options.build) / "bench"
    platforms = ("offscreen", "xcb") if options.platform == "both" else (options.platform,)
    for platform in platforms:
        measure(bench, platform, options.runs)


if __name__ == "__main__":
    main()
