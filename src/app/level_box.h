// A level box of the panel. The board owns the keyboard: a level changes
// only when the player opens the box, with the mouse or, once it has the
// focus (a click or Tab), with F4 or Alt+↓; inside the open list the
// arrows and Enter choose as usual. Every other key, and the mouse wheel,
// passes the closed box by and reaches the window's own keys.
#pragma once

#include <QComboBox>

namespace zandrik {

class LevelBox : public QComboBox {
    Q_OBJECT
  public:
    explicit LevelBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// Whether a key press opens a level box's list: F4, Alt+↓ or Alt+↑.
bool OpensLevelBox(int key, Qt::KeyboardModifiers modifiers);

}  // namespace zandrik
