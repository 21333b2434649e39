#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds:
#   tools/run-fuzz.sh fuzz_boardanswers 600
# Builds the fuzz targets first when needed (clang, -DVM_FUZZ=ON, in build-fuzz/). The seed
# corpus of the target (tests/fuzz/corpus/<target>) is copied into build-fuzz/corpus/<target>,
# where the run keeps what it finds; crashing inputs land in build-fuzz/artifacts/<target>/.
# Runs at low priority so other work keeps its cores (the per-input time-out is generous, as a
# low-priority run on a busy machine can stall for seconds). Extra arguments go to the fuzzer.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case "$target" in
  fuzz_*) ;;
  *) echo "$0: a target is named fuzz_<parser>" >&2; exit 2 ;;
esac
case "$seconds" in
  ''|*[!0-9]*) echo "$0: SECONDS must be a whole number" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
src=$PWD
build=${VM_FUZZ_BUILD:-$src/build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DVM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
nice -n 10 cmake --build "$build" --target "$target" -j"${VM_FUZZ_JOBS:-2}"
corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
seeds=$src/tests/fuzz/corpus/$target
# A target built from another's harness for the launcher's build starts from the same seeds.
[ -d "$seeds" ] || seeds=$src/tests/fuzz/corpus/${target%_launcher}
if [ -d "$seeds" ]; then
  cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
fi
exec nice -n 10 "$build/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts/" -timeout=60 -rss_limit_mb=2048 "$@" "$corpus"
