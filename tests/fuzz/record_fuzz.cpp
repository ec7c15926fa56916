// libFuzzer target for the record reader: whatever the text, the reader must
// neither crash nor accept a record the game could not replay, and what it
// accepts must come back unchanged through the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/record_file.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

bool IsReplayable(const std::vector<zandrik::CellIndex>& moves) {
    bool seen[zandrik::kCells] = {};
    for (zandrik::CellIndex cell : moves) {
        if (cell >= zandrik::kCells || seen[cell]) return false;
        seen[cell] = true;
    }
    return moves.size() <= zandrik::kCells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<zandrik::CellIndex> before = {1, 2, 3};
    std::vector<zandrik::CellIndex> moves = before;
    std::string error;
    if (!zandrik::ParseRecord(text, moves, error)) {
        Require(moves == before);
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    Require(IsReplayable(moves));
    std::vector<zandrik::CellIndex> again;
    Require(zandrik::ParseRecord(zandrik::FormatRecord(moves), again, error));
    Require(again == moves);
    return 0;
}
