#!/usr/bin/env bash
# Writes the expected files of the sample-route pipeline test
# (tests/fixtures/expected/pipeline_*) from the headless driver's outputs:
# the driver's printout of each step, both workbooks read back as text and
# the CAD file. Read every change (git diff) before committing it.
# BUILD_DIR or the first argument chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-${BUILD_DIR:-build}}")
cmake --build "$build" --target route_driver
python3 tests/tools/sample_pipeline.py "$build/tests/route_driver" data tests/fixtures/expected \
  "$build/pipeline" --regenerate
git status --short tests/fixtures/expected
