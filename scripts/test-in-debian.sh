#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and tests the tree in a clean Debian root:
#
#   scripts/test-in-debian.sh RELEASE [--keep DIR] [CTEST ARGUMENT]...
#
# RELEASE is a release number (12, 13, ...) or name (bookworm, trixie, sid, ...).
# The root is made with mmdebstrap from the Debian mirror this machine's apt uses;
# inside it the project's own setup script installs what the build needs, then the
# README's test command (./scripts/test.sh) builds and runs the tests. Extra
# arguments go to ctest. The root is removed afterwards, unless --keep DIR names a
# folder to leave it in. Needs root (mmdebstrap's root mode, for the mounts).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() { echo "usage: $0 RELEASE [--keep DIR] [CTEST ARGUMENT]..." >&2; exit 2; }
[ $# -ge 1 ] || usage
release="$1"
shift
keep=""
if [ "${1:-}" = "--keep" ]; then
  [ $# -ge 2 ] || usage
  keep="$2"
  shift 2
fi

case "$release" in
  10) suite=buster ;;
  11) suite=bullseye ;;
  12) suite=bookworm ;;
  13) suite=trixie ;;
  14) suite=forky ;;
  unstable) suite=sid ;;
  [a-z]*) suite="$release" ;;
  *) echo "$0: unknown Debian release '$release'" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# The mirror: the first Debian archive (not the security one) in apt's sources.
mirror="$(
  {
    grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{for (i = 2; i <= NF; i++) print $i}'
    grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | awk '{print ($2 ~ /^\[/) ? $3 : $2}'
  } | grep -v security | grep -m1 '/debian/\?$' || true
)"
mirror="${mirror:-http://deb.debian.org/debian}"

if ! command -v mmdebstrap >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

work="$(mktemp -d "${TMPDIR:-/var/tmp}/morvelo-debian-$suite.XXXXXX")"
target="$work/root"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  target="$(cd "$keep" && pwd)/root"
fi
cleanup() {
  [ -z "$keep" ] && $SUDO rm -rf "$work"
  [ -n "$keep" ] && rm -rf "$work"
  return 0
}
trap cleanup EXIT

# The tree as git sees it (tracked and new files, without build folders and what
# .gitignore leaves out), as it is in the working copy.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf "$work/src.tar")

ctest_args=""
for a in "$@"; do ctest_args+=" $(printf '%q' "$a")"; done

start=$SECONDS
echo "test-in-debian: $suite from $mirror into $target"
status=0
$SUDO mmdebstrap --variant=apt --mode=root --include=ca-certificates \
  --customize-hook="mkdir -p \"\$1/src\" && tar -xf '$work/src.tar' -C \"\$1/src\"" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /src && ./scripts/test.sh$ctest_args'" \
  "$suite" "$target" "$mirror" || status=$?
echo "test-in-debian: $suite finished with status $status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit $status
