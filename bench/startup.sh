#!/usr/bin/env bash
# Start to first interactive screen: in Chromium beside a bare host page, and in the shell (its
# embedded files) beside a bare WebKitGTK window loading the same files over loopback.
set -euo pipefail
cd "$KESTROVA_ROOT"
# the shell needs a display and a session bus
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- bash "$0" "$@"; fi
runs=${KESTROVA_BENCH_RUNS:-5}
[ -f web/dist/index.html ] || (cd web && npm run build >/dev/null)
node bench/startup-chromium.mjs

bin="$KESTROVA_BUILD/bin"
[ -x "$bin/kestrova" ] && [ -x "$bin/bare_webview" ] || { echo "shell start-up: build first (make build)"; exit 0; }
tmp=$(mktemp -d /tmp/kestrova-startup-XXXXXX)
trap 'kill $server 2>/dev/null || true; rm -rf "$tmp"' EXIT
node -e '
import(process.argv[1]).then(async ({ serveStatic }) => {
  const s = await serveStatic(process.argv[2]);
  console.log(s.origin);
});' "$KESTROVA_ROOT/web/e2e/server.mjs" "$KESTROVA_ROOT/web/dist" > "$tmp/origin" &
server=$!
for _ in $(seq 1 50); do [ -s "$tmp/origin" ] && break; sleep 0.1; done
origin=$(cat "$tmp/origin")

now_ms() { date +%s%3N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

shell_runs() {
  for _ in $(seq 1 "$runs"); do
    home="$tmp/home-$RANDOM"; mkdir -p "$home/tmp"
    start=$(now_ms)
    HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config TMPDIR=$home/tmp \
      KESTROVA_SMOKE_SCRIPT="$KESTROVA_ROOT/bench/startup-page.js" timeout 60 "$bin/kestrova" >/dev/null 2>&1 || true
    [ -s "$home/tmp/startup-ready.txt" ] && echo $(( $(cat "$home/tmp/startup-ready.txt") - start ))
  done | median
}
bare_runs() {
  for _ in $(seq 1 "$runs"); do
    home="$tmp/bare-$RANDOM"; mkdir -p "$home"
    start=$(now_ms)
    ready=$(HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache timeout 60 "$bin/bare_webview" "$origin/" "#owner-email" 2>/dev/null || true)
    [ -n "$ready" ] && echo $(( ready - start ))
  done | median
}

run_display() {
  shell=$(shell_runs)
  bare=$(bare_runs)
  echo "shell start to first interactive screen: ${shell:-?} ms (median of $runs, embedded files)"
  echo "bare WebKitGTK window, same files:       ${bare:-?} ms"
  [ -n "$shell" ] && [ -n "$bare" ] && awk -v a="$shell" -v b="$bare" 'BEGIN { printf "ratio shell/bare: %.2f\n", a / b }'
}
run_display
