#!/usr/bin/env bash
# Start-up to the first frame under a virtual X server: the time from exec to the first
# swap of orvane, and of a bare SDL2 + OpenGL window (the floor the platform sets), in
# alternating runs. Prints each run and the medians in milliseconds.
#
# Usage: bench/first-frame.sh [runs] [build dir]    (default 9 runs, build/)
set -euo pipefail

RUNS=${1:-9}
BUILD=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
PROGRAMS=("$BUILD/desktop/orvane" "$BUILD/bench/bare-gl-window")
for program in "${PROGRAMS[@]}"; do
  [[ -x $program ]] || { echo "first-frame: no program at $program" >&2; exit 1; }
done

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display
FIFO=$(mktemp -u)
mkfifo "$FIFO"
trap 'kill $VIRTUAL_DISPLAY_PID 2>/dev/null; rm -f "$FIFO"' EXIT
export ORVANE_REPORT_FIRST_FRAME=1

# Milliseconds from exec to the program's report of its first swap. The report is read
# from a pipe, so nothing polls beside the program while it starts.
first_frame_ms() {
  local start pid line stamp
  start=$(date +%s%N)
  "$1" 2>"$FIFO" >/dev/null &
  pid=$!
  line=$(timeout 60 grep -m1 "^first frame at" <"$FIFO" || true)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n $line ]] || { echo "first-frame: $1 showed no frame" >&2; exit 1; }
  stamp=$(awk '{split($4, t, "."); print t[1] t[2]}' <<<"$line")
  echo $(((stamp - start) / 1000000))
}

declare -A times
for _ in $(seq 1 "$RUNS"); do
  for program in "${PROGRAMS[@]}"; do times[$program]+="$(first_frame_ms "$program") "; done
done
for program in "${PROGRAMS[@]}"; do
  median=$(tr ' ' '\n' <<<"${times[$program]}" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
  printf '%-16s median %4d ms   runs: %s\n' "$(basename "$program")" "$median" "${times[$program]}"
done
