#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree the
# way a desktop would use it: the programs, the desktop entry, the desktop
# metadata, the record file type, the icons and the manual pages.
#
# Usage: check_install.sh [--break WHAT] BUILD_DIR SOURCE_DIR HAVE_ZANDRIK HAVE_THINK APP_ID VERSION
# HAVE_* is 1 when that program's target is part of the build; its binary is
# then required in the installed tree. APP_ID is the desktop id, VERSION the
# project's version. --break metainfo or --break desktop spoils that installed
# file in a way only its validator sees, to show that the check then fails.
set -uo pipefail

spoil=
if [ "${1:-}" = --break ]; then
    spoil=$2
    shift 2
fi
build=$1
source=$2
have_zandrik=$3
have_think=$4
id=$5
version=$6

export LC_ALL=C.UTF-8
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate update-desktop-database xmllint update-mime-database man appstreamcli; do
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
entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
think_options=(--level --debug --seed --ties --moves --positions --times --help --version)
game_options=(-a -rep= -1= -2= -debug -msg -stat -w3 --help --version)

case $spoil in
    '') ;;
    # A licence AppStream does not accept for metadata; the file stays
    # well-formed and keeps every element the other checks read.
    metainfo) sed -i 's|<metadata_license>[^<]*<|<metadata_license>GPL-2.0+<|' "$metainfo" ;;
    # Not a boolean; every key the other checks read stays.
    desktop) sed -i 's/^Terminal=false$/Terminal=maybe/' "$entry" ;;
    *)
        echo "check_install.sh: --break metainfo or --break desktop, not '$spoil'" >&2
        exit 2
        ;;
esac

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

# Each installed program must run on its own and without a display: --help
# lists every option, one line each, on standard output with exit status 0,
# each of them documented in its manual page; --version names the program and
# the version of the build; both exit 1 when their answer cannot be written.
check_help_and_version() {
    local program=$1 wanted=$2
    shift 2
    [ "$wanted" = 1 ] || return 0
    local binary=$prefix/bin/$program out err status option
    err=$(mktemp)
    # Japanese with no locale set, English under an English one.
    local english
    english=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        LANG=en_US.UTF-8 "$binary" $([ "$program" = zandrik-think ] && echo --lang auto) --help 2>&1)
    [ -n "$english" ] || fail "$program --help printed nothing under an English locale"
    grep -qP '[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' <<<"$english" &&
        fail "$program --help is not in English under an English locale: $english"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG \
        "$binary" --help 2>"$err")
    status=$?
    [ "$status" -eq 0 ] || fail "$program --help exited with $status, not 0"
    [ -s "$err" ] && fail "$program --help wrote to standard error: $(cat "$err")"
    for option in "$@"; do
        grep -q -- "^  $option" <<<"$out" || fail "$program --help has no line for $option"
    done
    grep -qP '[\x{3040}-\x{30ff}]' <<<"$out" || fail "$program --help is not in Japanese"
    local page
    page=$(man -l "$share/man/man6/$program.6" 2>/dev/null)
    while read -r option; do
        grep -q -- "$option" <<<"$page" || fail "$program --help names $option, its manual page does not"
    done < <(grep -oP '^  \K-[-a-z0-9]+=?' <<<"$out" | sort -u)

    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --version 2>"$err")
    status=$?
    [ "$status" -eq 0 ] || fail "$program --version exited with $status, not 0"
    [ -s "$err" ] && fail "$program --version wrote to standard error: $(cat "$err")"
    [ "$out" = "$program (Zandrik) $version" ] ||
        fail "$program --version printed '$out', not '$program (Zandrik) $version'"

    # An answer that cannot be written is a failure, with the reason.
    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$option" >/dev/full 2>"$err"
        status=$?
        [ "$status" -eq 1 ] || fail "$program $option into a full disk exited with $status, not 1"
        grep -q '書き込めません（ディスクに空きがありません）' "$err" ||
            fail "$program $option into a full disk does not say why: $(cat "$err")"
    done
    rm -f "$err"
}

desktop_key() {
    sed -n "s/^$1=//p" "$entry"
}

check_desktop_entry() {
    [ -f "$entry" ] || {
        fail "share/applications/$id.desktop is missing"
        return
    }
    local report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    [ -z "$report" ] || fail "desktop-file-validate reports: $report"
    [ "$(desktop_key Exec)" = "zandrik %f" ] || fail "Exec is '$(desktop_key Exec)', not 'zandrik %f'"
    [ "$(desktop_key Icon)" = "$id" ] || fail "Icon is '$(desktop_key Icon)', not $id"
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
    grep -qx "$type=$id.desktop;" "$share/applications/mimeinfo.cache" 2>/dev/null ||
        fail "the install left no desktop entry for '$type' in applications/mimeinfo.cache"
    local report
    report=$(XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1) || fail "update-mime-database: $report"
    [ -z "$report" ] || fail "update-mime-database reports: $report"
    [ "$(xmllint --xpath 'string(//*[local-name()="icon"]/@name)' "$xml" 2>/dev/null)" = "$id" ] ||
        fail "the record file type's icon is not $id"
}

