// The client area of a window as the game uses it: a surface that hands its
// paint and resize events, its clicks and its drags to handlers, and on which
// a Bitmap is presented.
#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QPainter;

#include "platform/canvas.h"

namespace zandrik::platform {

enum class MouseButton { Left, Right, Middle };

class ClientArea : public QWidget {
    Q_OBJECT
  public:
    using PaintHandler = std::function<void()>;
    using ResizeHandler = std::function<void()>;
    using ClickHandler = std::function<void(MouseButton button, int x, int y)>;
    // dx, dy: the pointer's offset from where the button went down; first
    // is set on the first report of a drag.
    using DragHandler = std::function<void(int dx, int dy, bool first)>;

    explicit ClientArea(QWidget* parent = nullptr);

    void OnPaint(PaintHandler handler) { onPaint_ = std::move(handler); }
    void OnResize(ResizeHandler handler) { onResize_ = std::move(handler); }
    // A button pressed and released without the pointer moving further than
    // the platform's drag distance in between. The handler gets the point
    // where the button went down.
    void OnClick(ClickHandler handler) { onClick_ = std::move(handler); }
    // The pointer moved further than the drag distance with a button down:
    // from then on every move is reported, and the release is no click.
    void OnDrag(DragHandler handler) { onDrag_ = std::move(handler); }

    // Valid only inside the paint handler: shows the picture in `target`
    // (scaled to its size) and fills the rest of the area with `around`. At
    // the picture's own size on a screen of one device pixel per pixel it is
    // an exact copy of the pixels; otherwise it is drawn again from its
    // primitives at the screen's resolution, smoothed.
    void DrawPicture(Bitmap& picture, const QRect& target, Color around);
    // Valid only inside the paint handler, after DrawPicture: `draw` paints
    // over the picture in the picture's own coordinates (a picture of size
    // `picture` shown in `target`), smoothed; the picture's pixels stay as
    // they are.
    void DrawOverPicture(const QRect& target, QSize picture,
                         const std::function<void(QPainter& painter)>& draw);

    // Paints now, not at the next turn of the event loop.
    void PaintNow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    PaintHandler onPaint_;
    ResizeHandler onResize_;
    ClickHandler onClick_;
    DragHandler onDrag_;
    class QPainter* activePainter_ = nullptr;

    // The press in progress, if any.
    bool pressed_ = false;
    bool dragging_ = false;
    Qt::MouseButton pressQtButton_ = Qt::NoButton;
    MouseButton pressButton_ = MouseButton::Left;
    QPoint pressPoint_;
};

}  // namespace zandrik::platform
