#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Soak: one tavix_player process takes many loads (through the URL dialog, as a
person would), backend switches (through the settings dialog) and storms of
window resizes; reports resident memory after the warm-up and at the end.

The player runs in its own start-up choice of scene graph, or with the GL one
forced (--gl); the switches go round the backends it offers (no GPU texture
under the software scene graph). The warm-up visits each of them once, plays a clip in each, runs one resize
storm and then --warm-loads loads with switches, so that lazily created state
(GL contexts, fonts, dialogs, decoder pools, the allocator's arenas) is in the
start figure. Growth above --max-growth percent fails the run (exit 1), as
does a player that dies or stops playing.

With --queue N it runs the queue instead: N one-second clips on the command line,
every tenth of them broken (text named .mp4), play through on their own in one
process. It fails when a good clip never plays, the queue stalls, or resident
memory after the last item grew by --max-queue-growth percent or more over its
figure after the 20th.
"""

import argparse
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchlib as bl  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BACKENDS = ["sw", "gpu", "native"]


class Soak:
    def __init__(self, args, xs):
        self.args = args
        self.xs = xs
        self.loads = 0
        self.switches = 0
        self.resizes = 0
        self.failed_loads = 0
        self.backend = "native"  # the player's start-up choice here
        env = dict(os.environ)
        if args.gl:
            env["QSG_RHI_BACKEND"] = "opengl"
        env.setdefault("XDG_RUNTIME_DIR", os.path.join(args.work, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.player = bl.Player(args.player, env, os.path.join(args.work, "soak-player.log"))
        self.player.wait_ready(xs.grabber)
        # The backends the player offers: no GPU texture under the software scene graph.
        self.offered = [b for b in BACKENDS if b != "gpu" or not self.player.software_ui()]

    def alive(self):
        return self.player.proc.poll() is None

    def refresh(self):
        self.player.geom = bl.window_geometry(self.player.wid)

    def title(self):
        return bl.xdo("getwindowname", self.player.wid)

    def load(self, clip, check_frame=False):
        """Opens a clip through the URL dialog; True once the title names it
        (and, with check_frame, its picture is on screen)."""
        self.refresh()
        try:
            self.player.open_path(self.xs.grabber, clip)
        except RuntimeError as e:
            print(f"load {self.loads + 1}: {e}", file=sys.stderr)
        want = "Morvelo | " + clip
        deadline = time.monotonic() + 10
        ok = False
        while time.monotonic() < deadline:
            if self.title() == want:
                ok = True
                break
            time.sleep(0.02)
        if ok and check_frame:
            ok = bl.wait_pattern(self.xs.grabber, lambda: (0, 0, bl.SCREEN_W, bl.SCREEN_H), timeout=10) is not None
        # The clip loads at the click on Play while the dialog still fades out, and
        # a click on the link button before it is gone would go to the dialog.
        time.sleep(0.3)
        self.loads += 1
        if not ok:
            self.failed_loads += 1
            shot = os.path.join(self.args.work, f"failed-load-{self.failed_loads}.png")
            os.system(f"import -window root {shot} 2>/dev/null")
            print(f"load {self.loads} failed on the {self.backend} backend: title {self.title()!r}; {shot}",
                  file=sys.stderr)
        return ok

    def switch(self, backend):
        self.refresh()
        ok = self.player.select_backend(self.xs.grabber, backend)
        self.switches += 1
        self.backend = backend
        return ok

    def resize_storm(self, count):
        w0, h0 = 1920, 1188
        for _ in range(count):
            w = random.randint(400, 1920)
            h = random.randint(300, 1188)
            bl.xdo("windowsize", self.player.wid, w, h)
            self.resizes += 1
            time.sleep(self.args.resize_gap)
        bl.xdo("windowsize", self.player.wid, w0, h0)
        bl.xdo("windowmove", self.player.wid, 0, 0)
        time.sleep(0.5)
        self.refresh()

    def rss(self):
        return bl.rss_kib(self.player.pid)


def queue_run(args):
    """N clips on the command line play through the queue on their own."""
    folder = os.path.join(args.work, "queue")
    os.makedirs(folder, exist_ok=True)
    items, good = [], []
    for i in range(1, args.queue + 1):
        path = os.path.join(folder, f"q{i:03d}.mp4")
        if i % 10 == 0:
            with open(path, "w") as f:
                f.write("not a video\n")
        else:
            if not os.path.exists(path):
                subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc2=size=320x240:rate=30", "-t", "1", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", path + ".part.mp4"], check=True)
                os.replace(path + ".part.mp4", path)
            good.append(f"q{i:03d}.mp4")
        items.append(path)
    t_start = time.monotonic()
    with bl.XServer():
        env = dict(os.environ)
        env.setdefault("XDG_RUNTIME_DIR", os.path.join(args.work, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        player = bl.Player(args.player, env, os.path.join(args.work, "queue-player.log"), items)
        wid = bl.find_window("^Morvelo", pid=player.pid, timeout=30)
        played, rss20, last_change = [], None, time.monotonic()
        twentieth = os.path.basename(items[min(20, len(items)) - 1])
        stalled = False
        while player.proc.poll() is None:
            title = bl.xdo("getwindowname", wid) if wid else ""
            name = title[len("Morvelo | "):] if title.startswith("Morvelo | ") else None
            if name and (not played or played[-1] != name):
                played.append(name)
                last_change = time.monotonic()
                if len(played) % 50 == 0:
                    print(f"{len(played)} played, VmRSS {bl.rss_kib(player.pid) / 1024:.1f} MiB", flush=True)
            if rss20 is None and name and name > twentieth:
                rss20 = bl.rss_kib(player.pid)
            if played and played[-1] == good[-1] and time.monotonic() - last_change > 3:
                break  # the last good clip has played and the queue has ended
            if time.monotonic() - last_change > 15:
                stalled = True
                break
            time.sleep(0.02)
        alive = player.proc.poll() is None
        rss_end = bl.rss_kib(player.pid) if alive else 0
        player.stop()
    good_played = set(played) & set(good)  # a broken item's name may show for a moment before it fails
    missing = [g for g in good if g not in good_played]
    growth = (rss_end - rss20) * 100.0 / rss20 if rss20 and rss_end else float("nan")
    print(f"queue of {len(items)} ({len(items) - len(good)} broken): {len(good_played)} good ones played, "
          f"{len(missing)} good ones never played{': ' + ', '.join(missing[:10]) if missing else ''}; "
          f"stalled {stalled}; alive {alive}; {(time.monotonic() - t_start) / 60:.1f} min")
    print(f"VmRSS after the 20th {rss20 and rss20 / 1024:.1f} MiB, after the last {rss_end / 1024:.1f} MiB: "
          f"growth {growth:+.1f} % (limit {args.max_queue_growth} %)")
    ok = alive and not stalled and not missing and growth < args.max_queue_growth
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--player", default=os.path.join(ROOT, "build-bench", "bin", "tavix_player"))
    ap.add_argument("--loads", type=int, default=500)
    ap.add_argument("--switches", type=int, default=100)
    ap.add_argument("--resizes", type=int, default=500, help="window resizes in all storms together")
    ap.add_argument("--storm", type=int, default=20, help="resizes per storm")
    ap.add_argument("--resize-gap", type=float, default=0.01, help="seconds between resizes in a storm")
    ap.add_argument("--backend", choices=BACKENDS, default="native",
                    help="backend after the warm-up (with --switches 0 the whole run stays on it)")
    ap.add_argument("--max-growth", type=float, default=5.0, help="percent")
    ap.add_argument("--warm-loads", type=int, default=20, help="loads (with switches) in the warm-up")
    ap.add_argument("--gl", action="store_true",
                    help="force the GL scene graph (QSG_RHI_BACKEND=opengl), as on machines with a GPU; "
                         "otherwise the player's own start-up choice")
    ap.add_argument("--work", default=os.path.join(ROOT, "build-bench", "soak-work"))
    ap.add_argument("--queue", type=int, default=0,
                    help="run the queue soak instead: this many 1 s clips (every tenth broken) from the command line")
    ap.add_argument("--max-queue-growth", type=float, default=3.0, help="percent, for --queue")
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    if args.queue:
        return queue_run(args)
    random.seed(9)
    clips = [bl.make_clip(os.path.join(args.work, f"soak-{i}-30s.mp4"), 640, 360, 30) for i in "ab"]

    t_start = time.monotonic()
    with bl.XServer() as xs:
        s = Soak(args, xs)
        if args.backend not in s.offered:
            print(f"the {args.backend} backend is not offered here (try --gl)", file=sys.stderr)
            s.player.stop()
            return 2
        # Warm-up: every backend once, a clip in each, one storm.
        for b in s.offered:
            if not s.switch(b):
                print(f"warm-up: could not select {b}", file=sys.stderr)
            if not s.load(clips[0], check_frame=True):
                print(f"warm-up: no picture on the {b} backend", file=sys.stderr)
        s.resize_storm(args.storm)
        # Then a round as the run goes on (loads, a switch after every second one),
        # so that pools which fill over the first loads (the allocator's arenas,
        # decoder buffers) are full before the start figure.
        for i in range(args.warm_loads):
            s.load(clips[i % 2])
            if i % 2 == 1:
                s.switch(s.offered[(s.offered.index(s.backend) + 1) % len(s.offered)])
        if args.backend != s.backend:
            s.switch(args.backend)
        s.load(clips[1], check_frame=True)
        time.sleep(2)
        s.loads = s.switches = s.resizes = s.failed_loads = 0
        rss0 = s.rss()
        print(f"start (after warm-up): VmRSS {rss0 / 1024:.1f} MiB "
              f"({bl.format_mappings(bl.rss_by_mapping(s.player.pid))})", flush=True)

        storms = max(1, args.resizes // max(1, args.storm)) if args.resizes else 0
        switch_every = max(1, args.loads // args.switches) if args.switches else 0
        storm_every = max(1, args.loads // storms) if storms else 0
        samples = []
        for i in range(1, args.loads + 1):
            if not s.alive():
                break
            # The warm-up ends on clips[1]: every load names another clip than the
            # one playing, so the title tells that this load took effect.
            s.load(clips[(i + 1) % 2], check_frame=(i % 50 == 0))
            if switch_every and i % switch_every == 0 and s.switches < args.switches:
                nxt = s.offered[(s.offered.index(s.backend) + 1) % len(s.offered)]
                if not s.switch(nxt):
                    print(f"load {i}: could not select {nxt}", file=sys.stderr)
            if storm_every and i % storm_every == 0 and s.resizes < args.resizes:
                s.resize_storm(min(args.storm, args.resizes - s.resizes))
            if i % 25 == 0:
                r = s.rss()
                samples.append((i, r))
                print(f"load {i}: switches {s.switches}, resizes {s.resizes}, failed loads {s.failed_loads}, "
                      f"VmRSS {r / 1024:.1f} MiB ({bl.format_mappings(bl.rss_by_mapping(s.player.pid))})",
                      flush=True)
        alive = s.alive()
        # Each backend has a working set of its own (GPU surfaces, a GL context):
        # the end figure is taken on the backend of the start figure.
        if alive and s.backend != args.backend:
            s.switch(args.backend)
        final_ok = alive and s.load(clips[0], check_frame=True)
        time.sleep(2)
        rss1 = s.rss() if alive else 0
        if alive:
            print(f"end mappings: {bl.format_mappings(bl.rss_by_mapping(s.player.pid))}")
        s.player.stop()
    growth = (rss1 - rss0) * 100.0 / rss0 if rss0 and rss1 else float("nan")
    minutes = (time.monotonic() - t_start) / 60
    print(f"end: VmRSS {rss1 / 1024:.1f} MiB; growth {growth:+.1f} % (limit {args.max_growth} %)")
    print(f"loads {s.loads} ({s.failed_loads} failed), backend switches {s.switches}, resizes {s.resizes}, "
          f"player alive {alive}, plays after the soak {final_ok}, {minutes:.1f} min")
    ok = alive and final_ok and growth < args.max_growth and s.failed_loads == 0
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
