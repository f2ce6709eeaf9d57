#!/usr/bin/env bash
# The shop schema on a private PostgreSQL: migrations applied twice (they must be idempotent), then the
# pgTAP suites in cloud/tests/sql as the API roles would run them.
set -euo pipefail
root="${KESTROVA_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
dir="$(mktemp -d /tmp/kestrova-schema.XXXXXX)"
port=""
for p in $(seq 54351 54399); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
done
[ -n "$port" ] || { echo "51-cloud-schema: no free port in 54351-54399" >&2; exit 1; }
cleanup() { "$root/scripts/cloud-db" stop "$dir"; rm -rf "$dir"; }
trap cleanup EXIT

"$root/scripts/cloud-db" start "$dir" "$port" >/dev/null
"$root/scripts/cloud-db" migrate "$dir"
user=postgres; [ "$(id -u)" -eq 0 ] || user="$(id -un)"
run() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
run psql -X -q -v ON_ERROR_STOP=1 -h "$dir/sock" -p "$port" -U "$user" -d kestrova \
  -c "SET client_min_messages = warning; CREATE EXTENSION IF NOT EXISTS pgtap"
cd "$root/cloud/tests/sql"
run pg_prove --failures -h "$dir/sock" -p "$port" -U "$user" -d kestrova [0-9][0-9]_*.sql
