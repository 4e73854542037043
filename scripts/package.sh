#!/usr/bin/env bash
# Builds the Debian package of the player: installs what is missing, builds the
# program into build/ (or $BUILD_DIR), runs CPack, and shows the package's control
# data and files (dpkg-deb -I / -c). The package lands in build/package/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
# Packaging installs only the program, so it need not build the tests first.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavix_player app corvane
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package")
deb="$(ls "$build"/package/morvelo_*.deb)"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
echo "Package: $deb"
