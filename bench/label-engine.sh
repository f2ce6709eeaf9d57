#!/usr/bin/env bash
# 50 labels through the label engine to a stand-in network printer, beside a bare TCP print of the
# same bytes: the engine's code under Node, then in the shell's window through its own TCP print.
set -euo pipefail
cd "$KESTROVA_ROOT"
# the shell needs a display and a session bus
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- bash "$0" "$@"; fi
node bench/label-engine.mjs "$@"
node bench/label-engine-shell.mjs
