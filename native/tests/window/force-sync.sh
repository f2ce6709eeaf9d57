#!/usr/bin/env bash
# "Force Sync Instantly" in the real window against a private local back end: the owner signs in
# on the sign-in screen (keys typed through the X server), the day's three manual syncs succeed
# (the round button's, then Force Sync Instantly twice) and the fourth is refused.
# Usage: force-sync.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY, a session bus, xdotool)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

start_shop
KESTROVA_SMOKE_SCRIPT=$(with_page_lib "$page_script") "$program" > "$root/first.log" 2>&1 &
pid=$!
type_for_page
wait_for "$TMPDIR/force-sync.json" 300 || { "$screenshot" "$artifacts/window-force-sync-failed.png" || true; fail "the page did not report within 300 s"; }
sleep 3  # the window shows the page a moment after it changed
"$screenshot" "$artifacts/window-force-sync.png" || echo "force-sync window: no screenshot" >&2
cp "$TMPDIR/force-sync.json" "$artifacts/window-force-sync.json" || true
node - "$TMPDIR/force-sync.json" <<'JS' || fail "force-sync checks failed: $(cat "$TMPDIR/force-sync.json")"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const checks = [
  ['no page failure', !r.failed, `${r.steps?.join(' → ')}: ${r.failed}`],
  ['three syncs succeeded', JSON.stringify(r.steps) === '["signed in","1/3","2/3","3/3"]', JSON.stringify(r.steps)],
  ['both forced syncs pushed and pulled', r.pushed === 2 && r.done === 2, r.log],
  ['the fourth is refused', r.refused === true],
  ['a session, its token not on the page', r.signedIn && !r.tokenShown],
];
let bad = 0;
for (const [name, ok, detail] of checks) if (!ok) { bad++; console.error(`FAIL ${name}: ${detail ?? ''}`); }
if (bad) process.exit(1);
console.log(`force-sync window: ${checks.length} checks passed`);
JS
grep -q "\[shell\] back end $KESTROVA_CLOUD_URL" "$root/first.log" || fail "the program did not take the test's back end"
echo "force-sync window: passed"
