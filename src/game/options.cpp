#include "game/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "engine/texts.h"
#include "game/message_text.h"
#include "game/text_file.h"
#include "game/write_all.h"

namespace zandrik {
namespace {

constexpr std::size_t kMaxValueLength = 10;

int DigitValue(char c, int base) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

bool StartsWith(const std::string& argument, std::string_view prefix) {
    return argument.compare(0, prefix.size(), prefix) == 0;
}

bool IsBlank(const char* text) {
    return text == nullptr || *text == '\0';
}

std::string LevelName(int level) {
    if (level == 0) return Tr("Options", "人間");
    return std::to_string(level);
}

std::string BatchLevelProblem(const char* option, const std::string& side, int level) {
    if (level >= 1 && level <= kMaxLevel) return {};
    return Arg(
        Tr("Options", "一括対局（-a）では%1のレベル %2 に 1～4 を指定してください（指定値：%3）。"),
        {side, option, LevelName(level)});
}

std::string ClampLevel(int& level, const char* option, const std::string& side) {
    if (level >= 0 && level <= kMaxLevel) return {};
    const std::string message =
        Arg(Tr("Options", "オプション %1 の値 %2 は範囲外です（0～4 のみ可）。%3は人間にします。"),
            {option, std::to_string(level), side});
    level = 0;
    return message;
}

// What must come before a new line at the end of a file of `size` bytes: the
// end of a half line, or nothing. A file we cannot read is taken as whole.
std::string LineEndAfter(int fd, off_t size) {
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) return {};
    if (last == '\n') return {};
    return last == '\r' ? "\n" : "\r\n";
}

}  // namespace

int ConvertOptionValue(std::string_view value) {
    value = value.substr(0, kMaxValueLength);
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    int base = 10;
    if (i < value.size() && value[i] == '$') {
        base = 16;
        ++i;
    }
    // A digit that would overflow does not fit either: reading stops there.
    long long magnitude = 0;
    for (; i < value.size(); ++i) {
        const int digit = DigitValue(value[i], base);
        if (digit < 0) break;
        const long long next = magnitude * base + digit;
        if (next > INT_MAX) break;
        magnitude = next;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (const std::string& argument : arguments) {
        if (argument == "-a") options.autoPlay = true;
        if (StartsWith(argument, "-rep="))
            options.repeatCount = ConvertOptionValue(argument.substr(5));
        if (StartsWith(argument, "-1=")) {
            options.level1 = ConvertOptionValue(argument.substr(3));
            options.level1Given = true;
        }
        if (StartsWith(argument, "-2=")) {
            options.level2 = ConvertOptionValue(argument.substr(3));
            options.level2Given = true;
        }
        if (argument == "-debug") options.debugTrace = true;
        if (argument == "-msg") options.showMessages = true;
        if (argument == "-stat") options.showState = true;
        if (argument == "-w3") options.warnThrees = true;
        if (argument == "--help") options.help = true;
        if (argument == "--version") options.version = true;
        if (!argument.empty() && argument[0] != '-') options.recordFile = argument;
    }
    return options;
}

Options ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseOptions(arguments);
}

std::string CheckBatchRequest(const Options& options) {
    if (!options.autoPlay) return {};
    return BatchLevelProblem("-1=", Tr("Options", "先手"), options.level1) +
           BatchLevelProblem("-2=", Tr("Options", "後手"), options.level2);
}

std::vector<std::string> ClampLevels(Options& options) {
    std::vector<std::string> messages;
    for (std::string message : {ClampLevel(options.level1, "-1=", Tr("Options", "先手")),
                                ClampLevel(options.level2, "-2=", Tr("Options", "後手"))}) {
        if (!message.empty()) messages.push_back(std::move(message));
    }
    return messages;
}

bool NeedsOffscreenPlatform(const Options& options, const char* qpaPlatform, const char* display,
                            const char* waylandDisplay) {
    return options.autoPlay && !DisplayAvailable(qpaPlatform, display, waylandDisplay);
}

bool DisplayAvailable(const char* qpaPlatform, const char* display, const char* waylandDisplay) {
    return !(IsBlank(qpaPlatform) && IsBlank(display) && IsBlank(waylandDisplay));
}

