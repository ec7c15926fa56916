#!/bin/bash
# Decision times of zandrik-think against zandrik-think-oracle at level 3 on
# positions from seeded self-play, and a check that both decide alike.
#   scripts/compare_times.sh [BUILD_DIR [GAMES [SEED]]]
# BUILD_DIR defaults to build; 100 games from seed 2026 give about 2,900
# positions. Each program runs over the whole file, one after the other;
# zandrik-think-compare takes the same positions in turn, position by
# position, in one process.
set -euo pipefail
build=${1:-build}
games=${2:-100}
seed=${3:-2026}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/zandrik-selfplay-positions" "$games" "$seed" > "$work/positions.txt"
for tool in zandrik-think zandrik-think-oracle; do
    "$build/$tool" --level 3 --positions "$work/positions.txt" --ties --times --seed 1 \
        > "$work/$tool.out"
done

# Everything but the times must agree.
strip() { grep -v -e '^TIME_US ' -e '考慮時間' "$1"; }
if ! diff -q <(strip "$work/zandrik-think.out") <(strip "$work/zandrik-think-oracle.out") > /dev/null; then
    echo "the two players decided differently" >&2
    exit 1
fi

stats() {
    grep '^TIME_US ' "$1" | cut -d' ' -f2 | sort -n | awk '
        { t[NR] = $1; sum += $1 }
        END {
            printf "positions %d  total %d us  median %d us  p99 %d us  max %d us\n",
                NR, sum, t[int((NR + 1) / 2)], t[int(NR * 0.99 + 0.999)], t[NR]
            print sum > "/dev/stderr"
        }'
}
echo "straightforward: $(stats "$work/zandrik-think-oracle.out" 2> "$work/slow.sum")"
echo "optimised:       $(stats "$work/zandrik-think.out" 2> "$work/fast.sum")"
awk -v a="$(cat "$work/slow.sum")" -v b="$(cat "$work/fast.sum")" \
    'BEGIN { printf "speed-up in total: %.1f times\n", a / b }'
