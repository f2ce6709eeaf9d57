#!/usr/bin/env bash
# Cloud sync against the local back end: the push, pull and ping tests and the randomized
# convergence test of several devices (seeded; it prints its seed). Starts a private PostgreSQL
# and the server on free ports in a temporary folder.
set -euo pipefail
root="${KESTROVA_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${KESTROVA_BUILD:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bin="$build/bin/kestrova-cloud"

tmp="$(mktemp -d /tmp/kestrova-sync-test.XXXXXX)"
chmod 755 "$tmp"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  "$root/scripts/cloud-db" stop "$tmp/db" || true
  rm -rf "$tmp"
}
trap cleanup EXIT

free_port() { node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'; }
db_port="$(free_port)"
port="$(free_port)"
"$root/scripts/cloud-db" start "$tmp/db" "$db_port" >/dev/null
"$bin" --data "$tmp/server" --db "postgresql://authenticator@127.0.0.1:$db_port/kestrova" --port "$port" >"$tmp/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  if node -e 'fetch(process.argv[1]).then(r=>process.exit(r.ok?0:1),()=>process.exit(1))' \
    "http://127.0.0.1:$port/auth/v1/health"; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then cat "$tmp/server.log"; exit 1; fi
  sleep 0.1
done
key() { node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1]))[process.argv[2]])' "$tmp/server/keys.json" "$1"; }

export KESTROVA_CLOUD_URL="http://127.0.0.1:$port"
export KESTROVA_CLOUD_ANON_KEY="$(key anon_key)"
export KESTROVA_CLOUD_SERVICE_KEY="$(key service_role_key)"
cd "$root/web"
status=0
npx vitest run --config vitest.cloud.config.ts "$@" || status=$?
if [ "$status" -ne 0 ]; then echo "--- server log"; tail -n 50 "$tmp/server.log"; fi
exit "$status"
