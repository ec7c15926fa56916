// The game in English: run with the desktop's language set to English
// (LANG=en_US.UTF-8), the program's own start-up chooses the English translations, and no text of
// any window, menu, dialog, status line, message or accessible name has a Japanese character left,
// whether at start or after a game with the computer's commentary, a hint, the
// verdict, a review, a puzzle, a refused file and the save dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "app/about_dialog.h"
#include "app/game_session.h"
#include "app/learning_commands.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "app/puzzle_play.h"
#include "app/review_window.h"
#include "app/state_window.h"
#include "app/windows.h"
#include "app_test_util.h"
#include "engine/puzzles.h"
#include "engine/texts.h"
#include "i18n/translations.h"
#include "platform/client_area.h"
#include "platform/fonts.h"

namespace zandrik {
namespace {

using test::WaitFor;

QPointer<MainWindow> window;

bool IsJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x9fff) ||
           (u >= 0xff00 && u <= 0xffef);
}

bool HasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), IsJapanese);
}

void CollectActions(const QList<QAction*>& actions, QStringList& texts) {
    for (QAction* action : actions) {
        texts << action->text() << action->toolTip() << action->statusTip();
        if (action->menu() != nullptr) {
            texts << action->menu()->title();
            CollectActions(action->menu()->actions(), texts);
        }
    }
}

// Every text the widgets of the application show or give a screen reader.
QStringList AllTexts() {
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        texts << widget->windowTitle() << widget->toolTip() << widget->statusTip()
              << widget->whatsThis() << widget->accessibleName() << widget->accessibleDescription();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) texts << edit->toPlainText();
        if (auto* edit = qobject_cast<QTextEdit*>(widget)) texts << edit->toPlainText();
        if (auto* box = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
        if (auto* bar = qobject_cast<QStatusBar*>(widget)) texts << bar->currentMessage();
        CollectActions(widget->actions(), texts);
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
            texts << accessible->text(QAccessible::Name)
                  << accessible->text(QAccessible::Description);
            for (int i = 0; i < accessible->childCount(); ++i)
                if (QAccessibleInterface* child = accessible->child(i))
                    texts << child->text(QAccessible::Name);
        }
    }
    return texts;
}

// The texts with Japanese in them, each once, a line each; empty when none.
std::string JapaneseTexts() {
    QStringList found;
    for (const QString& text : AllTexts())
        if (HasJapanese(text) && !found.contains(text)) found << text;
    return found.join(QLatin1Char('\n')).toStdString();
}

// Runs `open`, which shows a modal dialog, and gives the Japanese texts seen
// while the dialog was up.
std::string JapaneseWhileModal(const std::function<void()>& open) {
    std::string seen;
    bool looked = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        timer.stop();
        seen = JapaneseTexts();
        looked = true;
        // The about box refuses reject(): it closes only through OK.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    });
    timer.start(20);
    open();
    EXPECT_TRUE(looked) << "no dialog opened";
    return seen;
}

void ExpectEnglish(const std::string& japanese) {
    EXPECT_TRUE(japanese.empty()) << "Japanese left:\n" << japanese;
}

TEST(English, EveryTextOfTheWindowsAtStart) {
    ASSERT_NE(
        Tr("Main",
           "表示先の画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されて"
           "いません）。デスクトップで起動するか、一括対局なら -a を付けてください。"),
        std::string("表示先の画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されて"
                    "いません）。デスクトップで起動するか、一括対局なら -a を付けてください。"))
        << "the English translations were not chosen under "
        << QLocale::system().name().toStdString();
    window->showMessageWindow();
    window->showStateWindow();
    window->openHowToPlay();
    ExpectEnglish(JapaneseTexts());
    // Each menu's access keys stay apart in English, the menu bar's too.
    const QList<QMenu*> menus = window->menuBar()->findChildren<QMenu*>();
    const auto keysApart = [](const QList<QAction*>& actions, const QString& where) {
        QStringList keys;
        for (const QAction* action : actions) {
            const QString key = QKeySequence::mnemonic(action->text()).toString();
            if (key.isEmpty()) continue;
            EXPECT_FALSE(keys.contains(key)) << where.toStdString() << ": " << key.toStdString() << " twice";
            keys << key;
        }
    };
    keysApart(window->menuBar()->actions(), QStringLiteral("menu bar"));
    for (const QMenu* menu : menus) keysApart(menu->actions(), menu->title());
    // The English words fit where the Japanese ones stood.
    for (QWidget* fixed :
         {static_cast<QWidget*>(&window->state()), static_cast<QWidget*>(&window->about())}) {
        for (const QLabel* label : fixed->findChildren<QLabel*>()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << label->text().toStdString();
            EXPECT_TRUE(fixed->rect().contains(label->geometry())) << label->text().toStdString();
        }
    }
    ExpectEnglish(JapaneseWhileModal([] { window->showAbout(); }));
}

TEST(English, TheGameItsCommentaryHintVerdictReviewAndPuzzle) {
    window->firstLevelBox->setCurrentIndex(0);
    window->secondLevelBox->setCurrentIndex(4);
    window->showMessageWindow();
    window->showStateWindow();
    // Lost after the first stone with several replies, level 4 says its
    // verdict and thinks on at level 3: every kind of commentary line. The
    // sanitizer builds think many times slower, hence the long waits.
    window->pressCell(CellIndex{0});
    ASSERT_TRUE(WaitFor(
        [] { return window->session().recordLength() == 2 && window->computerPlayerIdle(); }, 300));
    window->showHint();
    ASSERT_TRUE(
        WaitFor([] { return window->messages().textBox->toPlainText().contains("Hint"); }, 300));
    ExpectEnglish(JapaneseTexts());

    window->learning->reviewAction()->trigger();
    ReviewWindow* review = window->learning->reviewWindow();
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(WaitFor([review] { return !review->isReviewing(); }, 300));
    ExpectEnglish(JapaneseTexts());
    review->close();

    window->learning->startPuzzle(0);
    ExpectEnglish(JapaneseTexts());
    window->learning->puzzlePlay()->leave();
}

TEST(English, DialogsAndMessagesOnBadFiles) {
    ExpectEnglish(JapaneseWhileModal([] { window->loadRecordFrom("/nonexistent/game.zdk"); }));
    ExpectEnglish(JapaneseWhileModal([] { window->saveGame(); }));
    ExpectEnglish(JapaneseWhileModal([] { window->learning->choosePuzzle(); }));
}

}  // namespace
}  // namespace zandrik

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    if (!configHome.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    // A desktop whose language is English; the program's own start-up then
    // chooses it from the locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(name);
    qputenv("LANG", "en_US.UTF-8");
    zandrik::i18n::Translations translations;
    translations.load(zandrik::i18n::TranslationFor(QLocale::system()));
    zandrik::UseTextCatalog(&translations);
    QApplication application(argc, argv);
    zandrik::platform::InstallWindowFont();
    zandrik::InstallTranslations(application, translations);
    ::testing::InitGoogleTest(&argc, argv);
    zandrik::window = zandrik::CreateWindows();
    zandrik::window->show();
    if (!QTest::qWaitForWindowExposed(zandrik::window)) return 1;
    const int status = RUN_ALL_TESTS();
    delete zandrik::window;
    return status;
}
