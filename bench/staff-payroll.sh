#!/usr/bin/env bash
# "Salary Payouts" for 200 staff over a month (6,000 attendance rows, payouts and advances) computed
# and shown in Chromium, beside a bare IndexedDB read of the same rows in the same page.
set -euo pipefail
cd "$KESTROVA_ROOT"
[ -f web/dist/index.html ] || (cd web && npm run build >/dev/null)
node bench/staff-payroll-chromium.mjs
