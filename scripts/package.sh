#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the player:
#
#   scripts/package.sh [--check]
#
# Installs what is missing, builds the program into build-package/ (or $BUILD_DIR)
# with the hardening flags dpkg-buildflags gives, runs CPack, shows the package's
# control data and files (dpkg-deb -I / -c) and runs lintian on it, which must
# report no error and no warning. The package lands in build-package/package/.
# --check then installs it in a clean Debian 12 root made with mmdebstrap, plays a
# clip with the installed player under Xvfb, removes it with apt-get remove and
# checks that no file of it and no "rc" state is left.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-package}"
check=false
[ "${1:-}" = "--check" ] && check=true

"$root/scripts/install-deps.sh"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
need=()
command -v lintian >/dev/null || need+=(lintian)
$check && ! command -v mmdebstrap >/dev/null && need+=(mmdebstrap)
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# Debian's hardening flags (bindnow, fortify, stack protector, PIE, relro). CMake
# reads CFLAGS/CXXFLAGS/LDFLAGS when it first configures, not CPPFLAGS.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS
# Packaging installs only the program, so it need not build the tests first.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DMORVELO_PRIVATE_LIBDIR=/usr/lib/morvelo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavix_player app corvane morvelo_docs
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package")
deb="$(ls "$build"/package/morvelo_*.deb)"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
echo "Package: $deb"
echo "lintian:"
# Everything it says, overridden tags included, then the verdict (lintian counts a
# shown override as a failure, so the two cannot be one run).
lintian --display-info --show-overrides "$deb" || true
lintian --fail-on error,warning "$deb"
echo "lintian: no error and no warning"

$check || exit 0

# The install test in a clean Debian 12 root.
work="$(mktemp -d "${TMPDIR:-/var/tmp}/morvelo-package-check.XXXXXX")"
trap '$SUDO rm -rf "$work"' EXIT
cp "$deb" "$work/"
mirror="$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -1)"
mirror="${mirror:-http://deb.debian.org/debian}"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=640x360:rate=30" -t 30 -pix_fmt yuv420p "$work/clip.mp4"
cat >"$work/check.sh" <<'EOF'
#!/bin/sh
# Runs inside the clean root.
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq /check/morvelo_*.deb >/dev/null
dpkg-query -W -f='${Status}\n' morvelo | grep -q "install ok installed"
files="$(dpkg -L morvelo | sort)"
# Play the clip under Xvfb: the window's title names it once it plays.
apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils >/dev/null
mkdir -p /check/tmp
TMPDIR=/check/tmp xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" sh -c '
  tavix_player /check/clip.mp4 >/check/tmp/out.txt 2>&1 &
  pid=$!
  for i in $(seq 1 60); do
    if xwininfo -root -tree | grep -q "\"Morvelo | clip.mp4\""; then
      echo "install check: the installed player plays the clip"
      kill $pid; wait $pid || true
      exit 0
    fi
    sleep 1
  done
  cat /check/tmp/out.txt
  echo "install check: the clip never played" >&2
  kill $pid || true
  exit 1'
apt-get remove -y -qq morvelo >/dev/null
state="$(dpkg-query -W -f='${db:Status-Abbrev}' morvelo 2>/dev/null || true)"
if [ -n "$state" ] && [ "$state" != "un " ]; then
  echo "install check: after apt-get remove the package is in state '$state'" >&2
  exit 1
fi
left=""
for f in $files; do
  [ -e "$f" ] && [ ! -d "$f" ] && left="$left $f"
done
for d in /usr/lib/morvelo /usr/share/doc/morvelo; do
  [ -e "$d" ] && left="$left $d"
done
if [ -n "$left" ]; then
  echo "install check: left after apt-get remove:$left" >&2
  exit 1
fi
echo "install check: apt-get remove left no file and no rc state"
EOF
chmod +x "$work/check.sh"
$SUDO mmdebstrap --variant=apt --mode=root bookworm "$work/root" "$mirror" \
  --customize-hook="mkdir -p \"\$1/check\" && cp -r '$work'/check.sh '$work'/clip.mp4 '$work'/$(basename "$deb") \"\$1/check/\"" \
  --customize-hook='chroot "$1" /check/check.sh'
echo "install check passed"
