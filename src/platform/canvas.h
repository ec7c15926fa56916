// An off-screen picture with a drawing surface in the manner the game draws:
// a pen (colour, width), a brush (colour, solid or clear), filled rectangles,
// move-to/line-to strokes, ellipses in a box and short texts. This and
// ClientArea are the only places that know how Qt draws.
//
// Besides its pixels the picture keeps the primitives it was drawn with, so
// that a window can show it at any size and at the screen's own resolution
// (Render), sharp instead of a stretched copy of the pixels.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

inline QColor ToQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}

enum class BrushStyle { Solid, Clear };

// Where a text stands against its anchor point: beginning there, centred on
// it or ending there. Vertically it is always centred on the point.
enum class TextAlign { Left, Centre, Right };

// One drawing step with the pen, brush and font it was drawn with.
struct Primitive {
    enum class Kind { Fill, Line, Ellipse, Text };
    Kind kind;
    // A box (left, top) to (right, bottom) for Fill and Ellipse, the end
    // points for Line, the anchor point in (x1, y1) for Text.
    int x1, y1, x2, y2;
    Color pen;
    int penWidth;
    Color brush;
    BrushStyle brushStyle;
    std::string text;
    TextAlign align;
    int fontHeight;
};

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
    // Pixel height of the window font that texts are written in.
    void SetFontHeight(int pixels) { fontHeight_ = pixels; }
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
    // A line of UTF-8 text in the pen colour, placed against (x, y) by align.
    // In the picture's own pixels it is drawn without smoothing, in pure
    // pen colour.
    void TextOut(int x, int y, std::string_view text, TextAlign align);

    // Ends the open painting session so the image can be read or copied.
    void Flush();

  private:
    void Draw(Primitive primitive);
    Primitive WithPenAndBrush(Primitive::Kind kind, int x1, int y1, int x2, int y2) const;

    Bitmap& owner_;
    std::unique_ptr<QPainter> painter_;
    Color penColor_ = Black;
    int penWidth_ = 1;
    Color brushColor_ = White;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    int fontHeight_ = 12;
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

    // The primitives that make the present picture, oldest first. A fill of
    // the whole picture hides everything before it, which is then dropped.
    const std::vector<Primitive>& Primitives() const { return primitives_; }
    // Draws the picture again with the painter, in the picture's own
    // coordinates: the painter's transformation places and scales it, and
    // its render hints decide the smoothing. The white the picture starts
    // with is part of it.
    void Render(QPainter& painter) const;

  private:
    friend class Canvas;
    void Resize(int width, int height);

    // The sizes are kept apart from the image: an image with one side 0 is
    // null and forgets the other side.
    int width_ = 0;
    int height_ = 0;
    QImage image_;
    std::vector<Primitive> primitives_;
    Canvas canvas_;
};

}  // namespace zandrik::platform
