#!/usr/bin/env bash
# Intake of a 500-line purchase bill (grid save and quick import) beside a bare IndexedDB bulk put of
# the same products and bill, and a supplier's statement and balance over 10,000 bills beside a bare
# read of those rows.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
out="$(NO_COLOR=1 npx vitest run --config vitest.bench.config.ts purchases/ "$@" 2>&1)" || { echo "$out"; exit 1; }
grep -F '[bench]' <<<"$out"
