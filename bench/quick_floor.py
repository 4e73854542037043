#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The floor of a Qt Quick start on this machine: builds the smallest Qt Quick
program that shows a picture (bench/quick_floor/: one window of three coloured
bars, the size of the player's window), starts it a few times under Xvfb with
openbox, and prints the median time from starting the process until its bars are
on screen, measured as the bench measures a first picture. Run beside
start_timeline.py to tell what the toolkit's own start costs from what the
player adds.

    bench/quick_floor.py [--runs 7] [--software]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchlib as bl  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def build(work):
    out = os.path.join(work, "quick_floor")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Quick"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["c++", "-O2", "-fPIC", "-o", out, os.path.join(HERE, "quick_floor", "main.cpp")] + flags,
                   check=True)
    return out


def one_run(xs, program, software):
    env = dict(os.environ)
    if software:
        env["QT_QUICK_BACKEND"] = "software"
    bl.xdo("mousemove", 0, 0)
    t0 = time.monotonic()
    p = subprocess.Popen([program, os.path.join(HERE, "quick_floor", "bars.qml")], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = bl.wait_pattern(xs.grabber, lambda: (0, 0, bl.SCREEN_W, bl.SCREEN_H), timeout=20)
    finally:
        bl.stop_process(p)
    return shown - t0 if shown else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--software", action="store_true", help="Qt Quick's software scene graph")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="quick-floor-")
    program = build(work)
    with bl.XServer() as xs:
        one_run(xs, program, args.software)  # warm-up: the libraries into the page cache
        times = [t for t in (one_run(xs, program, args.software) for _ in range(args.runs)) if t]
    if not times:
        print("the bars never showed")
        return 1
    print(f"minimal Qt Quick program, start -> first frame: median {statistics.median(times):.3f} s "
          f"(min {min(times):.3f}, max {max(times):.3f}, {len(times)} runs)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
