// The status line's notices: one short line beside the turn, for what the
// message window says at length (the hint's reason, a win given away, the
// computer's verdict) and for what a player should know now (how to replay a
// loaded record). A notice stays a while, or until the game moves on; one too
// long for the line is cut with "…" and shown whole as the tip.
#pragma once

#include <QLabel>
#include <QString>

#include <optional>
#include <string>

#include "engine/board.h"

class QTimer;

namespace zandrik {

class StatusNotice : public QLabel {
    Q_OBJECT
  public:
    // How long a timed notice stays.
    static constexpr int Milliseconds = 20000;

    explicit StatusNotice(QWidget* parent = nullptr);

    // A notice that goes after Milliseconds, or, when `untilMoved`, at the
    // next move or step of the game (see gameMoved).
    void post(const QString& text, bool untilMoved = false);
    // The game moved on: a notice kept until then goes.
    void gameMoved();
    void clearNotice();
    // The whole notice, however much of it the line shows.
    const QString& notice() const { return notice_; }

    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Elide();

    QString notice_;
    bool untilMoved_ = false;
    QTimer* timer_ = nullptr;
};

// The short lines of the notices.
QString HintNotice(const std::string& cell, const std::string& step);
QString MissedWinNotice(Side side, const std::string& winningCell);
QString LoadedRecordNotice(int moves);

// Picks the verdict out of the computer's report as it arrives line by line:
// level 4 writes it on the line after 「完全読み」をチェックします。.
class VerdictSpotter {
  public:
    // The notice for the verdict when `line` is one, else nothing.
    std::optional<QString> feed(const std::string& line);

  private:
    bool nextIsVerdict_ = false;
};

}  // namespace zandrik
