#!/usr/bin/env bash
# Builds what a user runs (the program, its fit program, the manual page) in the build types and
# compilers that the suites of scripts/test.sh do not build, warnings being errors, so that a
# warning that only one optimiser or one compiler finds fails here and not on a user's machine.
# Nothing is run here. Left out, as they would find nothing more: g++ RelWithDebInfo and g++
# Debug, which the suite and the sanitizer suite build with their tests, and clang++
# RelWithDebInfo, whose warnings come from the same front end and the same NDEBUG as its
# Release (clang warns before it optimises; the fuzz build is clang++ RelWithDebInfo too).
set -euo pipefail
jobs=${JOBS:-$(nproc)}

for build in g++:Release clang++:Debug clang++:Release; do
    compiler=${build%%:*}
    type=${build#*:}
    dir="build-types/$compiler-$type"
    echo "build-types: $compiler $type"
    CXX=$compiler cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DQUENTARO_WERROR=ON \
        -DQUENTARO_TESTS=OFF -DQUENTARO_BENCH=OFF >/dev/null
    cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; exit 1; }
done
