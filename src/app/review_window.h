// 棋譜 → 解析: the solver's look back at the game in play. The review runs on
// a thread of its own with its own solver while the window answers; each
// reviewed move reaches the window through a queued call. The course of the
// game is drawn as a chart, the moves listed a line each as zandrik-think
// --review prints them, and choosing a point asks for that position.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "engine/review.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QThread;
class ReviewChart;

class ReviewWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ReviewWindow(QWidget* parent = nullptr);
    ~ReviewWindow() override;

    // Reviews `moves`, a game from the empty board, stopping a review still
    // running first.
    void review(const std::vector<zandrik::CellIndex>& moves);
    bool isReviewing() const;
    // Stops a running review and waits for its thread; what was done stays.
    void stopReview();

    ReviewChart* chart() const { return chart_; }
    const std::vector<zandrik::ReviewedMove>& reviewed() const { return reviewed_; }
    QString listText() const;
    QString statusText() const;

  signals:
    // The player chose the position after `moves` moves of the reviewed game.
    void positionChosen(int moves);
    void reviewFinished();

  private:
    void showReviewed(std::vector<zandrik::ReviewedMove> reviewed);
    void finishReview();

    ReviewChart* chart_;
    QProgressBar* progress_;
    QLabel* status_;
    QPlainTextEdit* list_;

    std::vector<zandrik::CellIndex> moves_;
    std::vector<zandrik::ReviewedMove> reviewed_;
    std::unique_ptr<QThread> thread_;
    zandrik::StopFlag stop_{false};
    // Counts the reviews begun, so that a queued answer of a stopped one is
    // dropped.
    int generation_ = 0;
};
