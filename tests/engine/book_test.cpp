// The opening book: its file format, the perfect first player it drives
// against the computer's levels and random replies, and that a damaged book
// is caught by the check.
#include <gtest/gtest.h>

#include <random>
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

// Entry 0 is the empty board's: without it, or with another first move, the
// player is soon off the proof.
TEST(BookTest, ADamagedBookFailsTheCheck) {
    const std::vector<std::uint8_t> bytes = book::EmbeddedBook().Serialize();
    constexpr std::size_t kEntry = 10;
    ASSERT_GT(bytes.size(), 4u + kEntry);
    std::vector<std::uint8_t> removed = bytes;
    removed.erase(removed.begin() + 4, removed.begin() + 4 + kEntry);
    std::vector<std::uint8_t> moved = bytes;
    moved[4 + 8] = 1;  // an edge cell instead of the proof's first move
    for (const auto* damagedBook : {&removed, &moved}) {
        const std::vector<std::uint8_t>& damaged = *damagedBook;
        book::Book b;
        std::string error;
        ASSERT_TRUE(b.Parse(damaged.data(), damaged.size(), error)) << error;
        const book::VerifyReport report = book::VerifyBook(b);
        EXPECT_FALSE(report.won);
        // The line not won starts with the book's (damaged) first move.
        if (damagedBook == &moved) {
            EXPECT_EQ(report.failure.rfind("1,", 0), 0u) << report.failure;
        }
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
