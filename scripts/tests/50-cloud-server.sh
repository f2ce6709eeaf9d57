#!/usr/bin/env bash
# The local back end against a real PostgreSQL: its unit tests, then the protocol suite with the real
# client library. Starts a private cluster and the server on free ports in a temporary folder.
set -euo pipefail
root="${KESTROVA_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${KESTROVA_BUILD:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bin="$build/bin/kestrova-cloud"

"$build/bin/kestrova-cloud-tests" --gtest_brief=1

tmp="$(mktemp -d /tmp/kestrova-cloud-test.XXXXXX)"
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
su_url="$("$root/scripts/cloud-db" start "$tmp/db" "$db_port")"
PGOPTIONS="-c client_min_messages=warning" psql -q -X -v ON_ERROR_STOP=1 "$su_url" -f "$root/cloud/tests/fixtures.sql" >/dev/null

"$bin" --data "$tmp/server" --db "postgresql://authenticator@127.0.0.1:$db_port/kestrova" --port "$port" \
  --refresh-reuse-window 2 >"$tmp/server.log" 2>&1 &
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
export KESTROVA_CLOUD_DB_URL="$su_url"
export KESTROVA_CLOUD_JWT_SECRET="$(key jwt_secret)"
export KESTROVA_CLOUD_BIN="$bin" KESTROVA_CLOUD_SERVER_DB="postgresql://authenticator@127.0.0.1:$db_port/kestrova"
cd "$root/cloud/tests"
status=0
node --test --test-concurrency=1 --test-timeout=60000 ./*.test.mjs || status=$?
if [ "$status" -ne 0 ]; then echo "--- server log"; tail -n 50 "$tmp/server.log"; fi
exit "$status"
