// The live game kept between runs: when the window closes, the game in
// progress (its whole record, the move on view and both levels) is written
// beside the settings file, and the next start takes it up again. Batch
// self-play neither reads nor writes it. A kept game that cannot be read or
// that is not one (damaged, another program's file) is refused with a
// message, and the program starts with a new game.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"

namespace zandrik {

class MainWindow;

struct KeptGame {
    std::vector<CellIndex> record;
    int shown = 0;  // the moves of the record on view
    int firstLevel = 0;
    int secondLevel = 0;
    friend bool operator==(const KeptGame&, const KeptGame&) = default;
};

// The file's text: a first line that names it, the levels, the move on view
// and the record as record files write it.
//   Zandrik live game 1
//   levels 0 2
//   shown 17
//   19 0 21 ...
std::string FormatKeptGame(const KeptGame& game);
// Reads the text back. Anything else (another first line, a level outside
// 0..4, a record the game cannot hold, more moves on view than recorded) is
// refused with a one-line Japanese message in `error`.
std::optional<KeptGame> ParseKeptGame(std::string_view text, std::string& error);

class KeptGameFile {
  public:
    explicit KeptGameFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // Nothing, with an empty `error`, when no game is kept; nothing with the
    // reason in `error` when the file is refused.
    std::optional<KeptGame> read(std::string& error) const;
    // Writes the game by the careful save; with no game (nothing to keep)
    // the file is removed. Returns false with a message in `error`.
    bool write(const std::optional<KeptGame>& game, std::string& error) const;

  private:
    QString path_;
};

// Beside the settings file: $XDG_CONFIG_HOME/zandrik/live_game.txt.
std::unique_ptr<KeptGameFile> OpenUserKeptGame();

// What the window keeps at its close: the game in progress, none when no
// move has been played or the game on view is over.
std::optional<KeptGame> GameToKeep(MainWindow& window);
// Takes up the game kept in `file` at start, if any. A refused file is
// reported with a message box, and the window keeps its new game. Returns
// whether a game was taken up.
bool ResumeKeptGame(const KeptGameFile& file, MainWindow& window);

}  // namespace zandrik
