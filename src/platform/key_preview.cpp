#include "platform/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zandrik::platform {

KeyPreview::KeyPreview(QWidget& window, KeyPressHandler handler)
    : QObject(&window), window_(window), handler_(std::move(handler)) {
    // Watching the whole application is the one way to see a key before the
    // focused control does, whichever control that is.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (qApp) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        keyInTransit_ = nullptr;
        return false;
    }
    if (event == keyInTransit_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    keyInTransit_ = event;
    const QString text = keyEvent->text();
    // Only keys that type a character count, as for a key-press event.
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    char16_t key = text.at(0).unicode();
    handler_(key);
    return key == 0;
}

}  // namespace zandrik::platform
