#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, running and testing the player needs.
# Idempotent and non-interactive; prints nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config clang-format ccache
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  libqt6opengl6-dev libgl-dev libegl-dev libvulkan-dev
  libmpv-dev libx11-dev libxext-dev libxss-dev libx11-xcb-dev libxcb1-dev
  libgtest-dev googletest libsqlite3-dev
  # translations: lupdate/lrelease and their CMake functions
  qt6-l10n-tools qt6-tools-dev
  # run time: QML modules, GL/Vulkan drivers, fonts
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qtqml-workerscript qml6-module-qtqml
  qml6-module-qt-labs-folderlistmodel qml6-module-qtcore
  qt6-qpa-plugins libgl1-mesa-dri libegl-mesa0 mesa-vulkan-drivers
  libqt6svg6 fonts-noto-cjk fonts-dejavu-core
  # tests and benchmarks
  xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick ffmpeg mpv procps python3
  # the desktop session: a private session bus and an outside media-player client
  dbus dbus-bin playerctl
  # screen readers: the accessibility bus and an outside AT-SPI client (GObject introspection)
  at-spi2-core gir1.2-atspi-2.0 python3-gi
  # a user's session: the locales the end-to-end tests run the player under, and a
  # private sound server the player's sound reaches
  locales pulseaudio pulseaudio-utils
  # install checks and the package: desktop entry, metainfo and MIME validators, CPack DEB
  desktop-file-utils appstream xdg-utils shared-mime-info dpkg-dev file fakeroot
  # Wayland sessions: a headless compositor with Xwayland, and Qt's Wayland plug-in
  weston xwayland qt6-wayland
)

# Needed where the release has them: Debian 13 moved Qt's SVG image-format plug-in
# (every icon of the player) out of libqt6svg6 into qt6-svg-plugins.
WHERE_AVAILABLE=(qt6-svg-plugins)

# A name counts as present when a package of that name is installed or an installed
# package provides it (on newer releases some -dev names are only virtual, e.g.
# libqt6opengl6-dev is provided by qt6-base-dev).
declare -A present=()
while IFS='|' read -r status name provides; do
  [ "$status" = "install ok installed" ] || continue
  present["$name"]=1
  IFS=',' read -ra provided <<<"$provides"
  for v in "${provided[@]}"; do
    v="${v#"${v%%[![:space:]]*}"}"
    v="${v%% *}"
    [ -n "$v" ] && present["$v"]=1
  done
done < <(dpkg-query -W -f='${Status}|${Package}|${Provides}\n' 2>/dev/null)

missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${present[$p]:-}" ] || missing+=("$p")
done
for p in "${WHERE_AVAILABLE[@]}"; do
  [ -z "${present[$p]:-}" ] && apt-cache show "$p" >/dev/null 2>&1 && missing+=("$p")
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The locales the end-to-end tests start the player under (a desktop user's
# session always has one); made only when the system lacks them.
LOCALES=(zh_CN en_US de_DE)
have="$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')"
for l in "${LOCALES[@]}"; do
  lower="$(printf '%s' "$l" | tr '[:upper:]' '[:lower:]')"
  grep -qxF "$lower.utf8" <<<"$have" && continue
  echo "Making locale $l.UTF-8"
  $SUDO localedef -i "$l" -c -f UTF-8 -A /usr/share/locale/locale.alias "$l.UTF-8"
done
