#!/usr/bin/env bash
# Builds and runs every test: the normal build's suite (unit, scenario and end-to-end tests),
# then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, where any
# report fails the run; the other build types with both compilers, warnings being errors; the
# fuzz targets; and `make run`, `make install` and `make deb` from a fresh clone, with lintian
# on the package.
set -euo pipefail
jobs=$(nproc)
export JOBS=$jobs

# Each step with the time the run has taken so far, to see where it goes.
step() { echo "== $1 (at ${SECONDS}s)"; }

step "the suite"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARO_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

step "the suite with sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUENTARO_SANITIZE=ON \
  -DQUENTARO_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
# The calibration of the fit's standard errors is statistics over hundreds of fits, minutes
# under the sanitizers; the suite above runs it, and the sanitizers meet the same code in the
# fit's other tests, the random pick files among them.
sanitizer_skips='StandardErrorsAreCalibrated'
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E "$sanitizer_skips"
unset ASAN_OPTIONS UBSAN_OPTIONS

step "the other build types"
bash scripts/build_types.sh

step "fuzzing"
bash scripts/fuzz.sh

step "make run, make install and make deb from a fresh clone"
bash scripts/check-make-run.sh

step "done"
# The one line that says what ran; reached only when everything above passed.
count_tests() { ctest --test-dir "$1" -N "${@:2}" | sed -n 's/^Total Tests: //p'; }
fuzz_targets=$(find tests/fuzz -maxdepth 1 -name '*_fuzz.cpp' | wc -l)
echo "make test passed: the suite ($(count_tests build-test) tests), the sanitizer suite" \
  "($(count_tests build-sanitize -E "$sanitizer_skips") tests), the build types, fuzzing ($fuzz_targets targets)," \
  "make run, make install and make deb with lintian"
