#!/usr/bin/env bash
# Builds the program and its tests in every build type with g++ and with clang++, so that a
# warning that only one optimiser or one compiler finds (-Werror makes it an error) fails here
# and not on a user's machine. Nothing is run; the suite itself runs in scripts/test.sh.
set -euo pipefail
jobs=${JOBS:-$(nproc)}

for compiler in g++ clang++; do
    for type in Debug RelWithDebInfo Release; do
        dir="build-types/$compiler-$type"
        echo "build-types: $compiler $type"
        CXX=$compiler cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
        cmake --build "$dir" -j "$jobs" >/dev/null
    done
done
