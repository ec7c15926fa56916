// Standard output whose every failed write is seen when it happens, with its
// reason: a full disk or a reader that went away ends a command at once, in
// words that say why.
#pragma once

#include <array>
#include <streambuf>
#include <string>
#include <string_view>

namespace zandrik {

// A stream buffer over a file descriptor. It writes in blocks and on every
// flush; the first write that fails is remembered with its errno, and
// nothing more is written after it (the stream goes bad).
class CheckedOutputBuffer : public std::streambuf {
  public:
    explicit CheckedOutputBuffer(int fd);
    ~CheckedOutputBuffer() override;
    CheckedOutputBuffer(const CheckedOutputBuffer&) = delete;
    CheckedOutputBuffer& operator=(const CheckedOutputBuffer&) = delete;

    // The errno of the failed write; 0 while every write went through.
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 8192> buffer_{};
};

// "結果を標準出力に書き込めません（ディスクに空きがありません）。" for an
// errno; without one (0), the reason is not known.
std::string OutputFailureText(int code);

// Writes all of `text` to standard output at once; false with
// OutputFailureText in `error` when it could not be written.
bool WriteStandardOutput(std::string_view text, std::string& error);

}  // namespace zandrik
