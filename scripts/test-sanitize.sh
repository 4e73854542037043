#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (MORVELO_SANITIZE=ON) into build-asan and runs the tests under a virtual X
# server. Any sanitizer report fails the test that caused it. Leaks are checked;
# scripts/lsan.supp silences leaks whose allocation lies wholly inside
# third-party libraries (Mesa, fontconfig, ...), never ours.
#
#   scripts/test-sanitize.sh [--no-e2e] [CTEST ARGUMENT]...
#
# --no-e2e leaves out the tests that start the whole player (labels e2e and
# install): the unit, bridge, engine, host window and screen tests remain. CI runs
# that set. Other arguments go to ctest (e.g. -R corvane). BUILD_DIR overrides
# build-asan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-asan}"
ctest_args=()
if [ "${1:-}" = "--no-e2e" ]; then
  shift
  ctest_args+=(-LE "^(e2e|install)$")
fi

# Also in force while building: test discovery runs the test programs.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# The sanitizer runtime intercepts dlopen(), so a library opened by bare name no
# longer sees its caller's run path; point the loader at the build's libraries.
export LD_LIBRARY_PATH="$build/bin${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cc -O2 -shared -fPIC -o "$build/keep_mesa_drivers_loaded.so" "$root/scripts/keep_mesa_drivers_loaded.c" -ldl
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVELO_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# Mesa's GL and Vulkan drivers stay mapped to the end (see
# keep_mesa_drivers_loaded.c). Preloaded ahead
# of the sanitizer runtime, hence verify_asan_link_order=0.
export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
export LD_PRELOAD="$build/keep_mesa_drivers_loaded.so${LD_PRELOAD:+:$LD_PRELOAD}"
exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
  ctest --output-on-failure --timeout 900 -j1 "${ctest_args[@]}" "$@"
