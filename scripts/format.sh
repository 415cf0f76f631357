#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format: every tracked
# *.cpp and *.h under src/ and tests/. With --check it changes nothing and
# fails when a file is not formatted (what .ci/run does). After a merge, run
# it without arguments and commit the result on its own.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run -Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
