#!/usr/bin/env bash
# Cloud sync on loopback: pushing 10,000 queued rows and a first full pull of 10,000 rows, each beside
# the same rows sent or read with the plain client in the fewest requests the engine's limits allow,
# and the local write of 10,000 pulled rows beside a bare bulk put.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
exec "$KESTROVA_ROOT/scripts/with-cloud" npx vitest run --config vitest.cloudbench.config.ts
