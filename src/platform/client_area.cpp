/*
 * A widget that paints through callbacks and sorts mouse input into clicks and drags. While
 * onPaint_ runs, paintEvent publishes its painter in activePainter_; DrawPicture and
 * DrawOverPicture draw with it and do nothing at other times. A press is remembered until its own
 * button is released: enough movement turns it into a drag, otherwise the release reports a click.
 */
#include "platform/client_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace zandrik::platform {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    activePainter_ = &painter;
    if (onPaint_) onPaint_();
    // The painter is local to this call, so the pointer must not outlast it.
    activePainter_ = nullptr;
}

void ClientArea::DrawPicture(Bitmap& picture, const QRect& target, Color around) {
    if (activePainter_ == nullptr) return;
    QPainter& painter = *activePainter_;
    // Qt does not erase the background of an opaque widget, so the bands outside the target have
    // to be filled here.
    for (const QRect& band : QRegion(rect()).subtracted(QRegion(target))) {
        painter.fillRect(band, ToQColor(around));
    }
    // Only when picture pixels and screen pixels match one to one are the pixels copied; otherwise
    // the primitives are replayed at the target's scale.
    if (target.size() == QSize(picture.Width(), picture.Height()) && devicePixelRatio() == 1.0) {
        painter.drawImage(target.topLeft(), picture.Image());
        return;
    }
    if (picture.Width() <= 0 || picture.Height() <= 0) return;
    painter.save();
    // Keeps wide strokes at the picture's edge from spilling into the bands.
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.scale(static_cast<double>(target.width()) / picture.Width(),
                  static_cast<double>(target.height()) / picture.Height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    picture.Render(painter);
    painter.restore();
}

void ClientArea::DrawOverPicture(const QRect& target, QSize picture,
                                 const std::function<void(QPainter& painter)>& draw) {
    if (activePainter_ == nullptr || picture.isEmpty()) return;
    QPainter& painter = *activePainter_;
    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    // Same mapping as in DrawPicture, so draw works in picture coordinates: a picture 400 wide in
    // a target 600 wide scales by 1.5, and x 100 lands 150 from the target's left.
    painter.scale(static_cast<double>(target.width()) / picture.width(),
                  static_cast<double>(target.height()) / picture.height());
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.restore();
}

void ClientArea::PaintNow() {
    // Unlike update(), repaint() runs paintEvent before it returns.
    repaint();
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize_) onResize_();
}

namespace {

MouseButton ButtonOf(const QMouseEvent& event) {
    if (event.button() == Qt::RightButton) return MouseButton::Right;
    if (event.button() == Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::Left;
}

}  // namespace

void ClientArea::mousePressEvent(QMouseEvent* event) {
    // Another button pressed during a press belongs to that press. The same
    // button pressed again means its release went elsewhere (to a popup, say):
    // that press is over.
    if (pressed_ && event->button() != pressQtButton_) return;
    pressed_ = true;
    dragging_ = false;
    // The raw button is kept because ButtonOf reports extra buttons as Left too, which would make
    // their releases indistinguishable.
    pressQtButton_ = event->button();
    pressButton_ = ButtonOf(*event);
    pressPoint_ = event->position().toPoint();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPoint offset = event->position().toPoint() - pressPoint_;
    const bool first = !dragging_;
    // Manhattan length adds both axes: with a drag distance of 10, an offset of (6, 3) is still a
    // click and (6, 4) starts a drag. Once started, moving back does not undo it.
    if (first && offset.manhattanLength() < QApplication::startDragDistance()) return;
    if (first) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    // The offset counts from the press point, not from the previous move, so receivers must not
    // add them up.
    if (onDrag_) onDrag_(offset.x(), offset.y(), first);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != pressQtButton_) return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        unsetCursor();
        return;
    }
    // Reports where the press began, not where the slightly moved pointer was released.
    if (onClick_) onClick_(pressButton_, pressPoint_.x(), pressPoint_.y());
}

}  // namespace zandrik::platform
