/*
 * Runs whole move decisions at levels 1 to 3 and checks the report text, the best score, the tie
 * list and the move. A decision first deals with threes on the board, then from level 2 looks for
 * its own chase, at level 3 also for the opponent's, and otherwise falls back on the standard
 * search. The tests follow that order, and the last ones set a stop flag at various steps. Where a
 * fixed text is not enough, the expected result is rebuilt with FindChase, Search or the trace's
 * own numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/player.h"
#include "oracle/think_harness.h"
#include "test_util.h"

namespace zandrik {
namespace {

using test::Position;

// Think on the position after `moves`, through the shared harness.
oracle::ThinkRun ThinkOn(const std::vector<int>& moves, int level,
                         const oracle::ThinkSetup& setup = {}) {
    return oracle::RunThink(Position(moves), level, setup);
}

// The number is that of the move about to be made, one more than the stones on the board: eight
// moves played give Header(9). The report opens with an empty line.
std::string Header(int moveNumber) {
    char text[64];
    std::snprintf(text, sizeof text, "\n----- 思考ルーチン開始(%d) ------\n", moveNumber);
    return text;
}

// A final newline adds no empty entry, while a last line without a newline is still kept. Tests
// that index the result rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first player holds 0, 1, 6, 10 and is to move. Cell 2 makes two threes at once, 0-1-2 open
// at 3 and 2-6-10 open at 14, and the opponent can stop only one.
const std::vector<int> kDoubleThree = {0, 32, 1, 36, 6, 61, 10, 47};
const std::vector<int> kLevel3Example = {34, 18, 7, 4, 33, 59, 45};
// The second player has threes 16, 17, 18 and 32, 33, 34. The first player's six corners hold no
// three, as a line has at most two corners, so there is nothing to complete before blocking.
const std::vector<int> kTwoThrees = {0, 16, 3, 17, 12, 18, 15, 32, 60, 33, 63, 34};
// The eight corners and the eight inner cells, each on seven lines. They stand in ascending order
// because the tests compare them directly with the tie list.
const std::vector<CellIndex> kSevenLineCells = {0,  3,  12, 15, 21, 22, 25, 26,
                                                37, 38, 41, 42, 48, 51, 60, 63};

// ----------------------------------------------------------- the empty board

class EmptyBoardTest : public ::testing::TestWithParam<int> {};

// Each level adds one check to the report: none at level 1, the own chase at level 2, the
// opponent's at level 3. The 64 stars stand for the 64 cells scored.
TEST_P(EmptyBoardTest, MessagesAndTies) {
    const int level = GetParam();
    const oracle::ThinkRun run = ThinkOn({}, level);
    std::string expected = Header(1);
    if (level >= 2) expected += "「３追い」をチェックします。\nありません。\n";
    if (level >= 3) expected += "相手の「３追い」をチェックします。\nありません。\n";
    expected += "標準：" + std::string(64, '*') + "\n";
    EXPECT_EQ(run.Text(), expected);
    ASSERT_TRUE(run.decided);
    EXPECT_TRUE(run.outcome.fromTieList);
    EXPECT_EQ(run.outcome.bestScore, 7);
    EXPECT_EQ(run.outcome.ties, kSevenLineCells);
    EXPECT_TRUE(std::count(kSevenLineCells.begin(), kSevenLineCells.end(), run.move));
}

INSTANTIATE_TEST_SUITE_P(Levels, EmptyBoardTest, ::testing::Values(1, 2, 3));

// 1600 seeds over 16 cells give 100 draws each on average. The tolerance of 40 is about four
// standard deviations (roughly 9.7), and fixed seeds make the counts repeatable. The size check
// catches a cell that is never drawn.
TEST(ThinkTest, EmptyBoardDrawsEachSevenLineCellAlike) {
    std::map<int, int> counts;
    constexpr int kRuns = 1600;
    for (int seed = 0; seed < kRuns; ++seed) {
        oracle::ThinkSetup options;
        options.seed = static_cast<std::uint64_t>(seed);
        ++counts[ThinkOn({}, 1, options).move];
    }
    EXPECT_EQ(counts.size(), kSevenLineCells.size());
    for (const auto& [cell, count] : counts) {
        EXPECT_TRUE(std::count(kSevenLineCells.begin(), kSevenLineCells.end(), cell)) << cell;
        EXPECT_NEAR(count, kRuns / 16, 40) << "cell " << cell;
    }
}

// ------------------------------------------------------------ threes on board

struct SingleMoveCase {
    const char* name;
    std::vector<int> moves;
    const char* message;
    int move;
};

// The parameter pairs a case with a level, so that each case runs at all three levels and has to
// end the same way.
class SingleMoveTest : public ::testing::TestWithParam<std::tuple<SingleMoveCase, int>> {};

TEST_P(SingleMoveTest, DecidesAtOnce) {
    const auto& [c, level] = GetParam();
    const oracle::ThinkRun run = ThinkOn(c.moves, level);
    // The whole text is compared, which also shows that no chase check and no standard search were
    // started. The tie list still holds the move, though the move was not drawn from it.
    EXPECT_EQ(run.Text(), Header(static_cast<int>(c.moves.size()) + 1) + c.message + "\n");
    EXPECT_TRUE(run.decided);
    EXPECT_EQ(run.move, c.move);
    EXPECT_FALSE(run.outcome.fromTieList);
    EXPECT_EQ(run.outcome.ties, std::vector<CellIndex>{static_cast<CellIndex>(c.move)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleMoveTest,
    ::testing::Combine(
        ::testing::Values(
            SingleMoveCase{"OwnThree", {0, 16, 1, 17, 2, 32}, "３がありました。私の勝です。", 3},
            SingleMoveCase{"OpponentThree", {0, 16, 1, 17, 2}, "相手の３をとめます。", 3},
            // Lines 4 and 7: the lower one's empty cell is 19.
            SingleMoveCase{"LowerOfTwoThrees", kTwoThrees,
                           "相手に３が複数ありますが1つは止めます。", 19}),
        ::testing::Values(1, 2, 3)),
    [](const auto& info) {
        // Gives names such as OwnThree_level2. Both parts are needed, as each case occurs once per
        // level and test names in a suite have to differ.
        return std::string(std::get<0>(info.param).name) + "_level" +
               std::to_string(std::get<1>(info.param));
    });

// The flag is already set when the decision starts, yet cells 0, 1, 2 are still completed at 3:
// the immediate win comes before the stop can count. Compare the stop tests at the end, which
// decide nothing.
TEST(ThinkTest, OwnThreeIsCompletedEvenUnderAStopRequest) {
    const StopFlag stop{true};
    oracle::ThinkSetup options;
    options.stop = &stop;
    const oracle::ThinkRun run = ThinkOn({0, 16, 1, 17, 2, 32}, 3, options);
    EXPECT_TRUE(run.decided);
    EXPECT_EQ(run.move, 3);
}

// ---------------------------------------------------------------- own chase

TEST(ThinkTest, DoubleThreeFoundByTheChaseAtLevels2And3) {
    // Level 3 reports no more than level 2 here, because a winning chase ends the decision before
    // the opponent's chase is looked at.
    for (int level : {2, 3}) {
        const oracle::ThinkRun run = ThinkOn(kDoubleThree, level);
        EXPECT_EQ(run.Text(),
                  Header(9) + "「３追い」をチェックします。\n勝ち手順を発見しました。\n")
            << "level " << level;
        EXPECT_EQ(run.move, 2);
        EXPECT_FALSE(run.outcome.fromTieList);
    }
}

TEST(ThinkTest, DoubleThreeFoundByTheStandardSearchAtLevel1) {
    const oracle::ThinkRun run = ThinkOn(kDoubleThree, 1);
    // A search for the text from position 0 only, so it tests the beginning of the report: at
    // level 1 the standard search follows the header directly, without a chase check.
    EXPECT_EQ(run.Text().rfind(Header(9) + "標準：", 0), 0u);
    EXPECT_EQ(run.move, 2);
    EXPECT_EQ(run.outcome.bestScore, WinScore);
    EXPECT_EQ(run.outcome.ties, std::vector<CellIndex>{2});
}

// The own chase continues below 50000 nodes and gives up once an iteration
// leaves 50000 or more. In this position the sixth iteration ends at 49996.
TEST(ThinkTest, OwnChaseStopsAtItsBudget) {
    const std::vector<int> moves = {3, 30, 44, 25, 0, 33, 17, 41, 8, 32, 49, 18, 50};
    const Board b = Position(moves);
    ChaseCounters chase;
    std::vector<int> afterIteration;
    // The node count runs on from depth to depth, while cutOff is cleared each time so that it
    // speaks for the latest iteration. A result of -1 with cutOff set means that nothing was found
    // but the depth limit was reached, so a deeper try makes sense.
    for (int depth = 1; chase.nodes < OwnChaseBudget; ++depth) {
        chase.cutOff = false;
        ASSERT_EQ(FindChase(b, depth, nullptr, chase), -1);
        ASSERT_TRUE(chase.cutOff);
        afterIteration.push_back(chase.nodes);
    }
    // The sixth iteration ends four nodes below 50000, so a seventh is still started. A budget
    // check that is off by a few nodes would change this number.
    ASSERT_EQ(afterIteration.size(), 7u);
    EXPECT_EQ(afterIteration[5], 49996);

    const oracle::ThinkRun run = ThinkOn(moves, 2);
    EXPECT_NE(run.Text().find("「３追い」をチェックします。\n発見できませんでした。\n標準："),
              std::string::npos);
    // The player has to spend exactly the nodes of the loop above, the seventh iteration included.
    // Stopping one iteration earlier or later would give another total.
    EXPECT_EQ(run.chase.nodes, afterIteration.back());
}

// Each decision counts its chase searches afresh and hands the counts back:
// one decision's counts are not seen by the next, and a decision repeated
// counts the same again. Both players alike.
TEST(ThinkTest, ChaseCountersBelongToTheirDecision) {
    const Board counted = Position({3, 30, 44, 25, 0, 33, 17, 41, 8, 32, 49, 18, 50});
    const Board standardOnly = Position(kLevel3Example);
    for (const oracle::Player& player : {oracle::EnginePlayer(), oracle::ReferencePlayer()}) {
        const oracle::ThinkRun first = oracle::RunThink(counted, 2, {}, player);
        ASSERT_GT(first.chase.nodes, 0);
        EXPECT_TRUE(first.chase.cutOff);
        // Level 1 runs no chase, so anything but zero here would be left over from the decision
        // before.
        const oracle::ThinkRun level1 = oracle::RunThink(standardOnly, 1, {}, player);
        EXPECT_EQ(level1.chase.nodes, 0);
        EXPECT_FALSE(level1.chase.cutOff);
        const oracle::ThinkRun again = oracle::RunThink(counted, 2, {}, player);
        EXPECT_EQ(again.chase.nodes, first.chase.nodes);
        EXPECT_EQ(again.chase.cutOff, first.chase.cutOff);
    }
}

// ----------------------------------------------------- opponent's chase

TEST(ThinkTest, Level3ExampleBlocksAndRanks) {
    oracle::ThinkSetup options;
    options.trace = true;
    const oracle::ThinkRun run = ThinkOn(kLevel3Example, 3, options);
    // The blocking cells are numbered from 1 as they are tested and from 0 as they are ranked. The
    // best rank is -17, shared by (1,1,2) = 1 + 4 + 32 = 37 and (1,2,2) = 1 + 8 + 32 = 41.
    const std::string expected = Header(8) +
                                 "「３追い」をチェックします。\nありません。\n"
                                 "相手の「３追い」をチェックします。\nあります。\n"
                                 "阻止手順： 1.(0,0,2)=0\n* 2.(3,0,2)=0\n* 3.(1,1,2)=0\n"
                                 "* 4.(1,2,2)=0\n*\n"
                                 "阻止します：* 0:(0,0,2)=-36\n* 1:(3,0,2)=-29\n"
                                 "* 2:(1,1,2)=-17\n* 3:(1,2,2)=-17\n\n";
    EXPECT_EQ(run.Text(), expected);
    EXPECT_EQ(run.outcome.bestScore, -17);
    EXPECT_EQ(run.outcome.ties, (std::vector<CellIndex>{37, 41}));
}

TEST(ThinkTest, Level3ExampleWithoutTrace) {
    const oracle::ThinkRun run = ThinkOn(kLevel3Example, 3);
    EXPECT_NE(run.Text().find("阻止手順：****\n阻止します：****\n"), std::string::npos);
    // The windowed scoring gives the tie list the traced one shows.
    EXPECT_EQ(run.outcome.bestScore, -17);
    EXPECT_EQ(run.outcome.ties, (std::vector<CellIndex>{37, 41}));
    // With 40 fixed seeds both tied cells have to turn up, and no other cell may. This shows that
    // the move is drawn from the whole tie list.
    std::set<int> chosen;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        oracle::ThinkSetup options;
        options.seed = seed;
        chosen.insert(ThinkOn(kLevel3Example, 3, options).move);
    }
    EXPECT_EQ(chosen, (std::set<int>{37, 41}));
}

// Positions found by seeded random play, one for each way the
// opponent-chase step can end.
struct BlockCase {
    const char* name;
    std::vector<int> moves;
    std::vector<std::string> messages;  // in this order in the report
};

class BlockTest : public ::testing::TestWithParam<BlockCase> {};

// Each search begins behind the previous match, so the messages have to appear in order and
// without overlap. Other text may stand between them, which lets a case name just the parts that
// tell its ending.
TEST_P(BlockTest, ReportsItsVerdicts) {
    const BlockCase& c = GetParam();
    const oracle::ThinkRun run = ThinkOn(c.moves, 3);
    std::size_t at = 0;
    for (const std::string& message : c.messages) {
        const std::size_t found = run.Text().find(message, at);
        ASSERT_NE(found, std::string::npos) << "'" << message << "' missing in\n" << run.Text();
        at = found + message.size();
    }
    // Once the opponent has a chase, the blocking step decides by itself and the standard search
    // is not entered.
    EXPECT_EQ(run.Text().find("標準："), std::string::npos);
    EXPECT_TRUE(run.decided);
    EXPECT_TRUE(run.outcome.fromTieList);
    EXPECT_TRUE(std::count(run.outcome.ties.begin(), run.outcome.ties.end(), run.move));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockTest,
    ::testing::Values(
        BlockCase{"Unsure",
                  {13, 47, 44, 43, 42, 63, 45, 58},
                  {"阻止手順：", "*\n", "阻止できるかどうか分かりません。\n*", "\n"}},
        BlockCase{"CannotBlockMakesThrees",
                  {40, 35, 26, 3, 30, 1, 53, 62, 33, 28, 57, 23, 2, 49},
                  {"阻止手順：", "*\n", "阻止できません。\n３を作ってねばります。\n"}},
        BlockCase{"CannotBlockWithoutTwosRanks",
                  {40, 55, 4, 17, 25, 62, 20, 9, 32, 15, 35},
                  {"阻止手順：", "*\n", "阻止できません。\n*", "*\n"}},
        BlockCase{"SeemsToBeLosing",
                  {19, 17, 62, 2, 40, 14, 55, 20, 9, 37, 49, 11, 8, 51, 15, 50, 6, 12, 33, 3},
                  {"阻止できません。\n３を作ってねばります。\n", "負けそうです。\n"}}),
    [](const auto& info) { return info.param.name; });

// The numbers of the trace lines follow their loops' own rules: in the
// ranking the position in the first list, in the make-threes loop the
// length of the tie list before the cell is entered.
TEST(ThinkTest, MakeThreesTraceNumbersCountTheTieList) {
    oracle::ThinkSetup options;
    options.trace = true;
    const oracle::ThinkRun run =
        ThinkOn({40, 35, 26, 3, 30, 1, 53, 62, 33, 28, 57, 23, 2, 49}, 3, options);
    const auto lines = Lines(run.Text());
    const auto start = std::find(lines.begin(), lines.end(), "３を作ってねばります。");
    ASSERT_NE(start, lines.end());
    // Replays the tie list from the printed scores. Scores 5, 5, 7, 7 would be numbered 0, 1, 2,
    // 1: the first 7 is numbered while both fives are still listed, then empties the list and
    // enters it alone.
    int best = NoScore, ties = 0, entries = 0;
    for (auto it = start + 1; it != lines.end(); ++it) {
        int number, x, y, z, score;
        // The block has no end mark, so the first line of another form ends it. The check on
        // `entries` below keeps the test from passing on an empty or single-line block.
        if (std::sscanf(it->c_str(), "%d:(%d,%d,%d)=%d", &number, &x, &y, &z, &score) != 5) break;
        EXPECT_EQ(number, ties) << *it;
        if (score > best) best = score, ties = 0;
        if (score == best) ++ties;
        ++entries;
    }
    EXPECT_GT(entries, 1);
    EXPECT_EQ(run.outcome.bestScore, best);
    EXPECT_EQ(static_cast<int>(run.outcome.ties.size()), ties);
}

TEST(ThinkTest, BlockingCellOnTwoLinesStandsTwice) {
    oracle::ThinkSetup options;
    options.trace = true;
    const oracle::ThinkRun run = ThinkOn({40, 41, 26, 48, 8, 22, 0, 56, 19, 6}, 3, options);
    const auto& ties = run.outcome.ties;
    const std::set<CellIndex> distinct(ties.begin(), ties.end());
    // Fewer distinct cells than entries means that some cell was listed more than once. Removing
    // duplicates from the list would fail here.
    EXPECT_LT(distinct.size(), ties.size()) << run.Text();
    // The ranking numbers its entries 0, 1, 2, ... in the first list's order.
    int expected = 0;
    for (const std::string& line : Lines(run.Text())) {
        const std::size_t at = line.find(":(");
        if (at == std::string::npos || at < 2) continue;
        // The two characters before the colon are the number, padded with a blank below 10; stoi
        // skips the blank. Lines of the blocking test use a dot instead of a colon and are passed
        // over by the search for ":(".
        EXPECT_EQ(std::stoi(line.substr(at - 2, 2)), expected++) << line;
    }
    EXPECT_GE(expected, static_cast<int>(ties.size()));
}

// ----------------------------------------------------------- standard search

// Builds the expected tie list of the standard search by hand, with the
// depth the level and the stone count call for.
ThinkOutcome ExpectedStandard(const Board& b, int depth) {
    // Tries the candidate levels 3 to 6 in turn and stops at the first that yields a cell; levels
    // are not mixed. This `level` is the one IsCandidate takes, not the playing level.
    for (int level = 3; level <= 6; ++level) {
        ThinkOutcome o;
        o.fromTieList = true;
        for (int cell = 0; cell < kCells; ++cell) {
            const auto c = static_cast<CellIndex>(cell);
            if (b.Cells[c] != 0 || !IsCandidate(b, c, level)) continue;
            Board child = b;
            PlayMove(child, c);
            // Search scores the child for the opponent, who is then to move, so the sign is
            // turned. The depth counts from the position after the candidate's move.
            const int score = -Search(child, depth, nullptr);
            // A better score empties the list before the cell is added, and equal scores are
            // appended. Cells are visited in ascending order, which the comparison with the
            // player's list depends on.
            if (score > o.bestScore) o.bestScore = score, o.ties.clear();
            if (score == o.bestScore) o.ties.push_back(c);
        }
        if (!o.ties.empty()) return o;
    }
    return {};
}

// One position and playing level with the search depth they should lead to. `depth` is handed to
// Search as it is, so 0 is a valid value.
struct DepthCase {
    const char* name;
    std::vector<int> moves;
    int level;
    int depth;
    int otherDepth;  // a depth whose tie list differs, so the test can tell
};

class StandardDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(StandardDepthTest, SearchesToItsDepth) {
    const DepthCase& c = GetParam();
    const Board b = Position(c.moves);
    const ThinkOutcome expected = ExpectedStandard(b, c.depth);
    const ThinkOutcome other = ExpectedStandard(b, c.otherDepth);
    // Makes sure the position can tell the two depths apart. Without this a player searching to
    // the wrong depth could still pass.
    ASSERT_TRUE(expected.bestScore != other.bestScore || expected.ties != other.ties);
    // Without the trace the cells are scored through windows, with it in full.
    for (const bool trace : {false, true}) {
        oracle::ThinkSetup setup;
        setup.trace = trace;
        const oracle::ThinkRun run = ThinkOn(c.moves, c.level, setup);
        EXPECT_NE(run.Text().find("標準："), std::string::npos) << "trace " << trace;
        EXPECT_EQ(run.outcome.bestScore, expected.bestScore) << "trace " << trace;
        EXPECT_EQ(run.outcome.ties, expected.ties) << "trace " << trace;
    }
}

// Level 3 searches to depth 0 with three stones and to depth 2 with four, so the first two cases
// stand on either side of that change. The last three share a position and differ by level: depths
// 2, 1 and 0.
INSTANTIATE_TEST_SUITE_P(Cases, StandardDepthTest,
                         ::testing::Values(DepthCase{"ThreeStonesLevel3", {0, 1, 42}, 3, 0, 2},
                                           DepthCase{"FourStonesLevel3", {0, 1, 42, 21}, 3, 2, 0},
                                           DepthCase{"FourStonesLevel2", {0, 1, 42, 21}, 2, 1, 0},
                                           DepthCase{"FourStonesLevel1", {0, 1, 42, 21}, 1, 0, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(ThinkTest, StandardTraceNumbersTheCandidates) {
    oracle::ThinkSetup options;
    options.trace = true;
    const oracle::ThinkRun run = ThinkOn({0, 1}, 1, options);
    const auto lines = Lines(run.Text());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2].rfind("標準： 1.(", 0), 0u) << lines[2];
    int expected = 2;
    // A star is written after a candidate's score and so begins the next line. The loop therefore
    // leaves out the last line, which holds just the star of the last candidate.
    for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
        int number, x, y, z, score;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "*%d.(%d,%d,%d)=%d", &number, &x, &y, &z, &score),
                  5)
            << lines[i];
        EXPECT_EQ(number, expected++);
    }
    EXPECT_EQ(lines.back(), "*");
}

// ------------------------------------------------------------- stop requests

TEST(ThinkTest, StopBeforeTheStandardSearchDecidesNothing) {
    const StopFlag stop{true};
    oracle::ThinkSetup options;
    options.stop = &stop;
    const oracle::ThinkRun run = ThinkOn({0, 1}, 1, options);
    EXPECT_FALSE(run.decided);
    // The heading is written before the stop is noticed, and no star follows it: no cell was
    // scored. Level 1 keeps the chase checks out of the text.
    EXPECT_EQ(run.Text(), Header(3) + "標準：");
}

TEST(ThinkTest, StopDuringTheStandardSearchDecidesNothing) {
    StopFlag stop{false};
    oracle::ThinkSetup options;
    options.stop = &stop;
    int stars = 0;
    options.onReport = [&](const std::string& text) {
        // The stop is set from inside the report of the fifth scored cell, which fixes the point
        // without a second thread. A sixth star would raise the count and fail the check below.
        if (text == "*" && ++stars == 5) stop = true;
    };
    const oracle::ThinkRun run = ThinkOn({0, 1, 42, 21}, 3, options);
    EXPECT_FALSE(run.decided);
    EXPECT_EQ(stars, 5);
}

TEST(ThinkTest, StopEndsTheOwnChaseCheck) {
    const StopFlag stop{true};
    oracle::ThinkSetup options;
    options.stop = &stop;
    for (int level : {2, 3}) {
        const oracle::ThinkRun run = ThinkOn(kDoubleThree, level, options);
        EXPECT_FALSE(run.decided);
        // The position has a winning chase, as the tests above show, but the report ends after the
        // announcement. Neither a find nor a failure may be reported for a search that was broken
        // off.
        EXPECT_EQ(run.Text(), Header(9) + "「３追い」をチェックします。\n");
    }
}

}  // namespace
}  // namespace zandrik
