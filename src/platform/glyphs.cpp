/*
 * Draws one arrow polygon in two colourings and packs both pixmaps into a single icon, each under
 * the button state it serves.
 */
#include "platform/glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace zandrik::platform {

namespace {

inline constexpr int GlyphSize = 16;

// A left arrow: a triangular head and a shaft, mirrored for the right one.
QPixmap DrawArrow(ArrowDirection direction, const QColor& fill, const QColor& rim) {
    QPixmap pixmap(GlyphSize, GlyphSize);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPolygon arrow({QPoint(1, 8), QPoint(8, 1), QPoint(8, 5), QPoint(14, 5), QPoint(14, 11),
                    QPoint(8, 11), QPoint(8, 15)});
    if (direction == ArrowDirection::Right) {
        // Mirrors within 0 to 15: the tip at x = 1 moves to 14, and the shaft's end at 14 moves to
        // 1.
        for (QPoint& p : arrow) p.setX(GlyphSize - 1 - p.x());
    }
    QPainter painter(&pixmap);
    painter.setPen(rim);
    painter.setBrush(fill);
    painter.drawPolygon(arrow);
    return pixmap;
}

}  // namespace

QIcon ArrowGlyph(ArrowDirection direction) {
    QIcon icon;
    icon.addPixmap(DrawArrow(direction, QColor(255, 0, 0), QColor(128, 0, 0)), QIcon::Normal);
    icon.addPixmap(DrawArrow(direction, QColor(192, 192, 192), QColor(128, 128, 128)),
                   QIcon::Disabled);
    return icon;
}

}  // namespace zandrik::platform
