#!/usr/bin/env bash
# ESLint over the whole web tree (recommended TypeScript and React-hooks rules); any warning fails.
set -euo pipefail
cd "$KESTROVA_ROOT/web"
npm run lint
