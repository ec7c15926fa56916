/*
 * Builds the variable parts of one-line messages. ShowInput walks the text from the front, turns
 * each character into a piece, either itself or an escape, and appends whole pieces until the next
 * would pass the limit. DecodeUtf8 decides how many bytes a non-ASCII character takes, and
 * IsHiddenControl whether it must be escaped. SystemErrorText is separate: a table of errno values
 * with a numeric fallback.
 */
#include "game/message_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/texts.h"

namespace zandrik {
namespace {

constexpr std::size_t kShownPathBytes = 160;
// Three bytes in UTF-8, added on top of the limit.
constexpr std::string_view kCutMark = "…";

std::string Hex(const char* prefix, unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%0*x", prefix, digits, value);
    return buffer;
}

std::string EscapeControl(unsigned char c) {
    switch (c) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case 27:
            return "\\e";
        default:
            return Hex("\\x", c, 2);
    }
}

// The length of the UTF-8 character at the start of `text` and its code
// point; 0 when the bytes there are not well-formed UTF-8.
std::size_t DecodeUtf8(std::string_view text, char32_t& code) {
    // Reads without a bounds check: `text` must not be empty, and the length test below has to
    // come before the loop.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up would pass U+10FFFF, so
    // neither is taken as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 80 AE goes 0x2, 0x80, 0x202E.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Refuses overlong forms (E0 80 AF would give 0x2F, below the 0x800 minimum for three bytes),
    // values past the Unicode range and UTF-16 surrogates.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Characters that are printable in the strict sense yet move the cursor,
// reorder the line, end it on some terminals, or cannot be seen at all.
bool IsHiddenControl(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
           (code >= 0x200B && code <= 0x200F) || code == 0x061C || code == 0xFEFF;
}

}  // namespace

std::string ShowInput(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare as less
        // than 0x20.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string piece;
        std::size_t used = 1;
        if (c == '\\') {
            piece = "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            piece = EscapeControl(c);
        } else if (c < 0x80) {
            piece = static_cast<char>(c);
        } else {
            char32_t code = 0;
            used = DecodeUtf8(text.substr(i), code);
            if (used == 0) {
                // Steps over just one byte, so a valid character right after a bad byte is still
                // recognised.
                used = 1;
                piece = Hex("\\x", c, 2);
            } else if (IsHiddenControl(code)) {
                piece = Hex("\\u", static_cast<unsigned>(code), 4);
            } else {
                piece = std::string(text.substr(i, used));
            }
        }
        // Tested before appending, so a piece goes in whole or not at all. With limit 80 and 79
        // bytes shown, a three-byte character is left out and the result is 79 bytes plus the
        // mark.
        if (shown.size() + piece.size() > limit) {
            shown += kCutMark;
            return shown;
        }
        shown += piece;
        i += used;
    }
    return shown;
}

std::string ShowPath(std::string_view path) {
    return ShowInput(path, kShownPathBytes);
}

std::string SystemErrorText(int code) {
    switch (code) {
        case ENOENT:
            return Tr("System", "ファイルがありません");
        case EACCES:
        case EPERM:
            return Tr("System", "アクセスが許可されていません");
        case EISDIR:
            return Tr("System", "フォルダーです");
        case ENOTDIR:
            return Tr("System", "パスの途中にフォルダーでないものがあります");
        case ENOSPC:
            return Tr("System", "ディスクに空きがありません");
#ifdef EDQUOT
        case EDQUOT:
            return Tr("System", "ディスクの使用量の上限に達しました");
#endif
        case EFBIG:
            return Tr("System", "ファイルが許される大きさを超えます");
        case EROFS:
            return Tr("System", "読み取り専用のファイルシステムです");
        case ENAMETOOLONG:
            return Tr("System", "名前が長すぎます");
        case ELOOP:
            return Tr("System", "シンボリックリンクが多すぎるか循環しています");
        case EIO:
            return Tr("System", "入出力エラーです");
        case EMFILE:
        case ENFILE:
            return Tr("System", "開いているファイルが多すぎます");
        case ENOMEM:
            return Tr("System", "メモリが足りません");
        case EBUSY:
        case ETXTBSY:
            return Tr("System", "使用中です");
        case EEXIST:
            return Tr("System", "既にあります");
        case ENXIO:
        case ENODEV:
            return Tr("System", "相手の装置がありません");
        // EWOULDBLOCK has the same value on Linux, so a case for it would be a duplicate label.
        case EAGAIN:
            return Tr("System", "今すぐには読み書きできません");
        case EBADF:
            return Tr("System", "開かれていません");
        case EPIPE:
            return Tr("System", "読み手がいません");
        case EXDEV:
            return Tr("System", "別のファイルシステムをまたいでいます");
        case EINVAL:
            return Tr("System", "この操作はこのファイルにはできません");
        default:
            break;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 32)
    // A GNU extension since glibc 2.32; it returns null for a number it does not know, which then
    // falls through to the number alone.
    if (const char* name = strerrorname_np(code))
        return Arg(Tr("System", "システムエラー %1（%2）"), {std::to_string(code), name});
#endif
    return Arg(Tr("System", "システムエラー %1"), {std::to_string(code)});
}

}  // namespace zandrik
