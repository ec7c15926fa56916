#include "app/level_box.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace zandrik {

LevelBox::LevelBox(QWidget* parent) : QComboBox(parent) {
    // A click or Tab gives it the focus; the wheel never does.
    setFocusPolicy(Qt::StrongFocus);
}

bool OpensLevelBox(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_F4) return held == Qt::NoModifier;
    return (key == Qt::Key_Down || key == Qt::Key_Up) && held == Qt::AltModifier;
}

void LevelBox::keyPressEvent(QKeyEvent* event) {
    if (OpensLevelBox(event->key(), event->modifiers())) {
        showPopup();
        event->accept();
        return;
    }
    // Not taken: the key travels on to the panel, the board and the window.
    event->ignore();
}

void LevelBox::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
}

void LevelBox::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

}  // namespace zandrik
