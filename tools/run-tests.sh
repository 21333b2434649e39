#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test (unit, integration, gui).
# CMAKE_BUILD_PARALLEL_LEVEL sets how many compile jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --build build --parallel "$jobs"
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
