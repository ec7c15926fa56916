#!/usr/bin/env bash
# The Debian package on a fresh Debian 12: a minimal bookworm root made with
# debootstrap from this machine's Debian mirror, the package installed there
# with apt (which must pull in everything it needs), the game run from it
# without a display, then the package purged with what it pulled in, and the
# root's file list compared with the one taken before the install.
#
# Run by hand, as root; it needs debootstrap and the network, and takes a few
# minutes, so ctest does not run it:
#
#   make package
#   sudo tests/install/check_deb_in_chroot.sh build/zandrik_1.0_amd64.deb
#
# ROOT=/some/dir reuses (or makes there) the Debian root instead of a new one
# under /tmp, and keeps it; MIRROR=URL overrides the mirror.
set -euo pipefail

deb=${1:?usage: check_deb_in_chroot.sh PACKAGE.deb}
[ "$(id -u)" -eq 0 ] || { echo "check_deb_in_chroot.sh: run it as root (debootstrap, chroot)" >&2; exit 2; }
[ -f "$deb" ] || { echo "check_deb_in_chroot.sh: no package '$deb' (make package)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "check_deb_in_chroot.sh: debootstrap is not installed" >&2; exit 2; }

# The first Debian archive that the machine's apt sources name for bookworm,
# in either format (one-line "deb URI bookworm ..." or deb822 "URIs:").
find_mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { if ($(i+1) == "bookworm") print $i; break } }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             { uri = ""; ok = 0
               for (i = 1; i <= NF; i++) {
                   if ($i ~ /^URIs:/) { split($i, w, " "); uri = w[2] }
                   if ($i ~ /^Suites:/ && $i ~ /[ \t]bookworm([ \t]|$)/) ok = 1
               }
               if (ok && uri != "") print uri }' "$f"
    done
}
mirror=${MIRROR:-$(find_mirror | head -n 1)}
[ -n "$mirror" ] || { echo "check_deb_in_chroot.sh: no bookworm mirror in /etc/apt/sources.list*; set MIRROR" >&2; exit 2; }

keep=0
if [ -n "${ROOT:-}" ]; then
    root=$ROOT
    keep=1
else
    root=$(mktemp -d /tmp/zandrik-bookworm.XXXXXX)
    # The root directory of a system: every user must get through it.
    chmod 755 "$root"
