# Shared set-up of the window tests: a private home with its own folders, a stand-in for the
# system browser that records what it was asked to open, and clean-up of the program.
outer_tmp=${TMPDIR:-/tmp}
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

pid="" shop="" typer="" printer=""
cleanup() {
  local rc=$?
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  for p in "$typer" "$printer" "$shop"; do
    [ -n "$p" ] || continue
    kill "$p" 2>/dev/null || true
    # the shop stops its back end first; never wait on it for ever
    for _ in $(seq 1 200); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  # The engine's helper processes may still be writing their caches for a moment.
  rm -rf "$root" 2>/dev/null || { sleep 1; rm -rf "$root" 2>/dev/null || true; }
  exit $rc
}
trap cleanup EXIT
fail() { echo "window test: $*" >&2; echo "--- program log" >&2; tail -n 60 "$root/first.log" >&2 || true; exit 1; }

# A stand-in printer on a free loopback port that writes what it gets to file $1; its address
# (socket://127.0.0.1:port) goes to $printer_uri. A queue's file: device would not do: the print
# server finishes such jobs as printed without writing the file.
socket_printer() {
  node -e '
    const fs = require("fs"), [out] = process.argv.slice(1);
    const s = require("net").createServer((c) => c.on("data", (d) => fs.appendFileSync(out, d)));
    s.listen(0, "127.0.0.1", () => fs.writeFileSync(out + ".port", String(s.address().port)));' "$1" > /dev/null 2>&1 &
  printer=$!
  for _ in $(seq 1 100); do [ -s "$1.port" ] && break; sleep 0.1; done
  [ -s "$1.port" ] || fail "the stand-in printer did not start"
  printer_uri="socket://127.0.0.1:$(cat "$1.port")"
}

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

# A shop in a private local back end (cloud-shop.mjs; seed file $1 optional): its address and key
# go to the program through KESTROVA_CLOUD_URL / KESTROVA_CLOUD_ANON_KEY, the owner's e-mail and
# password to the page as $TMPDIR/shop.json. Stopped with the test.
start_shop() {
  # the database server's own user must reach its folder, so not inside this test's private one
  TMPDIR=$outer_tmp node "$(dirname "${BASH_SOURCE[0]}")/cloud-shop.mjs" "$root/shop.json" "${1:-}" > "$root/shop.log" 2>&1 &
  shop=$!
  for _ in $(seq 1 1200); do
    [ -s "$root/shop.json" ] && break
    kill -0 "$shop" 2>/dev/null || { cat "$root/shop.log" >&2; fail "the local back end did not start"; }
    sleep 0.1
  done
  [ -s "$root/shop.json" ] || fail "the local back end did not start within 120 s"
  cp "$root/shop.json" "$TMPDIR/shop.json"
  KESTROVA_CLOUD_URL=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).url' "$root/shop.json")
  KESTROVA_CLOUD_ANON_KEY=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).anonKey' "$root/shop.json")
  export KESTROVA_CLOUD_URL KESTROVA_CLOUD_ANON_KEY
}

# Keys typed for the page through the X server at a person's pace (page-lib.js's type): the page
# focuses a field and writes type-<n>.txt then type-<n>.go ("<ms a key> [a key to press after]");
# typed-<n> tells it the keys went in.
# Runs in the background while the program ($pid) lives.
type_for_page() {
  (
    n=1
    while kill -0 "$pid" 2>/dev/null; do
      if [ -e "$TMPDIR/type-$n.go" ]; then
        win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$win" ] && { xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null || true; }
        read -r delay key < "$TMPDIR/type-$n.go" || true
        xdotool type --delay "$delay" --file "$TMPDIR/type-$n.txt"
        [ -z "${key:-}" ] || xdotool key "$key"
        printf 1 > "$TMPDIR/typed-$n"
        n=$((n + 1))
      fi
      sleep 0.1
    done
  ) > "$root/typer.log" 2>&1 &
  typer=$!
}

# The page script $1 behind the shared page helpers, as one file for KESTROVA_SMOKE_SCRIPT.
with_page_lib() {
  cat "$(dirname "${BASH_SOURCE[0]}")/page-lib.js" "$1" > "$root/page.js"
  echo "$root/page.js"
}
