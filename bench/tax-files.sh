#!/usr/bin/env bash
# The tax files of a month of 100,000 bills of 5 lines in Chromium: the GSTR-1 workbook beside
# SheetJS writing the same cells, its deflate levels with and without workers, the GSTR-3B draft
# and the Tally export, each beside a plain read of the same rows. The TypeScript is bundled for the
# browser with the bundler Vite already brings.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
[ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown ../bench/tax_files_bench.ts --format esm --platform browser --file "$out/bench.js" >/dev/null
node ../bench/tax-files-chromium.mjs "$out/bench.js"
