// Every caption shows whole in the window font, in every state the game can
// show: each text is measured with the font's metrics against the room its
// control has to paint in.
#include <QFontMetrics>
#include <QListView>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "app_test_util.h"

namespace zandrik::test {
namespace {

// Measures with the widget's own font, since a control may use another one than the window does.
int Advance(const QWidget* widget, const QString& text) {
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

void ExpectWhole(const QLabel* label) {
    // contentsRect leaves out the frame and margins, so this is the room the text really has. A
    // text that fills it exactly still passes.
    EXPECT_LE(Advance(label, label->text()), label->contentsRect().width())
        << qPrintable(label->text()) << " in " << label->contentsRect().width() << " pixels";
    EXPECT_GE(label->contentsRect().height(), QFontMetrics(label->font()).height())
        << qPrintable(label->text());
}

// The room a level box paints its current item in: the style's edit field,
// less the pixel the label keeps from each side.
int ItemRoom(const QComboBox* box) {
    // The option is filled by hand because QComboBox's initStyleOption is protected. The frame and
    // the editable flag are set since a style may take them into account when it places the edit
    // field.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = box->currentText();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    return field.width() - 2;
}

// Takes the label through play, both wins and a draw. The text is asserted before each measurement
// of a result, so that a game ending otherwise cannot pass by measuring the wrong caption.
TEST_F(GameWindowTest, ResultLabelShowsEveryResultWhole) {
    ExpectWhole(TheMainWindow->gameStateLabel);
    Play({0, 16, 1, 17, 2, 18, 3});
    ASSERT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("先手の勝"));
    ExpectWhole(TheMainWindow->gameStateLabel);
    TheMainWindow->resetGame();
    Play({0, 16, 5, 17, 42, 18, 51, 19});
    ASSERT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("後手の勝"));
    ExpectWhole(TheMainWindow->gameStateLabel);
    // QT_TESTCASE_SOURCEDIR is a string literal that the compiler joins to the path. goToEnd then
    // makes sure that the final, drawn position is the one on show.
    ASSERT_TRUE(TheMainWindow->loadRecordFrom(QT_TESTCASE_SOURCEDIR
                                              "/../../bench/data/drawn_64_moves.zdk"));
    TheMainWindow->goToEnd();
    ASSERT_EQ(TheMainWindow->gameStateLabel->text(), QString::fromUtf8("引き分"));
    ExpectWhole(TheMainWindow->gameStateLabel);
    TheMainWindow->resetGame();
}

TEST_F(GameWindowTest, PanelLabelsShowWhole) {
    ExpectWhole(TheMainWindow->firstLevelLabel);
    ExpectWhole(TheMainWindow->secondLevelLabel);
    // geometry() is relative to the parent, so comparing it with the panel's rect is right only
    // for direct children; a deeper search would mix coordinate systems.
    for (QWidget* control :
         TheMainWindow->panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(TheMainWindow->panel->rect().contains(control->geometry()))
            << "a panel control reaches out of the panel";
    }
}

TEST_F(GameWindowTest, LevelBoxesShowEveryItemWhole) {
    for (QComboBox* box : {TheMainWindow->firstLevelBox, TheMainWindow->secondLevelBox}) {
        for (int level = 0; level < box->count(); ++level) {
            // ItemRoom works from the box's current text, so each item is selected before it is
            // measured.
            box->setCurrentIndex(level);
            EXPECT_LE(Advance(box, box->currentText()), ItemRoom(box))
                << qPrintable(box->currentText()) << " in " << ItemRoom(box) << " pixels";
        }
        box->showPopup();
        QAbstractItemView* list = box->view();
        // The rows are measured only after the list is on screen, because visualRect depends on
        // the view's finished layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        for (int row = 0; row < box->count(); ++row) {
            const QModelIndex item = list->model()->index(row, 0);
            EXPECT_LE(Advance(list, item.data().toString()), list->visualRect(item).width())
                << "open list: " << qPrintable(item.data().toString());
        }
        box->hidePopup();
        // Puts the box back to the human level, so that no computer level stays chosen after the
        // test.
        box->setCurrentIndex(0);
    }
}

TEST_F(GameWindowTest, StatusLineShowsEveryWordWhole) {
    const QLabel* status = TheMainWindow->turnStatusLabel;
    for (const char* word : {WaitingWord, ThinkingWord, FinishedWord}) {
        // The words are written straight into the label, which spares the test from bringing about
        // each state of the game. updateTurnStatus below puts the true text back.
        TheMainWindow->turnStatusLabel->setText(QString::fromUtf8(word));
        ExpectWhole(status);
    }
    TheMainWindow->updateTurnStatus();
    const int room = TheMainWindow->statusBar()->width();
    for (const char* word : {WaitingClickWord, ThinkingClickWord, FinishedClickWord})
        EXPECT_LE(Advance(TheMainWindow->statusBar(), QString::fromUtf8(word)), room) << word;
}

TEST_F(GameWindowTest, StateWindowAndAboutBoxLabelsShowWhole) {
    // Gives each side one three, so that the state window is measured with a game under way and
    // not with an empty board.
    Play({0, 16, 1, 17, 2, 18});
    for (QWidget* window : {static_cast<QWidget*>(StateWin()), static_cast<QWidget*>(AboutBox())}) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            ExpectWhole(label);
            EXPECT_TRUE(window->rect().contains(label->geometry()))
                << qPrintable(label->text()) << " reaches out of its window";
        }
    }
    EXPECT_LE(Advance(AboutBox()->okButton, AboutBox()->okButton->text()),
              AboutBox()->okButton->contentsRect().width());
}

}  // namespace
}  // namespace zandrik::test
