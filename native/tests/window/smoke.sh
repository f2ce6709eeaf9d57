#!/usr/bin/env bash
# The real program under Xvfb: it starts, loads the embedded page, answers commands from the page;
# a second start with a sign-in link exits at once and the first instance hands the link to the page.
# Usage: smoke.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" "kestrova://login-callback?code=first" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/smoke-result.json" 60 || fail "the page did not report within 60 s"
sleep 1.5  # let the page paint before looking at it
"$screenshot" "$artifacts/window.png" || echo "window smoke: no screenshot" >&2

cp "$TMPDIR/smoke-result.json" "$artifacts/" || true
node - "$TMPDIR/smoke-result.json" <<'JS' || fail "page checks failed"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const checks = [
  ['no page failure', !r.failed, r.failed],
  ['own origin', r.origin === 'kestrova-app://localhost', r.origin],
  ['public global', r.hasPublic === true],
  ['frame refused', r.frame === 'no channel' || /only accepted from the application's own pages/.test(r.frame), r.frame],
  ['version', r.version.value === '1.1.7', JSON.stringify(r.version)],
  ['start link kept', JSON.stringify(r.current.value) === '["kestrova://login-callback?code=first"]', JSON.stringify(r.current)],
  ['unknown command rejected', r.unknown.error === 'Command no_such_command not found', JSON.stringify(r.unknown)],
  ['ACL refusal', r.refused.error === 'Command plugin:window|set_size not allowed by ACL', JSON.stringify(r.refused)],
  ['granted but not handled', r.share.error === 'Command plugin:share|share_file not found', JSON.stringify(r.share)],
  ['set_title', 'value' in r.title && r.title.value === null, JSON.stringify(r.title)],
  ['verifier written', 'value' in r.write && r.write.value === null, JSON.stringify(r.write)],
  ['verifier read back', r.read.value === 'smoke-verifier', JSON.stringify(r.read)],
  ['async row rejects', r.asyncBad.error === 'invalid args `port` for command `kestrova_tcp_probe`: invalid type: string "x", expected u16', JSON.stringify(r.asyncBad)],
  ['fs scope', /^forbidden path/.test(r.outside.error || ''), JSON.stringify(r.outside)],
  ['plugin bytes body', r.pluginBytes.error === 'invalid args `data` for command `write_data`: command write_data expected a value for key data but the IPC call used a bytes payload', JSON.stringify(r.pluginBytes)],
  ['randomUUID', /^[0-9a-f-]{36}$/.test(r.uuid), r.uuid],
  ['subtle digest', JSON.stringify(r.digest) === '[202,151,129,18]', JSON.stringify(r.digest)],
  ['IndexedDB', r.indexedDB === 'stored', r.indexedDB],
  ['no second window', r.popup === true && r.stayed === 'kestrova-app://localhost/', r.stayed],
  ['page served', r.page.status === 200 && /^text\/html/.test(r.page.type || '') && /<html/i.test(r.page.html), JSON.stringify(r.page)],
  ['page policy', /default-src 'self'/.test(r.page.csp || ''), r.page.csp],
];
let bad = 0;
for (const [name, ok, detail] of checks) if (!ok) { bad++; console.error(`FAIL ${name}: ${detail}`); }
if (bad) process.exit(1);
console.log(`window smoke: ${checks.length} page checks passed`);
JS

grep -q "the window may not leave its origin; opening kestrova-app://elsewhere/ outside" "$root/first.log" \
  || fail "the window left its origin unnoticed"

file="$XDG_DATA_HOME/com.kestrova.app/oauth_pkce_verifier.pending"
[ "$(stat -c %a "$file")" = 600 ] || fail "verifier backup is not owner-only"
[ -d "$XDG_CACHE_HOME/com.kestrova.app" ] || fail "the cache folder was not created"

start=$(date +%s)
timeout 20 "$program" '"kestrova://login-callback?code=smoke123"' > "$root/second.log" 2>&1 || fail "second start failed ($?)"
[ $(( $(date +%s) - start )) -le 10 ] || fail "second start did not exit at once"

wait_for "$TMPDIR/smoke-forwarded.json" 20 || fail "the page got no forwarded link"
for _ in $(seq 1 50); do
  grep -q 'smoke123.*smoke123' "$TMPDIR/smoke-forwarded.json" && break; sleep 0.1
done
grep -q '\[\["kestrova://login-callback?code=smoke123"\],\["kestrova://login-callback?code=smoke123"\]\]' \
  "$TMPDIR/smoke-forwarded.json" || fail "forwarded links: $(cat "$TMPDIR/smoke-forwarded.json")"
grep -q '\[single-instance\] argv contained 1 OAuth deep link URL(s); emitting to primary window' "$root/first.log" \
  || fail "no hand-over record in the log"

# A second start with exactly one plain link: the deep-link plugin sends its own event as well.
timeout 20 "$program" "kestrova://login-callback?code=plain" > "$root/third.log" 2>&1 || fail "third start failed"
wait_for "$TMPDIR/smoke-deep-links.json" 20 || fail "the page got no deep-link event"
for _ in $(seq 1 50); do grep -q 'code=plain.*code=plain' "$TMPDIR/smoke-forwarded.json" && break; sleep 0.1; done
grep -q '^\[\["kestrova://login-callback?code=plain"\]\]$' "$TMPDIR/smoke-deep-links.json" \
  || fail "deep-link events: $(cat "$TMPDIR/smoke-deep-links.json")"

# Links for a new window open in the system browser; the page stays where it is.
wait_for "$opened" 10 || fail "nothing was opened in the system browser"
for _ in $(seq 1 50); do [ "$(wc -l < "$opened")" -ge 2 ] && break; sleep 0.1; done
grep -qx 'https://example.com/docs' "$opened" || fail "the _blank link was not handed over: $(cat "$opened")"
grep -qx 'https://example.org/popup' "$opened" || fail "window.open was not handed over: $(cat "$opened")"
[ "$(wc -l < "$opened")" = 2 ] || fail "opened more than asked: $(cat "$opened")"

# The page ends the program through the process plugin once it has both deliveries.
wait_exit "$pid" 10
pid=""
[ "$status" = 7 ] || fail "exit code $status, expected 7 from plugin:process|exit"
echo "window smoke: passed"
