#!/usr/bin/env bash
# The products screen over 100,000 products (first page, the whole list, a search) and an import of
# 10,000 rows, each beside the bare IndexedDB read or bulk put of the same rows.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
out="$(NO_COLOR=1 npx vitest run --config vitest.bench.config.ts products/ "$@" 2>&1)" || { echo "$out"; exit 1; }
grep -F '[bench]' <<<"$out"
