#!/usr/bin/env bash
# The desktop's part of sharing a bill: the PDF lands in Downloads, replacing a file of its name, and the
# WhatsApp chat ("91" and the ten digits) reaches the system's handler of whatsapp: links; a file:
# link is refused. Usage: share.sh <kestrova> <page script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 page_script=$2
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
echo "an older copy" > "$HOME/Downloads/Invoice_INV-7.pdf"  # replaced, not kept beside

KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/share.json" 60 || fail "the page did not report"
wait_exit "$pid" 10
pid=""
grep -q '"failed"' "$TMPDIR/share.json" && fail "the page failed: $(cat "$TMPDIR/share.json")"
[ "$(cat "$HOME/Downloads/Invoice_INV-7.pdf" 2>/dev/null)" = "%PDF-1.4 bill INV-7" ] || fail "the PDF is not in Downloads: $(ls -R "$HOME/Downloads")"
grep -q '"status":"ok"' "$TMPDIR/share.json" || fail "save answer: $(cat "$TMPDIR/share.json")"
grep -q '"refused":"..*"' "$TMPDIR/share.json" || fail "a file: link was handed over: $(cat "$TMPDIR/share.json")"
wait_for "$opened" 10 || fail "nothing reached the WhatsApp handler"
grep -qx 'whatsapp://send?phone=919876543210&text=Invoice%20INV-7%20%E2%80%94%20PDF%20attached' "$opened" || fail "handed over: $(cat "$opened")"
echo "window share: passed"
