// What a player changes is found again at the next start, the command line
// wins over it, and batch self-play leaves it alone. Every store here lives
// in a temporary folder; the run's XDG_CONFIG_HOME is one too.
#include <QCloseEvent>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "app/analysis.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/windows.h"
#include "app_test_util.h"
#include "game/options.h"
#include "platform/file_dialogs.h"

namespace zandrik::test {
namespace {

// Gives each test an empty store in its own temporary folder and puts the shared windows back
// afterwards, since the tests change levels, angles, sizes and visibility that would otherwise
// carry over into the next test.
class SettingsTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<QSettings>(QDir(dir.path()).filePath("zandrik.conf"),
                                            QSettings::IniFormat);
        mainGeometry = TheMainWindow->geometry();
    }
    void TearDown() override {
        // Done first: the settings file a test handed to the window is a local of the test body
        // and no longer exists here, so the window must not keep pointing to it.
        TheMainWindow->rememberSettingsIn(nullptr);
        TheMainWindow->setBatchPlay({});
        platform::SetLastFolder({});
        ShowVerdict(true);
        Messages()->hide();
        StateWin()->hide();
        TheMainWindow->setGeometry(mainGeometry);
        TheMainWindow->setClientSize(400, 400);
        SetAngles(InitialTiltAngle, InitialTurnAngle);
        GameWindowTest::TearDown();
    }

    // What a player might change in a session.
    void ChangeEverything() {
        // The values differ from those in FreshStart, and the two levels differ from each other,
        // so a value that is not restored, or is restored to the wrong player, shows up.
        TheMainWindow->firstLevelBox->setCurrentIndex(2);
        TheMainWindow->secondLevelBox->setCurrentIndex(3);
        SetAngles(26, 45);
        TheMainWindow->threeWarningAction->setChecked(true);
        ShowVerdict(false);
        platform::SetLastFolder(dir.path().toStdString());
        Messages()->show();
        StateWin()->hide();
        Messages()->setGeometry(60, 70, 320, 410);
        TheMainWindow->setClientSize(520, 480);
    }

    // The state of a fresh start, before the settings are read.
    static void FreshStart() {
        TheMainWindow->firstLevelBox->setCurrentIndex(0);
        TheMainWindow->secondLevelBox->setCurrentIndex(0);
        SetAngles(InitialTiltAngle, InitialTurnAngle);
        TheMainWindow->threeWarningAction->setChecked(false);
        ShowVerdict(true);
        platform::SetLastFolder({});
        Messages()->hide();
        TheMainWindow->setClientSize(400, 400);
    }

    // The verdict toggle as the menu sets it.
    static void ShowVerdict(bool shown) {
        TheMainWindow->verdictAction->setChecked(shown);
        // Called explicitly because setChecked emits no triggered signal, and the verdict line has
        // to change along with the tick in the menu.
        TheMainWindow->toggleVerdict();
    }

    // Declared before the store so that it is destroyed after it: QSettings writes pending changes
    // in its destructor, and the folder must still be there.
    QTemporaryDir dir;
    std::unique_ptr<QSettings> store;
    QRect mainGeometry;
};

TEST_F(SettingsTest, EverythingChangedComesBack) {
    ChangeEverything();
    // The sizes the windows really took are remembered here, rather than the requested numbers
    // being repeated in the checks.
    const QSize clientSize = TheMainWindow->clientArea->size();
    const QRect messageGeometry = Messages()->geometry();
    SaveSettings(*store, *TheMainWindow);
    // Without this reset the checks below would pass even if nothing were restored.
    FreshStart();

    RestoreSettings(*store, *TheMainWindow);
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 2);
    EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 3);
    EXPECT_EQ(View().tilt(), 26);
    EXPECT_EQ(View().turn(), 45);
    EXPECT_TRUE(TheMainWindow->threeWarningAction->isChecked());
    EXPECT_FALSE(TheMainWindow->verdictAction->isChecked());
    EXPECT_FALSE(Analysis()->VerdictShown()) << "the verdict line itself is off, not only the menu";
    EXPECT_EQ(platform::LastFolder(), dir.path().toStdString());
    EXPECT_TRUE(Messages()->isVisible());
    EXPECT_FALSE(StateWin()->isVisible());
    EXPECT_EQ(Messages()->geometry(), messageGeometry);
    EXPECT_EQ(TheMainWindow->clientArea->size(), clientSize);
    const Board drawn = Position();
    const PixelPoint corner = View().cellCorner(0);
    // Setting the same angles again recomputes the projection. If restoring had only stored the
    // angles, the corner would move now.
    View().setAngles(View().tilt(), View().turn());
    EXPECT_EQ(View().cellCorner(0), corner) << "the projection follows the restored angles";
    EXPECT_EQ(drawn.MoveCount, 0);
}

TEST_F(SettingsTest, TheCommandLineWinsOverWhatWasRemembered) {
    ChangeEverything();
    SaveSettings(*store, *TheMainWindow);
    FreshStart();
    RestoreSettings(*store, *TheMainWindow);
    // Options are applied after the restore so that they override it: the first level goes from
    // the remembered 2 to 1, and the state window, saved as hidden, opens.
    TheMainWindow->applyOptions(ParseOptions({"-1=1", "-stat"}));
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 1) << "given: the option";
    EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 3) << "not given: remembered";
    EXPECT_TRUE(StateWin()->isVisible());
    // Level 0 is also the fresh default, so an option given as 0 must be told apart from one not
    // given; otherwise the remembered 3 would stay.
    TheMainWindow->applyOptions(ParseOptions({"-2=0"}));
    EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 0) << "a human asked for by option";
}

