#!/usr/bin/env bash
# What the print dispatcher adds to a raw receipt print, beside a bare raw print of the same bytes.
set -euo pipefail
cd "$KESTROVA_ROOT"
node bench/print-dispatch.mjs "$@"
