#include "app/windows.h"

#include <QCoreApplication>

#include "app/main_window.h"

namespace zandrik {

MainWindow* CreateWindows() {
    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    return window;
}

}  // namespace zandrik
