#!/usr/bin/env bash
# The billing screen with 100,000 products on the device, in Chromium: a barcode scan to its line
# in the cart, and a 3-letter name search to its suggestions, each beside a bare indexed IndexedDB
# read of the same key in the same page.
set -euo pipefail
cd "$KESTROVA_ROOT"
[ -f web/dist/index.html ] || (cd web && npm run build >/dev/null)
node bench/billing-screen-chromium.mjs
