#!/usr/bin/env bash
# Totals of a 500-line bill and the local save of a 50-line bill, each beside the same work done
# by a plain loop (or a bare IndexedDB put) in the same run.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
out="$(NO_COLOR=1 npx vitest run --config vitest.bench.config.ts billing/ "$@" 2>&1)" || { echo "$out"; exit 1; }
grep -F '[bench]' <<<"$out"
