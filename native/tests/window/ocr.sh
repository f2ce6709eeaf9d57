#!/usr/bin/env bash
# The bill scanner's offline text reader inside the real window: its worker, engine and English
# data load from the app's own scheme and read the fixture photo of a shop bill.
# Usage: ocr.sh <kestrova> <page script> <photo>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 page_script=$2 photo=$3
source "$(dirname "$0")/lib.sh"

cp "$photo" "$TMPDIR/ocr-photo.png"
KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/ocr-result.json" 150 || fail "the page did not report within 150 s"
cp "$TMPDIR/ocr-result.json" "$artifacts/ocr-shell-result.json" || true
node - "$TMPDIR/ocr-result.json" <<'JS' || fail "the reader failed: $(cat "$TMPDIR/ocr-result.json")"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
if (r.failed) { console.error(r); process.exit(1); }
// words of the fixture bill the reader has to get right
for (const word of ['LAKSHMI AGENCIES', 'Steel Kettle 2 800 1600', 'Jaggery Block 1 60 60']) if (!r.text.includes(word)) {
  console.error(`"${word}" not read:`, r.text); process.exit(1);
}
JS
echo "window ocr: passed"
