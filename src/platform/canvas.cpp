/*
 * Turns drawing calls into pixels and, alongside, into a list of primitives that can be painted
 * again. Each Canvas call packs the current pen, brush and font into a Primitive, which Draw
 * paints on the owner's image and appends to the owner's list; Render replays that list through
 * the same Paint. The painter on the image stays open between strokes, so it has to be flushed
 * before the image is read or replaced, as Image and Resize do.
 */
#include "platform/canvas.h"

#include <QPainter>

#include "platform/fonts.h"

namespace zandrik::platform {

namespace {

void ApplyPen(QPainter& painter, const Primitive& p) {
    QPen pen(ToQColor(p.pen));
    pen.setWidth(p.penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
}

// Wide enough for any text the picture holds; the text is placed inside by
// its alignment, so only the box's anchored side matters.
inline constexpr int TextBoxWidth = 1000;

void DrawText(QPainter& painter, const Primitive& p) {
    QFont font = WindowFont(p.fontHeight);
    // Clearing the hint is only a request to Qt; the font's style strategy is what forces
    // hard-edged glyphs.
    if (!painter.testRenderHint(QPainter::TextAntialiasing)) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    painter.setFont(font);
    painter.setPen(ToQColor(p.pen));
    // The box is centred on y1: with font height 12 and y1 50 it runs from 38 to 62.
    const int height = 2 * p.fontHeight;
    int left = p.x1;
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (p.align) {
        case TextAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case TextAlign::Centre:
            // With x1 300 the box spans -200 to 800, so its middle falls on the anchor again.
            left -= TextBoxWidth / 2;
            flags |= Qt::AlignHCenter;
            break;
        case TextAlign::Right:
            left -= TextBoxWidth;
            flags |= Qt::AlignRight;
            break;
    }
    painter.drawText(QRect(left, p.y1 - height / 2, TextBoxWidth, height), flags,
                     QString::fromUtf8(p.text.data(), static_cast<qsizetype>(p.text.size())));
}

// The one place a primitive becomes paint, for the picture's own pixels and
// for every rendering of it alike.
void Paint(QPainter& painter, const Primitive& p) {
    switch (p.kind) {
        case Primitive::Kind::Fill:
            // A QRect made from two points includes both, hence the -1: a fill from 0 to 10 covers
            // pixels 0 to 9.
            painter.fillRect(QRect(QPoint(p.x1, p.y1), QPoint(p.x2 - 1, p.y2 - 1)),
                             ToQColor(p.brush));
            break;
        case Primitive::Kind::Line:
            ApplyPen(painter, p);
            painter.drawLine(p.x1, p.y1, p.x2, p.y2);
            break;
        case Primitive::Kind::Ellipse:
            ApplyPen(painter, p);
            if (p.brushStyle == BrushStyle::Solid) {
                painter.setBrush(ToQColor(p.brush));
            } else {
                // The painter is shared between primitives, so without this a clear ellipse would
                // take the fill of an earlier solid one.
                painter.setBrush(Qt::NoBrush);
            }
            painter.drawEllipse(QRect(p.x1, p.y1, p.x2 - p.x1, p.y2 - p.y1));
            break;
        case Primitive::Kind::Text:
            DrawText(painter, p);
            break;
    }
}

}  // namespace

Canvas::Canvas(Bitmap& owner) : owner_(owner) {}

// The painter must end while its image still exists. Bitmap declares canvas_ last, so it is
// destroyed before image_.
Canvas::~Canvas() {
    Flush();
}

void Canvas::Flush() {
    painter_.reset();
}

Primitive Canvas::WithPenAndBrush(Primitive::Kind kind, int x1, int y1, int x2, int y2) const {
    return Primitive{kind,
                     x1,
                     y1,
                     x2,
                     y2,
                     penColor_,
                     penWidth_,
                     brushColor_,
                     brushStyle_,
                     {},
                     TextAlign::Left,
                     fontHeight_};
}

// One painter stays open across primitives: opening one per stroke would cost
// more than the strokes themselves.
void Canvas::Draw(Primitive primitive) {
    // With either side 0 the image is null, and the primitive is neither painted nor recorded.
    if (owner_.image_.isNull()) return;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&owner_.image_);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    Paint(*painter_, primitive);
    owner_.primitives_.push_back(std::move(primitive));
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
    // Colours are opaque, so a fill over the whole picture hides all earlier steps. Dropping them
    // before Draw makes this fill the first entry and keeps the list from growing with each full
    // redraw.
    if (left <= 0 && top <= 0 && right >= owner_.width_ && bottom >= owner_.height_) {
        owner_.primitives_.clear();
    }
    Draw(WithPenAndBrush(Primitive::Kind::Fill, left, top, right, bottom));
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    Draw(WithPenAndBrush(Primitive::Kind::Line, penX_, penY_, x, y));
    MoveTo(x, y);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    Draw(WithPenAndBrush(Primitive::Kind::Ellipse, left, top, right, bottom));
}

void Canvas::TextOut(int x, int y, std::string_view text, TextAlign align) {
    Primitive primitive = WithPenAndBrush(Primitive::Kind::Text, x, y, x, y);
    // Copied because the primitive outlives the caller's view and is read again by Render.
    primitive.text = std::string(text);
    primitive.align = align;
    Draw(std::move(primitive));
}

Bitmap::Bitmap() : canvas_(*this) {}

void Bitmap::Resize(int width, int height) {
    // The open painter is bound to the image that is replaced below.
    canvas_.Flush();
    width_ = width;
    height_ = height;
    primitives_.clear();
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void Bitmap::SetWidth(int width) {
    // From an empty picture, SetWidth(300) leaves a null image but keeps 300 in width_, so a
    // following SetHeight(200) creates 300 by 200.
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

void Bitmap::Render(QPainter& painter) const {
    // Resize's white fill is not among the primitives, so it is repeated here.
    painter.fillRect(QRect(0, 0, width_, height_), Qt::white);
    for (const Primitive& primitive : primitives_) Paint(painter, primitive);
}

}  // namespace zandrik::platform
