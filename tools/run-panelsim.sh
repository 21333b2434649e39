#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the panel simulator: the front end
# against the simulated control board, on the embedded default theme, in a sandbox folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec ./build/tools/panelsim/panelsim "$@"
