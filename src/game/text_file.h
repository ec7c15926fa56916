// Reading a text file the user named. Whatever the name turns out to be (a
// named pipe, a device, a directory, a file of gigabytes, a file that fails
// half-way), the read ends at once with a one-line Japanese message instead
// of waiting, growing without bound or passing a failure off as text.
#pragma once

#include <cstddef>
#include <string>

namespace zandrik {

// Reads the whole of `path` into `text`. Refused, with a message naming the
// file in `error`: anything but a regular file (checked on the opened
// descriptor, which is opened without blocking so that a named pipe cannot
// hold the caller), a file larger than `maxBytes` (refused from its size
// before reading, and again if more arrives while reading), and a read
// error. An empty file is read as empty text; whether that is acceptable is
// the caller's to say. A leading UTF-8 byte-order mark is dropped: it marks
// the encoding, not the text.
bool ReadUserTextFile(const std::string& path, std::size_t maxBytes, std::string& text,
                      std::string& error);

// The message for a file refused because of its type, e.g. "「x」は名前付き
// パイプで、通常のファイルではありません。"; `mode` is a stat mode.
std::string NotARegularFileText(const std::string& path, unsigned mode);

}  // namespace zandrik
