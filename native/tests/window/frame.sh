#!/usr/bin/env bash
# The signed-in frame in the real window from the embedded files: an owner and a cashier each see
# their own sidebar, and the window title is the product and version. Keeps a screenshot of each.
# Usage: frame.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY, a session bus, xdotool)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

check() {
  local who=$1 want=$2
  # a profile of its own for each person: the page's storage starts empty
  export XDG_DATA_HOME=$root/$who/data XDG_CACHE_HOME=$root/$who/cache XDG_CONFIG_HOME=$root/$who/config
  mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
  printf '%s' "$who" > "$TMPDIR/frame-role.txt"
  KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
  pid=$!
  wait_for "$TMPDIR/frame-$who.json" 90 || fail "the $who's frame did not report"
  report=$(cat "$TMPDIR/frame-$who.json")
  win=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
  title=$(xdotool getwindowname "$win")
  sleep 1.5  # let the page paint before looking at it
  "$screenshot" "$artifacts/frame-shell-$who.png" || true
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  [ "$title" = "Kestrova 1.1.7" ] || fail "window title is '$title'"
  node -e '
    const r = JSON.parse(process.argv[1]);
    const want = JSON.parse(process.argv[2]);
    if (r.title !== "Kestrova 1.1.7") { console.error("page title", r.title); process.exit(1); }
    const ok = want.every((v) => v.startsWith("!") ? !r.views.includes(v.slice(1)) : r.views.includes(v));
    if (!ok) { console.error(r); process.exit(1); }
  ' "$report" "$want" || fail "the $who sees: $report"
  echo "frame: the $who's sidebar and title are right"
}

check owner '["Dashboard","Stock Inventory","Business Reports","Support","Settings","!Connect to Hub"]'
check cashier '["Dashboard","Stock Inventory","Customers","My Expenses","Connect to Hub","!Settings","!Support","!Business Reports"]'
echo "window frame: passed"
