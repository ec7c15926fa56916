#!/bin/bash
# The proof of the empty board by two builds of zandrik-think, one after the
# other in the same run, on an otherwise idle machine: wall and processor
# time, peak memory and nodes, and the new build's ratios to the old.
#   scripts/compare_prove.sh OLD_ZANDRIK_THINK NEW_ZANDRIK_THINK
set -euo pipefail
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run NAME BINARY: wall s, processor s, peak MB, nodes
    /usr/bin/time -f '%e %U %S %M' -o "$work/$1.time" "$2" --prove > "$work/$1.out"
    grep -q '^PROVE first ' "$work/$1.out" || { echo "$2 did not prove the first player's win" >&2; exit 1; }
    read -r wall user sys kb < "$work/$1.time"
    nodes=$(awk '/^NODES / { print $2 }' "$work/$1.out")
    echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }') $((kb / 1024)) $nodes"
}
read -r ow oc om on < <(run old "$old")
read -r nw nc nm nn < <(run new "$new")
echo "| Build | Wall s | Processor s | Peak MB | Nodes |"
echo "|---|---:|---:|---:|---:|"
echo "| old | $ow | $oc | $om | $on |"
echo "| new | $nw | $nc | $nm | $nn |"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "| new / old | $(ratio "$nw" "$ow") | $(ratio "$nc" "$oc") | $(ratio "$nm" "$om") | $(ratio "$nn" "$on") |"
