// The commentary of the decision: its fixed texts and the reports and trace
// lines it hands to the report function (commentary.cpp).
#pragma once

#include <cstdio>
#include <string>

#include "engine/player.h"

namespace zandrik::detail {

// The commentary's fixed texts, made once rather than at every report.
namespace msg {
extern const std::string kStar;
extern const std::string kEnd;
extern const std::string kCheckOpponentChase;
extern const std::string kNone;
extern const std::string kThereIs;
extern const std::string kThereMayBe;
extern const std::string kBlockingMoves;
extern const std::string kIBlock;
extern const std::string kUnsureToBlock;
extern const std::string kCannotBlock;
extern const std::string kHoldOn;
extern const std::string kLosing;
extern const std::string kCheckOwnChase;
extern const std::string kNotFound;
extern const std::string kFound;
extern const std::string kStandard;
extern const std::string kOwnThree;
extern const std::string kBlockThree;
extern const std::string kBlockOneOfThrees;
}  // namespace msg

class Commentary {
  public:
    explicit Commentary(const ThinkContext& context) : context_(context) {}

    void Say(const std::string& text, bool lineBreak) const {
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
