#include "platform/glyphs.h"

#include <gtest/gtest.h>

#include <QImage>

namespace zandrik::platform {
namespace {

QImage Glyph(ArrowDirection direction, QIcon::Mode mode) {
    return ArrowGlyph(direction).pixmap(16, 16, mode).toImage();
}

TEST(ArrowGlyph, EnabledArrowIsRedAndDisabledOneGrey) {
    const QColor enabled = Glyph(ArrowDirection::Left, QIcon::Normal).pixelColor(8, 8);
    const QColor disabled = Glyph(ArrowDirection::Left, QIcon::Disabled).pixelColor(8, 8);
    EXPECT_EQ(enabled, QColor(255, 0, 0));
    EXPECT_EQ(disabled.red(), disabled.green());
    EXPECT_EQ(disabled.green(), disabled.blue());
}

TEST(ArrowGlyph, ArrowsPointTheirWay) {
    // The head is on the arrow's side: a pixel near the tip row's far end is
    // filled only on that side.
    const QImage left = Glyph(ArrowDirection::Left, QIcon::Normal);
    const QImage right = Glyph(ArrowDirection::Right, QIcon::Normal);
    EXPECT_GT(left.pixelColor(3, 8).alpha(), 0);
    EXPECT_EQ(left.pixelColor(12, 2).alpha(), 0);
    EXPECT_GT(right.pixelColor(12, 8).alpha(), 0);
    EXPECT_EQ(right.pixelColor(3, 2).alpha(), 0);
}

}  // namespace
}  // namespace zandrik::platform
