#!/usr/bin/env bash
# A burst of typing under a virtual X server with software OpenGL: the time from sending
# 300 characters at once until the program has drawn them, in the side panel's search box
# (which searches as the text changes) and in the question box. The program has drawn the
# burst when it goes idle: the first 150 ms after the burst in which it used less than half
# a processor (a caret blink costs one frame). The field's text is then read back through
# the clipboard (Ctrl+A, Ctrl+C) to check that every character arrived. Prints each run
# and the medians in milliseconds.
#
# Usage: bench/typing-burst.sh [runs] [build dir]    (default 3 runs, build/)
set -euo pipefail

RUNS=${1:-3}
BUILD=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
PROGRAM=$BUILD/desktop/orvane
[[ -x $PROGRAM ]] || { echo "typing-burst: no program at $PROGRAM" >&2; exit 1; }
for tool in Xvfb xdpyinfo xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "typing-burst: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display
APP_PID=""
trap '[[ -n $APP_PID ]] && kill $APP_PID 2>/dev/null; kill $VIRTUAL_DISPLAY_PID 2>/dev/null' EXIT

# 300 characters of words and blanks, typed without Shift.
TEXT=$(printf 'loan payment at a fixed rate %.0s' $(seq 1 11) | cut -c1-300)

# Processor time of process $1 in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The wall clock (ns) at the start of the first 150 ms in which process $1 used less than
# half a processor.
idle_since() {
  local pid=$1 hz window_start ticks_before ticks_after
  hz=$(getconf CLK_TCK)
  for _ in $(seq 1 600); do
    window_start=$(date +%s%N)
    ticks_before=$(cpu_ticks "$pid")
    sleep 0.15
    ticks_after=$(cpu_ticks "$pid")
    if (((ticks_after - ticks_before) * 1000 / hz < 75)); then echo "$window_start"; return; fi
  done
  date +%s%N
}

# Milliseconds until the burst of $TEXT typed into the field named by $1 (search or
# question) has been drawn.
burst_ms() {
  local field=$1 window start copied
  "$PROGRAM" --theme light >/dev/null 2>&1 &
  APP_PID=$!
  for _ in $(seq 1 300); do
    window=$(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "typing-burst: no window" >&2; exit 1; }
  sleep 2  # the first frames and the warm-up of the model and its word index
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  if [[ $field == search ]]; then
    xdotool key --window "$window" ctrl+k
  else
    xdotool mousemove --window "$window" 400 22 click 1
  fi
  sleep 0.5
  start=$(date +%s%N)
  xdotool type --window "$window" --delay 0 "$TEXT"
  local end
  end=$(idle_since "$APP_PID")
  xdotool key --window "$window" ctrl+a ctrl+c
  sleep 1
  copied=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  [[ $copied == "$TEXT" ]] || echo "typing-burst: the $field box does not hold the text typed" >&2
  echo $(((end - start) / 1000000))
}

for field in search question; do
  times=""
  for _ in $(seq 1 "$RUNS"); do times+="$(burst_ms "$field") "; done
  median=$(tr ' ' '\n' <<<"$times" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
  printf '%-9s box: median %6d ms   runs: %s\n' "$field" "$median" "$times"
done
