#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, checks the sources, builds ZEL with its tests and runs the whole suite
# headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check.sh"
"$root/scripts/build.sh" "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${ZEL_BUILD_DIR:-$root/build}" --output-on-failure --timeout 300 -j "$(nproc)"
