#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree the
# way a desktop would use it: the programs, the desktop entry, the record file
# type, the icons and the manual pages.
#
# Usage: check_install.sh BUILD_DIR HAVE_ZANDRIK HAVE_THINK
# HAVE_* is 1 when that program's target is part of the build; its binary is
# then required in the installed tree.
set -uo pipefail

build=$1
have_zandrik=$2
have_think=$3

export LC_ALL=C.UTF-8
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate update-desktop-database xmllint update-mime-database man; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (make setup installs it)"
done
[ "$failures" -eq 0 ] || exit 1

prefix=$(mktemp -d "${TMPDIR:-/tmp}/zandrik-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    echo "$log" >&2
    fail "cmake --install into $prefix failed"
    exit 1
fi

share=$prefix/share
think_options=(--level --debug --seed --ties --moves --positions --times --help)
game_options=(-a -rep= -1= -2= -debug -msg -stat -w3)

check_programs() {
    local program
    for program in zandrik zandrik-think; do
        local wanted=$have_zandrik
        [ "$program" = zandrik-think ] && wanted=$have_think
        if [ "$wanted" = 1 ]; then
            [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
        elif [ -e "$prefix/bin/$program" ]; then
            fail "bin/$program was installed although its target is not built"
        fi
    done
}

# The installed command must run on its own, and its usage must name every
# option, one line each, each of them documented in the manual page.
check_think_help() {
    [ "$have_think" = 1 ] || return 0
    local out status option
    out=$("$prefix/bin/zandrik-think" --help 2>/dev/null)
    status=$?
    [ "$status" -eq 0 ] || fail "zandrik-think --help exited with $status, not 0"
    for option in "${think_options[@]}"; do
        local lines
        lines=$(grep -c -- "$option\b" <<<"$out")
        [ "$lines" -ge 1 ] || fail "zandrik-think --help does not name $option"
    done
    local page
    page=$(man -l "$share/man/man6/zandrik-think.6" 2>/dev/null)
    while read -r option; do
        grep -q -- "$option" <<<"$page" || fail "zandrik-think --help names $option, its manual page does not"
    done < <(grep -o -- '--[a-z][a-z-]*' <<<"$out" | sort -u)
}

desktop_key() {
    sed -n "s/^$1=//p" "$share/applications/zandrik.desktop"
}

check_desktop_entry() {
    local entry=$share/applications/zandrik.desktop
    [ -f "$entry" ] || {
        fail "share/applications/zandrik.desktop is missing"
        return
    }
    local report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    [ -z "$report" ] || fail "desktop-file-validate reports: $report"
    [ "$(desktop_key Exec)" = "zandrik %f" ] || fail "Exec is '$(desktop_key Exec)', not 'zandrik %f'"
    [ "$(desktop_key Icon)" = zandrik ] || fail "Icon is '$(desktop_key Icon)', not zandrik"
    [ "$(desktop_key Categories)" = "Game;BoardGame;" ] || fail "Categories is '$(desktop_key Categories)'"
    local key
    for key in 'Name' 'Name\[ja\]' 'Comment' 'Comment\[ja\]'; do
        [ -n "$(desktop_key "$key")" ] || fail "the desktop entry has no $key"
    done
}

# The install itself refreshes the MIME database and the desktop entries'
# cache under the prefix: *.zdk must then map to the type the desktop entry
# opens, and that type to the entry. update-mime-database run once more must
# accept the type without a word.
check_mime_type() {
    local xml=$share/mime/packages/zandrik.xml
    [ -f "$xml" ] || {
        fail "share/mime/packages/zandrik.xml is missing"
        return
    }
    xmllint --noout "$xml" 2>/dev/null || fail "xmllint rejects mime/packages/zandrik.xml"
    local type
    type=$(sed -n 's/^[0-9]*:\([^:]*\):\*\.zdk$/\1/p' "$share/mime/globs2" 2>/dev/null)
    [ -n "$type" ] || fail "the install left *.zdk without a type in share/mime"
    [ "$(desktop_key MimeType)" = "$type;" ] ||
        fail "the desktop entry opens '$(desktop_key MimeType)', *.zdk is '$type'"
    grep -qx "$type=zandrik.desktop;" "$share/applications/mimeinfo.cache" 2>/dev/null ||
        fail "the install left no desktop entry for '$type' in applications/mimeinfo.cache"
    local report
    report=$(XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1) || fail "update-mime-database: $report"
    [ -z "$report" ] || fail "update-mime-database reports: $report"
}

png_size() {
    # Width and height are the big-endian words at bytes 16 and 20 of IHDR.
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

check_icons() {
    local size icon
    for size in 16 32 48 64 128 256; do
        icon=$share/icons/hicolor/${size}x${size}/apps/zandrik.png
        if [ ! -f "$icon" ]; then
            fail "icon ${size}x${size} is missing"
            continue
        fi
        [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            fail "icon ${size}x${size} is not a PNG"
        [ "$(png_size "$icon")" = "${size}x${size}" ] ||
            fail "icon ${size}x${size} is $(png_size "$icon") pixels"
    done
    icon=$share/icons/hicolor/scalable/apps/zandrik.svg
    [ -f "$icon" ] || {
        fail "the scalable icon is missing"
        return
    }
    xmllint --noout "$icon" 2>/dev/null || fail "xmllint rejects zandrik.svg"
    grep -q '<svg ' "$icon" || fail "zandrik.svg has no svg element"
}

# Each page renders without a warning and covers its options, its files and
# its exit statuses.
check_manual_page() {
    local name=$1
    shift
    local page=$share/man/man6/$name.6
    [ -f "$page" ] || {
        fail "share/man/man6/$name.6 is missing"
        return
    }
    local text warnings
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man -l $name.6 warns: $warnings"
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    local word
    for word in "$@" "EXIT STATUS" "RECORD FILE" "3 21 42 0"; do
        grep -qF -- "$word" <<<"$text" || fail "$name.6 does not mention '$word'"
    done
}

check_programs
check_think_help
check_desktop_entry
check_mime_type
check_icons
check_manual_page zandrik "${game_options[@]}" zdklog.txt "BATCH LOG" "<TAB>" "<CR> <LF>"
check_manual_page zandrik-think "${think_options[@]}" TIES TIME_US

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the installed tree failed" >&2
    exit 1
fi
echo "installed tree in $prefix: all checks passed"
