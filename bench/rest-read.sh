#!/usr/bin/env bash
# REST reads of one product by id (an owner's token, 10,000 products, keep-alive) at 1, 8 and 32
# connections, beside pgbench running the statements the server sends, prepared, in the same run;
# then the p99 of 8 connections' reads while 8 other connections' channel joins wait in a slow
# membership check, beside the same reads without them.
# Everything listens on 127.0.0.1 on free ports; each load runs BENCH_SECONDS (default 5).
set -euo pipefail
root="${KESTROVA_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}"
build="${KESTROVA_BUILD:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
seconds="${BENCH_SECONDS:-5}"
pgbench=/usr/lib/postgresql/15/bin/pgbench

tmp="$(mktemp -d /tmp/kestrova-rest-bench.XXXXXX)"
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
psql -q -X -v ON_ERROR_STOP=1 "$su_url" -f "$root/bench/rest_read_setup.sql" >/dev/null
app_url="postgresql://authenticator@127.0.0.1:$db_port/kestrova"

"$build/bin/kestrova-cloud" --data "$tmp/server" --db "$app_url" --port "$port" >"$tmp/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  if node -e 'fetch(process.argv[1]).then(r=>process.exit(r.ok?0:1),()=>process.exit(1))' "http://127.0.0.1:$port/auth/v1/health"; then break; fi
  kill -0 "$server_pid" 2>/dev/null || { cat "$tmp/server.log"; exit 1; }
  sleep 0.1
done

owner=11111111-1111-1111-1111-111111111111
claims="{\"sub\":\"$owner\",\"role\":\"authenticated\",\"exp\":$(( $(date +%s) + 3600 ))}"
token="$(node -e '
  const c = require("crypto"), secret = JSON.parse(require("fs").readFileSync(process.argv[1])).jwt_secret;
  const b = (s) => Buffer.from(s).toString("base64url");
  const u = b(JSON.stringify({ alg: "HS256", typ: "JWT" })) + "." + b(process.argv[2]);
  console.log(u + "." + c.createHmac("sha256", secret).update(u).digest("base64url"));' "$tmp/server/keys.json" "$claims")"

# The four statements the server's read stood for before it pipelined them: one round trip each.
cat > "$tmp/read.sql" <<SQL
\set n random(1, 10000)
BEGIN READ ONLY;
SELECT set_config('role', 'authenticated', true), set_config('request.jwt.claims', '$claims', true), set_config('request.jwt.claim.sub', '$owner', true), set_config('statement_timeout', '15s', true);
SELECT NULL::bigint AS total, count(*) AS n, coalesce(json_agg(pgrst_s), '[]'::json)::text AS body FROM (SELECT t0.* FROM "public"."products" AS t0 WHERE (t0."id" = ('00000000-0000-0000-0000-' || lpad(:n::text, 12, '0'))::uuid)) AS pgrst_s;
COMMIT;
SQL

# Warm both sides once so that neither pays for first connections and plans in its figures.
"$build/bin/rest_read_bench" "$port" "$token" 8 1 10000 >/dev/null
"$pgbench" -n -M prepared -c 8 -j 8 -T 1 -f "$tmp/read.sql" "$app_url" >/dev/null 2>&1

echo "REST read by id, owner's token, 10,000 products, ${seconds}s per load, 127.0.0.1"
printf '%-12s %12s %12s %8s %10s %10s\n' connections "server rps" "pgbench tps" ratio "p50 ms" "p99 ms"
for c in 1 8 32; do
  read -r rps p50 p99 _ < <("$build/bin/rest_read_bench" "$port" "$token" "$c" "$seconds" 10000)
  tps="$("$pgbench" -n -M prepared -c "$c" -j "$(( c < 8 ? c : 8 ))" -T "$seconds" -f "$tmp/read.sql" "$app_url" 2>/dev/null |
         sed -n 's/^tps = \([0-9.]*\) (without initial connection time)/\1/p')"
  awk -v c="$c" -v r="$rps" -v t="$tps" -v a="$p50" -v b="$p99" \
    'BEGIN { printf "%-12s %12.0f %12.0f %8.2f %10s %10s\n", c, r, t, (t > 0 ? r / t : 0), a, b }'
done

# Slow joins: the membership check made to take 300 ms (this database is the benchmark's own).
store=22222222-2222-2222-2222-222222222222
anon="$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1])).anon_key)' "$tmp/server/keys.json")"
psql -q -X -v ON_ERROR_STOP=1 "$su_url" -c "CREATE OR REPLACE FUNCTION public.kestrova_can_join_channel(topic text) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS \$\$ BEGIN PERFORM pg_sleep(0.3); RETURN true; END \$\$;" >/dev/null
read -r _ _ quiet _ < <("$build/bin/rest_read_bench" "$port" "$token" 8 "$seconds" 10000)
node "$root/bench/slow-joins.mjs" "$port" "$anon" "$token" "$store" 8 "$(( seconds + 2 ))" >"$tmp/joins.out" &
joins_pid=$!
sleep 1
read -r _ _ busy _ < <("$build/bin/rest_read_bench" "$port" "$token" 8 "$seconds" 10000)
wait "$joins_pid" || true
awk -v q="$quiet" -v b="$busy" -v j="$(cat "$tmp/joins.out")" \
  'BEGIN { printf "p99 of 8 connections, reads alone %s ms, beside 8 slow joins (%s answered, 300 ms each) %s ms: %+.1f %% (aim under 10 %%)\n", q, j, b, (q > 0 ? (b / q - 1) * 100 : 0) }'
