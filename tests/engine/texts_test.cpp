// The texts' seam: Arg's placeholders, and Tr looking texts up in the chosen
// catalog at the time they are said.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/perfect.h"
#include "engine/player.h"
#include "engine/texts.h"
#include "test_util.h"

namespace zandrik::test {
namespace {

TEST(Arg, ReplacesNumberedPlaceholders) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%1に打ちます。", {"(1,2,3)"}, "(1,2,3)に打ちます。"},
        // A translation puts the arguments in its own order, each as often as it likes.
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1, %1 and %1", {"x"}, "x, x and x"},
        {"%9%1", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "91"},
        // An argument's own %1 is not replaced again.
        {"%1 then %2", {"%2", "b"}, "%2 then b"},
        // A placeholder without its argument, a lone % and %0 stay as written.
        {"%1 and %2", {"a"}, "a and %2"},
        {"100% sure", {"x"}, "100% sure"},
        {"%0 stays", {"x"}, "%0 stays"},
        {"ends in %", {"x"}, "ends in %"},
        // %10 is %1 followed by 0: at most nine arguments.
        {"%10", {"a"}, "a0"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Arg(c.text, c.args), c.expected) << c.text;
}

// A catalog of a handful of texts, in a made-up language.
class FakeCatalog : public TextCatalog {
  public:
    explicit FakeCatalog(std::map<std::pair<std::string, std::string>, std::string> texts)
        : texts_(std::move(texts)) {}
    std::string Translate(const char* context, const char* source) const override {
        const auto found = texts_.find({context, source});
        return found == texts_.end() ? std::string() : found->second;
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> texts_;
};

// Installs a catalog for one test and takes it away again.
class TextsTest : public ::testing::Test {
  protected:
    void TearDown() override { UseTextCatalog(nullptr); }
};

TEST_F(TextsTest, TrFindsTheTextInItsContextOrKeepsTheOriginal) {
    const FakeCatalog catalog(
        {{{"Commentary", "ありません。"}, "Nothing."}, {{"Other", "あります。"}, "Elsewhere."}});
    EXPECT_EQ(Tr("Commentary", "ありません。"), "ありません。") << "no catalog yet";
    UseTextCatalog(&catalog);
    EXPECT_EQ(Tr("Commentary", "ありません。"), "Nothing.");
    // The same source in another context, and a text the catalog lacks.
    EXPECT_EQ(Tr("Verdict", "ありません。"), "ありません。");
    EXPECT_EQ(Tr("Commentary", "あります。"), "あります。");
    UseTextCatalog(nullptr);
    EXPECT_EQ(Tr("Commentary", "ありません。"), "ありません。");
}

// The engine's own texts come from the catalog chosen when they are said, with
// their numbers and cells where the translation puts them.
TEST_F(TextsTest, EngineTextsFollowTheCatalog) {
    const FakeCatalog catalog({
        {{"Commentary", "%1に打ちます。"}, "Play %1."},
        {{"Commentary", "----- 思考ルーチン開始(%1) ------"}, "-- move %1 --"},
        {{"Verdict", "先手必勝（あと%1手）"}, "Red wins, %1 to go"},
        {{"Verdict", "後手は%1で勝ちを逃しました。%2なら勝ちでした。"}, "%2 wins; Blue played %1."},
    });
    SolveResult won;
    won.verdict = SolveVerdict::First;
    won.plies = 5;
    won.exact = true;
    const Board board = Position({0, 1, 2});
    struct Case {
        std::string text;
        const char* japanese;
        const char* translated;
    };
    const auto say = [&] {
        return std::vector<Case>{
            {MoveText(CellOf(1, 2, 3)), "(1,2,3)に打ちます。", "Play (1,2,3)."},
            {ThinkHeader(board), "----- 思考ルーチン開始(4) ------", "-- move 4 --"},
            {ExactVerdictText(won), "先手必勝（あと5手）", "Red wins, 5 to go"},
            {MissedWinText(2, 0, 63), "後手は(0,0,0)で勝ちを逃しました。(3,3,3)なら勝ちでした。",
             "(3,3,3) wins; Blue played (0,0,0)."},
        };
    };
    for (const Case& c : say()) EXPECT_EQ(c.text, c.japanese);
    UseTextCatalog(&catalog);
    for (const Case& c : say()) EXPECT_EQ(c.text, c.translated);
}

}  // namespace
}  // namespace zandrik::test
