#!/usr/bin/env bash
# The browser build's test: builds the page (NATIVE_BUILD_DIR/web-page/page) beside a native
# build, then drives it in headless chromium against that build's headless driver.
# Usage: tests/web/run.sh NATIVE_BUILD_DIR NATIVE_KURUPON
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "$1" && pwd)
binary=$2
page="$native/web-page"

# playwright-core as pinned in web/package-lock.json.
if [ ! -d "$root/web/node_modules/playwright-core" ]; then
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
fi

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root/web" -B "$page" -DCMAKE_BUILD_TYPE=Release \
  -DKP_WEB_ASSETS="$native/assets" >/dev/null
cmake --build "$page" -j"${KP_JOBS:-4}" >/dev/null
# The page's layers keep the desktop build's fence.
cmake -DBUILD_DIR="$page" -P "$root/cmake/check_fence.cmake" >/dev/null
node "$root/tests/web/web_test.mjs" "$page" "$binary" "$native/web-test"
