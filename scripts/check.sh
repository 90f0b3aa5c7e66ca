#!/usr/bin/env bash
# Source checks that the compiler cannot make: every source follows .clang-format, and rounding in the
# drawing and circuit model goes through the one halves-to-even helper (roundHalfEven), never through the
# library's or Qt's halves-away-from-zero rounding. Prints every offence and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
pattern='std::round|\bqRound|\bll?round[fl]?\b'
if offending=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" cad model); then
    echo "Rounding must go through roundHalfEven (cad/core/Types.h):" >&2
    echo "$offending" >&2
    exit 1
fi

if ! find cad model ui ioplugins tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror; then
    echo "Sources differ from .clang-format: run clang-format -i on the files named above." >&2
    exit 1
fi

# The process-wide services are members of one object per layer (CadServices(), ModelServices(),
# UiServices()), replaced through it alone; the free setters they replaced must not come back.
retired='\bSet(MillisecondClock|SimulationManagerFactory|DraftDragRunner|ControlRankHook|ScreenRectProvider|AddressOpener|TranslatorFilter|StepNumbering|SameRecordingRule|PartnerAcceptance|DragRunner|ModifierSource|PrinterQuery|OwnerRedraw|InternalConnectionMaker|ConversionDialogs|ExceptionHandler|PlugInFolder|ContentViewerOpener|ViewerContent|MessageBoxes)\(|\bMainWindowHooks\(\)'
if offending=$(grep -rnE --include='*.h' --include='*.cpp' "$retired" cad model ui ioplugins tests bench tools); then
    echo "Replace a process-wide service through CadServices(), ModelServices() or UiServices():" >&2
    echo "$offending" >&2
    exit 1
fi
