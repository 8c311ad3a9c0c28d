#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus AddressSanitizer and UBSan) and runs
# them all at once, each for the same bounded time, from its seed corpus in
# tests/fuzz/corpus/<target>. Any crash, leak or sanitizer report fails the run; the input
# that caused it is kept in build-fuzz/.
# The mutations follow a fixed seed, so that a run from a clean clone tries the same inputs on
# every machine, a slower one a prefix of a faster one's: a longer run from the same seed and
# an empty build-fuzz/corpus-<target> tries everything CI tries, and a CI failure reproduces.
# To search further, give another seed (QUENTARO_FUZZ_SEED) and more time
# (QUENTARO_FUZZ_SECONDS); what a run finds stays in build-fuzz/corpus-<target>, where the
# next run starts from it.
set -euo pipefail
seconds=${QUENTARO_FUZZ_SECONDS:-30}
seed=${QUENTARO_FUZZ_SEED:-1}
jobs=${JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARO_FUZZ=ON \
  -DQUENTARO_WERROR=ON >/dev/null
targets=()
for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
# Side by side, each for the same time: the run takes as long as one target, not all of them.
pids=()
for name in "${targets[@]}"; do
  corpus=tests/fuzz/corpus/${name%_fuzz}
  work=build-fuzz/corpus-${name%_fuzz}
  mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s from seed $seed"
  build-fuzz/"$name" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix=build-fuzz/"$name"- "$work" "$corpus" \
    2>build-fuzz/"$name".log &
  pids+=($!)
done
failed=0
for index in "${!targets[@]}"; do
  name=${targets[$index]}
  if ! wait "${pids[$index]}"; then
    tail -n 40 build-fuzz/"$name".log
    echo "fuzz target $name failed"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzzing: every target held"
