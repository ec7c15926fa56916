/*
 * Supplies the commentary's wording. Each message passes Japanese text to Tr under the context
 * "Commentary" and returns the result as a string of its own. The texts that carry a value look up
 * the whole sentence with its %1 first and have Arg fill it afterwards, so a translation can put
 * the value where its grammar needs it.
 */
#include "engine/commentary.h"

#include "engine/texts.h"

namespace zandrik {
namespace detail {

namespace msg {
std::string CheckOpponentChase() {
    return Tr("Commentary", "相手の「３追い」をチェックします。");
}
std::string None() {
    return Tr("Commentary", "ありません。");
}
std::string ThereIs() {
    return Tr("Commentary", "あります。");
}
// Worded as a possibility, between the plain yes of ThereIs and the plain no of None.
std::string ThereMayBe() {
    return Tr("Commentary", "あるかも知れません。");
}
std::string BlockingMoves() {
    return Tr("Commentary", "阻止手順：");
}
std::string IBlock() {
    return Tr("Commentary", "阻止します：");
}
std::string UnsureToBlock() {
    return Tr("Commentary", "阻止できるかどうか分かりません。");
}
std::string CannotBlock() {
    return Tr("Commentary", "阻止できません。");
}
std::string HoldOn() {
    return Tr("Commentary", "３を作ってねばります。");
}
std::string Losing() {
    return Tr("Commentary", "負けそうです。");
}
std::string CheckOwnChase() {
    return Tr("Commentary", "「３追い」をチェックします。");
}
std::string NotFound() {
    return Tr("Commentary", "発見できませんでした。");
}
std::string Found() {
    return Tr("Commentary", "勝ち手順を発見しました。");
}
std::string Standard() {
    return Tr("Commentary", "標準：");
}
std::string OwnThree() {
    return Tr("Commentary", "３がありました。私の勝です。");
}
std::string BlockThree() {
    return Tr("Commentary", "相手の３をとめます。");
}
// Unlike BlockThree, this tells the player that the opponent has several threes and that just one
// gets stopped.
std::string BlockOneOfThrees() {
    return Tr("Commentary", "相手に３が複数ありますが1つは止めます。");
}
}  // namespace msg

}  // namespace detail

std::string CellText(CellIndex cell) {
    const CellCoord c = CoordOf(cell);
    char text[32];
    // Three single-digit coordinates need 8 bytes with the terminator; snprintf would cut a longer
    // text rather than overrun the buffer.
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.x, c.y, c.z);
    return text;
}

std::string MoveText(CellIndex cell) {
    return Arg(Tr("Commentary", "%1に打ちます。"), {CellText(cell)});
}

std::string ThinkingTimeText(double seconds) {
    char number[32];
    // Rounded to two decimals, so 1.234 gives "1.23"; the decimal mark follows the C locale.
    std::snprintf(number, sizeof number, "%.2f", seconds);
    return Arg(Tr("Commentary", "考慮時間＝%1秒"), {number});
}

}  // namespace zandrik
