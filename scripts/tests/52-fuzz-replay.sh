#!/usr/bin/env bash
# The fuzz targets' regression run: every seed and saved crash input once, under the sanitizers.
set -euo pipefail
root="${KESTROVA_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
exec "$root/scripts/fuzz" replay
