#!/usr/bin/env bash
# Compares the screenshots the window tests leave under two build trees, pixel by pixel:
#   tools/compare-page-shots.sh [--run] BEFORE_BUILD AFTER_BUILD [DIFF_DIR]
# BEFORE_BUILD is a build of the code before a change (for example of main in a worktree of
# its own), AFTER_BUILD a build with the change. With --run the window tests (label gui) run
# in both trees first. Ends with status 0 only when every screenshot is the same; with
# DIFF_DIR the pictures that differ are written there with the differing pixels in red.
set -euo pipefail
run=0
if [[ "${1:-}" == "--run" ]]; then
  run=1
  shift
fi
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [--run] BEFORE_BUILD AFTER_BUILD [DIFF_DIR]" >&2
  exit 2
fi
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
diff_dir=${3:-}
if [[ $run -eq 1 ]]; then
  for build in "$before" "$after"; do
    (cd "$build" && ctest -L gui -j3 --output-on-failure >/dev/null)
  done
fi
tool="$after/tools/shotcompare/shotcompare"
if [[ ! -x "$tool" ]]; then
  cmake --build "$after" --target shotcompare >/dev/null
fi
args=()
if [[ -n "$diff_dir" ]]; then
  args=(--diff "$diff_dir")
fi
exec "$tool" "${args[@]}" "$before/test-artifacts" "$after/test-artifacts"
