#!/usr/bin/env bash
# Printing suites: the pure ones run with the unit suites; here the ones that need a print server
# (a private cupsd on loopback, in a temporary folder) and a display (Xvfb).
set -euo pipefail
cd "$KESTROVA_ROOT"
build="$KESTROVA_BUILD"

work="$(mktemp -d /tmp/kestrova-cups.XXXXXX)"
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=46631
while port_in_use "$port"; do port=$((port + 1)); done

mkdir -p "$work"/{spool,tmp,ctmp,cache,state,log,home}
chmod 0755 "$work"
# cupsd started by root runs its backends as lp; started by anyone else, as that user.
if [ "$(id -u)" -eq 0 ]; then
  run_as=$'User lp\nGroup lp\nSystemGroup root'
else
  run_as="User $(id -un)"$'\n'"Group $(id -gn)"$'\n'"SystemGroup $(id -gn)"
fi
cat >"$work/cups-files.conf" <<CONF
ServerRoot $work
RequestRoot $work/spool
TempDir $work/ctmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
$run_as
CONF
cat >"$work/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel ${KESTROVA_CUPS_LOG_LEVEL:-warn}
WebInterface No
Browsing No
DefaultAuthType None
PreserveJobFiles No
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

/usr/sbin/cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
cupsd_pid=$!
for _ in $(seq 1 100); do port_in_use "$port" && break; sleep 0.1; done
port_in_use "$port" || { echo "cupsd did not start"; cat "$work/log/error_log" 2>/dev/null; exit 1; }

# Point every CUPS client of the tests at the private server, its configuration and a scratch home.
export CUPS_SERVER="127.0.0.1:$port" CUPS_SERVERROOT="$work" HOME="$work/home" TMPDIR="$work/tmp"
export KESTROVA_TEST_PRINT_SERVER=1
unset LPDEST PRINTER

# the web builder's sample receipt, for the end-to-end raw print case
export KESTROVA_RECEIPT_FILE="$work/receipt.bin"
(cd web && node e2e/support/write-sample-receipt.mjs "$KESTROVA_RECEIPT_FILE")

mkdir -p test-artifacts
export KESTROVA_ARTIFACTS="$KESTROVA_ROOT/test-artifacts"
status=0
ctest --test-dir "$build" -L "cups|printing-net" --output-on-failure || status=1
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir "$build" -L printing-window --output-on-failure || status=1
if [ "$status" -ne 0 ]; then tail -n 50 "$work/log/error_log" 2>/dev/null || true; fi
exit "$status"
