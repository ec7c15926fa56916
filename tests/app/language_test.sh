#!/usr/bin/env bash
# The real game's language as the locale chooses it, seen in `zandrik --help`
# (which needs no display): the Japanese help, byte for byte the same, with no
# locale, under C, POSIX or a Japanese locale and wherever LC_ALL or LANGUAGE
# put Japanese first; the English help under any other language.
# Usage: language_test.sh path/to/zandrik
set -uo pipefail
game=$1
failures=0

help_under() {
    env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u DISPLAY -u WAYLAND_DISPLAY "$@" "$game" --help
}

japanese=$(help_under)
grep -q '^使い方: zandrik' <<<"$japanese" || { echo "no locale: the help is not the Japanese one"; exit 1; }

for locale in "LANG=C" "LANG=POSIX" "LANG=C.UTF-8" "LANG=ja_JP.UTF-8" \
              "LC_ALL=ja_JP.UTF-8 LANG=en_US.UTF-8" "LANGUAGE=ja LANG=en_US.UTF-8"; do
    # shellcheck disable=SC2086
    [ "$(help_under $locale)" = "$japanese" ] || {
        echo "$locale: the help is not the Japanese one"
        failures=$((failures + 1))
    }
done

for locale in "LANG=en_US.UTF-8" "LANG=en_GB.UTF-8" "LANG=de_DE.UTF-8" \
              "LC_MESSAGES=en_US.UTF-8 LANG=ja_JP.UTF-8" "LANGUAGE=fr:en LANG=ja_JP.UTF-8"; do
    # shellcheck disable=SC2086
    out=$(help_under $locale)
    if ! grep -q '^Usage: zandrik' <<<"$out" || grep -qP '[\x{3000}-\x{30ff}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}]' <<<"$out"; then
        echo "$locale: the help is not in English:"
        echo "$out"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
