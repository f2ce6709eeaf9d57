#!/usr/bin/env bash
# 50 labels through the label engine to a stand-in network printer, beside a bare TCP print of the same bytes.
set -euo pipefail
cd "$KESTROVA_ROOT"
node bench/label-engine.mjs "$@"
