// The opening book: its file format, the perfect first player it drives
// against the computer's levels and random replies, and that a damaged book
// is caught by the check.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/book_maker.h"
#include "engine/player.h"
#include "engine/solver.h"

namespace zandrik {
namespace {

using cube::Bit;

TEST(BookTest, RoundTripsAndRejectsDamagedFiles) {
    cube::Init();
    book::Book b;
    b.Add({Bit(0), Bit(21)}, 42, 17);
    b.Add({Bit(5), Bit(21)}, 0, 9);
    b.Add({0, 0}, 0, 31);
    const std::vector<std::uint8_t> bytes = b.Serialize();
    book::Book back;
    std::string error;
    ASSERT_TRUE(back.Parse(bytes.data(), bytes.size(), error)) << error;
    EXPECT_EQ(back.Serialize(), bytes);
    EXPECT_EQ(back.Find({Bit(0), Bit(21)}).move, 42);
    EXPECT_EQ(back.Find({Bit(0), Bit(21)}).plies, 17);
    EXPECT_EQ(back.Find({Bit(1), Bit(21)}).move, -1);
    // The cube turned half-way on every axis: 0 -> 63, 21 <-> 42.
    EXPECT_EQ(back.Find({Bit(63), Bit(42)}).move, 21);
    EXPECT_EQ(back.Size(), 3u);

    // Entry 0 is the empty board (its key 0 sorts first), its move at byte 4 + 8.
    struct Damage {
        const char* what;
        void (*apply)(std::vector<std::uint8_t>&);
    };
    const Damage damages[] = {
        {"magic", [](auto& v) { v[0] = 'X'; }},
        {"cut short", [](auto& v) { v.pop_back(); }},
        {"move outside the board", [](auto& v) { v[4 + 8] = 64; }},
        {"not in order",
         [](auto& v) { std::swap_ranges(v.begin() + 4, v.begin() + 14, v.begin() + 14); }},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bad = bytes;
        d.apply(bad);
        book::Book rejected;
        EXPECT_FALSE(rejected.Parse(bad.data(), bad.size(), error)) << d.what;
    }
}

TEST(BookTest, TheBuiltInBookIsNotEmptyAndStartsTheGame) {
    const book::Book& b = book::EmbeddedBook();
    ASSERT_GT(b.Size(), 0u);
    EXPECT_GE(b.Find({}).move, 0);
    Board empty{};
    BuildLineTables();
    InitBoard(empty);
    EXPECT_EQ(PerfectFirstMove(empty), b.Find({}).move);
}

// The book's position after its first move and the lowest reply that has an
// entry of its own: the check plays that reply first.
cube::Stones EarlyBookPosition(const book::Book& b) {
    const int first = b.Find({}).move;
    for (int reply = 0; reply < kCells; ++reply) {
        const cube::Stones s{Bit(first), Bit(reply)};
        if (reply != first && b.Find(s).move >= 0) return s;
    }
    return {};
}

std::string LineTo(const cube::Stones& s) {
    return std::to_string(std::countr_zero(s.first)) + "," +
           std::to_string(std::countr_zero(s.second));
}

// The built-in book less the entry of `s`.
book::Book Without(const cube::Stones& s) {
    std::vector<std::uint8_t> bytes = book::EmbeddedBook().Serialize();
    const std::uint64_t key = cube::KeyOf(s).Least();
    constexpr std::size_t kEntry = 10;
    for (std::size_t at = 4; at < bytes.size(); at += kEntry) {
        std::uint64_t k = 0;
        for (int i = 7; i >= 0; --i) k = k << 8 | bytes[at + i];
        if (k == key) {
            bytes.erase(bytes.begin() + at, bytes.begin() + at + kEntry);
            break;
        }
    }
    book::Book b;
    std::string error;
    EXPECT_TRUE(b.Parse(bytes.data(), bytes.size(), error)) << error;
    return b;
}

// One entry damaged at a time, early on the check's way: each damage is
// caught at the damaged position.
TEST(BookTest, ADamagedBookFailsTheCheck) {
    const book::Book& good = book::EmbeddedBook();
    const cube::Stones s = EarlyBookPosition(good);
    ASSERT_NE(s.first, 0u);
    const book::BookMove m = good.Find(s);
    // The stored move seen through a symmetry other than the one that gives
    // the position's key: another cell, in a position not equivalent.
    int misframed = -1;
    for (int g = 1; g < cube::kSymmetries && misframed < 0; ++g) {
        const int cell = cube::T().perm[g][m.move];
        const cube::Stones image{cube::Transform(s.first, g), cube::Transform(s.second, g)};
        if (cell != m.move && !(s.Occupied() >> cell & 1) && !(image == s)) misframed = cell;
    }
    ASSERT_GE(misframed, 0);

    struct Damage {
        const char* what;
        book::Book book;
        std::string lineStart;
    };
    book::Book wrongMove = good;
    wrongMove.Add({}, 1, good.Find({}).plies);  // an edge cell instead of the proof's first move
    book::Book wrongFrame = good;
    wrongFrame.Add(s, misframed, m.plies);
    book::Book tooShort = good;
    tooShort.Add(s, m.move, 3);  // no win in three plies without a three on the board
    const Damage damages[] = {
        {"wrong move", wrongMove, "1"},
        {"missing move", Without(s), LineTo(s)},
        {"wrong symmetry", wrongFrame, LineTo(s)},
        {"length too short", tooShort, LineTo(s)},
    };
    for (const Damage& d : damages) {
        const book::VerifyReport report = book::VerifyBook(d.book);
        EXPECT_FALSE(report.won) << d.what;
        EXPECT_FALSE(report.reason.empty()) << d.what;
        // The line not won goes through the damaged position.
        const std::string& line = report.failure;
        EXPECT_TRUE(line == d.lineStart || line.rfind(d.lineStart + ",", 0) == 0)
            << d.what << ": " << line << " (" << report.reason << ")";
    }
}

// The perfect first player against one opponent: returns the game's result.
template <typename Opponent>
GameResult PlayGame(Opponent&& opponent) {
    BuildLineTables();
    Board b{};
    InitBoard(b);
    while (b.Result == InPlay) {
        const int move = b.SideToMove == 1 ? PerfectFirstMove(b) : opponent(b);
        if (move < 0 || b.Cells[move] != 0) return SecondWon;  // the player lost its way
        PlayMove(b, static_cast<CellIndex>(move));
    }
    return b.Result;
}

class PerfectPlayerTest : public ::testing::TestWithParam<int> {};

TEST_P(PerfectPlayerTest, WinsEveryGameAgainstTheLevel) {
    const int level = GetParam();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        Random random(seed);
        const auto think = [&](const Board& b) {
            ThinkContext context;
            context.board = &b;
            context.random = &random;
            return int{Think(context, level).move};
        };
        EXPECT_EQ(PlayGame(think), FirstWon) << "level " << level << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PerfectPlayerTest, ::testing::Values(1, 2, 3));

TEST(PerfectPlayerTest, WinsEveryGameAgainstRandomReplies) {
    std::mt19937 random(2026);
    for (int game = 0; game < 200; ++game) {
        const auto anyCell = [&](const Board& b) {
            std::vector<int> empty;
            for (int c = 0; c < kCells; ++c)
                if (b.Cells[c] == 0) empty.push_back(c);
            return empty[random() % empty.size()];
        };
        EXPECT_EQ(PlayGame(anyCell), FirstWon) << "game " << game;
    }
}

TEST(PerfectPlayerTest, DeclinesWhenNotTheFirstPlayersTurn) {
    BuildLineTables();
    Board b{};
    InitBoard(b);
    PlayMove(b, 0);
    EXPECT_EQ(PerfectFirstMove(b), -1);
}

}  // namespace
}  // namespace zandrik
