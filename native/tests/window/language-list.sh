#!/usr/bin/env bash
# The open language list in the real window: GTK draws it with the system's fonts, so Hindi and
# Kannada need fonts for their scripts. Keeps a screenshot of the open list.
# Usage: language-list.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY, a session bus, xdotool)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

for lang in hi kn; do
  family=$(fc-match -f '%{family}' ":lang=$lang")
  fc-list ":lang=$lang" family | grep -q . || fail "no installed font covers the $lang script (fc-match gives $family)"
  echo "language list: $lang is drawn with $family"
done

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/language-list.json" 60 || fail "the page did not find the language list"
report=$(cat "$TMPDIR/language-list.json")
node -e '
const r = JSON.parse(process.argv[1]);
const want = ["English", "हिन्दी", "ಕನ್ನಡ"];
if (!r.found || JSON.stringify(r.options) !== JSON.stringify(want)) { console.error("options:", r.options); process.exit(1); }
' "$report" || fail "the list does not offer the three languages: $report"
x=$(node -e 'console.log(JSON.parse(process.argv[1]).x)' "$report")
y=$(node -e 'console.log(JSON.parse(process.argv[1]).y)' "$report")

win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"
sleep 1
"$screenshot" "$artifacts/language-list-closed.png"
xdotool mousemove --sync $((X + x)) $((Y + y)) click 1
sleep 1.5
"$screenshot" "$artifacts/language-list-open.png" || fail "no screenshot"
cmp -s "$artifacts/language-list-closed.png" "$artifacts/language-list-open.png" && fail "the list did not open"
xdotool key Escape
echo "language list: passed (screenshot $artifacts/language-list-open.png)"
