#!/usr/bin/env bash
# The PDF of a 100-line A4 invoice through its print template, beside a bare capture of the same page
# (the renderer and one jsPDF image, no paging rules) and a bare jsPDF text document of the same lines.
set -euo pipefail
cd "$KESTROVA_ROOT"
[ -f web/dist/index.html ] || (cd web && npm run build >/dev/null)
node bench/template-pdf-chromium.mjs
