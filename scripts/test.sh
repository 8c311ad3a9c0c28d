#!/usr/bin/env bash
# Builds and runs every test: the normal build's suite (unit, scenario and end-to-end tests),
# then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, where any
# report fails the run; then every build type with both compilers, warnings being errors.
set -euo pipefail
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUENTARO_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

bash scripts/build_types.sh

bash scripts/fuzz.sh

bash scripts/check-make-run.sh

# The one line that says what ran; reached only when everything above passed.
count_tests() { ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'; }
fuzz_targets=$(find tests/fuzz -maxdepth 1 -name '*_fuzz.cpp' | wc -l)
echo "make test passed: the suite ($(count_tests build) tests), the sanitizer suite" \
  "($(count_tests build-sanitize) tests), fuzzing ($fuzz_targets targets) and make run"
