#!/usr/bin/env bash
# The bill scanner's offline text reader inside the real window: its worker, engine and language
# data load from the app's own scheme and read a fixture photo of a shop bill.
# Usage: ocr.sh <kestrova> <page script> <photo> [<languages> <words read>...]   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 page_script=$2 photo=$3 langs=${4:-eng}
shift $(( $# < 4 ? $# : 4 ))
source "$(dirname "$0")/lib.sh"

cp "$photo" "$TMPDIR/ocr-photo.png"
printf '%s' "$langs" > "$TMPDIR/ocr-langs.txt"
KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/ocr-result.json" 150 || fail "the page did not report within 150 s"
cp "$TMPDIR/ocr-result.json" "$artifacts/ocr-shell-result-$langs.json" || true
node - "$TMPDIR/ocr-result.json" "$@" <<'JS' || fail "the reader failed: $(cat "$TMPDIR/ocr-result.json")"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
if (r.failed) { console.error(r); process.exit(1); }
// words of the fixture bill the reader has to get right
const words = process.argv.length > 3 ? process.argv.slice(3) : ['LAKSHMI AGENCIES', 'Steel Kettle 2 800 1600', 'Jaggery Block 1 60 60'];
for (const word of words) if (!r.text.includes(word)) {
  console.error(`"${word}" not read:`, r.text); process.exit(1);
}
JS
echo "window ocr ($langs): passed"
