#!/usr/bin/env bash
# "Save & Print" in the real window, signed in against a private local back end, to the printing
# suite's own print server: the first print asks for the printer, the owner picks a raw queue as an
# 80 mm thermal printer, and the queue's device gets the bill as the shell sent it, a whole ESC/POS
# job with the Hindi name as a raster line, through no dialog; the earlier default comes back.
# Usage: print-bill.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY, CUPS_SERVER, xdotool)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"
[ -n "${KESTROVA_TEST_PRINT_SERVER:-}" ] || { echo "print-bill: needs the printing suite's own print server"; exit 0; }

socket_printer "$root/roll.out"
lpadmin -p kestrova-laser -E -v file:///dev/null 2>/dev/null
lpadmin -p Counter-POS80 -E -v "$printer_uri" 2>/dev/null
lpadmin -d kestrova-laser
trap 'rc=$?; lpadmin -x kestrova-laser 2>/dev/null || true; lpadmin -x Counter-POS80 2>/dev/null || true; (exit $rc); cleanup' EXIT

cat > "$root/seed.json" <<'JSON'
{ "products": [{ "name": "चाय पत्ती 250g", "barcode": "CHAI-1", "sellPrice": 120, "buyPrice": 90, "qty": 10, "synced": 0 }],
  "settings": { "autoPrintPC": true } }
JSON
start_shop "$root/seed.json"
KESTROVA_SMOKE_SCRIPT=$(with_page_lib "$page_script") "$program" > "$root/first.log" 2>&1 &
pid=$!
type_for_page
shot_fail() {
  "$screenshot" "$artifacts/window-print-bill-failed.png" || true
  cp "$root/first.log" "$artifacts/window-print-bill-failed.log" 2>/dev/null || true
  fail "$@"
}
for _ in $(seq 1 3000); do [ -s "$TMPDIR/print-picker.json" ] || [ -s "$TMPDIR/print-bill.json" ] && break; sleep 0.1; done
[ -s "$TMPDIR/print-picker.json" ] || shot_fail "the printer picker did not open: $(cat "$TMPDIR/print-bill.json" 2>/dev/null)"
sleep 2  # the window shows the page a moment after it changed
"$screenshot" "$artifacts/window-print-bill-picker.png" || true
printf 1 > "$TMPDIR/picker-seen"
wait_for "$TMPDIR/print-bill.json" 60 || shot_fail "the page did not report"
grep -q '"failed"' "$TMPDIR/print-bill.json" && shot_fail "the page failed: $(cat "$TMPDIR/print-bill.json")"
wait_for "$root/roll.out" 30 || shot_fail "the roll queue printed nothing"
sent=""
for _ in $(seq 1 100); do
  sent=$(sed -n "s/.*kestrova_win_print_raw: sent \([0-9]*\) bytes to 'Counter-POS80'.*/\1/p" "$root/first.log" | head -n 1)
  [ -n "$sent" ] && break
  sleep 0.1
