#!/usr/bin/env bash
# Set up, build, and start the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/kurupon "$@"
