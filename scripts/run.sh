#!/usr/bin/env bash
# Builds the program and its plug-ins into build/ (or $ZEL_BUILD_DIR) and starts it; arguments go to the
# program (a drawing file to open). On a fresh Debian 12 machine it first installs the missing packages.
# The package check and the configure step run only when the package list, the build options or a
# CMakeLists.txt changed since the last start (a stamp in the build folder holds their hash), so a second
# start costs little more than starting the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEL_BUILD_DIR:-$root/build}
stamp="$build/.run-stamp"

setup_hash() {
    (
        cd "$root"
        cat scripts/setup.sh scripts/configure.sh
        find . -name CMakeLists.txt -not -path './.git/*' -not -path './build*' | LC_ALL=C sort | xargs cat
        echo "${ZEL_BUILD_TYPE:-}"
    ) | sha256sum | cut -d' ' -f1
}

hash=$(setup_hash)
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$hash" ]; then
    "$root/scripts/setup.sh"
    "$root/scripts/configure.sh"
    echo "$hash" >"$stamp"
fi
cmake --build "$build" --parallel "$(nproc)" --target ZEL ZEL_Program ZEL_IO_KV ZEL_IO_QM ZEL_PDF ZEL_Media ZEL_Print ZEL_Network
exec "$build/bin/ZEL" "$@"
