#include "game/record_file.h"

#include <climits>
#include <string>

#include "engine/texts.h"
#include "game/file_save.h"
#include "game/message_text.h"
#include "game/text_file.h"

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

// What the user wrote, for quoting in a one-line message.
std::string Quote(const std::string& token) {
    constexpr std::size_t kShown = 20;
    return ShowInput(token, kShown);
}

std::string NumberError(IntegerReader::Status status, int position, const std::string& token) {
    const std::string what = position == 0
                                 ? Tr("Record", "手数")
                                 : Arg(Tr("Record", "%1手目のマス"), {std::to_string(position)});
    if (status == IntegerReader::Status::TooLarge)
        return Arg(Tr("Record", "対局データの%1「%2」は大きすぎます。"), {what, Quote(token)});
    return Arg(Tr("Record", "対局データの%1が数ではありません（「%2」）。"), {what, Quote(token)});
}

// Checks one move against the position reached so far; empty when it is legal.
std::string MoveError(const Board& board, int position, long cell) {
    if (cell < 0 || cell >= kCells)
        return Arg(Tr("Record", "対局データの%1手目のマス%2は範囲外です（0～63のみ可）。"),
                   {std::to_string(position), std::to_string(cell)});
    if (board.Result != InPlay)
        return Arg(Tr("Record", "対局データの%1手目は勝負がついた後の手です。"),
                   {std::to_string(position)});
    if (board.Cells[cell] != 0)
        return Arg(Tr("Record", "対局データの%1手目のマス%2には既に石があります。"),
                   {std::to_string(position), std::to_string(cell)});
    return {};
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
    // Even an empty game is saved as "0": a file with nothing in it is no record.
    if (countStatus == IntegerReader::Status::End) {
        error = Tr("Record", "対局データが空です（手数がありません）。");
        return false;
    }
    if (countStatus == IntegerReader::Status::NotANumber ||
        countStatus == IntegerReader::Status::TooLarge) {
        error = NumberError(countStatus, 0, token);
        return false;
    }
    if (count < 0 || count > kCells) {
        error = Arg(Tr("Record", "対局データの手数%1は範囲外です（0～64のみ可）。"),
                    {std::to_string(count)});
        return false;
    }

    Board board;
    InitBoard(board);
    std::vector<CellIndex> read;
    for (int position = 1; position <= count; ++position) {
        long cell = 0;
        const auto status = reader.Next(cell, token);
        if (status == IntegerReader::Status::End) {
            error = Arg(
                Tr("Record", "対局データの手が足りません（手数%1に対して%2手しかありません）。"),
                {std::to_string(count), std::to_string(position - 1)});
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
        error = Arg(Tr("Record", "対局データに手数%1より多くの手が書かれています。"),
                    {std::to_string(count)});
        return false;
    }
    moves = std::move(read);
    return true;
}

bool LoadRecordFile(const std::string& path, std::vector<CellIndex>& moves, std::string& error) {
    std::string text;
    if (!ReadUserTextFile(path, kMaxRecordFileSize, text, error)) return false;
    if (ParseRecord(text, moves, error)) return true;
    error = Arg(Tr("Files", "ファイル「%1」: %2"), {ShowPath(path), error});
    return false;
}

bool SaveRecordFile(const std::string& path, const std::vector<CellIndex>& moves,
                    std::string& error, SaveOptions options) {
    // Blanks after the last number read as nothing: an in-place rewrite
    // killed before its cut still leaves the new record.
    options.padding = ' ';
    return SaveFileContents(path, FormatRecord(moves), error, options);
}

}  // namespace zandrik
