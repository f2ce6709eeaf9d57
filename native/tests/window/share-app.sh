#!/usr/bin/env bash
# The web app's share in the real window: a bill opened from the invoices list, its share dialog's
# "Save PDF" lands a real PDF in Downloads, and "WhatsApp — paste text" hands the chat with "91" and
# the customer's ten digits to the system's handler.
# Usage: share-app.sh <kestrova> <screenshot tool> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3
source "$(dirname "$0")/lib.sh"

cat > "$XDG_DATA_HOME/applications/kestrova-test-whatsapp.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Test WhatsApp
Exec=$root/browser.sh %u
MimeType=x-scheme-handler/whatsapp;
DESKTOP
echo "x-scheme-handler/whatsapp=kestrova-test-whatsapp.desktop" >> "$XDG_CONFIG_HOME/mimeapps.list"
mkdir -p "$HOME/Downloads"

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/share-app.json" 150 || { "$screenshot" "$artifacts/share-app-shell-failed.png" || true; fail "the page did not report"; }
"$screenshot" "$artifacts/share-app-shell.png" || true
grep -q '"failed"' "$TMPDIR/share-app.json" && fail "the page failed: $(cat "$TMPDIR/share-app.json")"
wait_for "$opened" 20 || fail "nothing reached the system opener"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
pdf="$HOME/Downloads/SALES_INVOICE_INV-201.pdf"
[ -s "$pdf" ] || fail "the bill's PDF is not in Downloads: $(ls -A "$HOME/Downloads")"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf is not a PDF"
pdfinfo "$pdf" | grep -Eq '^Page size: +595\.[0-9]+ x 841\.[0-9]+ pts' || fail "not an A4 page: $(pdfinfo "$pdf")"
# the page is a picture of the bill: kept as a PNG to look at
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$artifacts/share-app-shell-pdf" || true
grep -Eq '(phone=|wa\.me/)919876543210' "$opened" || fail "handed over: $(cat "$opened")"
echo "window app share: passed"
