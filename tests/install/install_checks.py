#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the installed player: the layout that `cmake --install` makes, the
desktop entry, the metainfo, the MIME registration and the installed program.

    install_checks.py install         BUILD PREFIX   # cmake --install into PREFIX
    install_checks.py desktop-entry   PREFIX SOURCE
    install_checks.py metainfo        PREFIX
    install_checks.py mime-default    PREFIX
    install_checks.py command-line    PREFIX
    install_checks.py installed-player PREFIX XDND_DROP
    install_checks.py package         BUILD SOURCE   # CPack DEB, read back with dpkg-deb

Every tool a check uses must be there: a missing one fails the check.
"""
import gzip
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

APP_ID = "org.morvelo.Morvelo"
INSTALL_DIR = "lib/morvelo"
GLOBS = Path("/usr/share/mime/globs2")
# Types the shared MIME database renamed between releases: newer ones name AVI
# video/vnd.avi (the old name becomes its alias), older ones only know
# video/x-msvideo. The entry claims both, so file managers of either match it.
RENAMED_TYPES = {"video/vnd.avi": "video/x-msvideo", "video/x-msvideo": "video/vnd.avi"}


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def tool(name):
    path = shutil.which(name)
    check(path, f"{name} is missing: scripts/install-deps.sh installs it")
    return path


def run(argv, env=None, timeout=60):
    return subprocess.run(argv, env=env, capture_output=True, timeout=timeout)


def text(data):
    return data.decode("utf-8", "replace")


def desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    keys, group = {}, None
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip("[]")
        elif group == "Desktop Entry" and "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            keys[key.strip()] = value.strip()
    return keys


def semicolon_list(value):
    return [item for item in value.split(";") if item]


def accepted_extensions(source):
    """The extensions the player opens, read from the screen's own table."""
    code = (Path(source) / "app/browser/folder_listing.h").read_text(encoding="utf-8")
    table = re.search(r"kVideoExtensions\[\]\s*=\s*\{([^}]*)\}", code)
    check(table, "the screen's table of accepted extensions was not found")
    return re.findall(r'"([a-z0-9]+)"', table.group(1))


def video_types_of(extensions):
    """The video MIME types that the shared MIME database gives these extensions."""
    check(GLOBS.exists(), f"{GLOBS} is missing: shared-mime-info installs it")
    types = {}
    for line in GLOBS.read_text(encoding="utf-8").splitlines():
        parts = line.split(":")
        if len(parts) >= 3 and parts[1].startswith("video/") and parts[2].startswith("*."):
            extension = parts[2][2:].lower()
            if extension in extensions:
                types.setdefault(extension, set()).add(parts[1])
    missing = [e for e in extensions if e not in types]
    check(not missing, f"no video type in the MIME database for: {missing}")
    return set().union(*types.values())


# ---------------------------------------------------------------- checks


def do_install(build, prefix):
    shutil.rmtree(prefix, ignore_errors=True)
    result = run([tool("cmake"), "--install", build, "--prefix", prefix], timeout=300)
    check(result.returncode == 0, "cmake --install failed:\n" + text(result.stdout + result.stderr))
    root = Path(prefix)
    for relative in [
        f"{INSTALL_DIR}/tavix_player",
        f"{INSTALL_DIR}/libvextro_engine.so",
        f"{INSTALL_DIR}/librgba_texture_plugin.so",
        f"{INSTALL_DIR}/libcorvane.so",
        f"{INSTALL_DIR}/data/app.so",
        f"{INSTALL_DIR}/data/vextro_assets/main.qml",
        f"{INSTALL_DIR}/data/translations/morvelo_en.qm",
        f"share/applications/{APP_ID}.desktop",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        f"share/metainfo/{APP_ID}.metainfo.xml",
    ]:
        check((root / relative).is_file(), f"not installed: {relative}")
    launcher = root / "bin/tavix_player"
    check(launcher.is_symlink(), "bin/tavix_player is not a link to the program")
    check(launcher.resolve() == (root / INSTALL_DIR / "tavix_player").resolve(), "bin/tavix_player points elsewhere")
    # Nothing installed may still look into the build tree for its libraries.
    for binary in [p for p in (root / INSTALL_DIR).rglob("*") if p.suffix == ".so" or p.name == "tavix_player"]:
        dynamic = text(run([tool("readelf"), "-d", str(binary)]).stdout)
        for path in re.findall(r"R(?:UN)?PATH.*\[(.*)\]", dynamic):
            check(Path(build).resolve().as_posix() not in path, f"{binary} searches the build tree: {path}")
    # The icon is a well-formed SVG document.
    svg = (root / f"share/icons/hicolor/scalable/apps/{APP_ID}.svg").read_text(encoding="utf-8")
    check("<svg" in svg and 'viewBox="0 0 128 128"' in svg, "the icon is not a square SVG")


