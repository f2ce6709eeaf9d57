#!/usr/bin/env bash
# Relay throughput and fan-out latency of the LAN hub for 20 devices on 127.0.0.1, beside a plain
# Beast broadcast relay measured in the same run.
set -euo pipefail
cd "$KESTROVA_ROOT"
"$KESTROVA_BUILD/bin/hub_relay_bench" "$@"
