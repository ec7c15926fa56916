// Nothing lost on quit: the game in progress is kept when the window closes
// and taken up at the next start; a damaged or foreign kept game gives a
// message and a new game; batch self-play neither reads nor writes it.
#include <sys/stat.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>

#include <fstream>

#include "app/kept_game.h"
#include "app/status_notice.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

std::string ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

void WriteAll(const QString& path, const std::string& text) {
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << text;
}

// A game of 19 moves in play, none of them deciding it: the first player in
// the top layer and at (0,0,2), the second in the bottom layer, no four for
// either.
const std::vector<CellIndex> kNineteen = {0, 48, 5, 53, 10, 58, 1, 49, 2, 50, 4, 52, 8, 56, 6, 54, 9, 57, 32};

class KeptGameTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        file = std::make_unique<KeptGameFile>(QDir(dir.path()).filePath(QStringLiteral("zandrik/live_game.txt")));
    }
    void TearDown() override {
        TheMainWindow->keepGameIn(nullptr);
        TheMainWindow->setBatchPlay({});
        GameWindowTest::TearDown();
    }

    // What the window's close does, without taking the window away.
    static void CloseWindow() {
        QCloseEvent close;
        QApplication::sendEvent(TheMainWindow, &close);
    }

    QTemporaryDir dir;
    std::unique_ptr<KeptGameFile> file;
};

TEST_F(KeptGameTest, AGameClosedAtMoveSeventeenComesBackAtMoveSeventeen) {
    for (CellIndex cell : kNineteen) TheMainWindow->playAt(cell);
    ASSERT_EQ(Position().Result, InPlay);
    TheMainWindow->stepBack();
    TheMainWindow->stepBack();
    TheMainWindow->secondLevelBox->setCurrentIndex(3);
    ASSERT_EQ(Position().MoveCount, 17);
    const Board closedAt = Position();
    TheMainWindow->keepGameIn(file.get());
    CloseWindow();
    ASSERT_TRUE(QFile::exists(file->path()));

    // The next run: a new game, then the kept one taken up as the program's
    // start does.
    TheMainWindow->keepGameIn(nullptr);
    TheMainWindow->secondLevelBox->setCurrentIndex(0);
    TheMainWindow->resetGame();
    ASSERT_TRUE(ResumeKeptGame(*file, *TheMainWindow));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Position().MoveCount, 17);
    EXPECT_EQ(std::memcmp(Position().Cells, closedAt.Cells, kCells), 0);
    EXPECT_EQ(Record(), kNineteen) << "the moves stepped back over too";
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 0);
    EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 3);
    EXPECT_TRUE(TheMainWindow->forwardAction->isEnabled());
    EXPECT_TRUE(TheMainWindow->statusNotice->notice().contains(QString::fromUtf8("前回の対局の続き")));
    // The computer is to move and waits for Start.
    EXPECT_EQ(TheMainWindow->turnStatusLabel->text(), QString::fromUtf8(WaitingWord));
}

TEST_F(KeptGameTest, NothingToKeepLeavesNoGameToComeBack) {
    // A game kept earlier, then a window closed with no move played, or on a
    // finished game.
    struct Case {
        const char* name;
        std::vector<CellIndex> moves;
    };
    for (const Case& c : {Case{"empty", {}}, Case{"won", {0, 16, 1, 17, 2, 18, 3}}}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file->path()).absolutePath()));
        WriteAll(file->path(), FormatKeptGame({{0, 21}, 2, 0, 0}));
        TheMainWindow->resetGame();
        for (CellIndex cell : c.moves) TheMainWindow->playAt(cell);
        TheMainWindow->keepGameIn(file.get());
        CloseWindow();
        EXPECT_FALSE(QFile::exists(file->path())) << c.name;
        std::string error;
        EXPECT_FALSE(file->read(error).has_value()) << c.name;
        EXPECT_EQ(error, "") << c.name;
    }
}

TEST_F(KeptGameTest, ADamagedOrForeignGameGivesAMessageAndANewGame) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file->path()).absolutePath()));
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"Foreign", "[General]\nlevels=1\n", "この対局のファイルではありません"},
        {"Empty", "", "この対局のファイルではありません"},
        {"LevelOutOfRange", "Zandrik live game 1\nlevels 0 7\nshown 0\n2 0 21\n", "レベル"},
        {"LevelsMissing", "Zandrik live game 1\nshown 0\n2 0 21\n", "レベル"},
        {"ShownPastTheRecord", "Zandrik live game 1\nlevels 0 0\nshown 3\n2 0 21\n", "局面"},
        {"ShownNegative", "Zandrik live game 1\nlevels 0 0\nshown -1\n2 0 21\n", "局面"},
        {"CellTwice", "Zandrik live game 1\nlevels 0 0\nshown 2\n2 21 21\n", "棋譜"},
        {"CountWrong", "Zandrik live game 1\nlevels 0 0\nshown 2\n3 0 21\n", "棋譜"},
        {"MovesAfterTheWin", "Zandrik live game 1\nlevels 0 0\nshown 0\n8 0 16 1 17 2 18 3 19\n", "棋譜"},
        {"Cut", "Zandrik live game 1\nlevels 0", "レベル"},
        {"Binary", std::string("\x7f" "ELF\0\0\x01", 7), "この対局のファイルではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file->path(), c.text);
        TheMainWindow->resetGame();
        messages.clear();
        EXPECT_FALSE(ResumeKeptGame(*file, *TheMainWindow));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].type, platform::DialogType::Error);
        EXPECT_NE(messages[0].text.find(c.says), std::string::npos) << messages[0].text;
        EXPECT_NE(messages[0].text.find("新しい対局で始めます"), std::string::npos) << messages[0].text;
        EXPECT_EQ(RecordLength(), 0);
        EXPECT_EQ(Position().MoveCount, 0);
    }
    // Not a regular file at all: refused at once, also a named pipe that
    // nobody writes to.
    QFile::remove(file->path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file->path()).constData(), 0600), 0);
    messages.clear();
    EXPECT_FALSE(ResumeKeptGame(*file, *TheMainWindow));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("名前付きパイプ"), std::string::npos) << messages[0].text;
}

TEST_F(KeptGameTest, TheTextReadsBackAsWritten) {
    const KeptGame games[] = {
        {{0, 21, 42}, 2, 0, 4},
        {kNineteen, 19, 1, 2},
        {{63}, 0, 3, 0},
    };
    for (const KeptGame& game : games) {
        std::string error;
        const std::optional<KeptGame> back = ParseKeptGame(FormatKeptGame(game), error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(*back, game);
    }
    EXPECT_EQ(FormatKeptGame({{0, 21, 42}, 2, 0, 4}), "Zandrik live game 1\nlevels 0 4\nshown 2\n3 0 21 42\n");
    // Written with blank lines after it by a rewrite in place: the same.
    std::string error;
    EXPECT_TRUE(ParseKeptGame(FormatKeptGame(games[0]) + "\n\n\n", error).has_value()) << error;
}

TEST_F(KeptGameTest, BatchPlayNeitherWritesNorRemovesIt) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file->path()).absolutePath()));
    const std::string kept = FormatKeptGame({{0, 21}, 2, 0, 0});
    WriteAll(file->path(), kept);
    Play({5, 6, 7});
    TheMainWindow->keepGameIn(file.get());
    TheMainWindow->setBatchPlay({true, 1, false});
    CloseWindow();
    EXPECT_EQ(ReadAll(file->path()), kept);
}

}  // namespace
}  // namespace zandrik::test
