/*
 * Loads a file named by the user into a string, or says in one message why it will not.
 * ReadUserTextFile opens first and then judges the opened descriptor, so the file that was checked
 * is the one that is read. The size is tested from fstat and again while reading, and the helpers
 * turn a refused type or size into text.
 */
#include "game/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/texts.h"
#include "game/message_text.h"

namespace zandrik {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Closes the descriptor on whichever return path is taken. Copying is deleted because two owners
// would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Uses the largest unit that divides the limit exactly, so nothing is rounded: 1048576 gives "1
// MiB", 16384 gives "16 KiB", 1536 stays in bytes.
std::string SizeText(std::size_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return Arg(Tr("Files", "%1 バイト"), {std::to_string(bytes)});
}

std::string TooLargeText(const std::string& path, std::size_t maxBytes) {
    return Arg(Tr("Files", "ファイル「%1」は大きすぎます（%2まで）。読み込みません。"),
               {ShowPath(path), SizeText(maxBytes)});
}

}  // namespace

// A mode holds one file type, so at most one test replaces the general wording, which stays for a
// type none of them names.
std::string NotARegularFileText(const std::string& path, unsigned mode) {
    std::string text = Tr("Files", "「%1」は特殊なファイルで、通常のファイルではありません。");
    if (S_ISDIR(mode)) text = Tr("Files", "「%1」はフォルダーで、通常のファイルではありません。");
    if (S_ISFIFO(mode))
        text = Tr("Files", "「%1」は名前付きパイプで、通常のファイルではありません。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        text = Tr("Files", "「%1」はデバイスで、通常のファイルではありません。");
    if (S_ISSOCK(mode)) text = Tr("Files", "「%1」はソケットで、通常のファイルではありません。");
    return Arg(text, {ShowPath(path)});
}

bool ReadUserTextFile(const std::string& path, std::size_t maxBytes, std::string& text,
                      std::string& error) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer, and
    // reading one for data. O_NOCTTY: a terminal named by mistake never
    // becomes ours.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = Arg(Tr("Files", "ファイル「%1」を開けません（%2）。"),
                    {ShowPath(path), SystemErrorText(errno)});
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        error = Arg(Tr("Files", "ファイル「%1」を調べられません（%2）。"),
                    {ShowPath(path), SystemErrorText(errno)});
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotARegularFileText(path, st.st_mode);
        return false;
    }
    // A file of exactly maxBytes is accepted, and a leading byte-order mark counts towards the
    // size.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = TooLargeText(path, maxBytes);
        return false;
    }
    // Collected apart from `text`, which therefore keeps its old contents on every failure.
    std::string read;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Arg(Tr("Files", "ファイル「%1」を読めません（%2）。"),
                        {ShowPath(path), SystemErrorText(errno)});
            return false;
        }
        if (n == 0) break;
        // Files under /proc and the like say size 0 and then give more.
        if (read.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = TooLargeText(path, maxBytes);
            return false;
        }
        read.append(buffer, static_cast<std::size_t>(n));
    }
    if (std::string_view(read).starts_with(kByteOrderMark)) read.erase(0, kByteOrderMark.size());
    text = std::move(read);
    return true;
}

}  // namespace zandrik
