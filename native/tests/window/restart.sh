#!/usr/bin/env bash
# The page restarts the program: the same process starts afresh, takes the single-instance name
# again, loads the page, and then ends with the exit code the page asks for.
# Usage: restart.sh <kestrova> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 page_script=$2
source "$(dirname "$0")/lib.sh"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/restart-marker" 60 || fail "the first run did not start"
wait_for "$TMPDIR/restarted" 60 || fail "the program did not come back after restart"
wait_exit "$pid" 10
pid=""
[ "$status" = 0 ] || fail "exit code $status after the restart"
[ "$(grep -c 'running the smoke script' "$root/first.log")" = 2 ] || fail "expected two runs of the page"
echo "window restart: passed"
