#!/usr/bin/env bash
# Makes the Debian package from the build, as `make package` does but into a
# temporary directory, and checks it with dpkg-deb: the control fields, the
# dependencies worked out by dpkg-shlibdeps plus the font and Qt's
# translations, and the files, all under /usr with the programs in
# /usr/games. The programs of the package must run and give the build's
# version.
#
# Usage: check_package.sh BUILD_DIR APP_ID VERSION
set -uo pipefail

build=$1
id=$2
version=$3

export LC_ALL=C.UTF-8
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg file; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (make setup installs it)"
done
[ "$failures" -eq 0 ] || exit 1

work=$(mktemp -d "${TMPDIR:-/tmp}/zandrik-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$work/out" 2>&1); then
    echo "$log" >&2
    fail "cpack failed"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/out/zandrik_${version}_${arch}.deb
[ -f "$deb" ] || {
    fail "cpack did not write zandrik_${version}_${arch}.deb: $(ls "$work/out")"
    exit 1
}

field() {
    dpkg-deb --field "$deb" "$1"
}

check_control() {
    local name expected
    while read -r name expected; do
        [ "$(field "$name")" = "$expected" ] || fail "$name is '$(field "$name")', not '$expected'"
    done <<EOF
Package zandrik
Version $version
Architecture $arch
Section games
Priority optional
EOF
    [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
        fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
    # A synopsis line, then an extended description of a few lines.
    local description
    description=$(field Description)
    [ "$(wc -l <<<"$description")" -ge 4 ] || fail "the description has no extended part: $description"
    local synopsis
    synopsis=$(head -n 1 <<<"$description")
    [ "${#synopsis}" -le 80 ] || fail "the synopsis is longer than 80 characters: $synopsis"
    grep -q '4x4x4' <<<"$synopsis" || fail "the synopsis does not say what the game is: $synopsis"
}

# The Qt libraries come from dpkg-shlibdeps, each with a lowest version; the
# font and the translations are named by hand.
check_depends() {
    local depends package
    depends=$(field Depends | tr ',' '\n' | sed 's/^ *//')
    for package in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
        # A basic regular expression: the + of libstdc++6 stands for itself.
        grep -q "^$package (>= [0-9][^)]*)$" <<<"$depends" ||
            fail "Depends does not name $package with a version (from dpkg-shlibdeps): $(field Depends)"
    done
    for package in fonts-ipafont-gothic qt6-translations-l10n; do
        grep -qx "$package" <<<"$depends" || fail "Depends does not name $package: $(field Depends)"
    done
    grep -q 'shlibs:' <<<"$depends" && fail "Depends holds an unexpanded substitution: $(field Depends)"
}

check_contents() {
    local listing files
    listing=$(dpkg-deb --contents "$deb")
    files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sed 's|^\./|/|' | sort)
    local path size
    for path in /usr/games/zandrik /usr/games/zandrik-think; do
        grep -qE "^-rwxr-xr-x root/root .* \\.$path\$" <<<"$listing" ||
            fail "$path is missing or not an executable owned by root"
    done
    local wanted=(
        "/usr/share/applications/$id.desktop"
        "/usr/share/metainfo/$id.metainfo.xml"
        /usr/share/mime/packages/zandrik.xml
        "/usr/share/icons/hicolor/scalable/apps/$id.svg"
        /usr/share/man/man6/zandrik.6.gz
        /usr/share/man/man6/zandrik-think.6.gz
        /usr/share/man/en/man6/zandrik.6.gz
        /usr/share/man/en/man6/zandrik-think.6.gz
        /usr/share/doc/zandrik/copyright
        /usr/share/doc/zandrik/changelog.gz
    )
    for size in 16 32 48 64 128 256; do
        wanted+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    for path in "${wanted[@]}"; do
        grep -qx -- "$path" <<<"$files" || fail "the package does not hold $path"
    done
    # Nothing outside /usr, nothing of a /usr/local install, and none of the
    # caches that dpkg's triggers make on the user's machine.
    local stray
    stray=$(grep -vE '^/usr/(games|share)/' <<<"$files")
    [ -z "$stray" ] || fail "files outside /usr/games and /usr/share: $stray"
    stray=$(grep -E '/mime/[^p]|mimeinfo\.cache|icon-theme\.cache' <<<"$files")
    [ -z "$stray" ] || fail "the package holds desktop caches: $stray"
    # The two programs and the files above, nothing else.
    [ "$(wc -l <<<"$files")" -eq $((${#wanted[@]} + 2)) ] ||
        fail "the package holds files no check names: $files"

    # md5sums covers every file.
    local sums
    sums=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./md5sums | awk '{ print "/" $2 }' | sort)
    [ "$sums" = "$files" ] || fail "md5sums does not list exactly the package's files: $(diff <(echo "$sums") <(echo "$files"))"
}

# The unpacked programs are stripped, and run and give the build's version
# without a display.
check_programs() {
    dpkg-deb -x "$deb" "$work/root"
    local program out
    for program in zandrik zandrik-think; do
        file -b "$work/root/usr/games/$program" | grep -q ', stripped' ||
            fail "/usr/games/$program is not stripped"
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/games/$program" --version 2>&1)
        [ "$out" = "$program (Zandrik) $version" ] || fail "$program --version printed '$out'"
    done
    gzip -t "$work/root/usr/share/man/man6/zandrik.6.gz" || fail "zandrik.6.gz is not gzip"
    # The translations travel inside the programs.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 \
        "$work/root/usr/games/zandrik" --help 2>&1)
    grep -q '^Usage: zandrik' <<<"$out" || fail "the packaged zandrik --help is not in English under an English locale: $out"
    zcat "$work/root/usr/share/doc/zandrik/changelog.gz" | head -n 1 | grep -qF "zandrik ($version) " ||
        fail "the changelog does not begin with version $version"
}

check_control
check_depends
check_contents
check_programs

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the package failed" >&2
    exit 1
fi
echo "$(basename "$deb"): all checks passed"
dpkg-deb --field "$deb" Package Version Architecture Section Depends