def do_desktop_entry(prefix, source):
    entry = Path(prefix) / f"share/applications/{APP_ID}.desktop"
    result = run([tool("desktop-file-validate"), str(entry)])
    output = text(result.stdout + result.stderr)
    check(result.returncode == 0 and "error" not in output and "warning" not in output,
          "desktop-file-validate:\n" + output)
    keys = desktop_entry(entry)
    check(keys.get("Type") == "Application", "Type is not Application")
    check(keys.get("Icon") == APP_ID, "Icon does not name the installed icon")
    exec_line = keys.get("Exec", "").split()
    check(exec_line[:1] == ["tavix_player"] and exec_line[-1] == "%U", f"Exec is not 'tavix_player ... %U': {exec_line}")
    check({"AudioVideo", "Video", "Player"} <= set(semicolon_list(keys.get("Categories", ""))),
          "Categories lack AudioVideo, Video or Player")
    # The entry claims exactly the types of the files the player accepts.
    extensions = accepted_extensions(source)
    check(len(extensions) == 13, f"expected 13 accepted extensions, found {extensions}")
    expected = video_types_of(extensions)
    claimed = semicolon_list(keys.get("MimeType", ""))
    check(len(claimed) == len(set(claimed)), f"MimeType lists a type twice: {claimed}")
    allowed = expected | {RENAMED_TYPES[t] for t in expected if t in RENAMED_TYPES}
    check(expected <= set(claimed) <= allowed,
          f"MimeType {sorted(claimed)} is not the types of the accepted extensions {sorted(expected)}"
          f" (with their names in other releases: {sorted(allowed - expected)})")
    # The metainfo announces the same types.
    metainfo = (Path(prefix) / f"share/metainfo/{APP_ID}.metainfo.xml").read_text(encoding="utf-8")
    check(set(re.findall(r"<mediatype>([^<]+)</mediatype>", metainfo)) == set(claimed),
          "the metainfo's media types differ from the desktop entry's")


def do_metainfo(prefix):
    metainfo = Path(prefix) / f"share/metainfo/{APP_ID}.metainfo.xml"
    result = run([tool("appstreamcli"), "validate", "--no-net", "--explain", str(metainfo)])
    output = text(result.stdout + result.stderr)
    # Warnings make it fail as well; pedantic notes do not.
    check(result.returncode == 0, "appstreamcli validate:\n" + output)
    check(not re.search(r"^[EW]: ", output, re.M), "appstreamcli validate:\n" + output)
    check(f"<id>{APP_ID}</id>" in metainfo.read_text(encoding="utf-8"), "the metainfo's id is not the app id")
    check(f"<launchable type=\"desktop-id\">{APP_ID}.desktop</launchable>" in metainfo.read_text(encoding="utf-8"),
          "the metainfo does not launch the desktop entry")
    content = metainfo.read_text(encoding="utf-8")
    for needed in ["<project_license>GPL-3.0-or-later</project_license>", '<content_rating type="oars-1.1"',
                   "<release version=", '<name xml:lang="zh-CN">', '<summary xml:lang="zh-CN">']:
        check(needed in content, f"the metainfo lacks {needed}")
    entry = (Path(prefix) / f"share/applications/{APP_ID}.desktop").read_text(encoding="utf-8")
    for key in ["Name[zh_CN]=", "Comment[zh_CN]="]:
        check(re.search("^" + re.escape(key) + ".+$", entry, re.M), f"the desktop entry lacks {key}")


