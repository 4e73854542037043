#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks tavix_player (each render backend) against the mpv program and, when
# their Debian packages install, Haruna and Celluloid; writes bench/RESULTS.md.
# Not part of the tests. Arguments go to bench/run_bench.py (try --help), e.g.
#   bench/run_bench.sh --runs 5 --clips 720p30
# BUILD_DIR picks the release build to use (default build-bench).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

"$root/scripts/install-deps.sh"
# The peers are optional: their rows say "not installed" when this fails.
if ! command -v haruna >/dev/null || ! command -v celluloid >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq haruna celluloid >/dev/null 2>&1 ||
    echo "Haruna/Celluloid could not be installed; benchmarking without them" >&2
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavix_player app app_assets corvane rgba_texture_plugin
exec python3 "$root/bench/run_bench.py" --player "$build/bin/tavix_player" --work "$build/bench-work" "$@"
