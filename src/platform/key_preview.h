// Key preview: character keys typed anywhere in a window reach the window's
// handler before the control that has the focus. The handler may set the
// character to 0 to consume the key, so that no control receives it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zandrik::platform {

class KeyPreview : public QObject {
    Q_OBJECT
  public:
    using KeyPressHandler = std::function<void(char16_t& key)>;

    KeyPreview(QWidget& window, KeyPressHandler handler);
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    KeyPressHandler handler_;
    // A key the focused control leaves unused travels on to its parents, and
    // the filter sees it again at each; it must act on it only once. Any other
    // event (the key's release at the latest) ends that journey.
    const QEvent* keyInTransit_ = nullptr;
};

}  // namespace zandrik::platform