def troff_text(source):
    """The words of a manual page's source, its markup taken out."""
    lines = []
    for line in source.splitlines():
        if line.startswith(('.\\"', ".TH", ".SH", ".PP", ".TP")):
            continue
        macro = re.match(r"^\.(BR|RB|IR|RI|BI|IB|B|I)\s+(.*)$", line)
        if macro:
            # Font macros: their arguments (words or quoted strings) run together.
            words = re.findall(r'"([^"]*)"|(\S+)', macro.group(2))
            line = "".join(quoted or word for quoted, word in words)
            if macro.group(1) in ("B", "I"):
                line = " ".join(quoted or word for quoted, word in words)
        line = re.sub(r"\\f[BIRP]", "", line.replace("\\-", "-"))
        lines.append(line)
    return re.sub(r"\s+", " ", " ".join(lines))


def do_manual(prefix, source):
    """The installed manual page says what --help says: every sentence and every
    option of the usage text is in it, and it documents no option the program lacks."""
    page = Path(prefix) / "share/man/man1/tavix_player.1.gz"
    check(page.is_file(), f"not installed: {page}")
    manual = troff_text(gzip.decompress(page.read_bytes()).decode("utf-8"))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    usage = text(run([str(Path(prefix) / "bin/tavix_player"), "--help"], env=env).stdout)
    help_options = set()
    for line in usage.splitlines()[1:]:
        line = line.strip()
        # Blank lines and headings ("Options:", the manual's OPTIONS section).
        if not line or re.fullmatch(r"\w+:", line):
            continue
        option = re.match(r"^(-[^ ]*(?:, -[^ ]*)?)\s{2,}(.*)$", line)
        parts = [option.group(1), option.group(2)] if option else [line.rstrip(".")]
        if option:
            help_options.update(o.strip() for o in option.group(1).split(","))
        for part in parts:
            check(re.sub(r"\s+", " ", part) in manual, f"the manual page lacks '{part}' of --help:\n{manual}")
    # The options the page lists: the first word of each .TP entry.
    listed = re.findall(r"^\.TP\n\.(?:BR?)\s+(\\-[^ \n]+)", Path(source, "desktop/tavix_player.1").read_text(), re.M)
    for option in listed:
        check(option.replace("\\-", "-") in help_options, f"the manual page lists {option}, which --help does not")


def private_xdg_environment(home):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "KDE_", "GNOME_", "DESKTOP_SESSION"))}
    env.update({
        "HOME": str(home),
        "XDG_DATA_HOME": str(home / "data"),
        "XDG_CONFIG_HOME": str(home / "config"),
    })
    (home / "data/applications").mkdir(parents=True)
    (home / "config").mkdir(parents=True)
    return env


def do_mime_default(prefix):
    update = tool("update-desktop-database")
    xdg_mime = tool("xdg-mime")
    with tempfile.TemporaryDirectory(prefix="morvelo-xdg-") as folder:
        home = Path(folder)
        env = private_xdg_environment(home)
        applications = home / "data/applications"
        shutil.copy(Path(prefix) / f"share/applications/{APP_ID}.desktop", applications)
        result = run([update, str(applications)], env=env)
        check(result.returncode == 0, "update-desktop-database:\n" + text(result.stdout + result.stderr))
        check((applications / "mimeinfo.cache").exists(), "update-desktop-database wrote no mimeinfo.cache")
        keys = desktop_entry(applications / f"{APP_ID}.desktop")
        for mime in ["video/mp4"] + semicolon_list(keys["MimeType"]):
            result = run([xdg_mime, "query", "default", mime], env=env)
            named = text(result.stdout).strip()
            check(result.returncode == 0 and named == f"{APP_ID}.desktop",
                  f"xdg-mime query default {mime} gives '{named}' {text(result.stderr)}")


