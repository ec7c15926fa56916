#include "game/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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
    if (level == 0) return "人間";
    return std::to_string(level);
}

std::string BatchLevelProblem(const char* option, const char* side, int level) {
    if (level >= 1 && level <= kMaxLevel) return {};
    return std::string("一括対局（-a）では") + side + "のレベル " + option +
           " に 1～4 を指定してください（指定値：" + LevelName(level) + "）。";
}

std::string ClampLevel(int& level, const char* option, const char* side) {
    if (level >= 0 && level <= kMaxLevel) return {};
    const std::string message = std::string("オプション ") + option + " の値 " +
                                std::to_string(level) + " は範囲外です（0～4 のみ可）。" + side +
                                "は人間にします。";
    level = 0;
    return message;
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
        if (StartsWith(argument, "-1=")) options.level1 = ConvertOptionValue(argument.substr(3));
        if (StartsWith(argument, "-2=")) options.level2 = ConvertOptionValue(argument.substr(3));
        if (argument == "-debug") options.debugTrace = true;
        if (argument == "-msg") options.showMessages = true;
        if (argument == "-stat") options.showState = true;
        if (argument == "-w3") options.warnThrees = true;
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
    return BatchLevelProblem("-1=", "先手", options.level1) +
           BatchLevelProblem("-2=", "後手", options.level2);
}

std::vector<std::string> ClampLevels(Options& options) {
    std::vector<std::string> messages;
    for (std::string message :
         {ClampLevel(options.level1, "-1=", "先手"), ClampLevel(options.level2, "-2=", "後手")}) {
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

std::string FormatBatchLogLine(int level1, int level2, int moveCount, int result) {
    return std::to_string(level1) + '\t' + std::to_string(level2) + '\t' +
           std::to_string(moveCount) + '\t' + std::to_string(result) + "\r\n";
}

bool AppendBatchLog(const std::string& path, int level1, int level2, int moveCount, int result,
                    std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "対局ログ「" + path + "」を開けません（" + std::strerror(errno) + "）。";
        return false;
    }
    const bool written = WriteAll(fd, FormatBatchLogLine(level1, level2, moveCount, result));
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    error = "対局ログ「" + path + "」に書き込めません（" +
            std::strerror(written ? errno : writeError) + "）。";
    return false;
}

}  // namespace zandrik
