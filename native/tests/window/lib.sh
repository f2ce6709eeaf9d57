# Shared set-up of the window tests: a private home with its own folders, a stand-in for the
# system browser that records what it was asked to open, and clean-up of the program.
root=$(mktemp -d /tmp/kestrova-window-XXXXXX)
artifacts=${KESTROVA_ARTIFACTS:-$root/artifacts}
mkdir -p "$root/home/.local/share/applications" "$root/home/.config" "$root/tmp" "$artifacts"
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CACHE_HOME=$root/home/.cache
export XDG_CONFIG_HOME=$root/home/.config TMPDIR=$root/tmp KESTROVA_LOG=info
opened=$root/opened.txt
cat > "$root/browser.sh" <<SH
#!/bin/sh
echo "\$1" >> "$opened"
SH
chmod +x "$root/browser.sh"
cat > "$XDG_DATA_HOME/applications/kestrova-test-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Test browser
Exec=$root/browser.sh %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;
DESKTOP
cat > "$XDG_CONFIG_HOME/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/http=kestrova-test-browser.desktop
x-scheme-handler/https=kestrova-test-browser.desktop
x-scheme-handler/mailto=kestrova-test-browser.desktop
LIST

pid=""
cleanup() {
  local rc=$?
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  # The engine's helper processes may still be writing their caches for a moment.
  rm -rf "$root" 2>/dev/null || { sleep 1; rm -rf "$root" 2>/dev/null || true; }
  exit $rc
}
trap cleanup EXIT
fail() { echo "window test: $*" >&2; echo "--- program log" >&2; tail -n 60 "$root/first.log" >&2 || true; exit 1; }

# Waits up to $2 seconds for file $1 to have content.
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# Waits up to $2 seconds for process $1 to end; its exit status goes to $status.
wait_exit() {
  for _ in $(seq 1 $(($2 * 10))); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  status=0
  wait "$1" || status=$?
}
