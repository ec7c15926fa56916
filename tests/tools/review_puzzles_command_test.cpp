// zandrik-think --review and --check-puzzles as the command runs them: the
// lines on standard output, the message on standard error, the exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../game/scratch_dir.h"
#include "tools/think_command.h"

namespace zandrik::tool {
namespace {

// What one run of the command leaves behind, copied out of the streams.
struct Output {
    int status;
    std::string out, err;
};

// Calls the command within the test's process, with string streams in place of standard output and
// standard error.
Output Command(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunThinkCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// A newline at the end adds no empty last line, so the size is the number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ReviewPuzzlesCommandTest : public ScratchDirTest {
  protected:
    ReviewPuzzlesCommandTest() : ScratchDirTest("zandrik_review_") {}
};

// The second player's corners give it a won game after move 7; its eighth
// move throws the win away, and the first player wins at move 11.
const char* const kThrownAway = "1,48,2,51,4,60,8,63,0,3,12";

TEST_F(ReviewPuzzlesCommandTest, ReviewMarksTheMoveThatGaveTheWinAway) {
    const std::string record = PathOf("game.zdk");
    // A record begins with the number of moves, here 11, followed by the same cells as in the list
    // above, separated by spaces. Both ways of giving the game must therefore print the same
    // review.
    Write(record, "11 1 48 2 51 4 60 8 63 0 3 12");
    const Output listed = Command({"--review", "--moves", kThrownAway});
    const Output recorded = Command({"--review", record});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(recorded.out, listed.out);
    const std::vector<std::string> lines = Lines(listed.out);
    ASSERT_EQ(lines.size(), 11u) << listed.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // number, player, cell, verdict before, →, verdict after [, mark]
        std::vector<std::string> field;
        // Splitting at white space makes the padding in front of one-digit move numbers harmless.
        std::istringstream words(lines[i]);
        for (std::string w; words >> w;) field.push_back(w);
        ASSERT_GE(field.size(), 6u) << lines[i];
        EXPECT_EQ(field[0], std::to_string(i + 1));
        EXPECT_EQ(field[1], i % 2 == 0 ? "先手" : "後手");
        EXPECT_EQ(field[4], "→");
        // Index 7 is move 8, the only line with a mark and so with a seventh field.
        EXPECT_EQ(field.size(), i == 7 ? 7u : 6u) << lines[i];
    }
    // rfind with position 0 tests for a prefix. Move 8 is cell 63, printed as (3,3,3).
    EXPECT_EQ(lines[7].rfind(" 8 後手 (3,3,3) 後手必勝", 0), 0u) << lines[7];
    EXPECT_NE(lines[7].find(" → 先手必勝"), std::string::npos) << lines[7];
    EXPECT_NE(lines[7].find(" 勝ちを逃した：("), std::string::npos) << lines[7];
    EXPECT_TRUE(lines[7].ends_with(")なら勝ち")) << lines[7];
    // Move 11 ends the game, so the verdict is a win on the board and no longer a forecast.
    EXPECT_TRUE(lines[10].ends_with("→ 先手の勝")) << lines[10];
}

// A puzzle file from the test data and the complaints it must bring. One puzzle can bring several:
// the fourth of the first set has a wrong grade and repeats the second.
struct PlantedSet {
    const char* file;
    std::vector<std::string> faults;  // the NG lines, in order
};

// Sets with a puzzle planted wrong: the check names exactly those.
TEST_F(ReviewPuzzlesCommandTest, CheckNamesEveryPlantedPuzzle) {
    const PlantedSet cases[] = {
        {"puzzles_wrong_grade.txt",
         {"NG 第2問（2手）: 2手では勝てません", "NG 第4問（4手）: 3手以内で勝てます",
          "NG 第4問: 第2問と同じ局面です"}},
        {"puzzles_not_unique.txt",
         {"NG 第2問（3手）: 勝ちになる最初の手がひとつではありません（(1,1,2)、(1,1,3)）"}},
    };
    for (const PlantedSet& c : cases) {
        const Output r =
            Command({"--check-puzzles", std::string(ZANDRIK_TOOL_TEST_DATA) + "/" + c.file});
        // Status 1 means that the check ran and found faults; input that cannot be used gives 2.
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.err, "");
        std::vector<std::string> lines = Lines(r.out);
        ASSERT_FALSE(lines.empty());
        // Only the start of the summary line is compared. It is then removed, so that the rest
        // must equal the expected faults exactly, in order and with none extra.
        EXPECT_EQ(lines.back().rfind("CHECK failed ", 0), 0u) << lines.back();
        lines.pop_back();
        EXPECT_EQ(lines, c.faults) << c.file;
    }
}

// Arguments the command must refuse, with a piece of the message that tells which rule refused
// them.
struct BadInput {
    std::vector<std::string> args;
    const char* message;  // a part of the one line on standard error
};

TEST_F(ReviewPuzzlesCommandTest, BadInputGivesOneLineAndStatus2) {
    Write(PathOf("bad.txt"), "# set\n6 0,16,1,17,2,18 3\n");
    Write(PathOf("empty.txt"), "# nothing but comments\n\n");
    // Among the move lists, 0,16,0 plays cell 0 twice, and the longer one goes on with 19 after
    // the first player has completed 0, 1, 2, 3 on move 7.
    const BadInput cases[] = {
        {{"--review"}, "--moves LIST か対局データの FILE をひとつだけ"},
        {{"--review", "--positions", "p.txt"}, "--moves LIST か対局データの FILE をひとつだけ"},
        {{"--review", "--level", "3", "--moves", "0"}, "一緒には指定できません"},
        {{"--review", "--solve", "--moves", "0"}, "一緒には指定できません"},
        {{"--review", "--budget", "0", "--moves", "0"}, "--budget には"},
        {{"--review", "--moves", "0,16,0"}, "--moves: "},
        {{"--review", "--moves", "0,16,1,17,2,18,3,19"}, "--moves: "},
        {{"--review", PathOf("missing.zdk")}, "missing.zdk"},
        {{"--check-puzzles", "--moves", "0"}, "ひとつだけ指定できます"},
        {{"--check-puzzles", PathOf("bad.txt"), PathOf("empty.txt")}, "ひとつだけ指定できます"},
        {{"--check-puzzles", "--level", "3"}, "一緒には指定できません"},
        {{"--check-puzzles=x"}, "値をとりません"},
        {{"--check-puzzles", PathOf("missing.txt")}, "missing.txt"},
        {{"--check-puzzles", PathOf("bad.txt")}, "bad.txt」の2行目: 難易度は 1～5 です"},
        {{"--check-puzzles", PathOf("empty.txt")}, "問題がひとつもありません"},
    };
    for (const BadInput& c : cases) {
        const Output r = Command(c.args);
        EXPECT_EQ(r.status, 2) << c.args.front() << " " << c.args.back();
        EXPECT_EQ(r.out, "");
        // The first newline must be the last character, which means exactly one line. Empty text
        // would pass too, as size() - 1 wraps round to npos, but the next check then fails.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ReviewPuzzlesCommandTest, HelpNamesBothCommands) {
    const Output r = Command({"--help"});
    EXPECT_EQ(r.status, 0);
    // The newline and two spaces in front match the entry in the option list, not a mention within
    // the usage lines.
    for (const char* option : {"\n  --review ", "\n  --check-puzzles ", "zandrik-think --review",
                               "zandrik-think --check-puzzles [FILE]"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zandrik::tool
