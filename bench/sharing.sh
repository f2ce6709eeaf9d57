#!/usr/bin/env bash
# Bill sharing on the local back end: a 200 KB PDF's upload and public read through the share
# endpoints beside the same bytes through /storage/v1, and a bill shared end to end in Chromium.
set -euo pipefail
cd "$KESTROVA_ROOT"
node bench/sharing-chromium.mjs
