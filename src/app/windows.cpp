/*
 * Creates the main window tied to the program's lifetime and installs the texts for the program
 * and the toolkit.
 */
#include "app/windows.h"

#include <QAccessible>
#include <QCoreApplication>

#include "app/board_accessible.h"
#include "app/main_window.h"
#include "i18n/translations.h"
#include "platform/toolkit.h"

namespace zandrik {

MainWindow* CreateWindows() {
    // The board's cells for assistive technology; installed once however
    // many windows are made.
    QAccessible::removeFactory(BoardAccessibleFactory);
    // Removed just before, so repeated calls leave a single entry.
    QAccessible::installFactory(BoardAccessibleFactory);
    auto* window = new MainWindow;
    // The window deletes itself on closing, so the returned pointer is valid only until then. The
    // queued quit runs after the destructor has finished.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    return window;
}

void InstallTranslations(QCoreApplication& application, const i18n::Translations& translations) {
    translations.installInto(application);
    if (translations.empty()) platform::InstallJapaneseTranslations();
}

}  // namespace zandrik
