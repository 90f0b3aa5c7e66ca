#!/usr/bin/env bash
# Configures and builds into build/ (or $ZEL_BUILD_DIR); extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEL_BUILD_DIR:-$root/build}
"$root/scripts/configure.sh" "$@"
cmake --build "$build" --parallel "$(nproc)"
