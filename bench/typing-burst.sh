#!/usr/bin/env bash
# A burst of typing under a virtual X server with software OpenGL: the time from sending
# 300 characters at once until the program shows them all, in the side panel's search box
# (which searches as the text changes) and in the question box. The box is photographed
# as fast as `import` allows (every 0.1 to 0.2 s) until it stops changing; the text has
# appeared at the first photograph that matches the last one (a blinking caret aside).
# The field's text is then read back through the clipboard (Ctrl+A, Ctrl+C) to check
# that every character arrived. Prints each run and the medians in milliseconds.
#
# Usage: bench/typing-burst.sh [runs] [build dir]    (default 3 runs, build/)
set -euo pipefail

RUNS=${1:-3}
BUILD=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
PROGRAM=$BUILD/desktop/orvane
[[ -x $PROGRAM ]] || { echo "typing-burst: no program at $PROGRAM" >&2; exit 1; }
for tool in Xvfb xdpyinfo xdotool xclip import compare; do
  command -v "$tool" >/dev/null || { echo "typing-burst: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display
SHOTS=$(mktemp -d)
APP_PID=""
trap '[[ -n $APP_PID ]] && kill $APP_PID 2>/dev/null; kill $VIRTUAL_DISPLAY_PID 2>/dev/null; rm -rf "$SHOTS"' EXIT

# 300 characters of words and blanks, typed without Shift.
TEXT=$(printf 'loan payment at a fixed rate %.0s' $(seq 1 11) | cut -c1-300)
# The boxes in window coordinates (the window is 1320 x 860).
declare -A BOX=([search]=330x40+0+48 [question]=960x44+100+0)

# Pixels that differ between two photographs; a caret is a few dozen.
differing() { compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }

# Milliseconds until the burst of $TEXT typed into the box named by $1 (search or
# question) is shown.
burst_ms() {
  local field=$1 window start shot previous="" still=0 elapsed copied shown
  "$PROGRAM" --theme light >/dev/null 2>&1 &
  APP_PID=$!
  for _ in $(seq 1 300); do
    window=$(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "typing-burst: no window" >&2; exit 1; }
  sleep 2  # the first frames and the warm-up of the model and its word index
  if [[ $field == search ]]; then
    xdotool key --window "$window" ctrl+k
  else
    xdotool mousemove --window "$window" 400 22 click 1
  fi
  sleep 0.5
  rm -f "$SHOTS"/*.png
  start=$(date +%s%N)
  xdotool type --window "$window" --delay 0 "$TEXT" &
  local typist=$!
  # Photographs until the burst is sent and five in a row then show no change, for at
  # most two minutes.
  while ((still < 5)) || kill -0 "$typist" 2>/dev/null; do
    elapsed=$((($(date +%s%N) - start) / 1000000))
    ((elapsed < 120000)) || break
    shot=$SHOTS/$elapsed.png
    import -window "$window" -crop "${BOX[$field]}" +repage "$shot" 2>/dev/null || continue
    if [[ -n $previous ]] && (($(differing "$shot" "$previous") < 60)); then ((++still)); else still=0; fi
    previous=$shot
  done
  wait "$typist" || true
  shown=$elapsed
  for shot in $(ls "$SHOTS" | sort -n); do
    if (($(differing "$SHOTS/$shot" "$previous") < 60)); then shown=${shot%.png}; break; fi
  done
  xdotool key --window "$window" ctrl+a ctrl+c
  sleep 1
  copied=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  [[ $copied == "$TEXT" ]] || echo "typing-burst: the $field box does not hold the text typed" >&2
  echo "$shown"
}

for field in search question; do
  times=""
  for _ in $(seq 1 "$RUNS"); do times+="$(burst_ms "$field") "; done
  median=$(tr ' ' '\n' <<<"$times" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
  printf '%-9s box: median %6d ms   runs: %s\n' "$field" "$median" "$times"
done
