#!/usr/bin/env bash
# Browser tests: the built web application in Debian's Chromium. Rebuilds web/dist first when any
# of its sources is newer than the last build. Screenshots land in test-artifacts/web/.
set -euo pipefail
cd "$KESTROVA_ROOT/web"

stale=0
if [ ! -f dist/index.html ]; then
  stale=1
elif [ -n "$(find src public index.html vite.config.ts tsconfig.json package-lock.json -newer dist/index.html -print -quit 2>/dev/null)" ]; then
  stale=1
fi
if [ "$stale" -eq 1 ]; then
  npm run build
fi
npm run e2e
