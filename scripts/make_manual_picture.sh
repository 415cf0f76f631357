#!/usr/bin/env bash
# Writes data/manual/main_window.png, the manual's picture of the main window
# with its parts numbered: the window test ManualPicture draws it on Qt's
# offscreen platform (a 1920x1080 screen) into the build folder, and it is
# copied from there. BUILD_DIR or the first argument chooses the build folder
# (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
cmake --build "$build" --target ui_tests
QT_QPA_PLATFORM="offscreen:configfile=$build/tests/screen_1920x1080.json" \
  "$build/tests/ui_tests" --gtest_brief=1 --gtest_filter='ManualPicture.*'
cp "$build/manual_main_window.png" data/manual/main_window.png
