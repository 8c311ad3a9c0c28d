#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus AddressSanitizer and UBSan) and runs
# each for a bounded time from its seed corpus in tests/fuzz/corpus/<target>. Any crash, leak
# or sanitizer report fails the run; the input that caused it is kept in build-fuzz/.
set -euo pipefail
seconds=${QUENTARO_FUZZ_SECONDS:-30}
jobs=$(nproc)
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARO_FUZZ=ON >/dev/null
targets=()
for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
for name in "${targets[@]}"; do
  target=build-fuzz/$name
  corpus=tests/fuzz/corpus/${name%_fuzz}
  work=build-fuzz/corpus-${name%_fuzz}
  mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix=build-fuzz/"$name"- "$work" "$corpus" 2>build-fuzz/"$name".log ||
    { tail -n 40 build-fuzz/"$name".log; echo "fuzz target $name failed"; exit 1; }
done
echo "fuzzing: every target held"
