#!/usr/bin/env bash
# Typing fast beside the keyboard-wedge listener in the real window: keys sent through the X server
# as a person types a customer's name (70 ms a key) and then as a scanner sends a code (5 ms a key)
# into the same field. The name stays whole and the scanned product lands on the bill.
# Usage: typing.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY, a session bus, xdotool)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/typing-ready.json" 120 || fail "the billing screen did not get ready"
win=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
[ -n "$win" ] || fail "no window"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool type --delay 70 'Ravi Kumar'
sleep 0.5
xdotool type --delay 5 '8901000000011'
xdotool key Return
printf '{}' > "$TMPDIR/typing-done.json"
wait_for "$TMPDIR/typing-result.json" 30 || fail "the page did not report"
"$screenshot" "$artifacts/window-typing.png" || true
cp "$TMPDIR/typing-result.json" "$artifacts/window-typing.json" || true
node - "$TMPDIR/typing-result.json" <<'JS' || fail "typing checks failed: $(cat "$TMPDIR/typing-result.json")"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
if (r.failed) { console.error(r.failed); process.exit(1); }
if (r.name !== 'Ravi Kumar') { console.error(`the name field holds "${r.name}"`); process.exit(1); }
if (!r.scanned) { console.error('the scanned product is not on the bill', r.items); process.exit(1); }
JS
echo "window typing: passed"
