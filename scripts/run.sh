#!/usr/bin/env bash
# Builds the program and starts it; arguments are passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orvane -j "$(nproc 2>/dev/null || echo 2)"
exec build/desktop/orvane "$@"
