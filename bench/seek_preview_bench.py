#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The seek bar's preview in the real player, on a local 1080p H.264 clip whose
colour turns through the hues over its 60 s: the time from the pointer resting
on the bar to the new picture above it (median of 20 hovers at random
positions), and the player's CPU while the pointer sweeps the bar (paused video).
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchlib as bl  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BAR_HEIGHT = 62


def make_clip(work):
    os.makedirs(work, exist_ok=True)
    clip = os.path.join(work, "hues-1080p.mp4")
    if not os.path.exists(clip):
        subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                        "color=c=red:s=1920x1080:r=30:d=60,hue=h=6*t", "-c:v", "libx264", "-preset", "fast",
                        "-g", "60", "-pix_fmt", "yuv420p", clip + ".part.mp4"], check=True)
        os.rename(clip + ".part.mp4", clip)
    return clip


def mean(grabber, x, y, w=20, h=20):
    data, stride, gw, gh = grabber.grab(x, y, w, h)
    if not data:
        return (0, 0, 0)
    s = [0, 0, 0]
    for row in range(gh):
        for col in range(gw):
            i = row * stride + col * 4
            s[0] += data[i + 2]
            s[1] += data[i + 1]
            s[2] += data[i]
    n = gw * gh
    return tuple(v / n for v in s)


def differs(a, b, by=30):
    return max(abs(p - q) for p, q in zip(a, b)) > by


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--player", default=os.path.join(ROOT, "build", "bin", "tavix_player"))
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "bench-work"))
    ap.add_argument("--hovers", type=int, default=20)
    args = ap.parse_args()
    clip = make_clip(args.work)
    rng = random.Random(7)
    with bl.XServer(wm=True) as xs:
        env = dict(os.environ, TMPDIR=args.work)
        player = subprocess.Popen([args.player, clip], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        try:
            wid = bl.find_window("Morvelo", pid=player.pid, timeout=30)
            if not wid:
                raise RuntimeError("no player window")
            time.sleep(3)
            bl.xdo("key", "space")  # paused: the CPU below is the preview's
            cx, cy, cw, ch = bl.window_geometry(wid)
            bar_top = cy + ch - BAR_HEIGHT
            seek_y = bar_top + 13
            left, width = cx + 10, cw - 20
            probe_y = bar_top + 6 - 12 - 2 - 54 - 10

            def at(share):
                return int(left + share * width)

            # The first hover makes the preview core; it is not counted.
            bl.xdo("mousemove", at(0.5), seek_y)
            time.sleep(2)
            latencies, share = [], 0.5
            paused_share = 3.5 / 60  # paused about 3 s in (the gap below leaves room)

            def hue_gap(a, b):  # the hue turns once over the clip: 0.02 and 0.98 look alike
                d = abs(a - b) % 1.0
                return min(d, 1.0 - d)

            for _ in range(args.hovers):
                nxt = share
                # A hue far enough from the last picture's and from the paused video's
                # to tell the new picture apart from both.
                while hue_gap(nxt, share) < 0.15 or hue_gap(nxt, paused_share) < 0.15:
                    nxt = rng.uniform(0.02, 0.98)
                # The old picture, which moves with the pointer until the new one comes.
                before = mean(xs.grabber, at(share) - 10, probe_y)
                video = mean(xs.grabber, cx + 40, cy + 40)  # the paused picture behind it
                t0 = time.monotonic()
                bl.xdo("mousemove", at(nxt), seek_y)
                while time.monotonic() - t0 < 5:
                    now = mean(xs.grabber, at(nxt) - 10, probe_y)
                    if differs(now, before) and differs(now, video):
                        latencies.append(time.monotonic() - t0)
                        break
                share = nxt
                time.sleep(0.3)

            # A sweep across the bar and back, a pointer step every 20 ms for 6 s.
            cpu0, w0 = bl.cpu_seconds(player.pid), time.monotonic()
            steps = 300
            for i in range(steps):
                s = i / (steps / 2) if i < steps / 2 else 2 - i / (steps / 2)
                bl.xdo("mousemove", at(min(max(s, 0.0), 1.0)), seek_y)
                time.sleep(0.02)
            cpu = (bl.cpu_seconds(player.pid) - cpu0) / (time.monotonic() - w0)
            bl.xdo("mousemove", at(0.5), bar_top - 400)
            time.sleep(1)
            cpu_idle0, i0 = bl.cpu_seconds(player.pid), time.monotonic()
            time.sleep(3)
            idle = (bl.cpu_seconds(player.pid) - cpu_idle0) / (time.monotonic() - i0)
        finally:
            bl.stop_process(player)
    if not latencies:
        print("no preview picture seen")
        return 1
    print(f"hover -> preview picture, 1080p H.264: median {statistics.median(latencies) * 1000:.0f} ms "
          f"(min {min(latencies) * 1000:.0f}, max {max(latencies) * 1000:.0f}, {len(latencies)} of "
          f"{args.hovers} seen)")
    print(f"CPU while sweeping the bar (paused): {cpu * 100:.0f} % of one core; paused, pointer away: "
          f"{idle * 100:.0f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
