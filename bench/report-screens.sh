#!/usr/bin/env bash
# The home dashboard's first render and the tax desk's GSTR-1 download with 100,000 bills over two
# years in the device's database, in Chromium, each beside its bare baseline (see
# report_screens_bench.tsx). The TypeScript is bundled for the browser with the bundler Vite brings,
# into one file (the app loads some modules lazily).
set -euo pipefail
cd "$KESTROVA_ROOT/web"
[ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown ../bench/report_screens_bench.tsx --format esm --platform browser --transform.define 'process.env.NODE_ENV:"production"' --no-code-splitting --file "$out/bench.js" >/dev/null
TAX_BENCH_BILLS="${REPORT_BENCH_BILLS:-}" node ../bench/tax-files-chromium.mjs "$out/bench.js"
