#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings translations/morvelo_en.ts up to date with the texts in app/ and host/:
# new texts are added unfinished, texts no longer in the code are dropped, and
# finished translations stay. Then says how many are left to translate. The
# build target `update_translations` does the same with the build's lupdate.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
[ -x "$lupdate" ] || lupdate="$(command -v lupdate6 || command -v lupdate)"
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en \
  app host -ts translations/morvelo_en.ts
left="$(grep -c 'type="unfinished"' translations/morvelo_en.ts || true)"
if [ "$left" != "0" ]; then
  echo "translations/morvelo_en.ts: $left text(s) without English (see translations/en_*.tsv or Qt Linguist)"
fi
