/*
 * Keeps one notice in full and derives from it what the label can show at its present width. A
 * notice ends by the timer or by gameMoved(), depending on how it was posted, and a new one
 * replaces the old along with its way of ending. The functions below the widget build notice
 * texts, and VerdictSpotter remembers between calls whether the verdict is due next.
 */
#include "app/status_notice.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTimer>

#include "engine/perfect.h"

namespace zandrik {

StatusNotice::StatusNotice(QWidget* parent) : QLabel(parent) {
    // The line gives the notice what room the turn leaves it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { clearNotice(); });
}

QSize StatusNotice::minimumSizeHint() const {
    // A width of 0 keeps a long notice from forcing the window wider; the height stays the label's
    // own.
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusNotice::post(const QString& text, bool untilMoved) {
    notice_ = text;
    untilMoved_ = untilMoved;
    // A timer left running by an earlier notice would clear this one too soon, so it is stopped;
    // start() on a running timer begins the full time again.
    if (untilMoved)
        timer_->stop();
    else
        timer_->start(Milliseconds);
    Elide();
}

void StatusNotice::gameMoved() {
    // A timed notice outlasts moves and waits for its timer.
    if (untilMoved_) clearNotice();
}

void StatusNotice::clearNotice() {
    timer_->stop();
    notice_.clear();
    untilMoved_ = false;
    Elide();
}

void StatusNotice::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void StatusNotice::Elide() {
    // Cut from `notice_`, not from the label's text, so widening the line brings the lost end
    // back.
    const QString shown = fontMetrics().elidedText(notice_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == notice_ ? QString() : notice_);
}

QString HintNotice(const std::string& cell, const std::string& step) {
    // Both values go into one arg() call, so a "%2" inside `cell` is not taken for a place marker.
    return QCoreApplication::translate("StatusNotice", "ヒント %1：%2").arg(QString::fromStdString(cell), QString::fromStdString(step));
}

QString MissedWinNotice(Side side, const std::string& winningCell) {
    return (side == 1 ? QCoreApplication::translate("StatusNotice", "先手は勝ちを逃しました：%1なら勝ち")
                      : QCoreApplication::translate("StatusNotice", "後手は勝ちを逃しました：%1なら勝ち"))
        .arg(QString::fromStdString(winningCell));
}

QString LoadedRecordNotice(int moves) {
    return QCoreApplication::translate("StatusNotice", "棋譜を読み込みました（%1手）：Alt+→で1手ずつ、Endで最後まで").arg(moves);
}

std::optional<QString> VerdictSpotter::feed(const std::string& text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Trailing line ends are removed first because the whole line is compared.
    if (line == PerfectCheckText()) {
        nextIsVerdict_ = true;
        return std::nullopt;
    }
    // An empty line leaves the flag set, so the verdict may follow after blanks.
    if (!nextIsVerdict_ || line.empty()) return std::nullopt;
    nextIsVerdict_ = false;
    // A line from which no verdict can be extracted is shown whole.
    const std::string verdict = VerdictOfReadingText(line).value_or(line);
    return QCoreApplication::translate("StatusNotice", "コンピュータの読み：%1").arg(QString::fromStdString(verdict));
}

}  // namespace zandrik
