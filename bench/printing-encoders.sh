#!/usr/bin/env bash
# Receipt and label encoding speed of the web application's printer encoders beside npm peers,
# measured in the same run.
set -euo pipefail
cd "$KESTROVA_ROOT"
node bench/printing-encoders.mjs "$@"
