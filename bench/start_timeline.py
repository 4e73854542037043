#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the start time goes: starts tavix_player once per backend, opens a clip
through the URL dialog as a person would, and prints one timeline per run with
every libmpv core creation, command and event (traced by the harness's preload
library) between the process start, the first UI frame, the click on Play and
the first video picture on screen. All times are seconds since the process
started. With --cli the clip is on the command line instead (as a file
manager's "Open with" starts the player), with the backend remembered as picked
before, and the timeline runs from the start to the first picture.

    bench/start_timeline.py --player build-bench/bin/tavix_player [--backend sw] [--cli]
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchlib as bl  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def one_run(args, xs, shim, work, clip, backend):
    ipc_dir = tempfile.mkdtemp(dir=work, prefix="ipc-")
    trace = os.path.join(ipc_dir, "trace.txt")
    env = bl.player_env(shim, ipc_dir, ao=args.ao)
    env["MORVELO_BENCH_TRACE"] = trace
    if args.mpv_log:
        env["MORVELO_BENCH_MPV_LOG"] = os.path.join(os.path.abspath(args.mpv_log), f"{backend}-core")
    if args.gl:
        env["QSG_RHI_BACKEND"] = "opengl"
    marks = []
    bl.xdo("mousemove", 0, 0)
    arguments = []
    env["XDG_CONFIG_HOME"] = os.path.join(ipc_dir, "config")
    env["XDG_STATE_HOME"] = os.path.join(ipc_dir, "state")
    env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    if args.cli:
        arguments = ["--", clip]
        if backend != "native":
            folder = os.path.join(env["XDG_CONFIG_HOME"], "morvelo")
            os.makedirs(folder, mode=0o700, exist_ok=True)
            with open(os.path.join(folder, "morvelo.conf"), "w") as f:
                f.write("[render]\nbackend=%s\n" % {"sw": "sw-rgba", "gpu": "gpu-texture"}[backend])
    p = bl.Player(args.player, env, os.path.join(work, "timeline.log"), arguments=arguments)
    t0 = p.t_spawn
    t_ff = t_click = None
    try:
        if args.cli:
            t_ff = bl.wait_pattern(xs.grabber, lambda: (0, 0, bl.SCREEN_W, bl.SCREEN_H), timeout=20)
            if t_ff:
                marks.append((t_ff - t0, "first video picture on screen"))
            return
        marks.append((p.wait_ready(xs.grabber), "UI ready (control bar drawn)"))
        if backend != "native":
            p.select_backend(xs.grabber, backend)
            marks.append((time.monotonic() - t0, f"{backend} backend selected"))
        t_click = p.open_path(xs.grabber, clip)
        marks.append((t_click - t0, "click on Play in the URL dialog"))
        t_ff = bl.wait_pattern(xs.grabber, lambda: (0, 0, bl.SCREEN_W, bl.SCREEN_H), timeout=20)
        if t_ff:
            marks.append((t_ff - t0, "first video picture on screen"))
    finally:
        p.stop()
        report(marks, trace, ipc_dir, backend, args, t0, t_ff, t_click)


def report(marks, trace, ipc_dir, backend, args, t0, t_ff, t_click):
    try:
        with open(trace) as f:
            for line in f:
                stamp, _, what = line.rstrip("\n").partition(" ")
                marks.append((float(stamp) - t0, "  mpv: " + what))
    except OSError:
        pass
    shutil.rmtree(ipc_dir, ignore_errors=True)
    marks.sort()
    print(f"--- {backend}{' (GL scene graph)' if args.gl else ''}")
    for t, what in marks:
        print(f"{t:8.3f}  {what}")
    if t_ff and t_click:
        print(f"open -> first picture: {t_ff - t_click:.3f} s")
    elif t_ff:
        print(f"start -> first picture: {t_ff - t0:.3f} s")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--player", default=os.path.join(ROOT, "build-bench", "bin", "tavix_player"))
    ap.add_argument("--backend", default="native,sw", help="comma-separated: native, sw, gpu")
    ap.add_argument("--gl", action="store_true", help="force the GL scene graph")
    ap.add_argument("--ao", default="null", help="audio output of every core ('' for the default)")
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--cli", action="store_true", help="the clip on the command line, up to its first picture")
    ap.add_argument("--mpv-log", default="", help="folder for each core's own libmpv log")
    ap.add_argument("--work", default=os.path.join(ROOT, "build-bench", "bench-work"))
    args = ap.parse_args()
    args.player = os.path.abspath(args.player)
    # The preload library and the clip are named to a player started in its own folder.
    args.work = os.path.abspath(args.work)
    os.makedirs(args.work, exist_ok=True)
    clip = bl.make_clip(os.path.join(args.work, "clip-720p30-20s.mp4"), 1280, 720, 20)
    with bl.XServer() as xs:
        shim = bl.build_shim(args.work, os.path.join(HERE, "mpv_ipc_shim.c"))
        for _ in range(args.runs):
            for backend in args.backend.split(","):
                one_run(args, xs, shim, args.work, clip, backend)


if __name__ == "__main__":
    main()
