#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: one tavix_player takes 500 loads, 100 backend switches and storms of
# window resizes; prints resident memory after the warm-up and at the end and
# fails when it grew by 5 % or more. Arguments go to bench/soak.py, e.g. a quick
# run:  bench/soak.sh --loads 50 --switches 10 --resizes 100
# BUILD_DIR picks the build to use (default build-bench, a release build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target tavix_player app app_assets corvane rgba_texture_plugin
exec python3 "$root/bench/soak.py" --player "$build/bin/tavix_player" --work "$build/soak-work" "$@"
