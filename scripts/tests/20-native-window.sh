#!/usr/bin/env bash
# The real shell window under Xvfb with its own session bus.
set -euo pipefail
cd "$KESTROVA_ROOT"
mkdir -p test-artifacts
export KESTROVA_ARTIFACTS="$KESTROVA_ROOT/test-artifacts"
xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
  ctest --test-dir "$KESTROVA_BUILD" -L '^window$' --output-on-failure
