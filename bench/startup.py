#!/usr/bin/env python3
"""Start-up, peak memory and click-to-paint figures of the program against Qt's floor.

usage: bench/startup.py [BUILD_DIR] [--runs N] [--offscreen]

Runs build/bench/startup_floor (a plain Qt Widgets window with the same kinds of control)
and build/bench/startup_quinnet5 (the program's own start-up) alternately, N times each,
on a private Xvfb server unless --offscreen. Start-up is the time from spawning the process
to its window's first painted frame. build/bench/click_bench times a 9-digit search from
the click to the repainted list.
"""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import time


def run(program, env, *args):
    start = time.monotonic_ns()
    out = subprocess.run([str(program), *args], env=env, check=True, capture_output=True,
                         text=True, timeout=60).stdout
    figures = dict(line.split("=", 1) for line in out.split() if "=" in line)
    if "first_paint_ns" in figures:
        figures["startup_ms"] = (int(figures["first_paint_ns"]) - start) / 1e6
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--offscreen", action="store_true")
    options = parser.parse_args()
    bench = pathlib.Path(options.build) / "bench"
    floor, program = bench / "startup_floor", bench / "startup_quinnet5"

    env = dict(os.environ)
    xvfb = None
    if options.offscreen:
        env["QT_QPA_PLATFORM"] = "offscreen"
    else:
        if not shutil.which("Xvfb"):
            sys.exit("Xvfb is missing (apt-get install xvfb), or pass --offscreen")
        display = f":{os.getpid() % 400 + 100}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    try:
        results = {floor: [], program: []}
        run(floor, env), run(program, env)  # warm the page cache
        for _ in range(options.runs):
            for p in (floor, program):
                results[p].append(run(p, env))
        click = run(bench / "click_bench", env)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    def median(p, key):
        return statistics.median(float(r[key]) for r in results[p])

    platform = "offscreen" if options.offscreen else "xcb on Xvfb"
    print(f"{options.runs} runs each, {platform}, medians")
    f_ms, p_ms = median(floor, "startup_ms"), median(program, "startup_ms")
    f_kb, p_kb = median(floor, "maxrss_kb"), median(program, "maxrss_kb")
    print(f"start-up to first frame: floor {f_ms:.1f} ms, quinnet5 {p_ms:.1f} ms, "
          f"ratio {p_ms / f_ms:.3f} (goal <= 1.10)")
    print(f"peak resident memory:   floor {f_kb / 1024:.1f} MiB, quinnet5 {p_kb / 1024:.1f} MiB, "
          f"ratio {p_kb / f_kb:.3f} (goal <= 1.10)")
    c, s = float(click["click_to_paint_ms"]), float(click["find_emirps_9_ms"])
    print(f"9 digits, click to painted list {c:.2f} ms, FindEmirps(9) alone {s:.2f} ms, "
          f"window adds {c - s:.2f} ms (goal <= 5)")


if __name__ == "__main__":
    main()
