/*
 * Brings a restored window back onto the present screens. FitToScreens is plain arithmetic on
 * rectangles: it adds the frame, picks a screen, limits the size, then the position, and takes the
 * frame off again. FitWindowToScreens gathers its inputs from a live window, applies the result
 * and words the message. The sums run in 64 bits and return to int only once the screens and the
 * minimum size bound them.
 */
#include "app/window_geometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace zandrik {
namespace {

// A rectangle in 64 bits: a stored one may span more than an int can count.
struct Box {
    std::int64_t left, top, width, height;

    static Box Of(const QRect& r) {
        // right() and bottom() are the last pixels inside, as Qt keeps them.
        return {r.left(), r.top(), std::int64_t{r.right()} - r.left() + 1,
                std::int64_t{r.bottom()} - r.top() + 1};
    }
    std::int64_t Overlap(const Box& other) const {
        // Zero or negative where the boxes merely touch or lie apart; both extents are tested
        // because two negative ones would multiply to a positive area.
        const std::int64_t w =
            std::min(left + width, other.left + other.width) - std::max(left, other.left);
        const std::int64_t h =
            std::min(top + height, other.top + other.height) - std::max(top, other.top);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

// `value` kept within [low, high]; `low` wins where the two cross.
std::int64_t Within(std::int64_t value, std::int64_t low, std::int64_t high) {
    // The outer max lets `low` win: Within(50, 200, 100) is 200. std::clamp is undefined for
    // crossed bounds.
    return std::max(low, std::min(value, high));
}

}  // namespace

// For example, an 800×600 client at (1900, 50), with a frame of 4 at the sides and below and 30
// above, has its outer corner at (1896, 20). On a 1920×1080 screen at the origin the outer left
// may be at most 1920 - 800 - 8 = 1112, so the client moves to (1116, 50).
QRect FitToScreens(const QRect& client, const QMargins& frame, const QSize& minimum,
                   const QList<QRect>& screens) {
    if (screens.isEmpty()) return client;
    const Box inner = Box::Of(client);
    const std::int64_t frameWidth = frame.left() + frame.right();
    const std::int64_t frameHeight = frame.top() + frame.bottom();
    const Box outer{inner.left - frame.left(), inner.top - frame.top(), inner.width + frameWidth,
                    inner.height + frameHeight};

    Box screen = Box::Of(screens.front());
    std::int64_t most = 0;
    for (const QRect& candidate : screens) {
        const Box box = Box::Of(candidate);
        // Strictly greater, so the earlier screen wins a tie.
        if (const std::int64_t overlap = outer.Overlap(box); overlap > most) {
            most = overlap;
            screen = box;
        }
    }
    // The size is settled before the position, whose upper limits depend on it. If the minimum is
    // too large for the screen, those limits fall below the screen's edge and Within keeps the top
    // left corner visible.
    const std::int64_t width = Within(inner.width, minimum.width(), screen.width - frameWidth);
    const std::int64_t height = Within(inner.height, minimum.height(), screen.height - frameHeight);
    const std::int64_t left =
        Within(outer.left, screen.left, screen.left + screen.width - width - frameWidth);
    const std::int64_t top =
        Within(outer.top, screen.top, screen.top + screen.height - height - frameHeight);
    return QRect(static_cast<int>(left + frame.left()), static_cast<int>(top + frame.top()),
                 static_cast<int>(width), static_cast<int>(height));
}

std::string FitWindowToScreens(QWidget& window) {
    QList<QRect> screens;
    // The available area leaves out panels and taskbars the desktop reports.
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (frame.isNull()) {
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QMargins(border, border + window.style()->pixelMetric(QStyle::PM_TitleBarHeight),
                         border, border);
    }
    // expandedTo takes the larger value in each direction, so an unset hint of -1 has no effect.
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());

    // The normal place is what a maximized window goes back to.
    const Qt::WindowStates state = window.windowState();
    const Qt::WindowStates grown = state & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // While the window is maximized or full-screen, geometry() would not be its normal place; the
    // state is lifted for reading and setting that, and put back before the early return.
    if (grown) window.setWindowState(state & ~grown);
    const QRect stored = window.geometry();
    const QRect fitted = FitToScreens(stored, frame, minimum, screens);
    if (fitted != stored) window.setGeometry(fitted);
    if (grown) window.setWindowState(state);
    if (fitted == stored) return {};
    // The stored width may not fit an int, so it is counted through Box; the fitted one does.
    const Box was = Box::Of(stored);
    return QCoreApplication::translate("WindowGeometry",
                                       "設定にあったウィンドウ「%1」の大きさ %2×%3、位置 (%4, %5) "
                                       "は画面に合わないため、%6×%7、位置 (%8, %9) にします。")
        .arg(window.windowTitle(), QString::number(was.width), QString::number(was.height),
             QString::number(was.left), QString::number(was.top), QString::number(fitted.width()),
             QString::number(fitted.height()), QString::number(fitted.x()),
             QString::number(fitted.y()))
        .toStdString();
}

}  // namespace zandrik
