#!/usr/bin/env bash
# The sign-in screen as the real program shows it from its embedded files, under Xvfb.
# Usage: sign-in.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/sign-in-result.json" 60 || fail "the page did not report within 60 s"
sleep 2  # let the page paint before looking at it
"$screenshot" "$artifacts/window-sign-in.png" || echo "sign-in window: no screenshot" >&2
cp "$TMPDIR/sign-in-result.json" "$artifacts/" || true
node - "$TMPDIR/sign-in-result.json" <<'JS' || fail "page checks failed"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const checks = [
  ['no page failure', !r.failed, r.failed],
  ['sign-in screen', r.screen === true],
  ['tabs, business first and chosen', JSON.stringify(r.tabs) === '[["Business Login","true"],["Staff Login","false"]]', JSON.stringify(r.tabs)],
  ['owner fields', ['Email', 'Password'].every((l) => r.businessLabels.includes(l)), JSON.stringify(r.businessLabels)],
  ['Google button', r.google === true],
  ['staff fields', ['Phone Number', '4-Digit PIN'].every((l) => r.staffLabels.includes(l)), JSON.stringify(r.staffLabels)],
  ['developer tools off', r.devtools === 'Developer tools are turned off in this build', r.devtools],
];
let bad = 0;
for (const [name, ok, detail] of checks) if (!ok) { bad++; console.error(`FAIL ${name}: ${detail}`); }
if (bad) process.exit(1);
console.log(`sign-in window: ${checks.length} checks passed`);
JS
wait_exit "$pid" 20
pid=""
[ "$status" = 0 ] || fail "exit code $status"
echo "sign-in window: passed"