std::string UsageText() {
    return Tr(
        "Options",
        "使い方: zandrik [オプション]... [FILE]\n"
        "        zandrik -a -1=N -2=N [-rep=N] [-debug]\n"
        "  -1=N         先手のレベル（0 人間、1～4 コンピュータ）\n"
        "  -2=N         後手のレベル（0 人間、1～4 コンピュータ）\n"
        "  -a           一括対局：画面なしでコンピュータどうしが対局し、1 局ごとに "
        "zdklog.txt に 1 行追記して終了\n"
        "  -rep=N       一括対局の対局数（省略時または 1 以下は 1 局）\n"
        "  -debug       候補手ごとの思考経過をメッセージ表示に書く\n"
        "  -msg         メッセージ表示を開いて始める\n"
        "  -stat        状態表示を開いて始める\n"
        "  -w3          「３を警告」をオンにして始める\n"
        "  FILE         開始時に読み込む棋譜ファイル（*.zdk）\n"
        "  --help       この説明を表示して終了\n"
        "  --version    バージョンを表示して終了\n"
        "ほかの - で始まる引数は無視します。\n"
        "窓では マスのクリックか、矢印キー・PageUp・PageDown で動かす枠と Enter（スペース）で\n"
        "打ちます。Alt+← / Alt+→ で 1 手もどす / 進める、Home / End で最初 / 最後の局面へ。\n"
        "盤のドラッグか 2 / 8 / 4 / 6 で盤の向きを変えます。表示 → ヒント（Ctrl+H）は人間に\n"
        "勧める手を、形勢表示は先手必勝・後手必勝・引き分けを示します。\n"
        "窓では 棋譜 → 解析（Ctrl+R）で対局を一手ずつ振り返り、問題 メニュー（Ctrl+P）で\n"
        "1～5 手で勝つ問題を解けます。コンピュータどうしの対局は 表示 → 速さ の間隔で打ちます。\n"
        "終了したときの対局は、次の起動でその局面から続けます（-a では読み書きしません）。\n");
}

std::string FormatBatchLogLine(int level1, int level2, int moveCount, int result) {
    return std::to_string(level1) + '\t' + std::to_string(level2) + '\t' +
           std::to_string(moveCount) + '\t' + std::to_string(result) + "\r\n";
}

bool AppendBatchLog(const std::string& path, int level1, int level2, int moveCount, int result,
                    std::string& error) {
    const std::string line = FormatBatchLogLine(level1, level2, moveCount, result);
    const std::string shownLine = ShowInput(line.substr(0, line.size() - 2));
    const std::string lost =
        Arg(Tr("Log", "この対局の結果の行「%1」は記録されていません。"), {shownLine});
    const std::string shown = ShowPath(path);
    // O_NONBLOCK: a named pipe with nobody reading is refused at once instead
    // of holding the game for good; one with a reader is refused below. Read
    // access is for the log's last byte; a log we may only write is appended
    // to as before.
    constexpr int kFlags = O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | kFlags, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags, 0666);
    if (fd < 0) {
        const int code = errno;
        // A named pipe without a reader, or a directory: say what it is.
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            error = Arg(Tr("Log", "対局ログ%1"), {NotARegularFileText(path, st.st_mode)}) + lost;
        else
            error = Arg(Tr("Log", "対局ログ「%1」を開けません（%2）。"),
                        {shown, SystemErrorText(code)}) +
                    lost;
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = Arg(Tr("Log", "対局ログ「%1」を調べられません（%2）。"),
                    {shown, SystemErrorText(errno)}) +
                lost;
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        error = Arg(Tr("Log", "対局ログ%1"), {NotARegularFileText(path, st.st_mode)}) + lost;
        return false;
    }
    // The line goes in whole or not at all: after a short write (a full
    // disk) the file is cut back to where it ended, so it holds whole lines
    // only. A log that ends in the middle of a line (a run killed while
    // writing it, another program's text) gets that line ended first, so that
    // ours stands on a line of its own.
    if (!WriteAll(fd, LineEndAfter(fd, st.st_size) + line)) {
        const int code = errno;
        const bool restored = ::ftruncate(fd, st.st_size) == 0;
        ::close(fd);
        error = Arg(Tr("Log", "対局ログ「%1」に書き込めません（%2）。"),
                    {shown, SystemErrorText(code)}) +
                lost + (restored ? "" : Tr("Log", "ログの最後の行は途中で切れています。"));
        return false;
    }
    if (::close(fd) != 0) {
        error = Arg(Tr("Log", "対局ログ「%1」に書き込めません（%2）。"),
                    {shown, SystemErrorText(errno)}) +
                Arg(Tr("Log", "この対局の結果の行「%1」が記録されたかどうかわかりません。"),
                    {shownLine});
        return false;
    }
    return true;
}

}  // namespace zandrik