png_size() {
    # Width and height are the big-endian words at bytes 16 and 20 of IHDR.
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

check_icons() {
    local size icon
    for size in 16 32 48 64 128 256; do
        icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
        if [ ! -f "$icon" ]; then
            fail "icon ${size}x${size} is missing"
            continue
        fi
        [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
            fail "icon ${size}x${size} is not a PNG"
        [ "$(png_size "$icon")" = "${size}x${size}" ] ||
            fail "icon ${size}x${size} is $(png_size "$icon") pixels"
    done
    icon=$share/icons/hicolor/scalable/apps/$id.svg
    [ -f "$icon" ] || {
        fail "the scalable icon $id.svg is missing"
        return
    }
    xmllint --noout "$icon" 2>/dev/null || fail "xmllint rejects $id.svg"
    grep -q '<svg ' "$icon" || fail "$id.svg has no svg element"
}

# Each page renders without a warning and covers its options, its files and
# its exit statuses.
check_manual_page() {
    local name=$1
    shift
    local page=$share/man/man6/$name.6 english=$share/man/en/man6/$name.6
    [ -f "$page" ] || {
        fail "share/man/man6/$name.6 is missing"
        return
    }
    [ -f "$english" ] || fail "share/man/en/man6/$name.6 is missing"
    [ -z "$(man --warnings -l "$english" 2>&1 >/dev/null)" ] || fail "man -l en/man6/$name.6 warns"
    grep -q "^\.TH .* \"Zandrik $version\"" "$page" || fail "$name.6 is not the page of Zandrik $version"
    local text warnings
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man -l $name.6 warns: $warnings"
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    local word
    for word in "$@" "EXIT STATUS" "RECORD FILE" "3 21 42 0"; do
        grep -qF -- "$word" <<<"$text" || fail "$name.6 does not mention '$word'"
    done
}

meta() {
    xmllint --xpath "$1" "$metainfo" 2>/dev/null
}

# appstreamcli must accept the metadata without a word, pedantic hints
# included; the fields a software catalogue shows must be there, in English
# and Japanese, and agree with the build and the desktop entry.
check_metainfo() {
    [ -f "$metainfo" ] || {
        fail "share/metainfo/$id.metainfo.xml is missing"
        return
    }
    local report
    report=$(appstreamcli validate --no-net --pedantic --strict --no-color "$metainfo" 2>&1) ||
        fail "appstreamcli validate rejects $id.metainfo.xml: $report"
    [ "$(grep -cv '^✔ Validation was successful' <<<"$report")" -eq 0 ] ||
        fail "appstreamcli validate reports: $report"
    [ "$(meta 'string(/component/id)')" = "$id" ] || fail "the metadata's id is not $id"
    [ "$(meta 'string(/component/@type)')" = desktop-application ] ||
        fail "the metadata is not of a desktop-application"
    [ "$(meta 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] ||
        fail "the metadata does not launch $id.desktop"
    local element
    for element in name summary; do
        [ -n "$(meta "string(/component/$element[not(@xml:lang)])")" ] || fail "no English $element"
        [ -n "$(meta "string(/component/$element[@xml:lang='ja'])")" ] || fail "no Japanese $element"
    done
    [ "$(meta 'count(/component/description/p[@xml:lang="ja"])')" -ge 1 ] ||
        fail "the description has no Japanese paragraph"
    [ "$(meta 'string(/component/releases/release[1]/@version)')" = "$version" ] ||
        fail "the newest release is not $version"
    [[ "$(meta 'string(/component/releases/release[1]/@date)')" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
        fail "the newest release has no date"
    [[ "$(meta 'string(/component/content_rating/@type)')" == oars-* ]] || fail "no OARS content rating"
    for element in pointing keyboard; do
        [ "$(meta "count(/component/supports/control[.='$element'])")" = 1 ] ||
            fail "the metadata does not say it supports $element"
    done
    [ -n "$(meta 'string(/component/metadata_license)')" ] || fail "no metadata licence"
    [ "$(meta 'string(/component/project_license)')" = MIT ] || fail "the project licence is not MIT"
    # Every screenshot is one of docs/ under the address the metadata names.
    local homepage image count=0
    homepage=$(meta 'string(/component/url[@type="homepage"])')
    while read -r image; do
        [ -n "$image" ] || continue
        count=$((count + 1))
        [[ "$image" == "$homepage/docs/"* ]] || fail "screenshot $image is not under $homepage/docs/"
        [ -f "$source/docs/${image#"$homepage"/docs/}" ] || fail "screenshot $image is not in docs/"
    done < <(meta '/component/screenshots/screenshot/image/text()')
    [ "$count" -ge 1 ] || fail "the metadata has no screenshot"
}

check_programs
check_help_and_version zandrik "$have_zandrik" "${game_options[@]}"
check_help_and_version zandrik-think "$have_think" "${think_options[@]}"
check_desktop_entry
check_metainfo
check_mime_type
check_icons
check_manual_page zandrik "${game_options[@]}" zdklog.txt "BATCH LOG" "<TAB>" "<CR> <LF>"
check_manual_page zandrik-think "${think_options[@]}" TIES TIME_US

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the installed tree failed" >&2
    exit 1
fi
echo "installed tree in $prefix: all checks passed"
