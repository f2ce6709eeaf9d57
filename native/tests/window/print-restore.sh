#!/usr/bin/env bash
# The real program against the suite's own print server: a page that swapped the default printer
# for a bill and closed before putting it back leaves the earlier default, and the receipt queue got
# exactly the bytes. Usage: print-restore.sh <kestrova> <page script>   (needs DISPLAY, CUPS_SERVER)
set -euo pipefail
program=$1 page_script=$2
source "$(dirname "$0")/lib.sh"
[ -n "${KESTROVA_TEST_PRINT_SERVER:-}" ] || { echo "print-restore: needs the printing suite's own print server"; exit 0; }

socket_printer "$root/receipt.out"
lpadmin -p kestrova-office -E -v file:///dev/null 2>/dev/null
lpadmin -p kestrova-receipt -E -v "$printer_uri" 2>/dev/null
lpadmin -d kestrova-office
trap 'rc=$?; lpadmin -x kestrova-office 2>/dev/null || true; lpadmin -x kestrova-receipt 2>/dev/null || true; (exit $rc); cleanup' EXIT

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_exit "$pid" 90
pid=""
[ -s "$TMPDIR/print-restore.json" ] || fail "the page did not report"
[ "$status" = 0 ] || fail "exit code $status"
wait_for "$root/receipt.out" 20 || fail "the receipt queue printed nothing"
default=$(lpstat -d | sed 's/.*: *//')
node - "$TMPDIR/print-restore.json" "$root/receipt.out" "$default" <<'JS' || fail "checks failed"
const fs = require('fs');
const r = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const bytes = [...fs.readFileSync(process.argv[3])];
const checks = [
  ['raw printing offered', r.facilities.includes('raw-printing'), JSON.stringify(r.facilities)],
  ['swap answered the old default', r.was === 'kestrova-office' && r.now === 'kestrova-receipt', `${r.was} → ${r.now}`],
  ['printed', r.printed === true, r.failed],
  ['exact bytes', JSON.stringify(bytes) === JSON.stringify([0x1b, 0x40, 0x48, 0x69, 0x0a, 0x1d, 0x56, 0x00]), JSON.stringify(bytes)],
  ['old default back after exit', process.argv[4] === 'kestrova-office', process.argv[4]],
];
let bad = 0;
for (const [name, ok, detail] of checks) if (!ok) { bad++; console.error(`FAIL ${name}: ${detail}`); }
if (bad) process.exit(1);
console.log(`print-restore window: ${checks.length} checks passed`);
JS
grep -q "Restored default printer: kestrova-office" "$root/first.log" || fail "the shell log does not show the restore"
echo "print-restore window: passed"
