# Sourced by the benchmarks that start the program: a virtual X server with software
# OpenGL on a free display number. The caller stops it ($VIRTUAL_DISPLAY_PID) on exit.
start_virtual_display() {
  local n number=""
  for n in $(seq 91 140); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then number=$n; break; fi
  done
  [[ -n $number ]] || { echo "no free X display number" >&2; return 1; }
  export DISPLAY=:$number LIBGL_ALWAYS_SOFTWARE=1
  Xvfb "$DISPLAY" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PID=$!
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
}
