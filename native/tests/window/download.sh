#!/usr/bin/env bash
# A file the page downloads (every export: an <a download> of its own blob) lands in Downloads
# beside an older file of its name, never over it and never outside the folder.
# Usage: download.sh <kestrova> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 page_script=$2
source "$(dirname "$0")/lib.sh"

mkdir -p "$HOME/Downloads"
echo "an older report" > "$HOME/Downloads/Sales_Report.csv"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/download.json" 60 || fail "the page did not report"
wait_for "$HOME/Downloads/Sales_Report (2).csv" 20 || fail "the downloads did not land: $(ls -A "$HOME/Downloads")"
[ "$(cat "$HOME/Downloads/Sales_Report.csv")" = "an older report" ] || fail "the older file was overwritten"
grep -q '^20-12-2026,1250$' "$HOME/Downloads/Sales_Report (1).csv" || fail "the first download: $(cat "$HOME/Downloads/Sales_Report (1).csv")"
[ "$(cat "$HOME/Downloads/Sales_Report (2).csv")" = "second" ] || fail "the second download"
[ ! -e "$HOME/Sales_Report.csv" ] || fail "a download left the Downloads folder"
grep -q "refused to open blob" "$root/first.log" && fail "a download was refused"
echo "window download: passed"
