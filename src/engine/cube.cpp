#include "engine/cube.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace zandrik::cube {

namespace {

using Map = std::array<CellIndex, kCells>;

Bits MaskOf(const CellIndex (&cells)[4]) {
    Bits m = 0;
    for (CellIndex c : cells) m |= Bit(c);
    return m;
}

Bits Image(const Map& map, Bits bits) {
    Bits out = 0;
    for (; bits; bits &= bits - 1) out |= Bit(map[std::countr_zero(bits)]);
    return out;
}

// Every permutation of the cells that takes coordinates one by one: a new
// coordinate is a permutation of 0..3 applied to some old coordinate, each old
// one used once (6 axis orders x 24^3 value maps). The cube's line-preserving
// permutations are exactly those among them that map every line onto a line:
// the 48 turns and mirrors, each also combined with the two maps that swap
// inner and outer values (0123 -> 1032, 0123 -> 0213 and their product), so
// 192 in all; the tests check the count and that they form a group.
std::vector<Map> FindSymmetries(const std::array<Bits, kLines>& lines) {
    std::vector<Bits> sorted(lines.begin(), lines.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::array<int, 4>> values;
    std::array<int, 4> v = {0, 1, 2, 3};
    do values.push_back(v);
    while (std::next_permutation(v.begin(), v.end()));
    std::array<int, 3> axes = {0, 1, 2};
    std::vector<Map> found;
    do {
        for (const auto& fx : values)
            for (const auto& fy : values)
                for (const auto& fz : values) {
                    Map map;
                    for (int c = 0; c < kCells; ++c) {
                        const int from[3] = {c & 3, (c >> 2) & 3, c >> 4};
                        map[c] = static_cast<CellIndex>(fx[from[axes[0]]] + 4 * fy[from[axes[1]]] +
                                                        16 * fz[from[axes[2]]]);
                    }
                    bool ok = true;
                    for (int l = 0; l < kLines && ok; ++l)
                        ok = std::binary_search(sorted.begin(), sorted.end(), Image(map, lines[l]));
                    if (ok) found.push_back(map);
                }
    } while (std::next_permutation(axes.begin(), axes.end()));
    return found;
}

Tables* Build() {
    BuildLineTables();
    auto* t = new Tables;
    for (int l = 0; l < kLines; ++l) t->lineMask[l] = MaskOf(LineCells[l]);
    std::vector<Map> maps = FindSymmetries(t->lineMask);
    // The identity first, so that a position already canonical keeps symmetry 0.
    std::stable_sort(maps.begin(), maps.end(), [](const Map& a, const Map& b) {
        Map id;
        std::iota(id.begin(), id.end(), 0);
        return (a == id) > (b == id);
    });
    if (maps.size() != kSymmetries) std::abort();  // the tables would be wrong; cannot happen
    std::mt19937_64 random(0x5a4e4452494bULL);
    std::array<std::array<std::uint64_t, kCells>, 2> key;
    for (auto& side : key)
        for (auto& k : side) k = random();
    for (int s = 0; s < kSymmetries; ++s) {
        t->perm[s] = maps[s];
        for (int c = 0; c < kCells; ++c) t->inverse[s][maps[s][c]] = static_cast<CellIndex>(c);
        for (int byte = 0; byte < 8; ++byte)
            for (int value = 0; value < 256; ++value)
                t->byteImage[s][byte][value] = Image(maps[s], Bits(value) << (8 * byte));
        for (int side = 0; side < 2; ++side)
            for (int c = 0; c < kCells; ++c) t->symKey[side][c][s] = key[side][maps[s][c]];
    }
    return t;
}

const Tables* tables = nullptr;

}  // namespace

// The pointer is set inside the one-time initialisation, so solvers on two
// threads (the game's thinking thread and its verdict worker) never write it
// at the same time.
const Tables& Init() {
    static const Tables* built = tables = Build();
    return *built;
}

const Tables& T() {
    return *tables;
}

Stones StonesOf(const Board& board) {
    Stones s;
    for (int c = 0; c < kCells; ++c) {
        if (board.Cells[c] == 1) s.first |= Bit(c);
        if (board.Cells[c] == 2) s.second |= Bit(c);
    }
    return s;
}

Board BoardOf(const Stones& stones) {
    BuildLineTables();
    Board b{};
    InitBoard(b);
    // Alternate the two sides' stones so that every counter and the side to
    // move come out as a game reaching this position would leave them.
    Bits first = stones.first, second = stones.second;
    while (first || second) {
        Bits& next = b.SideToMove == 1 ? first : second;
        if (!next) break;  // not a position of a game: more stones than the turn order allows
        PlayMove(b, static_cast<CellIndex>(std::countr_zero(next)));
        next &= next - 1;
    }
    return b;
}

Bits Transform(Bits bits, int symmetry) {
    const auto& image = T().byteImage[symmetry];
    Bits out = 0;
    for (int byte = 0; byte < 8; ++byte) out |= image[byte][(bits >> (8 * byte)) & 0xff];
    return out;
}

Stones Canonical(const Stones& stones, int* symmetry) {
    Stones best = stones;
    int bestSymmetry = 0;
    for (int s = 1; s < kSymmetries; ++s) {
        const Bits first = Transform(stones.first, s);
        if (first > best.first) continue;
        const Bits second = Transform(stones.second, s);
        if (first < best.first || second < best.second) {
            best = {first, second};
            bestSymmetry = s;
        }
    }
    if (symmetry) *symmetry = bestSymmetry;
    return best;
}

// The searches' hottest loops are compiled again for processors with AVX2
// (the keys' minimum for AVX-512 too), besides the baseline x86-64 the build
// targets; the loader picks the version the processor runs, so the program
// still runs on any x86-64. Every version gives the same bits. The sanitizer
// builds keep one version: the loader runs the choice before their runtimes
// are up, and ThreadSanitizer's crashes there.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define ZANDRIK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define ZANDRIK_WIDE_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define ZANDRIK_VECTOR_CLONES
#define ZANDRIK_WIDE_VECTOR_CLONES
#endif

// The searches call these at every node. A line's cells not yet `own` are
// counted by clearing the lowest bit: a build for any x86-64 has no popcount
// instruction, and the library's counting loop took a third of the time.
ZANDRIK_VECTOR_CLONES
Bits WinningCells(Bits own, Bits other) {
    Bits cells = 0;
    for (Bits line : T().lineMask) {
        const Bits rest = line & ~own;
        if (!(line & other) && rest && !(rest & (rest - 1))) cells |= rest;
    }
    return cells;
}

ZANDRIK_VECTOR_CLONES
Bits ThreeMakingCells(Bits own, Bits other) {
    Bits cells = 0;
    for (Bits line : T().lineMask) {
        const Bits rest = line & ~own, second = rest & (rest - 1);
        if (!(line & other) && second && !(second & (second - 1))) cells |= rest;
    }
    return cells;
}

ZANDRIK_VECTOR_CLONES
bool HasFour(Bits own) {
    for (Bits line : T().lineMask)
        if ((line & own) == line) return true;
    return false;
}

void SymmetricKey::Reset() {
    keys_.fill(0);
}

void SymmetricKey::Add(int side, int cell) {
    const auto& k = T().symKey[side][cell];
    for (int s = 0; s < kSymmetries; ++s) keys_[s] ^= k[s];
}

std::uint64_t SymmetricKey::Least() const {
    std::uint64_t least = keys_[0];
    for (int s = 1; s < kSymmetries; ++s) least = std::min(least, keys_[s]);
    return least;
}

int SymmetricKey::LeastSymmetry() const {
    int best = 0;
    for (int s = 1; s < kSymmetries; ++s)
        if (keys_[s] < keys_[best]) best = s;
    return best;
}

ZANDRIK_WIDE_VECTOR_CLONES
std::uint64_t SymmetricKey::LeastWith(int side, int cell) const {
    const auto& k = T().symKey[side][cell];
    std::uint64_t least = keys_[0] ^ k[0];
    for (int s = 1; s < kSymmetries; ++s) least = std::min(least, keys_[s] ^ k[s]);
    return least;
}

std::uint64_t SymmetricKey::LeastWith(int side, int cell, int& symmetry) const {
    const std::uint64_t least = LeastWith(side, cell);
    const auto& k = T().symKey[side][cell];
    symmetry = 0;
    while ((keys_[symmetry] ^ k[symmetry]) != least) ++symmetry;
    return least;
}

SymmetricKey KeyOf(const Stones& stones) {
    SymmetricKey key;
    key.Reset();
    for (Bits b = stones.first; b; b &= b - 1) key.Add(0, std::countr_zero(b));
    for (Bits b = stones.second; b; b &= b - 1) key.Add(1, std::countr_zero(b));
    return key;
}

}  // namespace zandrik::cube
