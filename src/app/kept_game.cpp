/*
 * Carries an unfinished game from one run to the next as a small text file: a fixed first line,
 * the two levels, the number of moves shown, then the record. GameToKeep takes these from the
 * window, and FormatKeptGame and write store them; ResumeKeptGame reads and parses the file and
 * hands the game back to the window. A missing file is the silent case, with no game and an empty
 * error; a damaged one gives no game and a message.
 */
#include "app/kept_game.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <charconv>

#include "app/game_session.h"
#include "app/main_window.h"
#include "game/file_save.h"
#include "game/message_text.h"
#include "game/record_file.h"
#include "game/text_file.h"
#include "platform/dialogs.h"

namespace zandrik {

namespace {

// Compared whole, so a new number here after a change of layout makes older files refused instead
// of misread.
constexpr std::string_view kFirstLine = "Zandrik live game 1";
// A kept game is a few hundred bytes.
constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr int kHighestLevel = 4;

std::string NativeName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The next line of `text` from `at`, without its end; none at the end.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& at) {
    if (at >= text.size()) return std::nullopt;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Steps past the newline. When the last line has none, at ends one beyond the text: "abc"
    // leaves it at 4, which is why ParseKeptGame compares it with the size before taking the rest.
    at = end + 1;
    return line;
}

// "name a b ..." with `count` integers; none when the line is anything else.
std::optional<std::vector<int>> Numbers(std::string_view line, std::string_view name, int count) {
    if (line.substr(0, name.size()) != name) return std::nullopt;
    line.remove_prefix(name.size());
    std::vector<int> values;
    while (!line.empty()) {
        // Exactly one space goes before each number, as from_chars skips none: "levels 0 3" gives
        // 0 and 3, while a double or trailing space is refused. A number too large for an int is
        // refused too; a minus sign passes, so the caller checks the range.
        if (line.front() != ' ') return std::nullopt;
        line.remove_prefix(1);
        int value = 0;
        const auto [end, problem] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (problem != std::errc() || end == line.data()) return std::nullopt;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        values.push_back(value);
    }
    if (static_cast<int>(values.size()) != count) return std::nullopt;
    return values;
}

}  // namespace

std::string FormatKeptGame(const KeptGame& game) {
    return std::string(kFirstLine) + "\nlevels " + std::to_string(game.firstLevel) + ' ' +
           std::to_string(game.secondLevel) + "\nshown " + std::to_string(game.shown) + '\n' +
           FormatRecord(game.record) + '\n';
}

std::optional<KeptGame> ParseKeptGame(std::string_view text, std::string& error) {
    std::size_t at = 0;
    const auto first = NextLine(text, at);
    if (!first || *first != kFirstLine) {
        error = QCoreApplication::translate("KeptGame", "この対局のファイルではありません。").toStdString();
        return std::nullopt;
    }
    KeptGame game;
    const auto levelsLine = NextLine(text, at);
    const auto levels = levelsLine ? Numbers(*levelsLine, "levels", 2) : std::nullopt;
    if (!levels || (*levels)[0] < 0 || (*levels)[0] > kHighestLevel || (*levels)[1] < 0 ||
        (*levels)[1] > kHighestLevel) {
        error = QCoreApplication::translate("KeptGame", "レベルの行が壊れています。").toStdString();
        return std::nullopt;
    }
    game.firstLevel = (*levels)[0];
    game.secondLevel = (*levels)[1];
    const auto shownLine = NextLine(text, at);
    const auto shown = shownLine ? Numbers(*shownLine, "shown", 1) : std::nullopt;
    if (!shown) {
        error = QCoreApplication::translate("KeptGame", "局面の行が壊れています。").toStdString();
        return std::nullopt;
    }
    game.shown = (*shown)[0];
    // The record is the rest; blank lines after it read as nothing.
    std::string recordError;
    if (at > text.size() || !ParseRecord(text.substr(std::min(at, text.size())), game.record, recordError)) {
        error = QCoreApplication::translate("KeptGame", "棋譜が壊れています（%1）")
                    .arg(QString::fromStdString(recordError))
                    .toStdString();
        return std::nullopt;
    }
    // A count equal to the record's size is allowed: 10 moves can be shown after 0 to 10 of them.
    // A larger one would make GameSession::stepTo index past the record.
    if (game.shown < 0 || game.shown > static_cast<int>(game.record.size())) {
        error = QCoreApplication::translate("KeptGame", "局面の行が棋譜と合いません。").toStdString();
        return std::nullopt;
    }
    return game;
}

std::optional<KeptGame> KeptGameFile::read(std::string& error) const {
    error.clear();
    const std::string name = NativeName(path_);
    struct stat st;
    // Only a name that does not exist counts as nothing kept. lstat does not follow links, so a
    // dangling one goes on to the read, as does any other failure.
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    const std::string intro = QCoreApplication::translate("KeptGame", "前回の対局を続けられません：").toStdString();
    const std::string instead = QCoreApplication::translate("KeptGame", "新しい対局で始めます。").toStdString();
    std::string text;
    std::string readError;
    if (!ReadUserTextFile(name, kMaxBytes, text, readError)) {
        error = intro + readError + instead;
        return std::nullopt;
    }
    std::string parseError;
    std::optional<KeptGame> game = ParseKeptGame(text, parseError);
    if (!game)
        error = intro +
                QCoreApplication::translate("KeptGame", "「%1」は%2")
                    .arg(QString::fromStdString(ShowPath(name)), QString::fromStdString(parseError))
                    .toStdString() +
                instead;
    return game;
}

bool KeptGameFile::write(const std::optional<KeptGame>& game, std::string& error) const {
    const std::string name = NativeName(path_);
    if (!game) {
        // Nothing to keep: a game kept earlier must not come back.
        struct stat st;
        // Only a regular file is removed; a link or directory of that name stays, and the result
        // is still true.
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !QFile::remove(path_)) {
            error = QCoreApplication::translate("KeptGame", "前回の対局のファイル「%1」を消せません。")
                        .arg(QString::fromStdString(ShowPath(name)))
                        .toStdString();
            return false;
        }
        return true;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    SaveOptions options;
    // Newlines, since the parser reads blank lines after the record as nothing.
    options.padding = '\n';
    return SaveFileContents(name, FormatKeptGame(*game), error, options);
}

std::unique_ptr<KeptGameFile> OpenUserKeptGame() {
    // GenericConfigLocation carries no application name, so the path adds its own directory.
    return std::make_unique<KeptGameFile>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/zandrik/live_game.txt"));
}

std::optional<KeptGame> GameToKeep(MainWindow& window) {
    const GameSession& session = window.session();
    // Tests the whole record, not the moves shown: a game stepped back to the empty board is kept
    // with its redo tail, while a position already decided is not.
    if (session.recordLength() == 0 || session.position().Result != InPlay) return std::nullopt;
    // The box's index is stored as the level, so its items must stand in the order 0 to 4.
    return KeptGame{session.record(), session.position().MoveCount,
                    window.firstLevelBox->currentIndex(), window.secondLevelBox->currentIndex()};
}

bool ResumeKeptGame(const KeptGameFile& file, MainWindow& window) {
    std::string error;
    const std::optional<KeptGame> game = file.read(error);
    if (!error.empty()) platform::MessageDlg(error, platform::DialogType::Error, &window);
    if (!game) return false;
    window.takeUpGame(*game);
    return true;
}

}  // namespace zandrik
