#!/usr/bin/env bash
# Writes data/鞘並図.CFG through the program's settings writer (the tool
# write_default_settings, which only this script builds). BUILD_DIR or the first
# argument chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
cmake --build "$build" --target write_default_settings
"$build/tests/write_default_settings" data
