// Game record files (*.zdk): ASCII, the record length in decimal, then one
// blank and one cell index per move, no line break. Plain C++ so that the
// analysis command, the game and the fuzzer share one reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "game/file_save.h"

namespace zandrik {

// The text of a record: "3 21 42 0" for the moves 21, 42, 0; "0" when empty.
std::string FormatRecord(const std::vector<CellIndex>& moves);

// Reads a record from file text. Integers are separated by any characters of
// code 32 or less; end of text or a character 26 reads as 0. A record that
// breaks the game's limits (count outside 0..64, a cell outside 0..63, a cell
// twice, a move after the game was decided, more or fewer numbers than the
// count, text that is not a number, no count at all: even an empty game is
// written "0") is refused: returns false, leaves `moves`
// untouched and puts a one-line Japanese message naming the problem in
// `error`.
bool ParseRecord(std::string_view text, std::vector<CellIndex>& moves, std::string& error);

// ParseRecord over a file's contents, read with ReadUserTextFile (so a named
// pipe, a device, a file over 1 MiB or a read error is refused at once, and a
// leading byte-order mark is skipped). The message names the file.
bool LoadRecordFile(const std::string& path, std::vector<CellIndex>& moves, std::string& error);

// Saves the record with SaveFileContents: the old file is replaced whole or
// left as it was, and a save killed at any point leaves the old record or the
// new one. Returns false with a message in `error` that says which.
// `options` other than the padding pass through (a test's step hook).
bool SaveRecordFile(const std::string& path, const std::vector<CellIndex>& moves,
                    std::string& error, SaveOptions options = {});

}  // namespace zandrik
