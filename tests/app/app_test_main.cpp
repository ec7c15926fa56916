// The windows' tests run on Qt's offscreen platform: the program's windows are
// created as at program start, and the main window is shown so that mouse and
// key events reach it as they would on a desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/windows.h"
#include "app_test_util.h"
#include "platform/fonts.h"
#include "platform/toolkit.h"

namespace zandrik::test {
StartupState Startup;
QString ConfigHome;
QPointer<MainWindow> TheMainWindow;
}  // namespace zandrik::test

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a folder of the run's own, never to the real home; Qt
    // reads the variable once, before the first settings are opened.
    QTemporaryDir configHome;
    if (!configHome.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    zandrik::test::ConfigHome = configHome.path();
    QApplication application(argc, argv);
    zandrik::platform::InstallWindowFont();
    zandrik::platform::InstallJapaneseTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    using namespace zandrik::test;
    TheMainWindow = zandrik::CreateWindows();
    Startup = {Messages()->textBox->toPlainText(),
               Messages()->isVisible(),
               StateWin()->isVisible(),
               AboutBox()->isVisible(),
               StateWin()->emptyLabel->text(),
               TheMainWindow->firstLevelBox->currentIndex(),
               TheMainWindow->secondLevelBox->currentIndex(),
               Position(),
               View().tilt(),
               View().turn()};
    TheMainWindow->show();
    if (!QTest::qWaitForWindowExposed(TheMainWindow)) return 1;
    const int status = RUN_ALL_TESTS();
    // Taken down as the game's main does: the thinking thread and the verdict
    // worker are stopped and joined before the program's statics go, and the
    // sanitizer builds see the windows' own teardown.
    delete TheMainWindow;
    return status;
}
