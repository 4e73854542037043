#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the same generated clips in tavix_player (each render backend), in the
mpv program (same libmpv; vo=x11 and vo=gpu) and in Haruna and Celluloid when
installed, and writes the medians, spreads and ratios to mpv to bench/RESULTS.md.

Per run and player: time from start to the first video frame on screen, CPU
seconds per media second over a fixed playback window, frames dropped in that
window (mpv's drop counters plus frames the texture hand-off skipped) and
resident memory at the end of the window. The first run of every player is a
warm-up and is not counted.
"""

import argparse
import datetime
import json
import os
import platform
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchlib as bl  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

CONFIGS = [
    # key, label, kind, variant. A tavix variant is the backend, with "+gl" when
    # the GL scene graph is forced through Qt's variable (QSG_RHI_BACKEND=opengl);
    # without it the player makes its own start-up choice for this machine.
    ("sw", "Morvelo SW RGBA (default choice)", "tavix", "sw"),
    ("native", "Morvelo native (wid, default choice)", "tavix", "native"),
    ("sw-gl", "Morvelo SW RGBA (GL scene graph forced)", "tavix", "sw+gl"),
    ("gpu", "Morvelo GPU texture (GL scene graph forced)", "tavix", "gpu+gl"),
    ("native-gl", "Morvelo native GPU (wid, GL scene graph forced)", "tavix", "native+gl"),
    # "@history": 10,000 items in the history before the start (open → picture
    # against the empty history of "native"); "@bus": a private session bus, so the
    # media-player interface and the screensaver inhibition run (idle and paused CPU).
    ("native-history", "Morvelo native, 10,000 items in the history", "tavix", "native@history"),
    ("native-bus", "Morvelo native, MPRIS and screensaver inhibition on a session bus", "tavix", "native@bus"),
    # "@queueN": the clip and N - 1 other items on the command line (the first
    # plays, the rest wait in the queue), the side panel shown on its queue tab
    # once the picture is there; 1 row against 5,000 is the cost of a long queue.
    ("native-queue1", "Morvelo native, side panel shown, 1 row in the queue", "tavix", "native@queue1"),
    ("native-queue5000", "Morvelo native, side panel shown, 5,000 rows in the queue", "tavix", "native@queue5000"),
    ("mpv-x11", "mpv --vo=x11", "mpv", "x11"),
    ("mpv-gpu", "mpv --vo=gpu --gpu-context=x11egl", "mpv", "gpu"),
    ("haruna", "Haruna", "haruna", None),
    ("celluloid", "Celluloid", "celluloid", None),
]
# name: width, height, what is measured with it. "play": the playback window
# (CPU, drops, memory); "cli": start → first picture with the clip on the command
# line; "seek": five Right-key seeks while it plays, each to its new picture.
CLIPS = {"720p30": (1280, 720, "play"), "1080p30": (1920, 1080, "play"), "720p30-sub": (1280, 720, "play"),
         "1440p30": (2560, 1440, "play"), "2160p30": (3840, 2160, "play"),
         "720p30-cli": (1280, 720, "cli"), "720p30-seek": (1280, 720, "seek")}
# The first-click rows and the clips above 1080p: the player's default choices
# against mpv --vo=x11 only (the GL-forced paths and the peers are not what a
# user of this machine meets, and on llvmpipe they would take most of the run).
FIRST_CLICK_CONFIGS = {"sw", "native", "mpv-x11"}
SEEK_CLIP_SECONDS = 80  # five 10 s seeks with a second between them, and room
SEEK_GOP = 60  # a keyframe every 2 s, so a keyframe seek lands near its target
SEEKS_PER_RUN = 5
# Clips that play with a subtitle file of the same name beside them (every
# player here loads it by itself), shown the whole time.
SUBTITLED = {"720p30-sub"}
WINDOW_W, WINDOW_H = 1920, 1188  # the player's default client size; peers get the same


def descendants(pid):
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        for c in bl.children(p):
            out.append(c)
            todo.append(c)
    return out


def tree_cpu(pid):
    total = 0.0
    for p in [pid] + descendants(pid):
        try:
            total += bl.cpu_seconds(p)
        except OSError:
            pass
    return total


def tree_memory(pid):
    """Anonymous memory, PSS and USS of the process and its children, in MiB."""
    total = {"anon": 0, "pss": 0, "uss": 0}
    for p in [pid] + descendants(pid):
        try:
            for k, v in bl.smaps_rollup(p).items():
                total[k] += v
        except OSError:
            pass
    return {f"{k}_mib": v / 1024.0 for k, v in total.items()}


def tree_rss(pid, field="VmRSS"):
    total = 0
    for p in [pid] + descendants(pid):
        try:
            total += bl.rss_kib(p, field)
        except OSError:
            pass
    return total


class Bench:
    def __init__(self, args, xs, work):
        self.args = args
        self.xs = xs
        self.work = work
        self.shim = bl.build_shim(work, os.path.join(HERE, "mpv_ipc_shim.c"))
        self.first_clip = None

    def env(self, kind, ipc_dir):
        env = bl.player_env(self.shim, ipc_dir, ao="null")
        home = os.path.join(self.work, "home-" + kind)
        runtime = os.path.join(self.work, "runtime-" + kind)
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime)
        return env

    def full_screen(self):
        return (0, 0, bl.SCREEN_W, bl.SCREEN_H)

    def measure(self, pid, ipc, ipc_dir, t_ff, clip):
        """The playback window: starts `settle` s after the first frame."""
        a = self.args
        delay = t_ff + a.settle - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        def snap():
            return {"cpu": tree_cpu(pid), "t": time.monotonic(), "pos": ipc.get("time-pos"),
                    "drops": (ipc.get("frame-drop-count", 0) or 0)
                    + (ipc.get("decoder-frame-drop-count", 0) or 0),
                    "counters": bl.read_counters(ipc_dir, pid)}
        s0 = snap()
        time.sleep(a.window)
        s1 = snap()
        media = None
        if isinstance(s0["pos"], (int, float)) and isinstance(s1["pos"], (int, float)):
            media = s1["pos"] - s0["pos"]
        if not media or media <= 0:
            media = s1["t"] - s0["t"]
        res = {"cpu_per_media_s": (s1["cpu"] - s0["cpu"]) / media, "media_s": media,
               "mpv_drops": s1["drops"] - s0["drops"], "rss_mib": tree_rss(pid) / 1024.0,
               "rss_peak_mib": tree_rss(pid, "VmHWM") / 1024.0, **tree_memory(pid),
               "vo": ipc.get("current-vo"), "ao": ipc.get("current-ao"),
               "processes": 1 + len(descendants(pid))}
        c0, c1 = s0["counters"], s1["counters"]
        if c0 and c1:
            res["renders"] = c1["renders"] - c0["renders"]
            res["rgba_uploads"] = c1["rgba_uploads"] - c0["rgba_uploads"]
            res["swaps"] = c1["swaps"] - c0["swaps"]
        return res

    def idle_wanted(self, variant, clip):
        """Idle and paused cost: for the default choice, with the first clip."""
        return "+" not in variant and self.args.idle_window > 0 and clip == self.first_clip

    def idle_cpu(self, pid):
        """CPU seconds the player uses over the idle window, touching nothing."""
        c0 = tree_cpu(pid)
        time.sleep(self.args.idle_window)
        return tree_cpu(pid) - c0

    @staticmethod
    def fill_history(state_home, items=10000):
        """A history database with `items` rows, as the player keeps it."""
        folder = os.path.join(state_home, "morvelo")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        db = sqlite3.connect(os.path.join(folder, "history.sqlite"))
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("CREATE TABLE IF NOT EXISTS history (source BLOB PRIMARY KEY, display_name TEXT NOT NULL "
                   "DEFAULT '', duration REAL NOT NULL DEFAULT 0, position REAL NOT NULL DEFAULT 0, played_at "
                   "INTEGER NOT NULL DEFAULT 0, watched INTEGER NOT NULL DEFAULT 0)")
        db.execute("CREATE INDEX IF NOT EXISTS history_played_at ON history(played_at DESC)")
        db.executemany("INSERT OR REPLACE INTO history VALUES (?, ?, 600, 90, ?, 0)",
                       ((f"/videos/item-{i:05d}.mkv".encode(), f"item-{i:05d}.mkv", 1700000000000 + i)
                        for i in range(items)))
        db.commit()
        db.close()

    def tavix_env(self, ipc_dir):
        env = self.env("tavix", ipc_dir)
        # Each run starts with nothing remembered (a backend picked in one run must
        # not decide the next one's), and without the desktop's bus unless asked.
        env["XDG_CONFIG_HOME"] = os.path.join(ipc_dir, "config")
        env["XDG_STATE_HOME"] = os.path.join(ipc_dir, "state")
        env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        return env

    def seeks(self, wid, count=SEEKS_PER_RUN):
        """Presses Right `count` times while the timecode clip plays, each once
        the picture before is on screen for a second; returns the seconds from
        each press to the first picture at least 5 s further on."""
        bl.xdo("windowactivate", "--sync", wid)
        time.sleep(1.0)
        where = None
        deadline = time.monotonic() + 5
        while where is None and time.monotonic() < deadline:
            where = bl.locate_timecode(self.xs.grabber)
        if where is None:
            return {"error": "no timecode on screen"}
        times, jumps = [], []
        for _ in range(count):
            _, before = bl.wait_timecode(self.xs.grabber, where, lambda v: True, timeout=3)
            if before is None:
                return {"error": "timecode unreadable before a seek"}
            t = time.monotonic()
            bl.xdo("key", "Right")
            t_pic, seen = bl.wait_timecode(self.xs.grabber, where, lambda v, b=before: b + 5 <= v <= b + 15)
            if t_pic is None:
                return {"error": f"no picture after the seek from {before} s (last read {seen})"}
            times.append(t_pic - t)
            jumps.append(f"{before}→{seen}")
            time.sleep(1.0)
        return {"seek_to_picture_s": statistics.median(times), "seeks_s": times, "seek_seconds": jumps}

    def run_tavix_first_click(self, variant, clip, mode):
        """Start with the clip on the command line (as a file manager's Open
        with), up to its picture; for "seek", then the Right-key seeks."""
        backend = variant
        ipc_dir = tempfile.mkdtemp(dir=self.work, prefix="ipc-")
        env = self.tavix_env(ipc_dir)
        env.pop("QSG_RHI_BACKEND", None)
        env.pop("QT_QUICK_BACKEND", None)
        if backend != "native":
            # Picked in the settings dialog in an earlier session: the player starts on it.
            folder = os.path.join(env["XDG_CONFIG_HOME"], "morvelo")
            os.makedirs(folder, mode=0o700, exist_ok=True)
            with open(os.path.join(folder, "morvelo.conf"), "w") as f:
                f.write("[render]\nbackend=%s\n" % {"sw": "sw-rgba", "gpu": "gpu-texture"}[backend])
        bl.xdo("mousemove", 0, 0)
        p = bl.Player(self.args.player, env, os.path.join(self.work, "tavix.log"), arguments=["--", clip])
        try:
            t_ff = bl.wait_pattern(self.xs.grabber, self.full_screen, timeout=self.args.ff_timeout)
            if t_ff is None:
                return {"error": "no video on screen"}
            res = {"start_to_picture_s": t_ff - p.t_spawn}
            ipc = None
            deadline = time.monotonic() + 5
            while not ipc and time.monotonic() < deadline:
                ipc = bl.open_ipc(ipc_dir, p.pid, clip)
                if not ipc:
                    time.sleep(0.1)
            if not ipc:
                return {"error": "no IPC socket for the playing core"}
            res["vo"] = ipc.get("current-vo")
            if mode == "seek":
                wid = bl.find_window("^Morvelo", pid=p.pid, timeout=5)
                res.update(self.seeks(wid))
            res["rss_mib"] = tree_rss(p.pid) / 1024.0
            res["rss_peak_mib"] = tree_rss(p.pid, "VmHWM") / 1024.0
            res.update(tree_memory(p.pid))
            ipc.close()
            return res
        finally:
            p.stop()
            shutil.rmtree(ipc_dir, ignore_errors=True)

    def queue_items(self, clip, rows):
        """The clip and `rows` - 1 links to it under other names."""
        folder = os.path.join(self.work, "queue-items")
        os.makedirs(folder, exist_ok=True)
        items = [clip]
        for i in range(1, rows):
            link = os.path.join(folder, f"item-{i:05d}.mp4")
            if not os.path.lexists(link):
                os.symlink(clip, link)
            items.append(link)
        return items

    def run_tavix_queue(self, clip, rows):
        """Started with a queue of `rows` items, the panel shown; the playback window."""
        ipc_dir = tempfile.mkdtemp(dir=self.work, prefix="ipc-")
        env = self.tavix_env(ipc_dir)
        env.pop("QSG_RHI_BACKEND", None)
        env.pop("QT_QUICK_BACKEND", None)
        bl.xdo("mousemove", 0, 0)
        p = bl.Player(self.args.player, env, os.path.join(self.work, "tavix.log"),
                      arguments=["--", *self.queue_items(clip, rows)])
        try:
            t_ff = bl.wait_pattern(self.xs.grabber, self.full_screen, timeout=self.args.ff_timeout)
            if t_ff is None:
                return {"error": "no video on screen"}
            ipc = None
            deadline = time.monotonic() + 5
            while not ipc and time.monotonic() < deadline:
                ipc = bl.open_ipc(ipc_dir, p.pid, clip)
                if not ipc:
                    time.sleep(0.1)
            if not ipc:
                return {"error": "no IPC socket for the playing core"}
            wid = bl.find_window("^Morvelo", pid=p.pid, timeout=5)
            bl.xdo("windowactivate", "--sync", wid)
            bl.xdo("key", "p")
            bl.xdo("mousemove", 0, 0)
            # The first picture from the start, the queue's items on the command line.
            res = {"ttff_s": t_ff - p.t_spawn}
            res.update(self.measure(p.pid, ipc, ipc_dir, time.monotonic(), clip))
            ipc.close()
            return res
        finally:
            p.stop()
            shutil.rmtree(ipc_dir, ignore_errors=True)

    def run_tavix(self, variant, clip):
        variant, _, extra = variant.partition("@")
        if extra.startswith("queue"):
            return self.run_tavix_queue(clip, int(extra[len("queue"):]))
        backend, _, forced = variant.partition("+")
        ipc_dir = tempfile.mkdtemp(dir=self.work, prefix="ipc-")
        env = self.tavix_env(ipc_dir)
        bus_pid = None
        if extra == "history":
            self.fill_history(env["XDG_STATE_HOME"])
        elif extra == "bus":
            out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                 capture_output=True, text=True, check=True).stdout.split("\n")
            env["DBUS_SESSION_BUS_ADDRESS"], bus_pid = out[0], int(out[1])
        if forced == "gl":
            env["QSG_RHI_BACKEND"] = "opengl"
        else:
            env.pop("QSG_RHI_BACKEND", None)
            env.pop("QT_QUICK_BACKEND", None)
        bl.xdo("mousemove", 0, 0)
        p = bl.Player(self.args.player, env, os.path.join(self.work, "tavix.log"))
        try:
            t_ui = p.wait_ready(self.xs.grabber)
            if backend != "native":
                if not p.select_backend(self.xs.grabber, backend):
                    return {"error": f"could not select the {backend} backend"}
            idle = None
            if self.idle_wanted(variant, clip):
                time.sleep(2.0)  # past the start-up work (the switch to the native window)
                idle = self.idle_cpu(p.pid)
            t_click = p.open_path(self.xs.grabber, clip)
            t_ff = bl.wait_pattern(self.xs.grabber, self.full_screen, timeout=self.args.ff_timeout)
            if t_ff is None:
                return {"error": "no video on screen"}
            bl.xdo("mousemove", 0, 0)
            ipc = bl.open_ipc(ipc_dir, p.pid, clip)
            if not ipc:
                return {"error": "no IPC socket for the playing core"}
            res = {"ttff_s": t_ui + (t_ff - t_click), "ui_ready_s": t_ui, "load_to_frame_s": t_ff - t_click}
            res.update(self.measure(p.pid, ipc, ipc_dir, t_ff, clip))
            if idle is not None:
                res["idle_cpu_s"] = idle
                ipc.command("set_property", "pause", True)
                time.sleep(1.0)
                res["paused_cpu_s"] = self.idle_cpu(p.pid)
            ipc.close()
            if backend == "sw" and "renders" in res:
                res["handoff_skipped"] = max(0, res["renders"] - res["rgba_uploads"])
            elif backend == "gpu" and "renders" in res:
                # The UI imports the shared surface without an upload; what it
                # presents is bounded by its swaps.
                res["handoff_skipped_min"] = max(0, res["renders"] - res["swaps"])
            return res
        finally:
            p.stop()
            if bus_pid:
                os.kill(bus_pid, signal.SIGTERM)
            shutil.rmtree(ipc_dir, ignore_errors=True)

    def run_peer(self, kind, vo, clip, mode="play"):
        ipc_dir = tempfile.mkdtemp(dir=self.work, prefix="ipc-")
        env = self.env(kind, ipc_dir)
        bl.xdo("mousemove", 0, 0)
        sock = os.path.join(ipc_dir, "mpv-cli.sock")
        if kind == "mpv":
            env.pop("LD_PRELOAD", None)
            cmd = ["mpv", "--no-config", "--ao=null", f"--vo={vo}"] + (["--gpu-context=x11egl"] if vo == "gpu" else []) + [f"--geometry={WINDOW_W}x{WINDOW_H}",
                   f"--input-ipc-server={sock}"]
            if mode == "seek":
                # mpv's own Right binding (a relative seek) with the player's step.
                conf = os.path.join(ipc_dir, "input.conf")
                with open(conf, "w") as f:
                    f.write("RIGHT seek 10\n")
                cmd.append(f"--input-conf={conf}")
            cmd.append(clip)
        elif kind == "haruna":
            cmd = ["haruna", clip]
        else:
            cmd = ["celluloid", "--new-window", clip]
        log = open(os.path.join(self.work, kind + ".log"), "w")
        t0 = time.monotonic()
        proc = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            t_ff = bl.wait_pattern(self.xs.grabber, self.full_screen, timeout=self.args.ff_timeout)
            if t_ff is None:
                return {"error": "no video on screen"}
            res = {"ttff_s": t_ff - t0}
            if mode != "play":
                res["start_to_picture_s"] = t_ff - t0
                if kind == "mpv":
                    try:
                        ipc = bl.Ipc(sock)
                        res["vo"] = ipc.get("current-vo")
                        ipc.close()
                    except OSError:
                        pass
                if mode == "seek":
                    wid = bl.find_window(".", pid=proc.pid, timeout=5)
                    res.update(self.seeks(wid))
                res["rss_mib"] = tree_rss(proc.pid) / 1024.0
                res["rss_peak_mib"] = tree_rss(proc.pid, "VmHWM") / 1024.0
                res.update(tree_memory(proc.pid))
                return res
            pids = [proc.pid] + descendants(proc.pid)
            if kind != "mpv":
                # The window that shows the clip, which is not always the first
                # window of the process (nor of its first process).
                wid, _ = bl.video_window(self.xs.grabber, pids)
                if wid is None:
                    return {"error": "no window of the process shows the clip"}
                bl.xdo("windowsize", wid, WINDOW_W, WINDOW_H)
                bl.xdo("windowmove", wid, 0, 0)
            # Measured only once the window has the asked size and plays.
            problem = bl.check_video_window(self.xs.grabber, pids, WINDOW_W, WINDOW_H)
            if problem:
                return {"error": problem}
            ipc = None
            deadline = time.monotonic() + 5
            while not ipc and time.monotonic() < deadline:
                try:
                    ipc = bl.Ipc(sock) if kind == "mpv" else bl.open_ipc(ipc_dir, proc.pid, clip)
                except OSError:
                    ipc = None
                if not ipc:
                    time.sleep(0.1)
            if not ipc:
                return {"error": "no IPC socket"}
            res.update(self.measure(proc.pid, ipc, ipc_dir, t_ff, clip))
            ipc.close()
            if kind != "mpv" and res.get("renders") and res.get("swaps"):
                res["handoff_skipped_min"] = max(0, res["renders"] - res["swaps"])
            return res
        finally:
            bl.stop_process(proc, grace=5)
            log.close()
            shutil.rmtree(ipc_dir, ignore_errors=True)

    def run(self, cfg, clip, mode="play"):
        key, label, kind, variant = cfg
        try:
            if kind == "tavix":
                if mode != "play":
                    return self.run_tavix_first_click(variant, clip, mode)
                return self.run_tavix(variant, clip)
            return self.run_peer(kind, variant, clip, mode)
        except Exception as e:  # one failed run is reported, the rest goes on
            return {"error": f"{type(e).__name__}: {e}"}


# ---------------------------------------------------------------------------
# Report


def med_spread(values):
    vals = [v for v in values if v is not None]
    if not vals:
        return None, None, None
    return statistics.median(vals), min(vals), max(vals)


def fmt(v, digits=2):
    return "–" if v is None else f"{v:.{digits}f}"


def fmt_ms(values, digits=2, unit=""):
    m, lo, hi = med_spread(values)
    if m is None:
        return "–"
    return f"{m:.{digits}f}{unit} ({lo:.{digits}f}–{hi:.{digits}f})"


def ratio(a, b):
    return None if a is None or not b else a / b


def drops_of(r):
    """Frames dropped in the window: mpv's counters plus hand-off skips."""
    d = r.get("mpv_drops")
    if d is None:
        return None
    return d + r.get("handoff_skipped", 0)


def summarise(results, configs):
    """Per config: medians (and runs) of every metric."""
    out = {}
    for key, label, kind, variant in configs:
        runs = [r for r in results.get(key, []) if "error" not in r]
        errors = [r["error"] for r in results.get(key, []) if "error" in r]
        s = {"label": label, "runs": runs, "errors": errors}
        for metric in ("cpu_per_media_s", "ttff_s", "rss_mib", "anon_mib", "pss_mib", "uss_mib"):
            s[metric] = med_spread([r.get(metric) for r in runs])
        s["rss_peak"] = med_spread([r.get("rss_peak_mib") for r in runs])
        s["ui_ready"] = med_spread([r.get("ui_ready_s") for r in runs])
        s["load_to_frame"] = med_spread([r.get("load_to_frame_s") for r in runs])
        s["idle_cpu"] = med_spread([r.get("idle_cpu_s") for r in runs])
        s["paused_cpu"] = med_spread([r.get("paused_cpu_s") for r in runs])
        s["drops"] = med_spread([drops_of(r) for r in runs])
        s["mpv_drops"] = med_spread([r.get("mpv_drops") for r in runs])
        s["handoff"] = med_spread([r.get("handoff_skipped") for r in runs])
        s["handoff_min"] = med_spread([r.get("handoff_skipped_min") for r in runs])
        s["frames"] = med_spread([r.get("media_s", 0) * 30 for r in runs])
        s["uploads"] = med_spread([r.get("rgba_uploads") for r in runs])
        s["vo"] = sorted({str(r.get("vo")) for r in runs})
        s["ao"] = sorted({str(r.get("ao")) for r in runs})
        s["processes"] = sorted({r.get("processes") for r in runs})
        s["start_to_picture"] = med_spread([r.get("start_to_picture_s") for r in runs])
        s["seek_to_picture"] = med_spread([r.get("seek_to_picture_s") for r in runs])
        out[key] = s
    return out


def table(summary, configs, baseline_key):
    base = summary[baseline_key]
    gpu_base = summary["mpv-gpu"]
    lines = [
        "| Player / output | CPU s per media s | × mpv cheapest | × mpv gpu | dropped frames in window "
        "(mpv + hand-off) | first frame s | × mpv cheapest | VmRSS MiB | × mpv cheapest | anonymous MiB | "
        "× mpv cheapest | PSS MiB | USS MiB | runs |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for key, label, kind, variant in configs:
        s = summary[key]
        if not s["runs"] and not s["errors"]:
            continue  # not run with this clip
        if not s["runs"]:
            why = "; ".join(sorted(set(s["errors"])))
            lines.append(f"| {label} | not available: {why} | | | | | | | | | | | | 0 |")
            continue
        drops = s["drops"]
        d = "–"
        if drops[0] is not None:
            d = f"{drops[0]:.0f} ({drops[1]:.0f}–{drops[2]:.0f}) of ~{s['frames'][0]:.0f}"
            if s["handoff"][0] is not None:
                d += f"; hand-off {s['handoff'][0]:.0f}"
            if s["handoff_min"][0] is not None:
                d += f"; hand-off ≥{s['handoff_min'][0]:.0f} (est.)"
        cells = [
            label,
            fmt_ms([r["cpu_per_media_s"] for r in s["runs"]], 3),
            fmt(ratio(s["cpu_per_media_s"][0], base["cpu_per_media_s"][0])) + "×",
            fmt(ratio(s["cpu_per_media_s"][0], gpu_base["cpu_per_media_s"][0])) + "×",
            d,
            fmt_ms([r["ttff_s"] for r in s["runs"]], 2),
            fmt(ratio(s["ttff_s"][0], base["ttff_s"][0])) + "×",
            fmt_ms([r["rss_mib"] for r in s["runs"]], 0),
            fmt(ratio(s["rss_mib"][0], base["rss_mib"][0])) + "×",
            fmt_ms([r.get("anon_mib") for r in s["runs"]], 0),
            fmt(ratio(s["anon_mib"][0], base["anon_mib"][0])) + "×",
            fmt_ms([r.get("pss_mib") for r in s["runs"]], 0),
            fmt_ms([r.get("uss_mib") for r in s["runs"]], 0),
            str(len(s["runs"])) + (f" (+{len(s['errors'])} failed)" if s["errors"] else ""),
        ]
        lines.append("| " + " | ".join(cells) + " |")
    return lines


IDLE_LIMIT_S = 0.05  # CPU seconds over the idle window below which the use is not measurable here

# What holds a goal that this machine does not meet, as measured with
# bench/start_timeline.py (--cli, --mpv-log), perf and /proc/<pid>/smaps; shown
# after a "NOT met" verdict. A goal that is met again shows no reason.
HELD_BY = {
    "start_to_picture": (
        "the player's own start before its first UI frame, not the toolkit's: the smallest Qt Quick program "
        "shows its first frame 0.049 s after its start on this machine with the software scene graph (0.129 s "
        "with GL; bench/quick_floor.py), the player its control bar after about 0.235 s (the start → UI frame "
        "rows above). The first item loads (paused) on the core that shows it before the screen is built, so "
        "libmpv's demuxing and first decode overlap the QML build (start_timeline.py --cli: the core is made "
        "about 0.13 s after the start, once libmpv and its ~250 libraries, loading on a thread of their own from "
        "the host's start, are in; its first frame is decoded by about 0.25 s); the window is shown with the "
        "UI's first frame, and the native host's picture comes 0.04 to 0.09 s after that, when the core redraws "
        "the exposed window. What would meet it: a first frame of the screen built from the video area and the "
        "control bar alone, the rest of the QML (dialogs, panel, menus) after it, which is up to the 0.19 s "
        "between the toolkit's first frame and the player's; and the core's picture drawn into the host window "
        "as the top-level maps instead of at its next redraw (the 0.04 to 0.09 s)"),
    "rss": (
        "the UI toolkit: Qt's libraries (Gui, Quick, Qml, Core, Controls) and the CJK font the Chinese "
        "labels need are mapped in, about 38 MiB of file pages more than mpv's, and the window's "
        "shared-memory image adds about 9 MiB; the player's own heap is a few MiB over mpv's."),
    "peak_180": (
        "the libraries of the history store and the desktop session, added after this goal was set: SQLite "
        "and Qt D-Bus with libdbus are about 2 MiB of mapped pages that mpv does not load, beside the Qt "
        "pages named above"),
    "sw_copy": (
        "the software texture path's extra copy: libmpv scales each frame into the player's RGBA buffer and "
        "the software scene graph copies it again into the window image, where mpv --vo=x11 puts its scaled "
        "frame on screen directly"),
}



def start_table(summary, configs):
    """Morvelo's start, open and idle figures, which the peers' rows cannot have."""
    lines = ["| Player / output | start → UI frame s | open → picture s | peak RSS MiB | "
             "idle CPU s | paused CPU s |", "|---|---|---|---|---|---|"]
    for key, label, kind, variant in configs:
        s = summary[key]
        if kind != "tavix" or not s["runs"]:
            continue
        runs = s["runs"]
        lines.append("| " + " | ".join([
            label,
            fmt_ms([r.get("ui_ready_s") for r in runs], 2),
            fmt_ms([r.get("load_to_frame_s") for r in runs], 2),
            fmt_ms([r.get("rss_peak_mib") for r in runs], 0),
            fmt_ms([r.get("idle_cpu_s") for r in runs], 2),
            fmt_ms([r.get("paused_cpu_s") for r in runs], 2)]) + " |")
    return lines


def first_click_section(clip, summary, baseline):
    """The start-from-the-command-line or the seek rows of one clip."""
    base = summary[baseline]
    if CLIPS[clip][2] == "cli":
        head = [f"## {clip}: start → first picture with the clip on the command line", "",
                "From the process start (the clip as its only argument, as a file manager's \"Open with\" "
                "starts it) to the test pattern on screen, with the same detector for every player.", ""]
    else:
        head = [f"## {clip}: seek → picture", "",
                f"The clip on the command line; once it plays, {SEEKS_PER_RUN} presses of the Right key "
                "(Morvelo: 10 s on; mpv: its Right binding, a relative seek, bound to 10 s with `--input-conf`), "
                "a second apart. Each is timed from the key press to the first picture on screen whose "
                "timecode (a band of stripes in the picture giving the whole second) is at least 5 s past the "
                f"one before it; keyframes every {SEEK_GOP // 30} s. A run's figure is the median of its "
                "seeks.", ""]
    lines = head + ["| Player / output | start → picture s | × mpv | seek → picture s | × mpv | "
                    "VmRSS MiB at the end | anonymous MiB | PSS MiB | USS MiB | runs |",
                    "|---|---|---|---|---|---|---|---|---|---|"]
    for key, label, kind, variant in CONFIGS:
        if key not in FIRST_CLICK_CONFIGS:
            continue
        s = summary[key]
        if not s["runs"]:
            why = "; ".join(sorted(set(s["errors"]))) or "not run"
            lines.append(f"| {label} | not available: {why} | | | | | | | | 0 |")
            continue
        runs = s["runs"]
        lines.append("| " + " | ".join([
            label,
            fmt_ms([r.get("start_to_picture_s") for r in runs], 2),
            fmt(ratio(s["start_to_picture"][0], base["start_to_picture"][0])) + "×",
            fmt_ms([r.get("seek_to_picture_s") for r in runs], 3),
            fmt(ratio(s["seek_to_picture"][0], base["seek_to_picture"][0])) + "×",
            fmt_ms([r.get("rss_mib") for r in runs], 0),
            fmt_ms([r.get("anon_mib") for r in runs], 0),
            fmt_ms([r.get("pss_mib") for r in runs], 0),
            fmt_ms([r.get("uss_mib") for r in runs], 0),
            str(len(runs)) + (f" (+{len(s['errors'])} failed)" if s["errors"] else "")]) + " |")
    notes = [f"- {s['label']}: vo={'/'.join(s['vo'])}" + (f"; failed runs: {'; '.join(s['errors'])}"
                                                         if s["errors"] else "")
             for k, s in summary.items() if k in FIRST_CLICK_CONFIGS and s["runs"]]
    return lines + [""] + notes + [""]


def goals(summaries, idle_window):
    """Where the product stands against its goals on a machine without a GPU."""
    out = []
    told = set()

    def held_by(key, detail=""):
        """The reason from HELD_BY in full the first time, then by reference."""
        if key in told:
            return f" Held by the same as above{detail}."
        told.add(key)
        return f" Held by {HELD_BY[key]}{detail}" + ("" if HELD_BY[key].endswith(".") and not detail else ".")

    def verdict(ok):
        return "met" if ok else "NOT met"

    def x(v):
        return "–" if v is None else f"{v:.2f}"

    def by(value, goal, unit="", lower_is_better=True):
        """How far a median is from its goal, as an absolute and relative margin."""
        if value is None:
            return "not measured"
        diff = value - goal if lower_is_better else goal - value
        word = "over" if diff > 0 else "under"
        return f"{value:.3f}{unit} against {goal:g}{unit}, {abs(diff):.3f}{unit} ({abs(diff) / goal * 100:.0f} %) {word}"

    for clip, (summary, baseline) in summaries.items():
        base = summary[baseline]
        mode = CLIPS[clip][2]
        if mode != "play":
            metric, limit, what = {
                "cli": ("start_to_picture", 1.2, "Start → first picture with the clip on the command line"),
                "seek": ("seek_to_picture", 1.1, "Seek (Right key) → picture 10 s on")}[mode]
            out.append(f"### {clip} (against {base['label']})")
            out.append("")
            for key in ("native", "sw"):
                s = summary.get(key)
                if not s or not s["runs"]:
                    out.append(f"- {key}: no run.")
                    continue
                r = ratio(s[metric][0], base[metric][0])
                ok = r is not None and r <= limit
                held = "" if ok or metric not in HELD_BY else held_by(metric)
                out.append(f"- {what} within {limit}× of mpv's, {s['label']} (vo={'/'.join(s['vo'])}): "
                           f"{verdict(ok)} — {x(r)}× ({by(r, limit, '×')}); "
                           f"{fmt(s[metric][0], 3)} s against {fmt(base[metric][0], 3)} s.{held}")
                if mode == "cli" and key == "native":
                    # The native path's own goal: its first picture no later than mpv's.
                    ok = r is not None and r <= 1.0
                    held = "" if ok else held_by(metric)
                    out.append(f"- {what} no later than mpv's own, {s['label']}: {verdict(ok)} — "
                               f"{x(r)}× ({by(r, 1.0, '×')}).{held}")
            out.append("")
            continue
        mpv_cpu = base["cpu_per_media_s"][0]
        mpv_x11 = summary.get("mpv-x11")
        high = CLIPS[clip][1] > 1080
        out.append(f"### {clip} (against {base['label']}, CPU {x(mpv_cpu)} s per media s)")
        out.append("")
        for key, limit in (("native", 1.05), ("sw", 1.05 if high else 1.3)):
            s = summary.get(key)
            if not s or not s["runs"]:
                out.append(f"- {key}: no run.")
                continue
            r = ratio(s["cpu_per_media_s"][0], mpv_cpu)
            drops = s["drops"][0]
            if high:
                # Where mpv itself may drop frames: no more than it drops.
                mpv_drops = mpv_x11["drops"][0] if mpv_x11 and mpv_x11["runs"] else None
                ok = mpv_drops is not None and drops <= mpv_drops and r is not None and r <= limit
                held = ""
                native = summary.get("native")
                if not ok and key == "sw" and native and native["runs"]:
                    # Against the native path of the same run, which decodes and scales alike.
                    rn = ratio(native["cpu_per_media_s"][0], mpv_cpu)
                    held = held_by("sw_copy", f" (the native path, without that copy: {x(rn)}×, "
                                              f"{native['drops'][0]:.0f} frames dropped)")
                out.append(f"- {s['label']} (vo={'/'.join(s['vo'])}), CPU within {limit}× of mpv's and no more "
                           f"dropped frames than mpv --vo=x11: {verdict(ok)} — {x(r)}× ({by(r, limit, '×')}), "
                           f"{drops:.0f} frames dropped against {fmt(mpv_drops, 0)}.{held}")
                continue
            ok = drops == 0 and r is not None and r <= limit
            out.append(f"- {s['label']} (vo={'/'.join(s['vo'])}), CPU within {limit}× of mpv's and no dropped "
                       f"frames: {verdict(ok)} — {x(r)}× ({by(r, limit, '×')}), {drops:.0f} frames dropped.")
        if mpv_x11 and mpv_x11["runs"] and clip in ("720p30", "1080p30"):
            # Resident memory against mpv --vo=x11: while playing 720p, and the peak at 1080p.
            metric, what = ("rss_mib", "while playing") if clip == "720p30" else ("rss_peak", "peak")
            for key in ("native", "sw"):
                s = summary.get(key)
                if not s or not s["runs"]:
                    continue
                r = ratio(s[metric][0], mpv_x11[metric][0])
                ok = r is not None and r <= 1.2
                held = "" if ok else held_by("rss")
                out.append(f"- Resident memory {what} within 1.2× of mpv --vo=x11's, {s['label']}: "
                           f"{verdict(ok)} — {x(r)}× ({by(r, 1.2, '×')}); "
                           f"{fmt(s[metric][0], 0)} MiB against {fmt(mpv_x11[metric][0], 0)} MiB.{held}")
                if clip == "720p30":
                    # What the program itself allocated, which no other program shares.
                    r = ratio(s["anon_mib"][0], mpv_x11["anon_mib"][0])
                    out.append(f"- Anonymous memory while playing within 1.05× of mpv --vo=x11's, {s['label']}: "
                               f"{verdict(r is not None and r <= 1.05)} — {x(r)}× ({by(r, 1.05, '×')}); "
                               f"{fmt(s['anon_mib'][0], 0)} MiB against {fmt(mpv_x11['anon_mib'][0], 0)} MiB.")
        peaks = [(summary[k]["label"], summary[k]["rss_peak"][0]) for k in ("native", "sw")
                 if summary.get(k) and summary[k]["runs"] and summary[k]["rss_peak"][0] is not None]
        if clip.startswith("1080"):
            for label, peak in peaks:
                held = "" if peak <= 180 else held_by("peak_180")
                out.append(f"- Peak resident memory at most 180 MiB, {label}: {verdict(peak <= 180)} — "
                           f"{by(peak, 180, ' MiB')}.{held}")
        for key in ("native", "sw") if not high else ():  # the start goals are for the usual sizes
            s = summary.get(key)
            if not s or not s["runs"]:
                continue
            ui, load = s["ui_ready"][0], s["load_to_frame"][0]
            if ui is not None:
                out.append(f"- Start → first UI frame at most 0.6 s, {s['label']}: {verdict(ui <= 0.6)} — "
                           f"{by(ui, 0.6, ' s')}.")
            if load is not None:
                out.append(f"- Open (URL dialog) → first video frame at most 0.4 s, {s['label']}: "
                           f"{verdict(load <= 0.4)} — {by(load, 0.4, ' s')}.")
            for metric, what in (("idle_cpu", "idle without media"), ("paused_cpu", "paused")):
                v = s[metric][0]
                if v is not None:
                    out.append(f"- No measurable CPU over {idle_window:g} s, {what}, {s['label']}: "
                               f"{verdict(v < IDLE_LIMIT_S)} — {v:.2f} CPU s (limit {IDLE_LIMIT_S} s).")
        plain = summaries.get(clip.replace("-sub", "")) if clip.endswith("-sub") else None
        for key in ("native", "sw") if plain else ():
            s, p = summary.get(key), plain[0].get(key)
            if not s or not s["runs"] or not p or not p["runs"]:
                continue
            r = ratio(s["cpu_per_media_s"][0], p["cpu_per_media_s"][0])
            drops = s["drops"][0]
            ok = drops == 0 and r is not None and r <= 1.10
            out.append(f"- A subtitle shown the whole time costs at most 1.10× the CPU of the same clip without, "
                       f"and drops no frame, {s['label']}: {verdict(ok)} — {x(r)}× ({by(r, 1.10, '×')}), "
                       f"{drops:.0f} frames dropped.")
        native, history = summary.get("native"), summary.get("native-history")
        if native and history and native["runs"] and history["runs"]:
            a, b = native["load_to_frame"][0], history["load_to_frame"][0]
            if a is not None and b is not None:
                out.append(f"- Open → picture with 10,000 items in the history within 5 ms of an empty history: "
                           f"{verdict(b - a <= 0.005)} — {(b - a) * 1000:+.1f} ms.")
        one, many = summary.get("native-queue1"), summary.get("native-queue5000")
        if one and many and one["runs"] and many["runs"]:
            r = ratio(many["cpu_per_media_s"][0], one["cpu_per_media_s"][0])
            a, b = one["rss_mib"][0], many["rss_mib"][0]
            if r is not None and a is not None and b is not None:
                out.append(f"- 5,000 rows in the queue with the panel shown within +3 % CPU and +15 MiB of 1 row: "
                           f"{verdict(r <= 1.03 and b - a <= 15)} — {(r - 1) * 100:+.1f} % CPU, {b - a:+.0f} MiB.")
        bus = summary.get("native-bus")
        if bus and bus["runs"]:
            for metric, what in (("idle_cpu", "idle without media"), ("paused_cpu", "paused")):
                v = bus[metric][0]
                if v is not None:
                    out.append(f"- No measurable CPU over {idle_window:g} s, {what}, {bus['label']}: "
                               f"{verdict(v < IDLE_LIMIT_S)} — {v:.2f} CPU s (limit {IDLE_LIMIT_S} s).")
        gpu = summary.get("gpu")
        if gpu and gpu["runs"]:
            up = gpu["uploads"][0]
            out.append(f"- GPU texture backend (GL scene graph forced) stays zero-copy: {verdict(up == 0)} — "
                       f"{up:.0f} RGBA frame uploads by the UI in the window (median).")
        out.append("")
    return out


def write_report(path, args, summaries, meta):
    L = ["# Benchmarks: Morvelo against mpv and peers", "",
         f"Written by `bench/run_bench.sh` on {meta['date']}. Do not edit by hand; run the command again.", "",
         "## Set-up", "",
         f"- Machine: {meta['cpus']} CPUs ({meta['cpu_model']}), load average at start {meta['load_start']}, "
         f"at end {meta['load_end']} (the cores are shared with other work; a few percent is noise).",
         f"- X server: Xvfb {meta['display']} ({bl.SCREEN_W}x{bl.SCREEN_H}x24, below :10 so mpv keeps shared "
         "memory for vo=x11) with openbox; OpenGL is Mesa llvmpipe (software).",
         f"- Versions: {meta['versions']}.",
         f"- Clips: {', '.join(meta['clips'])}: H.264 (x264 veryfast, yuv420p) in MP4, {args.clip_seconds} s, "
         "ffmpeg `testsrc2` with a 440 Hz sine as AAC audio; the seek clip "
         f"{SEEK_CLIP_SECONDS} s with a timecode band and a keyframe every {SEEK_GOP} frames; a `-cli` clip is "
         "the file of the same size, started from the command line.",
         "- Audio: `ao=null` for every player (mpv: `--ao=null`; the libmpv players through the harness's "
         "preload library, which sets the option before `mpv_initialize`), so all decode and 'play' audio alike; "
         "`current-ao` read back below.",
         f"- Window: every player's client area {WINDOW_W}x{WINDOW_H} (Morvelo's default; mpv with "
         "`--geometry`, Haruna and Celluloid resized after their first frame, before measuring).",
         f"- Runs: {args.runs} counted per player and clip after one warm-up run; median with (min–max).",
         "",
         "## What is measured", "",
         "- **CPU s per media s**: utime+stime from /proc of the player process (and any children) over a "
         f"{args.window:g} s playback window starting {args.settle:g} s after the first frame, divided by the "
         "media time played in it (`time-pos` difference).",
         "- **Dropped frames**: in the same window, mpv's counters `frame-drop-count` + "
         "`decoder-frame-drop-count` (read over mpv's JSON IPC; for the libmpv players the preload library "
         "opens an IPC socket on every core) plus frames the texture hand-off skipped. For Morvelo SW that is "
         "frames libmpv rendered into the pixel buffer (`mpv_render_context_render` calls) minus RGBA frame "
         "uploads by the UI (`glTexSubImage2D`), both counted by the preload library. For the GPU texture "
         "path and the peers' render-API paths no upload exists to count, so only a lower bound (renders − UI "
         "buffer swaps) is shown as 'est.'; it is not added to the total. Native and mpv present frames "
         "themselves, so their drops are mpv's counters.",
         "- **First frame**: wall time from starting the process until the test pattern's red, green and blue "
         "bars are on screen (one-pixel rows of the screen, every 24th, grabbed every ~10 ms). Morvelo is "
         "measured as a person opens a file in it, so for it the figure is start→UI ready (control bar drawn) "
         "plus click on the URL dialog's play button→pattern on screen; the time the harness spends opening "
         "the dialog and typing the path is left out.",
         "- **VmRSS**: resident memory of the process (and children) at the end of the window; **peak RSS** "
         "is its high-water mark (VmHWM) over the whole run up to then. Beside it, from "
         "`/proc/PID/smaps_rollup` at the same moment: **anonymous** memory (heap, stacks, anonymous maps: what "
         "the program itself allocated), **PSS** (its share of each page it maps; pages of shared files such as "
         "Qt's libraries and fonts are divided among the processes that map them, so PSS moves with what else "
         "runs) and **USS** (Private_Clean + Private_Dirty: pages no other process maps).",
         "- **Peer rows** are measured only once the window that shows the clip (the largest mapped window of "
         "the player's processes with the test pattern in it, resized to the asked size for the peers) has the "
         f"asked client size {WINDOW_W}x{WINDOW_H} and shows moving video (one-pixel rows across it differ "
         "between two grabs); otherwise the run fails and says why.",
         "- **start → UI frame**: from starting the process until its window shows the control bar; "
         "**open → picture**: from the click on the URL dialog's play button until the pattern is on screen.",
         f"- **idle / paused CPU**: CPU seconds over {args.idle_window:g} s, untouched, 2 s after the UI is "
         "ready with no media, and 1 s after pausing at the end of the playback window; below "
         f"{IDLE_LIMIT_S} s counts as no measurable use.",
         "- Ratios are of medians. 'mpv cheapest' is the mpv output with the lower CPU median "
         "(named per clip).",
         ""]
    for clip, (summary, baseline) in summaries.items():
        if CLIPS[clip][2] != "play":
            L += first_click_section(clip, summary, baseline)
            continue
        L += [f"## {clip}", "", f"mpv cheapest output here: {summary[baseline]['label']}.", ""]
        L += table(summary, CONFIGS, baseline)
        L += ["", "Start, open and idle (Morvelo only; idle and paused with the first clip and the default "
              "choice):", ""]
        L += start_table(summary, CONFIGS)
        L += [""]
        notes = []
        for key, label, kind, variant in CONFIGS:
            s = summary[key]
            if s["runs"]:
                notes.append(f"- {label}: vo={'/'.join(s['vo'])}, ao={'/'.join(s['ao'])}, "
                             f"processes={'/'.join(map(str, s['processes']))}"
                             + (f"; failed runs: {'; '.join(s['errors'])}" if s["errors"] else ""))
        L += notes + [""]
    L += ["## Against the goals", "",
          "Medians of the runs above. The default choice is what the player picks on this machine by "
          "itself (no hardware OpenGL: Qt Quick's software scene graph, the native backend with vo=xv/x11).",
          ""] + goals(summaries, args.idle_window) + [""]
    L += ["## Raw runs", "", "<details><summary>JSON</summary>", "", "```json",
          json.dumps({c: {k: s["runs"] + [{"error": e} for e in s["errors"]]
                          for k, s in summ.items()} for c, (summ, _) in summaries.items()},
                     indent=1, default=lambda o: round(o, 4) if isinstance(o, float) else str(o)),
          "```", "", "</details>", ""]
    with open(path, "w") as f:
        f.write("\n".join(L))


def versions():
    def pkg(name):
        r = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
        return r.stdout.strip() if r.returncode == 0 else "not installed"
    return ", ".join(f"{n} {pkg(n)}" for n in ("libmpv2", "mpv", "haruna", "celluloid", "libqt6core6"))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--player", default=os.path.join(ROOT, "build-bench", "bin", "tavix_player"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--window", type=float, default=10.0, help="measured playback seconds")
    ap.add_argument("--settle", type=float, default=2.0, help="seconds after the first frame before measuring")
    ap.add_argument("--idle-window", type=float, default=10.0,
                    help="seconds over which the idle and the paused player's CPU is read (0: not read)")
    ap.add_argument("--clip-seconds", type=int, default=20)
    ap.add_argument("--clips", default=",".join(CLIPS), help="comma-separated, of: " + ", ".join(CLIPS))
    ap.add_argument("--only", default="", help="comma-separated config keys (default: all)")
    ap.add_argument("--ff-timeout", type=float, default=20.0)
    ap.add_argument("--work", default=os.path.join(ROOT, "build-bench", "bench-work"))
    ap.add_argument("--out", default=os.path.join(HERE, "RESULTS.md"))
    ap.add_argument("--report-only", action="store_true",
                    help="write the report again from the last run's results.json and meta.json in --work")
    args = ap.parse_args()
    args.player = os.path.abspath(args.player)  # the player starts in its own folder
    # The preload library and the clips are named to players started in other folders.
    args.work = os.path.abspath(args.work)
    if args.settle + args.window + 2 > args.clip_seconds:
        ap.error("the clip must outlast settle + window")
    if args.report_only:
        report_again(args)
        return

    os.makedirs(args.work, exist_ok=True)
    configs = [c for c in CONFIGS if not args.only or c[0] in args.only.split(",")]
    for c in configs:
        if c[2] in ("haruna", "celluloid", "mpv") and not shutil.which(c[2]):
            print(f"{c[2]} is not installed; its rows will say so", file=sys.stderr)
    clips = {}
    for name in args.clips.split(","):
        if name not in CLIPS:
            ap.error(f"unknown clip {name}; known: {', '.join(CLIPS)}")
        w, h, mode = CLIPS[name]
        if mode == "seek":
            clips[name] = bl.make_clip(os.path.join(args.work, f"clip-{name}-{SEEK_CLIP_SECONDS}s.mp4"), w, h,
                                       SEEK_CLIP_SECONDS, timecode=True, gop=SEEK_GOP)
            continue
        # The start rows play the same file as the playback rows of that size.
        base = name[:-len("-cli")] if mode == "cli" else name
        clips[name] = bl.make_clip(os.path.join(args.work, f"clip-{base}-{args.clip_seconds}s.mp4"), w, h,
                                   args.clip_seconds)
        if name in SUBTITLED:
            with open(os.path.splitext(clips[name])[0] + ".srt", "w", encoding="utf-8") as f:
                f.write(f"1\n00:00:00,000 --> 00:{args.clip_seconds // 60:02d}:{args.clip_seconds % 60:02d},000\n"
                        "字幕全程显示 Subtitle shown the whole time\n")

    meta = {"date": datetime.datetime.now().strftime("%Y-%m-%d %H:%M"), "cpus": os.cpu_count(),
            "cpu_model": platform.processor() or "unknown", "versions": versions(),
            "load_start": "%.2f %.2f %.2f" % os.getloadavg(), "clips": list(clips)}
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    meta["cpu_model"] = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass

    summaries = {}
    raw = {}
    with bl.XServer() as xs:
        meta["display"] = xs.display
        bench = Bench(args, xs, args.work)
        bench.first_clip = next((c for n, c in clips.items() if CLIPS[n][2] == "play"), None)
        for clip_name, clip in clips.items():
            mode = CLIPS[clip_name][2]
            results = {c[0]: [] for c in CONFIGS}
            for i in range(args.runs + 1):  # run 0 is the warm-up
                for cfg in configs:
                    if (mode != "play" or CLIPS[clip_name][1] > 1080) and cfg[0] not in FIRST_CLICK_CONFIGS:
                        continue
                    if cfg[2] != "tavix" and cfg[2] != "mpv" and not shutil.which(cfg[2]):
                        if i == 1:
                            results[cfg[0]].append({"error": "not installed"})
                        continue
                    r = bench.run(cfg, clip, mode)
                    tag = "warm-up" if i == 0 else f"run {i}"
                    print(f"{clip_name} {cfg[0]} {tag}: " + json.dumps(r, default=str), flush=True)
                    if i > 0:
                        results[cfg[0]].append(r)
                    time.sleep(0.5)
            summaries[clip_name] = summarise_clip(clip_name, results)
            raw[clip_name] = results
    meta["load_end"] = "%.2f %.2f %.2f" % os.getloadavg()
    with open(os.path.join(args.work, "results.json"), "w") as f:
        json.dump(raw, f, indent=1, default=str)
    with open(os.path.join(args.work, "meta.json"), "w") as f:
        json.dump(meta, f, indent=1, default=str)
    write_report(args.out, args, summaries, meta)
    print(f"wrote {args.out}")


def summarise_clip(clip_name, results):
    """A clip's summary and its baseline: the cheaper mpv output for playback,
    mpv --vo=x11 for the start and seek clips."""
    summary = summarise(results, CONFIGS)
    mpv_keys = [k for k in ("mpv-x11", "mpv-gpu") if summary[k]["runs"]]
    if not mpv_keys:
        raise SystemExit("mpv, the baseline, produced no run")
    if CLIPS[clip_name][2] == "play":
        baseline = min(mpv_keys, key=lambda k: summary[k]["cpu_per_media_s"][0])
    else:
        baseline = "mpv-x11" if "mpv-x11" in mpv_keys else mpv_keys[0]
    return summary, baseline


def report_again(args):
    """The report of the last run, from what it saved: its runs and its set-up."""
    with open(os.path.join(args.work, "results.json")) as f:
        raw = json.load(f)
    with open(os.path.join(args.work, "meta.json")) as f:
        meta = json.load(f)
    summaries = {clip_name: summarise_clip(clip_name, results) for clip_name, results in raw.items()}
    write_report(args.out, args, summaries, meta)
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