TEST_F(SettingsTest, NonsenseInTheFileChangesNothing) {
    store->setValue("levels/first", 9);
    store->setValue("levels/second", "x");
    // 11 lies between the limits 10 and 30 but is not one of the even tilts that the keys step
    // through; the turn of 200 is simply beyond 90.
    store->setValue("view/tilt", 11);
    store->setValue("view/turn", 200);
    store->setValue("mainWindow/geometry", QByteArray("garbage"));
    // Qt's own conversion to bool would take both "yes" and the 2 below as true, so the stored
    // value itself has to be checked before it is used.
    store->setValue("view/warnThrees", "yes");
    store->setValue("messageWindow/shown", 2);
    store->setValue("files/lastFolder", "relative/folder");
    // Set to something other than the default, so that ignoring the stored 9 can be told from
    // falling back to level 0.
    TheMainWindow->firstLevelBox->setCurrentIndex(1);
    const QSize clientSize = TheMainWindow->clientArea->size();
    RestoreSettings(*store, *TheMainWindow);
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 1);
    EXPECT_EQ(TheMainWindow->secondLevelBox->currentIndex(), 0);
    EXPECT_EQ(View().tilt(), InitialTiltAngle);
    EXPECT_EQ(View().turn(), InitialTurnAngle);
    EXPECT_EQ(TheMainWindow->clientArea->size(), clientSize);
    EXPECT_FALSE(TheMainWindow->threeWarningAction->isChecked());
    EXPECT_FALSE(Messages()->isVisible());
    EXPECT_EQ(platform::LastFolder(), "");
}

TEST_F(SettingsTest, ClosingTheMainWindowSavesExceptInBatchPlay) {
    TheMainWindow->firstLevelBox->setCurrentIndex(2);
    // The test does not create the folder "saved", so a file found there at the end shows that the
    // folder was made too.
    const QString path = QDir(dir.path()).filePath("saved/zandrik.conf");
    SettingsFile file(path);
    TheMainWindow->rememberSettingsIn(&file);
    // The batch close comes first, while no file exists; after an ordinary close, the file's
    // presence would say nothing about batch play.
    TheMainWindow->setBatchPlay({.on = true});
    QCloseEvent batchClose;
    QApplication::sendEvent(TheMainWindow, &batchClose);
    EXPECT_FALSE(QFile::exists(path)) << "batch self-play writes nothing";

    TheMainWindow->setBatchPlay({});
    QCloseEvent close;
    QApplication::sendEvent(TheMainWindow, &close);
    const QSettings saved(path, QSettings::IniFormat);
    EXPECT_EQ(saved.value("levels/first").toInt(), 2);
    EXPECT_TRUE(saved.contains("mainWindow/geometry"));
}

TEST_F(SettingsTest, TheUserFileFollowsXdgConfigHome) {
    const auto user = OpenUserSettings();
    // Only the path is compared; the test neither restores from this file nor saves to it.
    EXPECT_EQ(user->path(), QDir(ConfigHome).filePath("zandrik/zandrik.conf"));
}

// The file is QSettings' own, as earlier versions of the game wrote it: what
// they wrote is read, and what is saved reads back with QSettings alone, the
// keys the game does not know kept.
TEST_F(SettingsTest, TheFileKeepsQSettingsOwnFormat) {
    const QString path = QDir(dir.path()).filePath("zandrik.conf");
    {
        // The inner scope ends this object before the file is opened below, and its destructor
        // writes the values to disk.
        QSettings earlier(path, QSettings::IniFormat);
        earlier.setValue("levels/first", 3);
        earlier.setValue("files/lastFolder", dir.path());
        // A key the game does not use; it has to survive the load and the save.
        earlier.setValue("someone/else", QStringLiteral("kept"));
    }
    SettingsFile file(path);
    EXPECT_EQ(file.problem(), "");
    RestoreSettings(file.store(), *TheMainWindow);
    EXPECT_EQ(TheMainWindow->firstLevelBox->currentIndex(), 3);
    // Changed after the restore, so the saved file must combine a level that was read, 3, with one
    // that is new, 2.
    TheMainWindow->secondLevelBox->setCurrentIndex(2);
    SaveSettings(file.store(), *TheMainWindow);
    std::string error;
    ASSERT_TRUE(file.save(error)) << error;

    const QSettings saved(path, QSettings::IniFormat);
    EXPECT_EQ(saved.status(), QSettings::NoError);
    EXPECT_EQ(saved.value("levels/first").toInt(), 3);
    EXPECT_EQ(saved.value("levels/second").toInt(), 2);
    EXPECT_EQ(saved.value("files/lastFolder").toString(), dir.path());
    EXPECT_EQ(saved.value("someone/else").toString(), "kept");
    // Hidden entries are listed as well, so a temporary or lock file left behind by the save would
    // fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"zandrik.conf"});
}

}  // namespace
}  // namespace zandrik::test
