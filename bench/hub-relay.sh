#!/usr/bin/env bash
# Relay throughput, CPU per frame and fan-out latency of the LAN hub for 20 devices on 127.0.0.1, beside a plain
# Beast relay and a plain `ws` relay in Node (bench/node_modules), all measured in the same run.
set -euo pipefail
cd "$KESTROVA_ROOT"
"$KESTROVA_BUILD/bin/hub_relay_bench" "$@"
