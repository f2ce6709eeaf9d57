#!/usr/bin/env bash
# window.confirm from the page: Escape answers false, Enter answers true, each before the script
# continues. Usage: confirm.sh <kestrova> <page script>   (needs DISPLAY, a session bus, xdotool)
set -euo pipefail
program=$1 page_script=$2
source "$(dirname "$0")/lib.sh"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/asking-1" 60 || fail "the page did not ask"
sleep 0.7  # the question has to be on screen before the key arrives
xdotool key Escape
wait_for "$TMPDIR/asking-2" 20 || fail "the first question was not answered"
sleep 0.7
xdotool key Return
wait_for "$TMPDIR/confirm.json" 20 || fail "the second question was not answered"
grep -qx '\["cancelled:false","accepted:true"\]' "$TMPDIR/confirm.json" || fail "answers: $(cat "$TMPDIR/confirm.json")"
wait_exit "$pid" 10
pid=""
echo "window confirm: passed"