done
# the stand-in printer gets the job in pieces
for _ in $(seq 1 100); do [ "$(stat -c %s "$root/roll.out")" = "$sent" ] && break; sleep 0.1; done
swapped=$(lpstat -d | sed 's/.*: *//')
sleep 3  # the printed toast
"$screenshot" "$artifacts/window-print-bill-printed.png" || true
# the swap is undone 30 s after the print, with the program still open
for _ in $(seq 1 900); do grep -q "Restored default printer: kestrova-laser" "$root/first.log" && break; sleep 0.1; done
restored=$(lpstat -d | sed 's/.*: *//')
cp "$root/roll.out" "$artifacts/window-print-bill.bin" || true
cp "$TMPDIR/print-bill.json" "$artifacts/window-print-bill.json" || true
node - "$TMPDIR/print-bill.json" "$root/roll.out" "$sent" "$swapped" "$restored" "$root/first.log" <<'JS' || fail "print-bill checks failed: $(cat "$TMPDIR/print-bill.json")"
const fs = require('fs');
const [result, device, sent, swapped, restored, logFile] = process.argv.slice(2);
const r = JSON.parse(fs.readFileSync(result, 'utf8'));
const bytes = fs.readFileSync(device);
const log = fs.readFileSync(logFile, 'utf8');
// Walks the job command by command; any byte that is neither a known command nor text fails it.
function walk(b) {
  const seen = { rasters: 0, cut: false, text: '' };
  const n2 = (i) => b[i] | (b[i + 1] << 8);
  const one = { 0x40: 0, 0x61: 1, 0x21: 1, 0x45: 1, 0x2d: 1, 0x64: 1, 0x74: 1, 0x4d: 1, 0x33: 1, 0x32: 0, 0x4a: 1, 0x70: 3 };
  for (let i = 0; i < b.length;) {
    const c = b[i];
    if (c === 0x0a || c === 0x0d) { seen.text += '\n'; i++; continue; }
    if (c >= 0x20) { seen.text += String.fromCharCode(c); i++; continue; }
    if (c === 0x1b && b[i + 1] in one) { i += 2 + one[b[i + 1]]; continue; }
    if (c === 0x1d) {
      const k = b[i + 1];
      if (k === 0x76 && b[i + 2] === 0x30) {
        const w = n2(i + 4), h = n2(i + 6);
        if (!w || !h || i + 8 + w * h > b.length) return { error: `a raster at ${i} runs past the job (${w}×${h})` };
        seen.rasters++;
        i += 8 + w * h;
        continue;
      }
      if (k === 0x56) { seen.cut = i; i += b[i + 2] >= 0x41 ? 4 : 3; continue; }
      if (k === 0x28 && b[i + 2] === 0x6b) { i += 5 + n2(i + 3); continue; }
      if (k === 0x21 || k === 0x68 || k === 0x77 || k === 0x48 || k === 0x42) { i += 3; continue; }
      if (k === 0x6b && b[i + 2] === 73) { i += 4 + b[i + 3]; continue; }
    }
    return { error: `byte 0x${c.toString(16)} at ${i} is not ESC/POS` };
  }
  return seen;
}
const job = walk(bytes);
const utf8 = Buffer.from('चाय');
const checks = [
  ['no page failure', !r.failed, `${r.steps?.join(' → ')}: ${r.failed}`],
  ['the default printer is listed first', /^kestrova-laser/.test(r.options?.[0] ?? ''), JSON.stringify(r.options)],
  ['the queue named a roll printer: thermal, 80 mm', r.suggestedType === 'thermal' && r.suggestedPaper === '80mm', `${r.suggestedType} ${r.suggestedPaper}`],
  ['the device got what the shell sent, whole', String(bytes.length) === sent, `${bytes.length} bytes at the device, ${sent} sent`],
  ['an ESC/POS job from its reset', bytes[0] === 0x1b && bytes[1] === 0x40],
  ['nothing but ESC/POS commands and text', !job.error, job.error],
  ['the Hindi name as a raster line, never as UTF-8', job.rasters >= 1 && bytes.indexOf(utf8) < 0, `${job.rasters} rasters`],
  ['the bill\'s number and price in its text', job.text?.includes(r.invoiceNumber) && /120\.00/.test(job.text ?? ''), `${r.invoiceNumber} in ${JSON.stringify(job.text?.slice(0, 300))}`],
  ['it ends with the cut', job.cut !== false && job.cut >= bytes.length - 4, `cut at ${job.cut} of ${bytes.length}`],
  ['no print dialog', !/System print dialog|WebKit print callback/.test(log)],
  ['the roll queue was the default while printing', swapped === 'Counter-POS80', swapped],
  ['the earlier default back after the restore', restored === 'kestrova-laser', restored],
];
let bad = 0;
for (const [name, ok, detail] of checks) if (!ok) { bad++; console.error(`FAIL ${name}: ${detail ?? ''}`); }
if (bad) process.exit(1);
console.log(`print-bill window: ${checks.length} checks passed`);
JS
echo "print-bill window: passed"
