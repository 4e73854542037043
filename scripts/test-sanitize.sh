#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (MORVELO_SANITIZE=ON) into build-asan and runs every test under a virtual X
# server. Any sanitizer report fails the test that caused it. Leaks are checked;
# scripts/lsan.supp silences leaks whose allocation lies wholly inside
# third-party libraries (Mesa, fontconfig, ...), never ours.
# Extra arguments go to ctest (e.g. -R corvane). BUILD_DIR overrides build-asan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-asan}"

# Also in force while building: test discovery runs the test programs.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVELO_SANITIZE=ON >/dev/null
cmake --build "$build" -j2
cd "$build"
exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
  ctest --output-on-failure --timeout 900 -j1 "$@"
