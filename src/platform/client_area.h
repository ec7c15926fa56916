// The client area of a window as the game uses it: a surface that hands its
// paint, resize and mouse-down events to handlers, and on which a Bitmap is
// presented stretched over the whole area.
#pragma once

#include <QWidget>

#include <functional>

namespace zandrik::platform {

class Bitmap;

enum class MouseButton { Left, Right, Middle };

class ClientArea : public QWidget {
    Q_OBJECT
  public:
    using PaintHandler = std::function<void()>;
    using ResizeHandler = std::function<void()>;
    using MouseDownHandler = std::function<void(MouseButton button, int x, int y)>;

    explicit ClientArea(QWidget* parent = nullptr);

    void OnPaint(PaintHandler handler) { onPaint_ = std::move(handler); }
    void OnResize(ResizeHandler handler) { onResize_ = std::move(handler); }
    void OnMouseDown(MouseDownHandler handler) { onMouseDown_ = std::move(handler); }

    // Valid only inside the paint handler: copies the whole picture onto the
    // area from (0, 0) to (width, height), scaling each axis independently.
    void StretchDraw(Bitmap& picture);

    // Paints now, not at the next turn of the event loop.
    void PaintNow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    PaintHandler onPaint_;
    ResizeHandler onResize_;
    MouseDownHandler onMouseDown_;
    class QPainter* activePainter_ = nullptr;
};

}  // namespace zandrik::platform
