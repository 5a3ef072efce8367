#!/usr/bin/env bash
# A long monkey run through the headless driver (docs/reliability.md): random play with real
# kills, checking the save files after every step and every start after a kill.
# Usage: scripts/monkey.sh [runs] [steps-per-run] [first-seed] [build-dir]
#        (default 20 runs of 5000 steps from seed 1, in build; build it first)
# Prints the figures (events, kills, restarts, failures) and, for each failure, its seed and
# step; `scripts/monkey.sh 1 STEPS SEED` replays that run. Exits 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
steps=${2:-5000}
seed=${3:-1}
build=${4:-build}
if [ ! -x "$build/kurupon_tests" ]; then
  echo "monkey.sh: $build/kurupon_tests is missing; build first (README)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export KP_MONKEY_SEED=$seed KP_MONKEY_RUNS=$runs KP_MONKEY_STEPS=$steps
out=$("$build/kurupon_tests" --gtest_filter='MonkeyTest.*' 2>&1) && status=0 || status=1
grep '^monkey' <<<"$out" || echo "$out"
exit $status
