/*
 * Draws the verdicts of a reviewed game as a line of points and turns clicks and keys back into
 * positions. A position number passes through verdictOf, HeightOf and pointAt to become a pixel,
 * while positionAtX goes the other way for the mouse. Mouse and keys meet in choose, which moves
 * the current position and emits positionChosen. Position n means n moves played, so its move is
 * entry n - 1 of moves_.
 */
#include "app/review_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

using zandrik::MoveMark;
using zandrik::SolveResult;
using zandrik::SolveVerdict;

namespace {

constexpr double kMargin = 12;
constexpr double kPointRadius = 3.5;
constexpr double kMarkRadius = 7.5;
// A win at once stands at the full height; one 64 plies away at a fifth of it,
// so that even the longest win is clearly off the middle line.
constexpr double kLowestWin = 0.2;

const QColor kFirstColour(210, 0, 0);
const QColor kSecondColour(0, 0, 210);
const QColor kDrawColour(90, 90, 90);
const QColor kMissedWinColour(230, 120, 0);
const QColor kLosingMoveColour(120, 0, 120);

QColor ColourOf(SolveVerdict verdict) {
    switch (verdict) {
        case SolveVerdict::First:
            return kFirstColour;
        case SolveVerdict::Second:
            return kSecondColour;
        default:
            return kDrawColour;
    }
}

// The height above the middle line, from -1 to 1, or nothing when unknown.
std::optional<double> HeightOf(const SolveResult& result) {
    // The clamp keeps the height between kLowestWin and 1. For a first-player win, 0 plies give
    // 1.0, 32 give 0.6 and 64 give 0.2.
    const double plies = std::clamp(result.plies, 0, 64);
    const double win = 1.0 - (1.0 - kLowestWin) * plies / 64.0;
    switch (result.verdict) {
        case SolveVerdict::First:
            return win;
        case SolveVerdict::Second:
            return -win;
        case SolveVerdict::Draw:
            return 0.0;
        case SolveVerdict::Unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace

ReviewChart::ReviewChart(QWidget* parent) : QWidget(parent) {
    // Lets the chart take the keyboard focus by Tab or click; without it keyPressEvent would not
    // be reached.
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ReviewChart::setReview(std::vector<zandrik::ReviewedMove> moves, int moveCount) {
    moves_ = std::move(moves);
    // The axis never gets shorter than the reviewed list, so each reviewed point stays inside the
    // plot.
    moveCount_ = std::max(moveCount, static_cast<int>(moves_.size()));
    update();
}

void ReviewChart::setCurrentPosition(int moves) {
    current_ = moves;
    update();
}

QSize ReviewChart::sizeHint() const { return {520, 220}; }
QSize ReviewChart::minimumSizeHint() const { return {200, 120}; }

// Below the plot, room for the move numbers.
QRectF ReviewChart::plotRect() const {
    const double numbers = fontMetrics().height() + 2;
    return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin - numbers);
}

// Spreads positions 0 to moveCount_ evenly over the plot's width; an empty game has only the left
// edge, which also avoids dividing by zero.
double ReviewChart::xOf(int position) const {
    const QRectF plot = plotRect();
    if (moveCount_ == 0) return plot.left();
    return plot.left() + plot.width() * position / moveCount_;
}

// The start has no move of its own, so its verdict is the one before the first move. The pointer
// refers into moves_ and holds only until setReview replaces the list.
const SolveResult* ReviewChart::verdictOf(int position) const {
    if (position < 0 || position > static_cast<int>(moves_.size())) return nullptr;
    if (position == 0) return moves_.empty() ? nullptr : &moves_.front().before;
    return &moves_[position - 1].after;
}

std::optional<QPointF> ReviewChart::pointAt(int position) const {
    const SolveResult* result = verdictOf(position);
    if (!result) return std::nullopt;
    const std::optional<double> height = HeightOf(*result);
    if (!height) return std::nullopt;
    const QRectF plot = plotRect();
    // Pixel rows grow downward, so the height is subtracted: in a plot 100 high, 0.6 lies 30 above
    // the centre.
    return QPointF(xOf(position), plot.center().y() - *height * plot.height() / 2);
}

// Clicks up to kMargin beside the plot still count and are clamped to the nearest end. With a
// width of 496 and 40 moves a step is 12.4, so 30 from the left edge is 2.42 steps and gives
// position 2.
int ReviewChart::positionAtX(double x) const {
    const QRectF plot = plotRect();
    if (moveCount_ == 0 || x < plot.left() - kMargin || x > plot.right() + kMargin) return -1;
    const double step = plot.width() / moveCount_;
    return std::clamp(static_cast<int>(std::lround((x - plot.left()) / step)), 0, moveCount_);
}

void ReviewChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const double middle = plot.center().y();

    // The first player's half tinted in its colour, the second's in its own.
    painter.fillRect(QRectF(plot.left(), plot.top(), plot.width(), plot.height() / 2),
                     QColor(255, 235, 235));
    painter.fillRect(QRectF(plot.left(), middle, plot.width(), plot.height() / 2),
                     QColor(235, 235, 255));
    painter.setPen(QPen(kDrawColour, 1));
    painter.drawLine(QPointF(plot.left(), middle), QPointF(plot.right(), middle));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(plot.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, tr("先手必勝"));
    painter.drawText(plot.adjusted(4, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom, tr("後手必勝"));

    // Move numbers every ten moves (every five in a short game).
    const int every = moveCount_ <= 20 ? 5 : 10;
    // A game of 23 moves gets labels at 0, 10 and 20; an empty one gets just the 0.
    for (int position = 0; position <= moveCount_; position += every) {
        const double x = xOf(position);
        painter.setPen(QPen(kDrawColour, 1));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        const QRectF label(x - 20, plot.bottom() + 2, 40, fontMetrics().height());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(position));
    }

    if (current_ >= 0 && current_ <= moveCount_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawLine(QPointF(xOf(current_), plot.top()), QPointF(xOf(current_), plot.bottom()));
    }

    // The course, broken where a verdict is unknown.
    const int known = static_cast<int>(moves_.size());
    QPainterPath course;
    // True while the previous point was known. If only position 3 is unknown, the line ends at 2
    // and moveTo starts a new piece at 4.
    bool drawing = false;
    for (int position = 0; position <= known; ++position) {
        const std::optional<QPointF> point = pointAt(position);
        if (!point) {
            drawing = false;
            continue;
        }
        if (drawing)
            course.lineTo(*point);
        else
            course.moveTo(*point);
        drawing = true;
    }
    painter.setPen(QPen(kDrawColour, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(course);

    // The points are painted after the course so that they lie on top of it. A position without a
    // point shows no mark either.
    for (int position = 0; position <= known; ++position) {
        const std::optional<QPointF> point = pointAt(position);
        if (!point) continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColourOf(verdictOf(position)->verdict));
        painter.drawEllipse(*point, kPointRadius, kPointRadius);
        // The start was reached by no move and so cannot carry a mark; this also keeps the index
        // below from becoming -1.
        if (position == 0) continue;
        const MoveMark mark = moves_[position - 1].mark;
        if (mark == MoveMark::None) continue;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(mark == MoveMark::MissedWin ? kMissedWinColour : kLosingMoveColour, 2.5));
        painter.drawEllipse(*point, kMarkRadius, kMarkRadius);
    }
}

void ReviewChart::choose(int position) {
    // Rejects the -1 of a click outside the plot, and positions on the axis that have not been
    // reviewed yet.
    if (position < 0 || position > static_cast<int>(moves_.size())) return;
    // The position is set before the signal, so a receiver asking currentPosition already gets the
    // new one.
    setCurrentPosition(position);
    emit positionChosen(position);
}

void ReviewChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    choose(positionAtX(event->position().x()));
}

void ReviewChart::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(moves_.size());
    switch (event->key()) {
        case Qt::Key_Left:
            // With no position chosen current_ is -1, and both Left and Right then lead to 0.
            return choose(std::max(current_ - 1, 0));
        case Qt::Key_Right:
            return choose(std::min(current_ + 1, last));
        case Qt::Key_Home:
            return choose(0);
        case Qt::Key_End:
            return choose(last);
        default:
            return QWidget::keyPressEvent(event);
    }
}
