#!/usr/bin/env bash
# Cloud sync against the local back end: the push, pull, settings and ping tests and the randomized
# convergence test of several devices (seeded; it prints its seed, KESTROVA_SYNC_SEED repeats a run).
set -euo pipefail
root="${KESTROVA_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root/web"
exec "$root/scripts/with-cloud" npx vitest run --config vitest.cloud.config.ts "$@"
