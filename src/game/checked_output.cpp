/*
 * Gathers output in a block that Drain hands to WriteAll when the block is full, on a flush or at
 * destruction. Once error_ is set, Drain drops the text it is given. WriteStandardOutput goes
 * round the buffer.
 */
#include "game/checked_output.h"

#include <unistd.h>

#include <cerrno>

#include "engine/texts.h"
#include "game/message_text.h"
#include "game/write_all.h"

namespace zandrik {

CheckedOutputBuffer::CheckedOutputBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CheckedOutputBuffer::~CheckedOutputBuffer() {
    Drain();
}

bool CheckedOutputBuffer::Drain() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Reset before the write, so there is room again even after a failure; pending still views the
    // same bytes.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (error_ != 0) return false;
    if (WriteAll(fd_, pending)) return true;
    // Must not be 0, which would let later blocks through.
    error_ = errno != 0 ? errno : EIO;
    return false;
}

CheckedOutputBuffer::int_type CheckedOutputBuffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    // With eof there is no character to store, and not_eof returns a value that means success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int CheckedOutputBuffer::sync() {
    return Drain() ? 0 : -1;
}

std::string OutputFailureText(int code) {
    return Arg(Tr("Output", "結果を標準出力に書き込めません（%1）。"),
               {code != 0 ? SystemErrorText(code) : Tr("Output", "書き込みに失敗しました")});
}

bool WriteStandardOutput(std::string_view text, std::string& error) {
    if (WriteAll(STDOUT_FILENO, text)) return true;
    error = OutputFailureText(errno);
    return false;
}

}  // namespace zandrik
