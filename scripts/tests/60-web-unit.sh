#!/usr/bin/env bash
# Web unit suites (Vitest in Node, in-memory IndexedDB).
set -euo pipefail
cd "$KESTROVA_ROOT/web"
npm test
