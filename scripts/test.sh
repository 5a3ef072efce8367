#!/usr/bin/env bash
# Set up, build, and run the whole test suite headless.
# Usage: scripts/test.sh [build-dir] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
scripts/setup.sh "$build" "$@"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Read only by a ThreadSanitizer build (CI's build-tsan).
export TSAN_OPTIONS="suppressions=$(pwd)/tests/tsan.supp ${TSAN_OPTIONS:-}"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
