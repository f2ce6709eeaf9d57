#!/usr/bin/env bash
# The owner's hub in the real window: Hub Mode turned on with a new PIN, the pairing QR code shown;
# a Chromium staff profile scans it, types the PIN and sells; the owner's window lists the device
# as Online and holds the staff bill; "Remove" ends the device, which does not come back.
# Usage: hub.sh <kestrova> <screenshot tool> <page script> <staff script>   (needs DISPLAY and a session bus)
set -euo pipefail
program=$1 screenshot=$2 page_script=$3 staff_script=$4
source "$(dirname "$0")/lib.sh"

# A session bus of the test's own that starts no services: with no keyring on it the owner's PIN is
# kept in the owner-only file the credential store falls back to, instead of waiting on a keyring's
# password prompt that nobody answers.
cat > "$root/bus.conf" <<'XML'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
XML
DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --config-file="$root/bus.conf" --fork --print-address=1 --print-pid=3 3>"$root/bus.pid" | head -n 1)
export DBUS_SESSION_BUS_ADDRESS
stop_bus() { kill "$(cat "$root/bus.pid")" 2>/dev/null || true; }
trap 'rc=$?; stop_bus; (exit $rc); cleanup' EXIT

KESTROVA_HUB_BIND=127.0.0.1 KESTROVA_SMOKE_SCRIPT=$page_script "$program" > "$root/first.log" 2>&1 &
pid=$!
wait_for "$TMPDIR/hub-ready.json" 120 || { "$screenshot" "$artifacts/hub-shell-failed.png" || true; cp "$root/first.log" "$artifacts/hub-shell-first.log" || true; cat "$TMPDIR/hub-result.json" 2>/dev/null || true; fail "the hub did not start"; }
"$screenshot" "$artifacts/hub-shell-pairing.png" || true
port=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).port)' "$TMPDIR/hub-ready.json")
pin=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).pin)' "$TMPDIR/hub-ready.json")
node "$staff_script" "$port" "$pin" "$TMPDIR" "$artifacts" > "$root/staff.log" 2>&1 &
staff=$!
wait_for "$TMPDIR/hub-owner-listed.json" 240 || { tail -n 30 "$root/staff.log" >&2; cat "$TMPDIR/hub-result.json" 2>/dev/null >&2 || true; fail "the owner did not see the staff device"; }
"$screenshot" "$artifacts/hub-shell-devices.png" || true
wait_for "$TMPDIR/hub-result.json" 60 || fail "the owner's window did not report"
"$screenshot" "$artifacts/hub-shell-removed.png" || true
wait "$staff" || { tail -n 30 "$root/staff.log" >&2; fail "the staff device failed"; }
cp "$TMPDIR/hub-result.json" "$artifacts/hub-shell-result.json" || true
node - "$TMPDIR/hub-result.json" <<'JS' || fail "hub checks failed: $(cat "$TMPDIR/hub-result.json")"
const r = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const checks = [
  ['no page failure', !r.failed, `${r.step}: ${r.failed}`],
  ['pairing QR code shown', r.qr === true],
  ['the device is listed once, Online', /Connected Devices \(1\)/.test(r.devices) && r.online, r.devices],
  ['the staff bill is on the owner device', r.bill === true],
  ['the removed device stays out', r.after === 0 && /Connected Devices \(0\)/.test(r.afterText), `${r.after} ${r.afterText}`],
];
let bad = 0;
for (const [name, ok, detail] of checks) if (!ok) { bad++; console.error(`FAIL ${name}: ${detail ?? ''}`); }
if (bad) process.exit(1);
JS
echo "window hub: passed"
