#!/usr/bin/env bash
# The page's notices: builds the page beside a native build (in the folder the page's own test
# uses, which CTest never builds at the same time), then plays them in headless chromium with
# the permission granted and refused.
# Usage: tests/web/notices.sh NATIVE_BUILD_DIR NATIVE_KURUPON
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "$1" && pwd)
binary=$2
page="$native/web-page"

if [ ! -d "$root/web/node_modules/playwright-core" ]; then
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
fi

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root/web" -B "$page" -DCMAKE_BUILD_TYPE=Release \
  -DKP_WEB_ASSETS="$native/assets" >/dev/null
cmake --build "$page" -j"${KP_JOBS:-4}" >/dev/null
node "$root/tests/web/notices_test.mjs" "$page" "$binary" "$native/web-notices"
