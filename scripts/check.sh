#!/usr/bin/env bash
# Source checks that the compiler cannot make: rounding in the drawing and circuit model goes through the
# one halves-to-even helper (roundHalfEven), never through the library's or Qt's halves-away-from-zero
# rounding. Prints every offending line and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
pattern='std::round|\bqRound|\bll?round[fl]?\b'
if offending=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" cad model); then
    echo "Rounding must go through roundHalfEven (cad/core/Types.h):" >&2
    echo "$offending" >&2
    exit 1
fi
