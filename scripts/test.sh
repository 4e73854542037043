#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test under a virtual X server.
# Extra arguments go to ctest (e.g. -R codec).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
cd "$build"
exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
  ctest --output-on-failure --timeout 600 -j1 "$@"
