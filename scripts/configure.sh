#!/usr/bin/env bash
# Configures the build folder build/ (or $ZEL_BUILD_DIR) with Ninja; extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEL_BUILD_DIR:-$root/build}
launcher=()
# ccache reuses compilations with precompiled headers only with this sloppiness.
ccache_launcher="env;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache"
command -v ccache >/dev/null &&
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$ccache_launcher" -DCMAKE_C_COMPILER_LAUNCHER="$ccache_launcher")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZEL_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@"
