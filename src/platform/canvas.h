// An off-screen picture with a drawing surface in the manner the game draws:
// a pen (colour, width), a brush (colour, solid or clear), filled rectangles,
// move-to/line-to strokes and ellipses in a box. This and ClientArea are the
// only places that know how Qt draws.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

class QPainter;

namespace zandrik::platform {

struct Color {
    std::uint8_t r, g, b;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color White{255, 255, 255};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Lime{0, 255, 0};

enum class BrushStyle { Solid, Clear };

class Bitmap;

// The drawing surface of a Bitmap. Primitives take the box corners as
// (left, top) to (right, bottom), the right and bottom edges excluded.
class Canvas {
  public:
    explicit Canvas(Bitmap& owner);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void SetPenColor(Color color) { penColor_ = color; }
    void SetPenWidth(int width) { penWidth_ = width; }
    void SetBrushColor(Color color) { brushColor_ = color; }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    Color PenColor() const { return penColor_; }
    int PenWidth() const { return penWidth_; }
    Color BrushColor() const { return brushColor_; }
    BrushStyle Brush() const { return brushStyle_; }

    // Fills with the brush colour, without an outline.
    void FillRect(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    // Strokes with the pen from the current position; the end becomes current.
    void LineTo(int x, int y);
    // Outlined with the pen, filled with the brush unless it is clear.
    void Ellipse(int left, int top, int right, int bottom);

    // Ends the open painting session so the image can be read or copied.
    void Flush();

  private:
    QPainter& Painter();
    void ApplyPen(QPainter& painter) const;

    Bitmap& owner_;
    std::unique_ptr<QPainter> painter_;
    Color penColor_ = Black;
    int penWidth_ = 1;
    Color brushColor_ = White;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    int penX_ = 0;
    int penY_ = 0;
};

// The picture: an RGB image of a fixed size with its surface.
class Bitmap {
  public:
    Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Resizing keeps nothing of the old picture; the new pixels are white.
    void SetWidth(int width);
    void SetHeight(int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    Canvas& Surface() { return canvas_; }
    // The finished picture; any drawing still in progress is completed first.
    const QImage& Image();
    Color Pixel(int x, int y);

  private:
    friend class Canvas;
    void Resize(int width, int height);

    // The sizes are kept apart from the image: an image with one side 0 is
    // null and forgets the other side.
    int width_ = 0;
    int height_ = 0;
    QImage image_;
    Canvas canvas_;
};

}  // namespace zandrik::platform
