#!/usr/bin/env bash
# The console dump saved in the real window holds the page's lines but neither the session's tokens
# nor the hub PIN, and the program log (KESTROVA_LOG) has the same lines masked the same way.
# Usage: console-dump.sh <kestrova> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 page_script=$2
source "$(dirname "$0")/lib.sh"

mkdir -p "$HOME/Downloads"
# a token of the signed-in form (header.payload.signature), a refresh token and a hub PIN
access="eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ3aW5kb3ctdGVzdCJ9.c2lnbmF0dXJlLW9mLXRlc3Q"
refresh="rt-window-test-5f3a9c"
pin="736184"
printf '{"access":"%s","refresh":"%s","pin":"%s"}' "$access" "$refresh" "$pin" > "$TMPDIR/secrets.json"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/console-dump.json" 120 || fail "the page did not report"
grep -q '"failed"' "$TMPDIR/console-dump.json" && fail "the page failed: $(cat "$TMPDIR/console-dump.json")"
dump=""
for _ in $(seq 1 200); do
  dump=$(find "$HOME/Downloads" -name 'kestrova-console-*.txt' -size +0 | head -n 1)
  [ -n "$dump" ] && break
  sleep 0.1
done
[ -n "$dump" ] || fail "no console dump in Downloads: $(ls -A "$HOME/Downloads")"
sleep 1  # the log's last lines
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
cp "$dump" "$artifacts/console-dump-shell.txt" || true
grep -q '\[window-test\] hub paired pin=\[hidden\]' "$dump" || fail "the dump lacks the page's lines: $(head -c 600 "$dump")"
for secret in "$access" "$refresh" "$pin"; do
  grep -qF "$secret" "$dump" && fail "the dump holds a secret: $(grep -F "$secret" "$dump" | head -n 2)"
  grep -qF "$secret" "$root/first.log" && fail "the program log holds a secret: $(grep -F "$secret" "$root/first.log" | head -n 2)"
done
grep -q '\[page\] info: \[window-test\] hub paired pin=\[hidden\]' "$root/first.log" || fail "the program log lacks the page's lines"
grep -q '\[page\] warn: \[window-test\] request Authorization: \[hidden\]' "$root/first.log" || fail "the program log lacks the masked header"
echo "window console dump: passed"
