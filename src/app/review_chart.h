// The course of a reviewed game as a picture: one point per position, from
// the start (point 0) to the position after the last move. A first-player win
// stands above the middle line and higher the sooner it ends, a second-player
// win below it, a draw on it; a position the solver left open is a gap. The
// moves that turned the verdict against their player carry a mark, and a
// click on a point (or the arrow keys) chooses that position.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "engine/review.h"

class ReviewChart : public QWidget {
    Q_OBJECT

  public:
    explicit ReviewChart(QWidget* parent = nullptr);

    // The moves reviewed so far out of `moveCount`; the chart keeps room for
    // them all.
    void setReview(std::vector<zandrik::ReviewedMove> moves, int moveCount);
    const std::vector<zandrik::ReviewedMove>& review() const { return moves_; }

    // The position shown on the board, as moves played; -1 for none.
    void setCurrentPosition(int moves);
    int currentPosition() const { return current_; }

    // Where point `position` is drawn, or nothing when its verdict is unknown.
    std::optional<QPointF> pointAt(int position) const;
    // The position whose point is nearest to `x` across the chart, -1 outside it.
    int positionAtX(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The player chose the position after `moves` moves.
    void positionChosen(int moves);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRectF plotRect() const;
    double xOf(int position) const;
    // The verdict on position `position`: before the first move, else after
    // move `position`.
    const zandrik::SolveResult* verdictOf(int position) const;
    void choose(int position);

    std::vector<zandrik::ReviewedMove> moves_;
    int moveCount_ = 0;
    int current_ = -1;
};
