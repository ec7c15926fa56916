// The puzzle set's text, the check that each puzzle is what its line says,
// and a puzzle played out as the window plays it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/puzzles.h"

namespace zandrik::puzzles {
namespace {

using cube::Bit;
using cube::Bits;

// Three moves of the first player win: the position of the set's first
// three-move puzzle, with its solution.
const char* const kThreeMoves =
    "3 12,3,38,51,35,41,22,54,60,28,0,4,63,42,20,40,43,21,47,39,46,29 45,44,15,1,30";

Puzzle Read(const std::string& line) {
    std::vector<Puzzle> set;
    std::string error;
    EXPECT_TRUE(ParsePuzzles(line, set, error)) << error;
    return set.empty() ? Puzzle{} : set.front();
}

TEST(PuzzlesTest, ReadsPuzzlesAndSkipsCommentsAndBlankLines) {
    const std::string text =
        std::string("# a set\n\n") + kThreeMoves + "\r\n  \n" + "1 0,16,1,17,2,18 3\n";
    std::vector<Puzzle> set;
    std::string error;
    ASSERT_TRUE(ParsePuzzles(text, set, error)) << error;
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].grade, 3);
    EXPECT_EQ(set[0].moves.size(), 22u);
    EXPECT_EQ(set[0].Answer(), 45);
    EXPECT_EQ(PuzzleLine(set[0]), kThreeMoves);
    EXPECT_EQ(PuzzleLine(set[1]), "1 0,16,1,17,2,18 3");
    EXPECT_EQ(set[1].Position().SideToMove, 1);
}

TEST(PuzzlesTest, RefusesLinesThatAreNotPuzzlesAndNamesTheLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"1 0,16,1,17,2,18", "2行目: 難易度、手順、解答の三つを"},
        {"1 0,16,1,17,2,18 3 4", "2行目: 難易度、手順、解答の三つを"},
        {"6 0,16,1,17,2,18 3", "2行目: 難易度は 1～5 です"},
        {"x 0,16,1,17,2,18 3", "2行目: 難易度は 1～5 です"},
        {"1 0,16,1,17,2,64 3", "2行目: マスの番号（0～63）を"},
        {"1 0,16,,17,2,18 3", "2行目: マスの番号（0～63）を"},
        {"1 0,16,1,17,2,18 +3", "2行目: マスの番号（0～63）を"},
        {"2 0,16,1,17,2,18 3", "2行目: 解答は 3 手です"},
        {"1 0,16,0,17,2,18 3", "2行目: 局面までの手順が打てないか"},
        {"1 0,16,1,17,2,18,3 19", "2行目: 局面までの手順が打てないか"},
        {"1 0,16,1,17,2,18 4", "2行目: 解答の手順が打てないか、最後の手で勝ちになりません"},
        {"1 0,16,1,17,2,18 2", "2行目: 解答の手順が打てないか"},
    };
    for (const Case& c : cases) {
        std::vector<Puzzle> set{Puzzle{}};
        std::string error;
        EXPECT_FALSE(ParsePuzzles(std::string("# comment\n") + c.line, set, error)) << c.line;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.line << ": " << error;
        EXPECT_EQ(set.size(), 1u) << "the set is kept";
    }
}

TEST(PuzzlesTest, OneMoveUpToTheSymmetriesThatKeepThePosition) {
    struct Case {
        cube::Stones stones;
        Bits cells;
        bool one;
    };
    const Case cases[] = {
        {{0, 0}, Bit(0) | Bit(63) | Bit(15), true},  // corners of the empty board
        {{0, 0}, Bit(0) | Bit(21), true},  // a corner and an inner cell: inner and outer swap
        {{0, 0}, Bit(0) | Bit(1), false},  // a corner and an edge cell
        {{Bit(0), 0}, Bit(3) | Bit(12) | Bit(48), true},
        {{Bit(0), 0}, Bit(3) | Bit(63), false},
        {{Bit(0), Bit(1)}, Bit(4) | Bit(16), true},  // the mirror that swaps y and z
        {{Bit(0), Bit(1)}, Bit(4) | Bit(2), false},
        {{Bit(0), Bit(1)}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OneUpToSymmetry(c.stones, c.cells), c.one) << c.stones.first << " " << c.cells;
    }
}

