#!/bin/sh
# Makes the opening book data/book.zbk again: proves from the empty board,
# without any book, that the first player wins, and writes the book drawn
# from that proof. Then rebuild: the engine embeds data/book.zbk.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2 --target zandrik-think
build/zandrik-think --prove --write-book data/book.zbk
cmake --build build -j2 --target zandrik-think
build/zandrik-think --verify-book
