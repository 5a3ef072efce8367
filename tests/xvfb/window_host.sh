#!/bin/sh
# The played window under a window manager with title bars (openbox), on a virtual X server:
# its place holds across restarts, a second copy on the same data folder says so and changes
# nothing, and a hangup saves and exits 0. Run under xvfb-run; 77 (skipped) without the tools.
# Usage: window_host.sh KURUPON
game=$1
for tool in openbox xdotool xprop; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -n "$DISPLAY" ] || { echo "skipped: no X server (run under xvfb-run)"; exit 77; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/kp-window-host-XXXXXX")
openbox >"$dir/openbox.log" 2>&1 &
wm=$!
cleanup() { kill $wm 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$dir"/*.log; exit 1; }
# The window manager announces itself on the root window once it manages windows.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
data=$dir/data
mkdir -p "$data"
printf 'window 102 90 640 960\nfullscreen 0\nmuted 0\n' >"$data/window-settings.txt"

# Starts the game; waits until its window is shown and placed by the window manager.
start() {
  SDL_AUDIODRIVER=dummy "$game" --data "$data" >/dev/null 2>"$dir/game$1.log" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1)
  [ -n "$win" ] || fail "run $1: no window"
  sleep 1
}
# Ends the game with a signal; it must save and exit 0.
stop() {
  kill -"$1" $pid
  wait $pid
  status=$?
  [ $status -eq 0 ] || fail "SIG$1 ended the game with $status"
}

first=""
for run in 1 2 3; do
  start $run
  at=$(xdotool getwindowgeometry --shell "$win" | grep -E '^(X|Y)=' | tr '\n' ' ')
  if [ $run -eq 1 ]; then
    # A second copy on the same folder: an alert in its own window, status 1, nothing changed.
    before=$(ls -l --time-style=full-iso "$data" | md5sum)
    SDL_AUDIODRIVER=dummy "$game" --data "$data" >/dev/null 2>"$dir/second.log" &
    second=$!
    timeout 30 xdotool search --sync --onlyvisible --pid $second >/dev/null 2>&1
    kill -0 $second 2>/dev/null || fail "the second copy did not wait for its alert"
    # On a loaded machine the alert may take the focus late: answer until it has gone.
    for _ in $(seq 20); do
      kill -0 $second 2>/dev/null || break
      xdotool key --clearmodifiers Return
      sleep 1
    done
    wait $second
    [ $? -eq 1 ] || fail "the second copy did not end with status 1"
    grep -q "already running" "$dir/second.log" || fail "the second copy did not say why"
    [ "$(ls -l --time-style=full-iso "$data" | md5sum)" = "$before" ] || fail "the second copy changed the folder"
  fi
  # The last run ends as a closed terminal would.
  if [ $run -eq 3 ]; then stop HUP; else stop TERM; fi
  kept=$(head -n 1 "$data/window-settings.txt")
  echo "run $run: window at $at, kept: $kept"
  [ -z "$first" ] && first="$at|$kept"
  [ "$at|$kept" = "$first" ] || fail "the place crept: run $run at $at kept $kept, first $first"
done
[ -s "$data/player" ] || fail "the hangup saved no player"
echo "the window's place held over three restarts"
