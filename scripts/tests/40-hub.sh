#!/usr/bin/env bash
# LAN hub suites: real WebSocket clients on 127.0.0.1, and the salt in a throw-away keyring on a
# private session bus.
set -euo pipefail
cd "$KESTROVA_ROOT"
build="$(cd "$KESTROVA_BUILD" && pwd)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export KESTROVA_TEST_KEYRING=1
dbus-run-session -- bash -c '
  set -euo pipefail
  # The daemon ends with the bus; --unlock creates the login keyring with this password.
  printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir "$1" -L hub --output-on-failure -j "$(nproc)" --timeout 120
' hub-tests "$build"
