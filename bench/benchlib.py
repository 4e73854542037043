# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared pieces of the benchmark and soak harnesses.

A private X server (display below 10: mpv turns off shared memory for vo=x11 on
:10 and above) with openbox, screen grabs through libX11, the player driven
with xdotool as a person would, process CPU time and resident memory from
/proc, and mpv's JSON IPC for the playback counters.
"""

import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

SCREEN_W, SCREEN_H = 1920, 1280
CLK_TCK = os.sysconf("SC_CLK_TCK")


# ---------------------------------------------------------------------------
# X server


class XServer:
    """Xvfb on a free display below :10, with openbox."""

    def __init__(self, wm=True):
        self.wm = wm
        self.procs = []
        self.display = None

    def __enter__(self):
        # The server picks a free display itself and writes its number to a pipe:
        # probing lock files races with other X servers starting at the same time.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number or xvfb.poll() is not None:
            stop_process(xvfb)
            raise RuntimeError("Xvfb did not start")
        # mpv's vo=x11 takes a display from :10 up for a remote one and drops
        # shared memory there, which would make the baseline slower than it is.
        if int(number) >= 10:
            stop_process(xvfb)
            raise RuntimeError("no free X display below :10")
        self.display = ":" + number
        self.procs.append(xvfb)
        os.environ["DISPLAY"] = self.display
        time.sleep(0.3)
        if self.wm:
            self.procs.append(subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
            time.sleep(1.0)
        self.grabber = Grabber(self.display)
        return self

    def __exit__(self, *exc):
        self.grabber.close()
        for p in reversed(self.procs):
            stop_process(p)


def stop_process(p, grace=3.0):
    if p.poll() is not None:
        return p.returncode
    p.terminate()
    try:
        return p.wait(grace)
    except subprocess.TimeoutExpired:
        p.kill()
        return p.wait()


# ---------------------------------------------------------------------------
# Screen grabs through libX11


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class Grabber:
    ZPixmap = 2

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def close(self):
        if self.dpy:
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None

    def grab(self, x, y, w, h):
        """Returns (bytes BGRX, stride) of a screen rectangle."""
        x = max(0, min(x, SCREEN_W - 1))
        y = max(0, min(y, SCREEN_H - 1))
        w = max(1, min(w, SCREEN_W - x))
        h = max(1, min(h, SCREEN_H - y))
        img = self.x.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, self.ZPixmap)
        if not img:
            return None, 0, 0, 0
        im = img.contents
        stride = im.bytes_per_line
        data = ctypes.string_at(im.data, stride * im.height)
        width, height = im.width, im.height
        im.destroy_image(ctypes.cast(img, ctypes.c_void_p))
        return data, stride, width, height

    def pixel(self, x, y):
        data, _, _, _ = self.grab(x, y, 1, 1)
        return (data[2], data[1], data[0]) if data else (0, 0, 0)


def test_pattern_visible(grabber, rect, step=12, row_step=24):
    """True when the saturated red, green and blue bars of the generated clip
    (ffmpeg's testsrc2) are on screen inside rect = (x, y, w, h).

    The bars are vertical, so one-pixel rows every `row_step` px see them all:
    grabbing those takes a few milliseconds, where a whole-screen grab takes
    ~70 ms and a CPU of its own, which would delay what it measures."""
    x, y, w, h = rect
    red = green = blue = total = 0
    for yy in range(y, y + h, row_step):
        data, stride, gw, gh = grabber.grab(x, yy, w, 1)
        if not data:
            continue
        for xx in range(0, gw, step):
            i = xx * 4
            b, g, r = data[i], data[i + 1], data[i + 2]
            total += 1
            if r > 170 and g < 90 and b < 90:
                red += 1
            elif g > 150 and r < 90 and b < 90:
                green += 1
            elif b > 170 and r < 90 and g < 90:
                blue += 1
    need = max(3, total // 200)
    return red >= need and green >= need and blue >= need


# ---------------------------------------------------------------------------
# xdotool


def xdo(*args, check=False):
    r = subprocess.run(["xdotool", *map(str, args)], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    if check and r.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))} failed")
    return r.stdout.strip()


def find_window(name_regex, pid=None, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        args = ["search", "--onlyvisible"]
        if pid:
            args += ["--pid", pid]
        args += ["--name", name_regex]
        out = xdo(*args)
        if out:
            return int(out.split()[0])
        time.sleep(0.05)
    return None


def window_geometry(wid):
    """Client area of a window in root coordinates: (x, y, w, h)."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    vals = {}
    for line in out.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(key + ":"):
                vals[key] = int(line.split(":")[1])
    return (vals.get("Absolute upper-left X", 0), vals.get("Absolute upper-left Y", 0),
            vals.get("Width", 0), vals.get("Height", 0))


def visible_windows(pids):
    """Mapped windows whose _NET_WM_PID is one of `pids`."""
    out = []
    for pid in pids:
        for line in xdo("search", "--onlyvisible", "--pid", pid, "--name", ".").split():
            if line.isdigit() and int(line) not in out:
                out.append(int(line))
    return out


def area_changes(grabber, rect, wait=0.4, rows=8):
    """True when one-pixel rows across `rect` differ between two grabs `wait` s
    apart: the area shows moving video, not a still or nothing."""
    x, y, w, h = rect
    ys = [y + h * (i + 1) // (rows + 1) for i in range(rows)]
    before = [grabber.grab(x, yy, w, 1)[0] for yy in ys]
    time.sleep(wait)
    after = [grabber.grab(x, yy, w, 1)[0] for yy in ys]
    return any(a != b for a, b in zip(before, after))


def video_window(grabber, pids):
    """(window id, client geometry) of the largest mapped window of `pids` that
    shows the test pattern, or (None, None): a program may map more than one
    window (its own and the one its video output draws in), and the first one
    found is not necessarily the one that plays."""
    best = (None, None)
    for wid in visible_windows(pids):
        geom = window_geometry(wid)
        if geom[2] < 32 or geom[3] < 32 or not test_pattern_visible(grabber, geom):
            continue
        if best[1] is None or geom[2] * geom[3] > best[1][2] * best[1][3]:
            best = (wid, geom)
    return best


# The window manager fits a window and its frame to the screen: a client asked
# for the screen's whole width comes out a frame's width narrower (openbox: 2 px).
SIZE_SLACK = 8


def check_video_window(grabber, pids, width, height, timeout=5.0):
    """None when a window of `pids` has the client size width x height (within
    what the window manager takes for its frame) and shows moving video in it,
    else what is wrong (for the run's error)."""
    deadline = time.monotonic() + timeout
    seen = "no window of the process shows the clip"
    while time.monotonic() < deadline:
        wid, geom = video_window(grabber, pids)
        if wid is not None:
            if abs(geom[2] - width) > SIZE_SLACK or abs(geom[3] - height) > SIZE_SLACK:
                seen = f"its window is {geom[2]}x{geom[3]}, not {width}x{height}"
            elif not area_changes(grabber, geom):
                seen = f"its {width}x{height} window shows no moving video"
            else:
                return None
        time.sleep(0.2)
    return seen


def click(x, y):
    xdo("mousemove", int(x), int(y))
    time.sleep(0.05)
    xdo("click", "1")


# ---------------------------------------------------------------------------
# /proc


def cpu_seconds(pid):
    """utime + stime of a process, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def rss_kib(pid, field="VmRSS"):
    """Resident memory of a process in KiB; field "VmHWM" gives its peak."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def smaps_rollup(pid):
    """Memory as the system pays it, in KiB, from /proc/PID/smaps_rollup:
    anonymous memory (heap, stacks, anonymous maps: what the process itself
    allocated), PSS (its share of every page it maps, shared file pages divided
    among the processes mapping them) and USS (pages no other process maps)."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                fields[parts[0][:-1]] = int(parts[1])
    return {"anon": fields.get("Anonymous", 0), "pss": fields.get("Pss", 0),
            "uss": fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)}


def rss_by_mapping(pid):
    """Resident KiB per kind of mapping: the malloc heap, other anonymous memory,
    GPU/driver mappings, shared memory, and files (libraries, fonts)."""
    kinds = {}
    kind = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            first = line.split(None, 1)[0]
            if "-" in first and not first.endswith(":"):
                parts = line.split()
                name = parts[5] if len(parts) > 5 else ""
                if name == "[heap]":
                    kind = "heap"
                elif name == "":
                    kind = "anon"
                elif name.startswith("/dev/dri") or name.startswith("/dev/shm") or name.startswith("/memfd:"):
                    kind = "shared"
                elif name.startswith("["):
                    kind = "other"
                else:
                    kind = "files"
            elif first == "Rss:" and kind:
                kinds[kind] = kinds.get(kind, 0) + int(line.split()[1])
    return kinds


def format_mappings(kinds):
    return ", ".join(f"{k} {v / 1024:.1f}" for k, v in sorted(kinds.items())) + " MiB"


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


# ---------------------------------------------------------------------------
# mpv JSON IPC


class Ipc:
    def __init__(self, path, timeout=2.0):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(path)
        self.buf = b""
        self.next_id = 1

    def close(self):
        self.sock.close()

    def command(self, *args):
        rid = self.next_id
        self.next_id += 1
        self.sock.sendall(json.dumps({"command": list(args), "request_id": rid}).encode() + b"\n")
        deadline = time.time() + 3
        while time.time() < deadline:
            while b"\n" in self.buf:
                line, self.buf = self.buf.split(b"\n", 1)
                try:
                    msg = json.loads(line)
                except ValueError:
                    continue
                if msg.get("request_id") == rid:
                    return msg
            chunk = self.sock.recv(65536)
            if not chunk:
                break
            self.buf += chunk
        return {"error": "no reply"}

    def get(self, name, default=None):
        try:
            msg = self.command("get_property", name)
        except OSError:
            return default
        return msg.get("data", default) if msg.get("error") == "success" else default


def open_ipc(ipc_dir, pid, want_path=None):
    """The newest IPC socket of the process (optionally playing want_path)."""
    socks = []
    for name in os.listdir(ipc_dir):
        if name.startswith(f"mpv-{pid}-") and name.endswith(".sock"):
            socks.append((int(name[len(f"mpv-{pid}-"):-5]), name))
    for _, name in sorted(socks, reverse=True):
        try:
            ipc = Ipc(os.path.join(ipc_dir, name))
        except OSError:
            continue
        if want_path is None:
            return ipc
        path = ipc.get("path")
        if path and os.path.basename(str(path)) == os.path.basename(want_path):
            return ipc
        ipc.close()
    return None


def build_shim(out_dir, source):
    out = os.path.join(out_dir, "mpv_ipc_shim.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", out, source, "-ldl"], check=True)
    return out


# ---------------------------------------------------------------------------
# The player, driven through its window

BAR_Y = 18          # control-bar button centre, from the client's bottom edge
URL_BUTTON_X = 175  # from the client's left edge
SETTINGS_FROM_RIGHT = 25
# Settings dialog (centred in the view): radio buttons and the close button,
# offsets from the client's centre.
BACKEND_RADIO = {"sw": (192, -116), "gpu": (192, -51), "native": (192, 21)}
# Under the software scene graph the GPU texture option carries one more line (why
# it cannot be picked), so the dialog is taller.
BACKEND_RADIO_SOFTWARE_UI = {"sw": (192, -125), "gpu": (192, -51), "native": (192, 31)}


def find_radio_rings(grabber, x, y0, y1):
    """The centres (y) of the radio rings that a one-pixel column at x crosses,
    top to bottom: each ring's outline (grey, or the accent when selected) gives
    a short run above and below its centre, 12 to 26 px apart; text lines the
    column may cross are runs of another height."""
    data, stride, _, h = grabber.grab(x, y0, 1, y1 - y0)
    if not data:
        return []
    lit = []
    for yy in range(h):
        i = yy * stride
        b, g, r = data[i], data[i + 1], data[i + 2]
        grey = max(r, g, b) > 110 and max(r, g, b) - min(r, g, b) < 40
        if grey or is_accent((r, g, b)):
            lit.append(y0 + yy)
    groups = []
    for y in lit:
        if groups and y - groups[-1][-1] <= 18:
            groups[-1].append(y)
        else:
            groups.append([y])
    return [(g[0] + g[-1]) // 2 for g in groups if 12 <= g[-1] - g[0] <= 26]


def is_accent(rgb):
    r, g, b = rgb
    return r > 200 and g > 160 and b < 90


class Player:
    """One tavix_player process."""

    def __init__(self, binary, env, log_path, arguments=()):
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.t_spawn = time.monotonic()
        self.proc = subprocess.Popen([binary, *arguments], env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     cwd=os.path.dirname(binary))
        self.pid = self.proc.pid
        self.wid = None
        self.geom = None

    def wait_ready(self, grabber, timeout=30.0):
        """Waits for the window and its control bar; returns seconds since spawn."""
        self.wid = find_window("^Morvelo", pid=self.pid, timeout=timeout)
        if not self.wid:
            raise RuntimeError("player window did not appear")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.geom = window_geometry(self.wid)
            x, y, w, h = self.geom
            # The play icon is drawn white on the dark bar.
            data, stride, gw, gh = grabber.grab(x + 15, y + h - BAR_Y - 10, 20, 20)
            if data and any(data[i] > 200 and data[i + 1] > 200 and data[i + 2] > 200
                            for i in range(0, len(data), 4)):
                return time.monotonic() - self.t_spawn
            time.sleep(0.02)
        raise RuntimeError("control bar did not appear")

    def centre(self):
        x, y, w, h = self.geom
        return x + w // 2, y + h // 2

    def bar_button(self, from_left=None, from_right=None):
        x, y, w, h = self.geom
        bx = x + from_left if from_left is not None else x + w - from_right
        return bx, y + h - BAR_Y

    def software_ui(self):
        """True when the player chose Qt Quick's software scene graph at start
        (its first line says so): no GPU texture backend then."""
        with open(self.log_path, errors="replace") as f:
            return "software scene graph" in f.read()

    def select_backend(self, grabber, backend):
        """Opens the settings dialog, picks a backend and closes it again (Escape).

        The options' radio rings are found on screen, in the column where the
        dialog draws them: rows above and below them (the seek-preview switch,
        the language choice) come and go between versions."""
        software = self.software_ui()
        radio = BACKEND_RADIO_SOFTWARE_UI if software else BACKEND_RADIO
        click(*self.bar_button(from_right=SETTINGS_FROM_RIGHT))
        time.sleep(0.8)
        cx, cy = self.centre()
        dx = radio[backend][0]
        rings = find_radio_rings(grabber, cx + dx, cy - 450, cy + 200)
        order = ["sw", "gpu", "native"]
        if len(rings) >= 3:
            y = rings[order.index(backend)]
        else:
            y = cy + radio[backend][1]
        click(cx + dx, y)
        deadline = time.monotonic() + 5
        selected = False
        while not selected and time.monotonic() < deadline:
            time.sleep(0.1)
            selected = is_accent(grabber.pixel(cx + dx, y))
            # The native video window (black, or the clip playing on) comes up
            # over the still open dialog: the switch has happened.
            if backend == "native" and (grabber.pixel(cx + dx, y) == (0, 0, 0) or test_pattern_visible(
                    grabber, (cx - 400, cy - 200, 800, 400))):
                selected = True
        xdo("key", "Escape")
        time.sleep(0.8)
        return selected

    def find_play_button(self, grabber):
        """The filled accent-coloured button of the URL dialog, by its pixels."""
        cx, cy = self.centre()
        x0, y0 = cx - 400, cy - 250
        data, stride, w, h = grabber.grab(x0, y0, 800, 500)
        if not data:
            return None
        xs, ys = [], []
        for yy in range(3, h - 3, 2):
            for xx in range(3, w - 3, 2):
                ok = True
                for ddx, ddy in ((0, 0), (-3, 0), (3, 0), (0, -3), (0, 3)):
                    i = (yy + ddy) * stride + (xx + ddx) * 4
                    if not is_accent((data[i + 2], data[i + 1], data[i])):
                        ok = False
                        break
                if ok:
                    xs.append(xx)
                    ys.append(yy)
        if len(xs) < 20:
            return None
        xs.sort()
        ys.sort()
        return x0 + xs[len(xs) // 2], y0 + ys[len(ys) // 2]

    def open_path(self, grabber, path, timeout=5.0):
        """Types a path into the URL dialog and presses its play button.
        Returns the monotonic time of the click."""
        click(*self.bar_button(from_left=URL_BUTTON_X))
        deadline = time.monotonic() + timeout
        button = None
        while time.monotonic() < deadline and not button:
            time.sleep(0.2)
            button = self.find_play_button(grabber)
        if not button:
            raise RuntimeError("URL dialog did not appear")
        # The dialog grows in with a short transition: keys go in, and the button
        # is found again, once it is open.
        time.sleep(0.3)
        button = self.find_play_button(grabber) or button
        # The field keeps the last text: select it all so typing replaces it.
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "4", path)
        time.sleep(0.2)
        xdo("mousemove", button[0], button[1])
        time.sleep(0.05)
        t = time.monotonic()
        xdo("click", "1")
        return t

    def stop(self):
        code = stop_process(self.proc, grace=5.0)
        self.log.close()
        return code


def video_band(geom):
    """A horizontal band through the middle of a client area: every bar of the
    test pattern crosses it, whatever the scaling."""
    x, y, w, h = geom
    return (x + 4, y + h // 2 - 60, w - 8, 120)


def wait_pattern(grabber, rect_fn, timeout=20.0, poll=0.01):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if test_pattern_visible(grabber, rect_fn()):
            return time.monotonic()
        time.sleep(poll)
    return None


TIMECODE_BITS = 8


def timecode_filter(width, height):
    """ffmpeg filters drawing the whole second of the media time as a band of
    TIMECODE_BITS stripes across the middle of the picture, least significant
    bit on the left: white for 1, mid grey for 0 (colours testsrc2 has nowhere)."""
    w = width // TIMECODE_BITS
    y, h = height * 5 // 12, height // 6
    boxes = []
    for k in range(TIMECODE_BITS):
        boxes.append(f"drawbox=x={k * w}:y={y}:w={w}:h={h}:color=0x808080:t=fill")
        boxes.append(f"drawbox=x={k * w}:y={y}:w={w}:h={h}:color=white:t=fill:"
                     f"enable='eq(mod(floor(t/{2 ** k}),2),1)'")
    return ",".join(boxes)


def make_clip(path, width, height, seconds, fps=30, timecode=False, gop=None):
    """A testsrc2 H.264 clip with a sine as AAC; `timecode` adds the band that
    read_timecode reads, `gop` a keyframe interval in frames (x264's own
    choice, 250, without)."""
    if os.path.exists(path):
        return path
    tmp = path + ".part.mp4"
    video = f"testsrc2=size={width}x{height}:rate={fps}"
    if timecode:
        video += "," + timecode_filter(width, height)
    subprocess.run(
        ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
         "-f", "lavfi", "-i", video,
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
         "-t", str(seconds), "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"]
        + (["-g", str(gop)] if gop else [])
        + ["-c:a", "aac", "-b:a", "128k", "-movflags", "+faststart", tmp], check=True)
    os.replace(tmp, path)
    return path


def _timecode_kind(b, g, r):
    if r > 215 and g > 215 and b > 215:
        return 1
    if 90 < r < 170 and 90 < g < 170 and 90 < b < 170 and max(r, g, b) - min(r, g, b) < 24:
        return 0
    return None


def locate_timecode(grabber, rect=None, row_step=16, min_width=480):
    """Where a timecode clip's band (make_clip(timecode=True)) is on screen:
    (y, first x, last x) of the widest run of band pixels in one-pixel rows of
    rect (the whole screen by default), whatever the scaling; None when none is
    found. Slow (a Python loop over the rows): once per player, before timing."""
    x, y, w, h = rect or (0, 0, SCREEN_W, SCREEN_H)
    best = None
    for yy in range(y, y + h, row_step):
        data, _, gw, _ = grabber.grab(x, yy, w, 1)
        if not data:
            continue
        kinds = [_timecode_kind(data[i], data[i + 1], data[i + 2]) for i in range(0, gw * 4, 4)]
        start = last = None
        for xx, k in enumerate(kinds + [None] * 8):
            if k is not None:
                if start is None:
                    start = xx
                last = xx
            elif start is not None and xx - last > 6:
                if last - start + 1 >= min_width and (best is None or last - start > best[2] - best[1]):
                    best = (yy, x + start, x + last)
                start = None
    return best


def read_timecode(grabber, where):
    """The whole media second shown by the band at `where` (from
    locate_timecode), or None when any stripe is not a band colour."""
    y, start, last = where
    data, _, gw, _ = grabber.grab(start, y, last - start + 1, 1)
    if not data:
        return None
    width = gw / TIMECODE_BITS
    value = 0
    for k in range(TIMECODE_BITS):
        i = int(width * (k + 0.5)) * 4
        bit = _timecode_kind(data[i], data[i + 1], data[i + 2])
        if bit is None:
            return None
        value |= bit << k
    return value


def wait_timecode(grabber, where, accept, timeout=10.0, poll=0.003):
    """Polls the band until it shows a second accept() takes; returns
    (monotonic time, value), or (None, the last value read)."""
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        value = read_timecode(grabber, where)
        if value is not None and accept(value):
            return time.monotonic(), value
        time.sleep(poll)
    return None, value


def player_env(shim, ipc_dir, ao="null"):
    env = dict(os.environ)
    env["LD_PRELOAD"] = shim
    env["MORVELO_BENCH_IPC_DIR"] = ipc_dir
    if ao:
        env["MORVELO_BENCH_AO"] = ao
    return env


def read_counters(ipc_dir, pid):
    """The shim's counters of a process: dict renders, rgba_uploads, swaps."""
    import struct
    try:
        with open(os.path.join(ipc_dir, f"counters-{pid}.bin"), "rb") as f:
            magic, renders, uploads, swaps = struct.unpack("<4Q", f.read(32))
    except (OSError, struct.error):
        return None
    if magic != 0x314843454e42564d:
        return None
    return {"renders": renders, "rgba_uploads": uploads, "swaps": swaps}
