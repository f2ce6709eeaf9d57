#!/usr/bin/env bash
# The LAN client in Chromium: one staff page's bill to 20 receiver pages through the real hub, send
# to stored row, beside the raw hub relay to 20 plain sockets in the same run.
set -euo pipefail
cd "$KESTROVA_ROOT"
node bench/lan-client-chromium.mjs
