#!/usr/bin/env bash
# Installs what is needed, builds the programs and the simulators (not the tests) and runs the
# panel simulator: the front end against the simulated control board, on the embedded default theme, in a
# sandbox folder. The tests are not built here; tools/run-tests.sh builds and runs them.
# CMAKE_BUILD_PARALLEL_LEVEL sets how many compile jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The programs, the simulators and usbreset: everything the README runs by hand.
cmake --build build --target panelsim boardsim_cli phonesim_cli usbreset --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec ./build/tools/panelsim/panelsim "$@"
