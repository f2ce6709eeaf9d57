#!/usr/bin/env bash
# window.confirm from the page: Escape answers false, Enter answers true, each before the script
# continues. Usage: confirm.sh <kestrova> <page script>   (needs DISPLAY, a session bus, xdotool)
set -euo pipefail
program=$1 page_script=$2
source "$(dirname "$0")/lib.sh"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
# Presses key $1 until file $2 shows the page went on (a key sent before the question is drawn is lost).
answer() {
  for _ in 1 2 3 4 5; do
    sleep 0.7
    xdotool key "$1"
    wait_for "$2" 3 && return 0
  done
  return 1
}
wait_for "$TMPDIR/asking-1" 60 || fail "the page did not ask"
answer Escape "$TMPDIR/asking-2" || fail "the first question was not answered"
answer Return "$TMPDIR/asking-3" || fail "the second question was not answered"
answer Escape "$TMPDIR/confirm.json" || fail "the dialog plugin's question was not answered"
grep -qx '\["cancelled:false","accepted:true","ask:false"\]' "$TMPDIR/confirm.json" || fail "answers: $(cat "$TMPDIR/confirm.json")"
wait_exit "$pid" 10
pid=""
echo "window confirm: passed"
