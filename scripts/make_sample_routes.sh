#!/usr/bin/env bash
# Writes the sample route documents of data/samples through the program's
# document writer (the tool make_sample_routes built with the tests), then
# reopens and recomputes each one; a message box on the way fails the run.
# BUILD_DIR or the first argument chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
cmake --build "$build" --target make_sample_routes
mkdir -p data/samples
"$build/tests/make_sample_routes" data data/samples
