// Button glyphs drawn by the program itself: a 16 × 16 red arrow, with a
// greyed copy that the button shows while it is disabled.
#pragma once

#include <QIcon>

namespace zandrik::platform {

enum class ArrowDirection { Left, Right };

QIcon ArrowGlyph(ArrowDirection direction);

}  // namespace zandrik::platform
