#include "platform/canvas.h"

#include <QPainter>

namespace zandrik::platform {

namespace {

QColor ToQt(Color c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

Canvas::Canvas(Bitmap& owner) : owner_(owner) {}

Canvas::~Canvas() {
    Flush();
}

// One painter stays open across primitives: opening one per stroke would cost
// more than the strokes themselves.
QPainter& Canvas::Painter() {
    if (!painter_) painter_ = std::make_unique<QPainter>(&owner_.image_);
    return *painter_;
}

void Canvas::Flush() {
    painter_.reset();
}

void Canvas::ApplyPen(QPainter& painter) const {
    QPen pen(ToQt(penColor_));
    pen.setWidth(penWidth_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
    if (owner_.image_.isNull()) return;
    Painter().fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQt(brushColor_));
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    if (!owner_.image_.isNull()) {
        QPainter& painter = Painter();
        ApplyPen(painter);
        painter.drawLine(penX_, penY_, x, y);
    }
    MoveTo(x, y);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    if (owner_.image_.isNull()) return;
    QPainter& painter = Painter();
    ApplyPen(painter);
    if (brushStyle_ == BrushStyle::Solid) {
        painter.setBrush(ToQt(brushColor_));
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(QRect(left, top, right - left, bottom - top));
}

Bitmap::Bitmap() : canvas_(*this) {}

void Bitmap::Resize(int width, int height) {
    canvas_.Flush();
    width_ = width;
    height_ = height;
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void Bitmap::SetWidth(int width) {
    Resize(width, height_);
}

void Bitmap::SetHeight(int height) {
    Resize(width_, height);
}

const QImage& Bitmap::Image() {
    canvas_.Flush();
    return image_;
}

Color Bitmap::Pixel(int x, int y) {
    const QRgb rgb = Image().pixel(x, y);
    return Color{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                 static_cast<std::uint8_t>(qBlue(rgb))};
}

}  // namespace zandrik::platform
