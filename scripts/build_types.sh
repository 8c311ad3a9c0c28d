#!/usr/bin/env bash
# Builds what a user runs (the program, its fit program, the manual page) in the build types and
# compilers that the suites of scripts/test.sh do not build, warnings being errors, so that a
# warning that only one optimiser or one compiler finds fails here and not on a user's machine.
# The suites build g++ RelWithDebInfo and g++ Debug (with the sanitizers), tests included;
# nothing is run here.
set -euo pipefail
jobs=${JOBS:-$(nproc)}

for build in g++:Release clang++:Debug clang++:RelWithDebInfo clang++:Release; do
    compiler=${build%%:*}
    type=${build#*:}
    dir="build-types/$compiler-$type"
    echo "build-types: $compiler $type"
    CXX=$compiler cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DQUENTARO_WERROR=ON \
        -DQUENTARO_TESTS=OFF -DQUENTARO_BENCH=OFF >/dev/null
    cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; exit 1; }
done