// What the check finds wrong with a puzzle, a fault planted in each.
TEST(PuzzlesTest, CheckFindsWhatIsWrong) {
    struct Case {
        const char* line;
        const char* wrong;
    };
    const Case cases[] = {
        {kThreeMoves, ""},
        // The same position stated as two moves (the defence does not block)
        // and as four (the winner waits).
        {"2 12,3,38,51,35,41,22,54,60,28,0,4,63,42,20,40,43,21,47,39,46,29 45,1,44",
         "2手では勝てません"},
        {"4 12,3,38,51,35,41,22,54,60,28,0,4,63,42,20,40,43,21,47,39,46,29 45,2,1,5,6,7,44",
         "3手以内で勝てます"},
        // Two first moves win in three, and no symmetry of the position
        // takes one to the other.
        {"3 3,29,6,12,63,23,48,31,28,25,21,27,19,51,38,15,39,42 37,36,53,0,5",
         "勝ちになる最初の手がひとつではありません（(1,1,2)、(1,1,3)）"},
        // A reply that gives up at once is not the longest defence.
        {"3 12,3,38,51,35,41,22,54,60,28,0,4,63,42,20,40,43,21,47,39,46,29 45,2,1,5,44",
         "解答の2手目(2,0,0)は最も長くねばる手ではありません"},
    };
    WinSearch search;
    for (const Case& c : cases) EXPECT_EQ(CheckPuzzle(Read(c.line), search), c.wrong) << c.line;
}

TEST(PuzzlesTest, BuiltInSetHoldsEveryGrade) {
    const std::vector<Puzzle>& set = EmbeddedPuzzles();
    int perGrade[kMaxGrade + 1] = {};
    for (const Puzzle& p : set) ++perGrade[p.grade];
    EXPECT_GE(set.size(), 300u);
    for (int g = 1; g <= kMaxGrade; ++g) EXPECT_GE(perGrade[g], 50) << g;
}

// Played as its solution goes, the puzzle is solved, the defender replying
// as the solution says; a first move other than the answer fails it.
TEST(PuzzlesTest, PlayedOutAgainstTheLongestDefence) {
    const Puzzle puzzle = Read(kThreeMoves);
    PuzzleAttempt solved(puzzle);
    EXPECT_EQ(solved.MovesLeft(), 3);
    EXPECT_EQ(solved.LastReply(), -1);
    for (std::size_t i = 0; i < puzzle.solution.size(); i += 2) {
        const bool last = i + 1 == puzzle.solution.size();
        EXPECT_EQ(solved.Play(puzzle.solution[i]),
                  last ? PuzzleAttempt::State::Solved : PuzzleAttempt::State::PlayerToMove);
        if (!last) {
            EXPECT_EQ(solved.LastReply(), puzzle.solution[i + 1]);
        }
    }
    EXPECT_EQ(solved.Position().Result, FirstWon);
    EXPECT_EQ(solved.Play(0), PuzzleAttempt::State::Solved) << "nothing after the end";

    PuzzleAttempt failed(puzzle);
    EXPECT_EQ(failed.Play(puzzle.moves.front()), PuzzleAttempt::State::PlayerToMove)
        << "a cell already taken changes nothing";
    EXPECT_EQ(failed.MovesLeft(), 3);
    EXPECT_EQ(failed.Play(puzzle.solution[1]), PuzzleAttempt::State::Failed);
}

TEST(PuzzlesTest, PuzzleOfTheDayChangesFromDayToDay) {
    const std::size_t count = 325;
    std::set<std::size_t> month;
    for (long long day = 20000; day < 20030; ++day) {
        const std::size_t index = PuzzleOfTheDay(count, day);
        EXPECT_LT(index, count);
        EXPECT_EQ(index, PuzzleOfTheDay(count, day));
        month.insert(index);
    }
    EXPECT_GE(month.size(), 25u);
    EXPECT_EQ(PuzzleOfTheDay(0, 20000), 0u);
}

}  // namespace
}  // namespace zandrik::puzzles
