#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds ZEL and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${ZEL_BUILD_DIR:-$root/build}/bin/ZEL" "$@"
