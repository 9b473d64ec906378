#!/usr/bin/env bash
# Installs every Debian package that building, testing and running ORVANE needs.
# Non-interactive and idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  # toolchain
  g++ make cmake ninja-build pkg-config ccache clang libclang-rt-dev
  # engine
  libgmp-dev libmpfr-dev libmpc-dev libpcre2-dev libicu-dev rapidjson-dev
  # desktop
  libimgui-dev libsdl2-dev librsvg2-dev libcairo2-dev libfontconfig-dev libfreetype-dev
  libglib2.0-dev libstb-dev libgl-dev libopengl-dev libgl1
  fonts-dejavu-core fonts-dejavu-extra
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  # window tests under a virtual display
  xvfb xauth x11-utils xdotool xclip imagemagick strace
  # a window manager, to check where the window lands on a small screen
  openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
