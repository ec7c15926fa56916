/*
 * Shows a one-button modal message box, or passes its text to an installed sink instead. The
 * three-argument MessageDlg forwards to the other with no rectangles, so both share one path: the
 * sink check first, then the box, then optional placement through PlaceClearOf. SetMessageSink
 * swaps a single process-wide function, which MessageDlg looks up at each call.
 */
#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdio>

namespace zandrik::platform {

namespace {

// A function-local static is built at first use, so it exists whichever caller comes first.
MessageSink& Sink() {
    static MessageSink sink;
    return sink;
}

}  // namespace

void SetMessageSink(MessageSink sink) {
    Sink() = std::move(sink);
}

void MessageDlg(const std::string& text, DialogType type, QWidget* parent) {
    MessageDlg(text, type, parent, {});
}

// Takes the rectangles in order and returns the first candidate that fits; a later rectangle is
// tried only when all four sides of the earlier one fail. The spot returned may therefore still
// cover the other rectangles.
std::optional<QPoint> PlaceClearOf(QSize size, const std::vector<QRect>& keepClear,
                                   const QRect& screen, int gap) {
    const auto clamp = [](int value, int low, int high) {
        // A window larger than the screen makes high fall below low; the contains test further
        // down then rejects it.
        return high < low ? low : std::max(low, std::min(value, high));
    };
    for (const QRect& clear : keepClear) {
        const int top = clamp(clear.top(), screen.top(), screen.bottom() + 1 - size.height());
        const int left = clamp(clear.left(), screen.left(), screen.right() + 1 - size.width());
        // QRect::right() is left + width - 1, hence the + 1: with left 100, width 200 and gap 8,
        // the right-hand spot starts at 299 + 1 + 8 = 308.
        const QPoint candidates[] = {
            {clear.right() + 1 + gap, top},
            {clear.left() - gap - size.width(), top},
            {left, clear.bottom() + 1 + gap},
            {left, clear.top() - gap - size.height()},
        };
        for (const QPoint& at : candidates) {
            const QRect placed(at, size);
            if (screen.contains(placed) && !placed.intersects(clear)) return at;
        }
    }
    return std::nullopt;
}

void MessageDlg(const std::string& text, DialogType type, QWidget* parent,
                const std::vector<QRect>& keepClear) {
    if (Sink()) {
        Sink()(text, type);
        return;
    }
    // On the offscreen platform nobody sees the box: the text goes to
    // standard error as well, so it is not lost while the box waits.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s: %s\n",
                     QCoreApplication::applicationName().toLocal8Bit().constData(), text.c_str());
    }
    const bool error = type == DialogType::Error;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? QCoreApplication::translate("MessageDialog", "エラー")
                          : QCoreApplication::translate("MessageDialog", "情報"),
                    QString::fromStdString(text), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QCoreApplication::translate("MessageDialog", YesCaption),
                                     QMessageBox::YesRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(yes);
    if (!keepClear.empty()) {
        // The frame the desktop puts round the box: as round the parent
        // where that is shown, else the style's title bar and border.
        QMargins frame;
        if (parent != nullptr && parent->window()->isVisible()) {
            const QWidget* window = parent->window();
            const QRect outer = window->frameGeometry();
            const QRect inner = window->geometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        // The box has not been shown yet, so its size must be settled before it is measured.
        box.adjustSize();
        const QSize size = box.size().grownBy(frame);
        QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // move() places the corner of the frame, which matches a size that was grown by the
            // frame.
            if (const auto at = PlaceClearOf(size, keepClear, screen->availableGeometry()))
                box.move(*at);
        }
    }
    box.exec();
}

}  // namespace zandrik::platform
