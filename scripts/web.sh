#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and serves it on the loopback address.
# Installs what is missing first (emscripten, nodejs, fontTools and cwebp for the page; the
# native build's packages for the generated pictures and sounds).
# Usage: scripts/web.sh [--no-serve] [--port N]
#   KP_JOBS=N limits the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: scripts/web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=${KP_JOBS:-$(nproc)}

missing=()
for p in emscripten nodejs fonts-motoya-l-maruberi python3-fonttools python3-brotli webp; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

# The pictures and sounds come from the native build's generator.
native=build
if ! cmake -S . -B "$native" >/dev/null 2>&1; then
  scripts/setup.sh "$native"
fi
cmake --build "$native" --target assets -j"$jobs"

# Debian's emscripten runs offline with the system's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DKP_WEB_ASSETS="$(pwd)/$native/assets" >/dev/null
cmake --build build-web -j"$jobs"

if [ "$serve" = 1 ]; then
  echo "Open the address below in a browser to play (Ctrl-C stops the server):"
  exec node web/server.js build-web/page "$port"
fi
