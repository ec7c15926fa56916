// The commentary of the decision: its fixed texts and the reports and trace
// lines it hands to the report function (commentary.cpp).
#pragma once

#include <cstdio>
#include <string>

#include "engine/player.h"

namespace zandrik::detail {

// The commentary's marks, and its texts in the chosen language (looked up at
// each report, so that the catalog chosen at start is the one they come from).
namespace msg {
inline constexpr const char* kStar = "*";
inline constexpr const char* kEnd = "";
std::string CheckOpponentChase();
std::string None();
std::string ThereIs();
std::string ThereMayBe();
std::string BlockingMoves();
std::string IBlock();
std::string UnsureToBlock();
std::string CannotBlock();
std::string HoldOn();
std::string Losing();
std::string CheckOwnChase();
std::string NotFound();
std::string Found();
std::string Standard();
std::string OwnThree();
std::string BlockThree();
std::string BlockOneOfThrees();
}  // namespace msg

class Commentary {
  public:
    explicit Commentary(const ThinkContext& context) : context_(context) {}

    void Say(const std::string& text, bool lineBreak) const {
        if (context_.report) context_.report(text, lineBreak);
    }
    void Say(const char* text, bool lineBreak) const {
        if (context_.report) context_.report(text, lineBreak);
    }

    void Trace(const char* format, int number, CellIndex cell, int score) const {
        if (!context_.debugTrace) return;
        const CellCoord c = CoordOf(cell);
        char text[64];
        std::snprintf(text, sizeof text, format, number, c.x, c.y, c.z, score);
        Say(text, true);
    }

  private:
    const ThinkContext& context_;
};

}  // namespace zandrik::detail
