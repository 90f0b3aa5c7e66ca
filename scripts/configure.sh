#!/usr/bin/env bash
# Configures the build folder build/ (or $ZEL_BUILD_DIR) with Ninja; extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEL_BUILD_DIR:-$root/build}
launcher=()
# ccache reuses compilations with precompiled headers only with this sloppiness; paths relative to the
# checkout let a second checkout (a git worktree) reuse the compilations of the first.
ccache_launcher="env;CCACHE_SLOPPINESS=pch_defines,time_macros;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=1;ccache"
command -v ccache >/dev/null &&
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$ccache_launcher" -DCMAKE_C_COMPILER_LAUNCHER="$ccache_launcher")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZEL_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@"
# CMake 3.25's Ninja generator does not rerun moc for a target whose source list changed through a
# CONFIGURE_DEPENDS glob (a new file with Q_OBJECT then fails to compile or link): a target whose moc
# settings were rewritten by this configure step gets its moc stamp removed, so moc runs again.
find "$build" -path '*CMakeFiles/*_autogen.dir/AutogenInfo.json' -print0 |
    while IFS= read -r -d '' info; do
        dir=${info%/CMakeFiles/*}
        target=$(basename "$(dirname "$info")" .dir)
        stamp="$dir/$target/timestamp"
        if [[ -f $stamp && $info -nt $stamp ]]; then rm -f "$stamp"; fi
    done