def do_command_line(prefix):
    """--help, --version and a bad option, from the launcher, without any display."""
    launcher = str(Path(prefix) / "bin/tavix_player")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    cases = [
        (["--help"], 0, r"^Usage: \S*tavix_player \[OPTION\]\.\.\. \[FILE\|URL\]\.\.\.$", ""),
        (["--version"], 0, r"^tavix_player \(Morvelo\) \d+\.\d+", ""),
        (["a.mp4", "--version"], 0, r"^tavix_player \(Morvelo\)", ""),
        (["--no-such-option", "a.mp4"], 2, "", r"^tavix_player: unknown option '--no-such-option'"),
        (["-platform"], 2, "", r"^tavix_player: option '-platform' needs a value"),
    ]
    for arguments, code, out, err in cases:
        result = run([launcher] + arguments, env=env, timeout=20)
        stdout, stderr = text(result.stdout), text(result.stderr)
        where = f"tavix_player {' '.join(arguments)}: exit {result.returncode}\n{stdout}{stderr}"
        check(result.returncode == code, where)
        if out:
            check(re.search(out, stdout, re.M), where)
        if err:
            check(re.search(err, stderr) and stderr.count("\n") == 1 and not stdout, where)


def window_with_title(pid, pattern):
    result = run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", pattern], timeout=10)
    ids = text(result.stdout).split()
    return ids[0] if result.returncode == 0 and ids else None


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return condition()


# The installed player's clip: left half blue, right half orange, 16:9 so that it
# fills the video box.
CLIP_LEFT = (30, 80, 220)
CLIP_RIGHT = (230, 120, 20)


def screenshot():
    """The whole screen as (width, height, RGB bytes), through ImageMagick's import."""
    result = run([tool("import"), "-window", "root", "-depth", "8", "ppm:-"], timeout=30)
    check(result.returncode == 0, "import could not take a screenshot:\n" + text(result.stderr))
    data = result.stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum value
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    check(fields[0] == b"P6" and fields[3] == b"255", f"import gave no 8-bit PPM: {fields}")
    return int(fields[1]), int(fields[2]), data[at + 1:]


