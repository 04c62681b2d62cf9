#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
build=${LINKMETER_BUILD_DIR:-build}
# The benchmarks are built too, so that they never stop building; they run only by hand.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKMETER_BENCH=ON ${LINKMETER_CMAKE_ARGS:-}
cmake --build "$build"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
