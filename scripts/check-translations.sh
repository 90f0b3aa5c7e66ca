#!/usr/bin/env bash
# Fails when the English translation lacks a text of the program or leaves one unfinished: the sources are
# read into a copy of the translation source (as scripts/update-translations.sh would), and every message
# of the copy must be finished. The texts that need work are listed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/translations/ZEL.en_GB.ts" "$work/ZEL.en_GB.ts"
"$root/scripts/update-translations.sh" "$work/ZEL.en_GB.ts" >/dev/null 2>&1
if grep -q 'type="unfinished"' "$work/ZEL.en_GB.ts"; then
    echo "Texts without a finished English translation (run scripts/update-translations.sh and translate them):"
    grep -A1 '<source>' "$work/ZEL.en_GB.ts" | grep -B1 'type="unfinished"' | grep '<source>' |
        sed 's/^ *<source>/  /; s/<\/source>$//'
    exit 1
fi
lrelease=${LRELEASE:-$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)}
"$lrelease" "$work/ZEL.en_GB.ts" -qm "$work/ZEL.en_GB.qm"
if ! cmp -s <(grep -v '^ *<location' "$root/translations/ZEL.en_GB.ts") <(grep -v '^ *<location' "$work/ZEL.en_GB.ts"); then
    echo "The translation source holds texts the program no longer has (run scripts/update-translations.sh):"
    diff <(grep '<source>' "$root/translations/ZEL.en_GB.ts") <(grep '<source>' "$work/ZEL.en_GB.ts") |
        grep '^<' | head -50 || true
    exit 1
fi
