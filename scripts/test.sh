#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize  builds the engine and the model again under AddressSanitizer and
#               UndefinedBehaviorSanitizer and runs their tests
#   --fuzz [S]  builds the fuzz targets with clang and runs each for S seconds (30)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
  --sanitize)
    build=build-sanitize
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOV_SANITIZE=ON \
      -DOV_DESKTOP=OFF -DOV_BENCH=OFF
    cmake --build "$build" -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
  --fuzz)
    seconds=${2:-30}
    build=build-fuzz
    export UBSAN_OPTIONS="suppressions=$PWD/fuzz/ubsan.supp"
    CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOV_FUZZ=ON \
      -DOV_TESTS=OFF -DOV_DESKTOP=OFF -DOV_BENCH=OFF
    # Each fuzz target with the folder of its seed inputs.
    targets=(solve-fuzz:corpus formula-solve-fuzz:corpus-formula ask-fuzz:ask-corpus
             expression-fuzz:expression_corpus)
    cmake --build "$build" -j "$jobs" --target "${targets[@]%%:*}"
    for entry in "${targets[@]}"; do
      target=${entry%%:*}
      corpus=$(mktemp -d)
      cp "fuzz/${entry#*:}"/* "$corpus"/
      echo "== $target for ${seconds}s"
      "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 "$corpus"
      rm -rf "$corpus"
    done
    ;;
  *)
    build=build
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
esac