def mean_colour(shot, x, y, w, h):
    width, _, pixels = shot
    total, count = [0, 0, 0], 0
    for row in range(y, y + h):
        for column in range(x, x + w):
            offset = 3 * (row * width + column)
            for channel in range(3):
                total[channel] += pixels[offset + channel]
            count += 1
    return tuple(value // count for value in total)


def near(colour, expected, tolerance=30):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def window_geometry(window):
    result = run(["xdotool", "getwindowgeometry", "--shell", window], timeout=10)
    values = dict(re.findall(r"^(\w+)=(-?\d+)$", text(result.stdout), re.M))
    check(result.returncode == 0 and {"X", "Y", "WIDTH", "HEIGHT"} <= values.keys(),
          f"no geometry for window {window}: {text(result.stdout + result.stderr)}")
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def picture_halves(window):
    """Mean colours of the left and right halves of the picture, in the 16:9 box
    centred in the video area (the window above its 62 px control bar)."""
    x, y, width, height = window_geometry(window)
    area_height = height - 62
    box_width, box_height = width, width * 9 // 16
    if box_height > area_height:
        box_width, box_height = area_height * 16 // 9, area_height
    left = x + (width - box_width) // 2
    top = y + (area_height - box_height) // 2
    shot = screenshot()
    probe = max(4, box_width // 10)
    middle = top + box_height // 2 - probe // 2
    return (mean_colour(shot, left + box_width // 4 - probe // 2, middle, probe, probe),
            mean_colour(shot, left + box_width * 3 // 4 - probe // 2, middle, probe, probe))


def do_installed_player(prefix):
    """The installed program, started through the launcher with a clip on its command line,
    shows the clip's picture."""
    tool("xdotool")
    ffmpeg = tool("ffmpeg")
    check(os.environ.get("DISPLAY"), "no X display: run under xvfb-run")
    with tempfile.TemporaryDirectory(prefix="morvelo-installed-") as folder:
        folder = Path(folder)
        clip = folder / "café clip.mp4"
        pattern = ("color=c=0x1E50DC:s=320x180:r=25:d=20,"
                   "drawbox=x=160:y=0:w=160:h=180:color=0xE67814:t=fill")
        made = run([ffmpeg, "-v", "error", "-f", "lavfi", "-i", pattern, "-pix_fmt", "yuv420p", str(clip)],
                   timeout=120)
        check(made.returncode == 0, "ffmpeg:\n" + text(made.stderr))
        env = dict(os.environ, TMPDIR=str(folder), QT_QPA_PLATFORM="xcb")
        log = open(folder / "stdout.txt", "wb")
        player = subprocess.Popen([str(Path(prefix) / "bin/tavix_player"), str(clip)], cwd=str(folder), env=env,
                                  stdout=log, stderr=subprocess.STDOUT)
        try:
            window = wait_for(lambda: window_with_title(player.pid, r"^Morvelo"), 30)
            check(window, "no Morvelo window appeared; output:\n" + text((folder / "stdout.txt").read_bytes()))
            check(wait_for(lambda: b"main(): starting vextro_mpv" in (folder / "stdout.txt").read_bytes(), 20),
                  "the UI did not start; output:\n" + text((folder / "stdout.txt").read_bytes()))
            titled = wait_for(lambda: window_with_title(player.pid, r"^Morvelo \| café clip\.mp4$"), 20)
            check(titled, "the title never became 'Morvelo | café clip.mp4'")
            # The title comes before the first picture: wait for the clip's two halves on screen.
            halves = []

            def shows_picture():
                halves.append(picture_halves(titled))
                return near(halves[-1][0], CLIP_LEFT) and near(halves[-1][1], CLIP_RIGHT)

            check(wait_for(shows_picture, 20),
                  f"the clip's picture never showed: left half {halves[-1][0]}, right half {halves[-1][1]}, "
                  f"expected {CLIP_LEFT} and {CLIP_RIGHT}; output:\n" + text((folder / "stdout.txt").read_bytes()))
            check(player.poll() is None, "the player ended")
        finally:
            if player.poll() is None:
                player.send_signal(signal.SIGKILL)
            player.wait(10)
            log.close()


# What dpkg-shlibdeps cannot see in the binaries: loaded at run time.
RUNTIME_DEPENDS = [
    "qt6-qpa-plugins", "libqt6svg6", "fonts-noto-cjk", "libgl1-mesa-dri", "libegl-mesa0",
    "qml6-module-qtquick", "qml6-module-qtquick-controls", "qml6-module-qtquick-templates",
    "qml6-module-qtquick-layouts", "qml6-module-qtquick-window", "qml6-module-qtquick-dialogs",
]


def run_time_files(source):
    """What the player loads at run time, by path on this machine: the QML modules
    the UI imports, the controls' style, Qt's X11 platform plug-in and the SVG
    image plug-in for the icons."""
    result = run([tool("qtpaths6"), "-query", "QT_INSTALL_QML"])
    qml = Path(text(result.stdout).strip())
    plugins = Path(text(run(["qtpaths6", "-query", "QT_INSTALL_PLUGINS"]).stdout).strip())
    check(result.returncode == 0 and qml.is_dir(), "qtpaths6 names no QML folder")
    modules = set()
    for document in (Path(source) / "app").rglob("*.qml"):
        for module in re.findall(r"^import\s+([A-Za-z][\w.]*)", document.read_text(encoding="utf-8"), re.M):
            if not module.startswith(("Morvelo", "Vextro")):
                modules.add(module)
    check(modules, "no QML imports found")
    files = [qml / module.replace(".", "/") / "qmldir" for module in sorted(modules)]
    files += [qml / "QtQuick/Controls/Material/qmldir", plugins / "platforms/libqxcb.so",
              plugins / "imageformats/libqsvg.so"]
    return files


def owning_package(path):
    result = run([tool("dpkg-query"), "-S", str(path)])
    check(result.returncode == 0, f"no Debian package holds {path}: {text(result.stderr)}")
    return text(result.stdout).split(":")[0].strip()


def do_package(build, source):
    cpack = tool("cpack")
    dpkg_deb = tool("dpkg-deb")
    tool("dpkg-shlibdeps")
    with tempfile.TemporaryDirectory(prefix="morvelo-package-") as folder:
        made = run([cpack, "-G", "DEB", "-B", folder], env=dict(os.environ), timeout=600)
        made_text = text(made.stdout + made.stderr)
        check(made.returncode == 0, "cpack failed:\n" + made_text)
        debs = list(Path(folder).glob("morvelo_*.deb"))
        check(len(debs) == 1, f"expected one package in {folder}: {debs}\n{made_text}")
        info = text(run([dpkg_deb, "-I", str(debs[0])]).stdout)
        fields = dict(re.findall(r"^ (\S+): (.*)$", info, re.M))
        # Private libraries found through RUNPATH: no ldconfig scripts, and no postrm
        # that would leave the package in "rc" state after apt-get remove.
        for script in ["postinst", "postrm"]:
            check(not re.search(rf"^\s+\d+ bytes,\s+\d+ lines\s+\*?\s*{script}\b", info, re.M),
                  f"the package has a {script} script:\n{info}")
        check(re.match(r".+ <[^@ ]+@[^@ ]+>$", fields.get("Maintainer", "")), "no maintainer contact:\n" + info)
        depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
        for package in RUNTIME_DEPENDS + ["libmpv2", "libqt6quick6", "libqt6quickcontrols2-6", "libc6"]:
            check(package in depends, f"Depends lacks {package}:\n{info}")
        for path in run_time_files(source):
            check(path.exists(), f"{path} is missing on this machine: scripts/install-deps.sh installs it")
            package = owning_package(path)
            check(package in depends, f"Depends lacks {package}, which holds {path}:\n{info}")
        files = text(run([dpkg_deb, "-c", str(debs[0])]).stdout)
        for entry in [
            "./usr/bin/tavix_player -> ../lib/morvelo/tavix_player",
            "./usr/lib/morvelo/tavix_player",
            "./usr/lib/morvelo/libcorvane.so",
            "./usr/lib/morvelo/libvextro_engine.so",
            "./usr/lib/morvelo/librgba_texture_plugin.so",
            "./usr/lib/morvelo/data/app.so",
            "./usr/lib/morvelo/data/vextro_assets/main.qml",
            "./usr/lib/morvelo/data/translations/morvelo_en.qm",
            f"./usr/share/applications/{APP_ID}.desktop",
            f"./usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            f"./usr/share/metainfo/{APP_ID}.metainfo.xml",
        ]:
            check(entry in files, f"the package lacks {entry}:\n{files}")


def main(argv):
    command, arguments = argv[1], argv[2:]
    checks = {
        "install": do_install,
        "desktop-entry": do_desktop_entry,
        "metainfo": do_metainfo,
        "manual": do_manual,
        "mime-default": do_mime_default,
        "command-line": do_command_line,
        "installed-player": do_installed_player,
        "package": do_package,
    }
    try:
        checks[command](*arguments)
    except CheckFailed as failure:
        print(f"FAILED {command}: {failure}", file=sys.stderr)
        return 1
    print(f"passed {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
