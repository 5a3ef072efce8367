#!/usr/bin/env bash
# Fuzzes every save key's decoder and the whole start-up with libFuzzer (docs/reliability.md).
# Usage: scripts/fuzz.sh [seconds-per-target] [build-dir]    (default 300 s, build-fuzz)
#        scripts/fuzz.sh seeds SAVE-DIR...   adds real saves' files to the committed seed corpus
# Needs clang-14 and libclang-rt-14-dev (scripts/setup.sh installs them). Prints each target's
# executions; exits 1 when a target found an input that breaks its property, keeping that input
# under the build directory's fuzz-work/.
set -euo pipefail
cd "$(dirname "$0")/.."
keys=(player flags note kurupon yatai moto yaki zairyo item kpData shopData tsukiData credited)

if [ "${1:-}" = seeds ]; then
  shift
  for dir in "$@"; do
    tag=$(basename "$dir")
    startup=fuzz/corpus/start_up/$tag
    mkdir -p fuzz/corpus/start_up
    : >"$startup"
    for f in "$dir"/*; do
      name=$(basename "$f")
      case "$name" in *.tmp | *.bad*) continue ;; esac
      printf '#=%s\n' "$name" >>"$startup"
      cat "$f" >>"$startup"
      printf '\n' >>"$startup"
      for k in "${keys[@]}"; do
        if [ "$k" = "$name" ]; then
          mkdir -p "fuzz/corpus/$k"
          cp "$f" "fuzz/corpus/$k/$tag"
        fi
      done
    done
  done
  exit 0
fi

seconds=${1:-300}
build=${2:-build-fuzz}
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz.sh: clang++-14 is missing (scripts/setup.sh installs clang-14 and libclang-rt-14-dev)" >&2
  exit 2
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_FUZZ=ON \
  -DKP_ASSETS=OFF -DKP_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz -j"${KP_JOBS:-$(nproc)}" >/dev/null

work=$build/fuzz-work
failed=0
total=0
for t in "${keys[@]}" start_up; do
  corpus=$work/corpus/$t
  mkdir -p "$corpus" "$work/found/$t"
  # The committed seeds stay as they are; what the run learns stays in the work corpus.
  [ -d "fuzz/corpus/$t" ] && cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  log=$work/$t.log
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/found/$t/" "$corpus" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  total=$((total + ${runs:-0}))
  printf 'fuzz_%-10s %10s executions  %s\n' "$t" "${runs:-0}" "$status"
  if [ "$status" = FAILED ]; then
    grep -m5 -E 'ERROR|^(player|flags|note|kurupon|yatai|moto|yaki|zairyo|item|kpData|shopData|tsukiData|start-up):' "$log" || true
    echo "  input kept in $work/found/$t/; log $log"
  fi
done
echo "fuzz: $total executions in all"
exit $failed
