#!/usr/bin/env bash
# Every text of the sources has its translation: lupdate collects the texts
# of the given source folders into a copy of the catalog, and lrelease must
# find every message of the copy finished. A text added to the code without a
# translation, or changed, fails here.
# Usage: translations_test.sh LUPDATE LRELEASE CATALOG.ts INCLUDE FOLDER...
# (INCLUDE: where the sources' #include paths start, so that lupdate knows
# the classes' namespaces.)
set -euo pipefail
lupdate=$1 lrelease=$2 catalog=$3 include=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/$(basename "$catalog")
cp "$catalog" "$copy"
"$lupdate" -silent -tr-function-alias translate+=Tr -no-obsolete -locations none -extensions cpp,h \
    -I "$include" "$@" -ts "$copy" >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
report=$("$lrelease" "$copy" -qm "$work/out.qm" 2>&1)
echo "$report"
grep -qE 'Generated [1-9][0-9]* translation\(s\) \([0-9]+ finished and 0 unfinished\)' <<<"$report" || {
    echo "$(basename "$catalog"): texts without a finished translation:" >&2
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' >&2 || true
    exit 1
}
# The catalog in the repository is the one lupdate would write: nothing to
# collect, nothing stale.
diff -q "$catalog" "$copy" >/dev/null || {
    echo "$(basename "$catalog") is not up to date with the sources; run the update_translations target:" >&2
    diff "$catalog" "$copy" | head -40 >&2
    exit 1
}
