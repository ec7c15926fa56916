#include "platform/client_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/canvas.h"

namespace zandrik::platform {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole area with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    activePainter_ = &painter;
    if (onPaint_) onPaint_();
    activePainter_ = nullptr;
}

void ClientArea::StretchDraw(Bitmap& picture) {
    if (activePainter_ == nullptr) return;
    activePainter_->drawImage(QRect(0, 0, width(), height()), picture.Image());
}

void ClientArea::PaintNow() {
    repaint();
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize_) onResize_();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    MouseButton button = MouseButton::Left;
    if (event->button() == Qt::RightButton) button = MouseButton::Right;
    if (event->button() == Qt::MiddleButton) button = MouseButton::Middle;
    const QPoint p = event->position().toPoint();
    if (onMouseDown_) onMouseDown_(button, p.x(), p.y());
}

}  // namespace zandrik::platform