fi
cleanup() {
    mountpoint -q "$root/proc" && umount "$root/proc"
    [ "$keep" = 1 ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

step() { printf '\n### %s\n' "$*"; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
    step "debootstrap --variant=minbase bookworm $root $mirror"
    debootstrap --variant=minbase bookworm "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
        { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
    tail -n 1 "$root.debootstrap.log"
    rm -f "$root.debootstrap.log"
fi
mount -t proc proc "$root/proc"
in_root apt-get update -qq

# Everything but what apt, dpkg and the kernel keep for themselves.
file_list() {
    in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
        -o -path /var/cache/apt -o -path /var/lib/apt -o -path /var/log -o -path /var/lib/dpkg \
        -o -path /var/cache/debconf -o -path /var/cache/ldconfig \) -prune -o -print | LC_ALL=C sort
}
file_list > "$root/tmp/before.txt"

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y "./tmp/$(basename "$deb")" > "$root/tmp/install.log" 2>&1 ||
    { cat "$root/tmp/install.log" >&2; exit 1; }
sed -n '/^The following NEW packages/,/^[0-9]* upgraded/p' "$root/tmp/install.log"
grep -E '^Setting up zandrik' "$root/tmp/install.log"

step "dpkg -s zandrik"
in_root dpkg -s zandrik | grep -E '^(Status|Version|Depends):'

step "zandrik --version; zandrik-think --version (no display)"
in_root /usr/games/zandrik --version
in_root /usr/games/zandrik-think --version

step "zandrik on a user's PATH (Exec=zandrik of the desktop entry)"
chroot "$root" setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME=/tmp /bin/bash -lc 'command -v zandrik zandrik-think'

step "zandrik -a -1=1 -2=1 -rep=1 (no DISPLAY, no WAYLAND_DISPLAY)"
mkdir -p "$root/tmp/batch"
chroot "$root" env -i PATH=/usr/bin:/bin:/usr/games LANG=C.UTF-8 \
    /bin/sh -c 'cd /tmp/batch && zandrik -a -1=1 -2=1 -rep=1; echo "exit status $?"'
od -c "$root/tmp/batch/zdklog.txt" | head -n 2
grep -qP '^1\t1\t[0-9]+\t[123]\r$' "$root/tmp/batch/zdklog.txt" ||
    { echo "FAIL: the batch log line is not what the game writes" >&2; exit 1; }

step "zandrik-think --level 3 --seed 7 --moves 34,18,7,4,33,59,45 --ties"
in_root /usr/games/zandrik-think --level 3 --seed 7 --moves 34,18,7,4,33,59,45 --ties | tail -n 2

step "the desktop caches (dpkg triggers)"
for cache in /usr/share/applications/mimeinfo.cache /usr/share/mime/globs2; do
    if [ -f "$root$cache" ]; then
        grep -H zandrik "$root$cache" | sed "s|^$root||" || echo "$cache: no zandrik entry"
    else
        echo "$cache: not present (its tool is not installed in this root)"
    fi
done

step "apt-get purge zandrik"
file_list > "$root/tmp/installed.txt"
in_root dpkg-query -L zandrik | LC_ALL=C sort > "$root/tmp/owned.txt"
in_root apt-get purge -y zandrik > "$root/tmp/purge.log" 2>&1 || { cat "$root/tmp/purge.log" >&2; exit 1; }
grep -E '^(Purging|Removing) ' "$root/tmp/purge.log"
file_list > "$root/tmp/purged.txt"
# What the purge took away must be the package's own, and of the package's
# paths only directories other packages share may stay; nothing may appear.
removed=$(comm -23 "$root/tmp/installed.txt" "$root/tmp/purged.txt")
appeared=$(comm -13 "$root/tmp/installed.txt" "$root/tmp/purged.txt")
# dpkg's triggers also drop what they had made of the package's files: its
# type in the MIME database, and the icon and desktop caches.
foreign=$(comm -23 <(echo "$removed") "$root/tmp/owned.txt" |
    grep -vE '^/usr/share/mime/[^p]|/icon-theme\.cache$|/mimeinfo\.cache$' || true)
left=$(comm -12 "$root/tmp/owned.txt" "$root/tmp/purged.txt" | while read -r path; do
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 || echo "$path"
done)
echo "removed $(comm -12 <(echo "$removed") "$root/tmp/owned.txt" | grep -c .) of the $(wc -l < "$root/tmp/owned.txt") paths the package listed (the others are directories other packages own)"
echo "removed by dpkg's triggers: $(comm -23 <(echo "$removed") "$root/tmp/owned.txt" | tr '\n' ' ')"
[ -z "$left$appeared$foreign" ] || {
    echo "FAIL: left: ${left:-none}; appeared: ${appeared:-none}; removed but not the package's: ${foreign:-none}" >&2
    exit 1
}
echo "none of the package's files is left (directories stay only where other packages own them), nothing else changed"

step "apt-get autoremove --purge (what the package pulled in)"
in_root apt-get autoremove --purge -y > "$root/tmp/autoremove.log" 2>&1 ||
    { cat "$root/tmp/autoremove.log" >&2; exit 1; }
grep -E '^[0-9]+ upgraded' "$root/tmp/autoremove.log"

step "the root before the install and after the purges"
file_list > "$root/tmp/after.txt"
if diff "$root/tmp/before.txt" "$root/tmp/after.txt"; then
    echo "the same $(wc -l < "$root/tmp/after.txt") paths before and after"
else
    # Packages pulled in through Recommends can leave what their own tools
    # made at run time (systemd-tmpfiles' directories, for one); none of it
    # may be ours.
    if comm -13 "$root/tmp/before.txt" "$root/tmp/after.txt" | grep -i zandrik; then
        echo "FAIL: paths of Zandrik are left behind" >&2
        exit 1
    fi
    echo "(left by the purged dependencies themselves; none of it is zandrik's)"
fi
echo "the package installs, runs and purges cleanly in $root"
