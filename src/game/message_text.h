// Pieces of the one-line messages the game and its tools show: input the user
// gave, shown safely, and the system's error codes in our own Japanese words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrik {

// How much of a user's text a message quotes by default: enough to recognise
// a move list or a file name, never a whole file.
inline constexpr std::size_t kShownInputBytes = 80;

// `text` as it may appear inside a one-line message: control characters and
// the characters that reorder or break a line or cannot be seen (C0, DEL, C1,
// U+2028/2029, the bidirectional marks, overrides and isolates, zero-width
// characters, the byte-order mark) become escapes such as \n, \t, \e,
// \x7f or \u202e, and bytes that are not UTF-8 become \xNN; a backslash is
// doubled so that an escape cannot be forged. Longer results are cut after at
// most `limit` bytes, never inside a character or an escape, and end in "…".
std::string ShowInput(std::string_view text, std::size_t limit = kShownInputBytes);

// A file name for a message: ShowInput with room for a long path.
std::string ShowPath(std::string_view path);

// What went wrong, for an errno value, in a few Japanese words: "ファイルが
// ありません" for ENOENT and so on; an uncommon code is given by its number
// and its symbolic name when known.
std::string SystemErrorText(int code);

}  // namespace zandrik
