#!/usr/bin/env bash
# The loans list of 500 loans with 50 payments each in Chromium beside a plain loop over the same
# payments, then a personal outbox flush of 1,000 entries beside one bulk insert of the same rows.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
[ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown ../bench/loans_bench.ts --format esm --platform browser --file "$out/bench.js" >/dev/null
node ../bench/tax-files-chromium.mjs "$out/bench.js"
node ../bench/personal-outbox.mjs
