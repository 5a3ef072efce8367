#!/usr/bin/env bash
# Runs the clang-tidy checks of .clang-tidy over src/ against a configured build's
# compile_commands.json; any finding fails.
# Usage: scripts/tidy.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v run-clang-tidy >/dev/null || {
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq clang-tidy
}
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$(pwd)/src/" > "$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found problems; the whole log is $build/clang-tidy.log" >&2
  exit 1
}
