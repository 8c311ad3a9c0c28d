#!/usr/bin/env bash
# Builds and runs every test: the normal build's suite (unit, scenario and end-to-end tests).
set -euo pipefail
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
