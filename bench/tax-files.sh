#!/usr/bin/env bash
# GSTR-1 workbook and JSON, and the Tally export, for 100,000 bills of 5 lines, beside a plain read
# of the same rows. The TypeScript is bundled for Node with the bundler Vite already brings.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
[ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown ../bench/tax_files_bench.ts --format esm --platform node --file "$out/bench.mjs" >/dev/null
node "$out/bench.mjs"
