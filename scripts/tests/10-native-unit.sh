#!/usr/bin/env bash
# Native unit suites (no window, no services).
set -euo pipefail
cd "$KESTROVA_ROOT"
ctest --test-dir "$KESTROVA_BUILD" -L unit --output-on-failure -j "$(nproc)"
