// The settings file as the game finds it at start. Whatever the name holds,
// the game starts at once and says why, with the defaults where the file is
// refused, and leaves the thing as it was when it closes; remembered places
// and sizes are fitted to the screens. Each case runs the start as the
// game's main does: read the file, restore, show the windows, close.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <memory>

#include "app/settings.h"
#include "app/settings_file.h"
#include "app_test_util.h"

namespace zandrik::test {
namespace {

long PeakKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What QWidget::saveGeometry writes (its version 3) for a window on the
// screen present, for any rectangle, even one that no window could be given.
// (restoreGeometry refuses what was saved on a screen of another width.)
QByteArray StoredGeometry(const QRect& r) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    const qint32 screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << r << r << qint32(0) << quint8(0)
           << quint8(0) << screenWidth << r;
    return bytes;
}

bool OnAScreen(const QWidget* window) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(window->frameGeometry())) return true;
    return false;
}

struct StartCase {
    const char* name;
    // Puts something at `path` (in the folder `dir`); false to skip the case
    // here (a device node needs root).
    std::function<bool(const QString& dir, const QString& path)> make;
    const char* said;  // a part of what the start says on standard error
};

class SettingsStartTest : public GameWindowTest, public ::testing::WithParamInterface<StartCase> {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath("zandrik.conf");
    }
    void TearDown() override {
        TheMainWindow->rememberSettingsIn(nullptr);
        Messages()->hide();
        StateWin()->hide();
        TheMainWindow->setGeometry(QRect(QPoint(0, 0), TheMainWindow->size()));
        TheMainWindow->setClientSize(400, 400);
        TheMainWindow->show();
        GameWindowTest::TearDown();
    }

    // Everything the test compares of what is at the name.
    static std::tuple<dev_t, ino_t, mode_t, dev_t, off_t> Identity(const QString& name) {
        struct stat st {};
        ::stat(QFile::encodeName(name).constData(), &st);
        return {st.st_dev, st.st_ino, st.st_mode, st.st_rdev, st.st_size};
    }

    QTemporaryDir dir;
    QString path;
};

TEST_P(SettingsStartTest, StartsSaysWhyAndLeavesTheThingAsItWas) {
    if (!GetParam().make(dir.path(), path)) GTEST_SKIP() << "needs root";
    const bool refused = std::string(GetParam().name).find("Geometry") == std::string::npos;
    const auto before = Identity(path);
    // (QSettings itself would hang on a named pipe.)
    const QByteArray storedMain =
        refused ? QByteArray()
                : QSettings(path, QSettings::IniFormat).value("mainWindow/geometry").toByteArray();
    const long peakBefore = PeakKiB();

    // The start, as the game's main runs it: the main window is not shown yet.
    TheMainWindow->hide();
    const auto file = std::make_unique<SettingsFile>(path);
    std::vector<std::string> said = RestoreSettings(file->store(), *TheMainWindow);
    if (!file->problem().empty()) said.insert(said.begin(), file->problem());
    TheMainWindow->rememberSettingsIn(file.get());
    TheMainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TheMainWindow));
    QCoreApplication::processEvents();

    std::string all;
    for (const std::string& line : said) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        all += line + "|";
    }
    EXPECT_NE(all.find(GetParam().said), std::string::npos) << all;
    EXPECT_EQ(file->problem().empty(), !refused) << file->problem();
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 0);
    EXPECT_EQ(View().tilt(), InitialTiltAngle);
    for (const QWidget* window :
         {static_cast<QWidget*>(TheMainWindow), static_cast<QWidget*>(Messages())}) {
        if (window->isVisible()) {
            EXPECT_TRUE(OnAScreen(window)) << window->windowTitle().toStdString();
        }
    }
    EXPECT_LT(PeakKiB() - peakBefore, 100 * 1024) << "kilobytes more at the start";

    // Closing saves, as at the end of a game.
    QCloseEvent close;
    QApplication::sendEvent(TheMainWindow, &close);
    if (refused) {
        EXPECT_EQ(Identity(path), before) << "what was refused must stay as it was";
    } else {
        // The fitted place was saved: the next start does not meet the old one.
        const QSettings saved(path, QSettings::IniFormat);
        EXPECT_FALSE(saved.value("mainWindow/geometry").toByteArray().isEmpty());
        EXPECT_NE(saved.value("mainWindow/geometry").toByteArray(), storedMain);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStartTest,
    ::testing::Values(
        StartCase{"SymlinkToDeviceNode",
                  [](const QString& dir, const QString& path) {
                      // The same device as /dev/null, made in the test's own folder.
                      const QByteArray node = QFile::encodeName(QDir(dir).filePath("null"));
                      return ::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                             ::symlink(node.constData(), QFile::encodeName(path).constData()) == 0;
                  },
                  "デバイスで、通常のファイルではありません"},
        StartCase{"NamedPipe",
                  [](const QString&, const QString& path) {
                      return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
                  },
                  "名前付きパイプで"},
        StartCase{"SparseFileOf1GiB",
                  [](const QString&, const QString& path) {
                      QFile file(path);
                      return file.open(QIODevice::WriteOnly) && file.resize(1LL << 30);
                  },
                  "大きすぎます"},
        StartCase{"Directory",
                  [](const QString&, const QString& path) { return QDir().mkdir(path); },
                  "フォルダーで"},
        StartCase{"Geometry100000Squared",
                  [](const QString&, const QString& path) {
                      QSettings store(path, QSettings::IniFormat);
                      store.setValue("mainWindow/geometry",
                                     StoredGeometry(QRect(0, 0, 100000, 100000)));
                      store.setValue("messageWindow/geometry",
                                     StoredGeometry(QRect(30, 30, 50000, 50000)));
                      store.setValue("messageWindow/shown", true);
                      store.sync();
                      return store.status() == QSettings::NoError;
                  },
                  "100000×100000"},
        StartCase{"GeometryOfTheIntRange",
                  [](const QString&, const QString& path) {
                      const QRect all(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX));
                      QSettings store(path, QSettings::IniFormat);
                      store.setValue("mainWindow/geometry", StoredGeometry(all));
                      store.setValue("messageWindow/geometry", StoredGeometry(all));
                      store.setValue("messageWindow/shown", true);
                      store.sync();
                      return store.status() == QSettings::NoError;
                  },
                  "メッセージ"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrik::test
