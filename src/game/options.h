// The command line of the game and the log of batch self-play. Plain C++, so
// that the options can be tested without windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrik {

// The highest level of the computer; level 4 plays perfectly where the solver
// settles the position.
inline constexpr int kMaxLevel = 4;

// What the command line asks for. Levels are level box indices: 0 human,
// 1..kMaxLevel the computer; the boxes start at 0 and the options override
// that.
struct Options {
    bool autoPlay = false;      // "-a": batch self-play
    int repeatCount = 0;        // "-rep=": games still to play
    int level1 = 0;             // "-1=": the first player's level
    int level2 = 0;             // "-2=": the second player's level
    bool level1Given = false;   // whether "-1=" was given: it overrides a remembered level
    bool level2Given = false;   // the same for "-2="
    bool debugTrace = false;    // "-debug"
    bool showMessages = false;  // "-msg": the message window at start
    bool showState = false;     // "-stat": the state window at start
    bool warnThrees = false;    // "-w3": the "３を警告" check mark
    std::string recordFile;     // a plain argument: a record file to load at start
    bool help = false;          // "--help": print the usage and exit
    bool version = false;       // "--version": print the version and exit
};

// The integer of an option's value: at most its first 10 characters, leading
// blanks skipped, an optional sign, then decimal digits ("$" selects hex
// digits). Reading stops at the first character that does not fit and keeps
// what was read before it, 0 when nothing was; it never fails.
int ConvertOptionValue(std::string_view value);

// Tests each argument, in order, against every option; whole-argument options
// must match exactly, "-rep=", "-1=" and "-2=" by their first characters;
// "--help" and "--version" are whole arguments too. Anything else starting
// with '-' is ignored; any other non-empty argument is
// taken as the record file. Later arguments override earlier ones.
Options ParseOptions(const std::vector<std::string>& arguments);
// The same over main's arguments, the program name left out.
Options ParseOptions(int argc, const char* const* argv);

// Batch self-play needs a computer on both sides. Returns an empty string
// when the request can run, else a one-line message naming the option and the
// values allowed. Without "-a" nothing is refused.
std::string CheckBatchRequest(const Options& options);

// A level outside 0..kMaxLevel outside batch play is set back to 0 (human); returns
// one line per level changed, saying what was given and what was kept.
std::vector<std::string> ClampLevels(Options& options);

// Batch self-play has to run where no display exists: true when "-a" is given,
// no platform was chosen by the user (QT_QPA_PLATFORM) and neither an X nor a
// Wayland display is set. Null or empty strings count as unset.
bool NeedsOffscreenPlatform(const Options& options, const char* qpaPlatform, const char* display,
                            const char* waylandDisplay);

// A window needs a display: false when no platform was chosen and neither an
// X nor a Wayland display is set, so the game can say so instead of letting
// the window system abort.
bool DisplayAvailable(const char* qpaPlatform, const char* display, const char* waylandDisplay);

// What "--help" prints: every option, one line each, in Japanese.
std::string UsageText();

inline constexpr const char* kBatchLogName = "zdklog.txt";

// One batch log line, "level1\tlevel2\tmoves\tresult\r\n".
std::string FormatBatchLogLine(int level1, int level2, int moveCount, int result);

// Appends that line to `path`, creating the file when it does not exist and
// keeping the lines already in it; a log whose last line was left unended
// has it ended first. Anything but a regular file is refused
// without waiting (a named pipe included). The line is written whole or not
// at all: after a short write the file is cut back to its old length. Returns
// false with a one-line message in `error` when the file cannot be opened or
// written; the message quotes the lost line.
bool AppendBatchLog(const std::string& path, int level1, int level2, int moveCount, int result,
                    std::string& error);

}  // namespace zandrik
