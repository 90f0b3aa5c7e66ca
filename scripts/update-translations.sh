#!/usr/bin/env bash
# Brings the English translation source up to date with the texts of the program: new texts are added
# unfinished, texts that are gone are removed. Translate the unfinished ones (Qt Linguist or an editor)
# before committing; the test Translations.EnglishComplete fails while one is left.
# With an argument, the sources are read into that file instead (the test uses a copy).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=${1:-$root/translations/ZEL.en_GB.ts}
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -source-language de -target-language en_GB \
    -extensions cpp,h -recursive cad model ui -ts "$ts"
