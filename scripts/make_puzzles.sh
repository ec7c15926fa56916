#!/bin/sh
# Makes the puzzle set data/puzzles.txt again from seeded level-3 self-play:
# zandrik-make-puzzles plays the games, the solver picks the positions where
# the side to move wins within nine plies, the exact search keeps those whose
# first winning move is unique up to symmetry; one puzzle a game, at most
# PER_GRADE of each grade. Then the set is checked as make test checks it.
# Rebuild afterwards: the engine embeds data/puzzles.txt.
#   scripts/make_puzzles.sh [GAMES [SEED [PER_GRADE]]]   (2500 1 65 by default)
set -eu
cd "$(dirname "$0")/.."
games=${1:-2500}
seed=${2:-1}
per_grade=${3:-65}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2 --target zandrik-make-puzzles zandrik-think
out=$(mktemp)
trap 'rm -f "$out"' EXIT
{
    echo "# Zandrik puzzles: made by scripts/make_puzzles.sh $games $seed $per_grade"
    echo "# (zandrik-make-puzzles, from seeded level-3 self-play), checked by"
    echo "# zandrik-think --check-puzzles."
    echo "#"
    echo "# One puzzle a line: the grade N, the moves from the empty board to the"
    echo "# position, and the solution, separated by blanks. Cells are x + 4y + 16z,"
    echo "# listed in play order and separated by commas. The side to move wins in"
    echo "# exactly N of its own moves, and its first winning move is unique up to"
    echo "# the cube's symmetries. The solution is that move, then in turn the"
    echo "# defender's reply that holds out longest and the winner's next move,"
    echo "# ending with the four: 2N - 1 cells."
    nice build/zandrik-make-puzzles "$games" "$seed" "$per_grade" | sort -s -n -k1,1
} >"$out"
build/zandrik-think --check-puzzles "$out"
cat "$out" >data/puzzles.txt

