#include "game/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/write_all.h"

namespace zandrik {
namespace {

// A record is at most 64 moves; anything this large is not one of our files,
// and the cap keeps a device or a huge file chosen by mistake from being read
// without end.
constexpr std::size_t kMaxRecordFileSize = 1 << 20;

constexpr char kEndOfText = 26;  // Ctrl-Z: the text ends here

bool IsSeparator(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string Format(const char* format, auto... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.pop_back();
    return text;
}

// Reads the integers of a record one after another: separators are skipped,
// and the end of the text or a Ctrl-Z reads as 0.
class IntegerReader {
  public:
    explicit IntegerReader(std::string_view text) : text_(text.substr(0, text.find(kEndOfText))) {}

    enum class Status { Number, End, NotANumber, TooLarge };

    Status Next(long& value, std::string& token) {
        SkipSeparators();
        value = 0;
        token.clear();
        if (pos_ == text_.size()) return Status::End;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
        token = std::string(text_.substr(start, pos_ - start));
        return Convert(token, value);
    }

    // Whether anything but separators is left.
    bool AtEnd() {
        SkipSeparators();
        return pos_ == text_.size();
    }

  private:
    void SkipSeparators() {
        while (pos_ < text_.size() && IsSeparator(text_[pos_])) ++pos_;
    }

    // A decimal integer with an optional sign and nothing else.
    static Status Convert(const std::string& token, long& value) {
        std::size_t i = 0;
        bool negative = false;
        if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
        if (i == token.size()) return Status::NotANumber;
        long magnitude = 0;
        for (; i < token.size(); ++i) {
            const char c = token[i];
            if (c < '0' || c > '9') return Status::NotANumber;
            if (magnitude > (INT_MAX - (c - '0')) / 10) return Status::TooLarge;
            magnitude = magnitude * 10 + (c - '0');
        }
        value = negative ? -magnitude : magnitude;
        return Status::Number;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Shortens what the user wrote for quoting in a one-line message.
std::string Quote(const std::string& token) {
    constexpr std::size_t kShown = 20;
    if (token.size() <= kShown) return token;
    std::size_t cut = kShown;
    // Never split a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return token.substr(0, cut) + "…";
}

std::string NumberError(IntegerReader::Status status, int position, const std::string& token) {
    const std::string what = position == 0 ? std::string("手数") : Format("%d手目のマス", position);
    if (status == IntegerReader::Status::TooLarge)
        return Format("対局データの%s「%s」は大きすぎます。", what.c_str(), Quote(token).c_str());
    return Format("対局データの%sが数ではありません（「%s」）。", what.c_str(),
                  Quote(token).c_str());
}

// Checks one move against the position reached so far; empty when it is legal.
std::string MoveError(const Board& board, int position, long cell) {
    if (cell < 0 || cell >= kCells)
        return Format("対局データの%d手目のマス%ldは範囲外です（0～63のみ可）。", position, cell);
    if (board.Result != InPlay)
        return Format("対局データの%d手目は勝負がついた後の手です。", position);
    if (board.Cells[cell] != 0)
        return Format("対局データの%d手目のマス%ldには既に石があります。", position, cell);
    return {};
}

std::string SystemError(int error) {
    return std::strerror(error);
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error =
            Format("ファイル「%s」を開けません（%s）。", path.c_str(), SystemError(errno).c_str());
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = Format("「%s」は通常のファイルではありません。", path.c_str());
        ::close(fd);
        return false;
    }
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Format("ファイル「%s」を読めません（%s）。", path.c_str(),
                           SystemError(errno).c_str());
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxRecordFileSize) {
            error = Format("ファイル「%s」は大きすぎて対局データではありません。", path.c_str());
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Where a save really goes: the file a symbolic link points at, so that the
// link itself survives the replacement.
std::string SaveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Creates a new, unique file beside `target`; the umask applies as for any
// new file.
int CreateTemporary(const std::string& target, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = Format("%s.%d.%d.tmp", target.c_str(), static_cast<int>(::getpid()), attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FormatRecord(const std::vector<CellIndex>& moves) {
    std::string text = std::to_string(moves.size());
    for (CellIndex cell : moves) {
        text += ' ';
        text += std::to_string(cell);
    }
    return text;
}

bool ParseRecord(std::string_view text, std::vector<CellIndex>& moves, std::string& error) {
    BuildLineTables();
    IntegerReader reader(text);
    long count = 0;
    std::string token;
    const auto countStatus = reader.Next(count, token);
    if (countStatus == IntegerReader::Status::NotANumber ||
        countStatus == IntegerReader::Status::TooLarge) {
        error = NumberError(countStatus, 0, token);
        return false;
    }
    if (count < 0 || count > kCells) {
        error = Format("対局データの手数%ldは範囲外です（0～64のみ可）。", count);
        return false;
    }

    Board board;
    InitBoard(board);
    std::vector<CellIndex> read;
    for (int position = 1; position <= count; ++position) {
        long cell = 0;
        const auto status = reader.Next(cell, token);
        if (status == IntegerReader::Status::End) {
            error = Format("対局データの手が足りません（手数%ldに対して%d手しかありません）。",
                           count, position - 1);
            return false;
        }
        if (status != IntegerReader::Status::Number) {
            error = NumberError(status, position, token);
            return false;
        }
        error = MoveError(board, position, cell);
        if (!error.empty()) return false;
        PlayMove(board, static_cast<CellIndex>(cell));
        read.push_back(static_cast<CellIndex>(cell));
    }
    if (!reader.AtEnd()) {
        error = Format("対局データに手数%ldより多くの手が書かれています。", count);
        return false;
    }
    moves = std::move(read);
    return true;
}

bool LoadRecordFile(const std::string& path, std::vector<CellIndex>& moves, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text, error)) return false;
    if (ParseRecord(text, moves, error)) return true;
    error = Format("ファイル「%s」: %s", path.c_str(), error.c_str());
    return false;
}

bool SaveRecordFile(const std::string& path, const std::vector<CellIndex>& moves,
                    std::string& error) {
    const std::string target = SaveTarget(path);
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    auto fail = [&](int code) {
        error = Format("ファイル「%s」に保存できません（%s）。元のファイルはそのままです。",
                       path.c_str(), SystemError(code).c_str());
        return false;
    };
    if (fd < 0) return fail(errno);

    // A replaced file keeps its permissions.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);

    const bool written = WriteAll(fd, FormatRecord(moves)) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int code = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    SyncDirectory(DirectoryOf(target));
    return true;
}

}  // namespace zandrik
