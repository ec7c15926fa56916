#include "engine/commentary.h"

namespace zandrik {
namespace detail {

namespace msg {
const std::string kStar = "*";
const std::string kEnd = "";
const std::string kCheckOpponentChase = "相手の「３追い」をチェックします。";
const std::string kNone = "ありません。";
const std::string kThereIs = "あります。";
const std::string kThereMayBe = "あるかも知れません。";
const std::string kBlockingMoves = "阻止手順：";
const std::string kIBlock = "阻止します：";
const std::string kUnsureToBlock = "阻止できるかどうか分かりません。";
const std::string kCannotBlock = "阻止できません。";
const std::string kHoldOn = "３を作ってねばります。";
const std::string kLosing = "負けそうです。";
const std::string kCheckOwnChase = "「３追い」をチェックします。";
const std::string kNotFound = "発見できませんでした。";
const std::string kFound = "勝ち手順を発見しました。";
const std::string kStandard = "標準：";
const std::string kOwnThree = "３がありました。私の勝です。";
const std::string kBlockThree = "相手の３をとめます。";
const std::string kBlockOneOfThrees = "相手に３が複数ありますが1つは止めます。";
}  // namespace msg

}  // namespace detail

std::string CellText(CellIndex cell) {
    const CellCoord c = CoordOf(cell);
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.x, c.y, c.z);
    return text;
}

std::string MoveText(CellIndex cell) {
    return CellText(cell) + "に打ちます。";
}

std::string ThinkingTimeText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "考慮時間＝%.2f秒", seconds);
    return text;
}

}  // namespace zandrik
