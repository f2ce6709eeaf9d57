#!/usr/bin/env bash
# The fixture bill read by the app's offline reader in Chromium (English and Hindi, warm) beside the
# tesseract command on the same images, and the English one through the local back end's ai-scan.php.
set -euo pipefail
cd "$KESTROVA_ROOT"
[ -f web/dist/index.html ] || (cd web && npm run build >/dev/null)
node bench/ocr-chromium.mjs
