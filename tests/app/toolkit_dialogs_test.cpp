// The toolkit's own dialogs speak Japanese: the save dialog opened by the
// menu command, and its question before a file is replaced.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTreeView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

#include "app_test_util.h"
#include "platform/file_dialogs.h"

namespace zandrik::test {
namespace {

// One character from the kana range 0x3040 to 0x30ff or the ideograph range 0x4e00 to 0x9fff is
// enough, so a mixed text such as "zdk ファイル" passes. An empty text has no such character and
// fails.
bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        if ((c.unicode() >= 0x3040 && c.unicode() <= 0x30ff) ||
            (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff))
            return true;
    }
    return false;
}

// The search goes through all descendants, not just direct children. Buttons without a text, such
// as those showing an icon alone, are left out, because HasJapanese would fail on their empty
// strings.
QStringList ButtonTexts(const QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) texts << button->text();
    }
    return texts;
}

TEST_F(GameWindowTest, SaveDialogAndItsOverwriteQuestionAreJapanese) {
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath("old.zdk");
    std::ofstream(existing.toStdString()) << "0";
    TheMainWindow->setLastFolder(dir.path());
    Play({0});

    QStringList dialogTexts;
    QString question;
    QStringList questionButtons;
    bool sawDialog = false;
    // This is queued before the save command is triggered, because the command does not return
    // while its modal dialog is open. The dialog's own event loop runs the lambda, which fills the
    // locals above for the checks at the end.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        sawDialog = true;
        // These are the object names Qt gives the labels inside its own QFileDialog. They exist in
        // the widget-based dialog and not in one drawn by the desktop.
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            dialogTexts << dialog->findChild<QLabel*>(name)->text();
        dialogTexts << ButtonTexts(dialog->findChild<QDialogButtonBox*>());
        // The question comes up inside the dialog's accept.
        auto* watch = new QTimer(dialog);
        // Polling is needed because the key press below does not return while the question is
        // open, so code after it could not answer. The timer belongs to the dialog and is deleted
        // with it.
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            watch->stop();
            // The text and buttons are copied before the click, since the click closes the box.
            question = box->text();
            questionButtons = ButtonTexts(box);
            box->button(QMessageBox::No)->click();
        });
        watch->start(10);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("old.zdk");
        // Return in the name field accepts the dialog, which raises the question. By the time this
        // call returns, the timer has answered No and the file dialog is still open.
        QTest::keyClick(name, Qt::Key_Return);
        // Ends the dialog's event loop. Without it the triggered command would never return to the
        // test.
        dialog->reject();
    });
    TheMainWindow->saveAction->trigger();

    ASSERT_TRUE(sawDialog) << "the save command opened no dialog";
    ASSERT_FALSE(dialogTexts.isEmpty());
    for (const QString& text : dialogTexts) EXPECT_TRUE(HasJapanese(text)) << qPrintable(text);
    EXPECT_TRUE(question.contains(QString::fromUtf8("置き換えますか"))) << qPrintable(question);
    ASSERT_FALSE(questionButtons.isEmpty());
    for (const QString& text : questionButtons) EXPECT_TRUE(HasJapanese(text)) << qPrintable(text);
    // The file is read back from disk, so a write that happened in spite of the answer would show
    // up as different content.
    std::ifstream in(existing.toStdString());
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "0") << "answered no: the file stays";
    // The main window outlives this test but the temporary folder does not, so the window must not
    // go on remembering it.
    TheMainWindow->setLastFolder({});
}

// A file the save would refuse is refused at once, before the question
// whether to replace it, and the dialog stays open for another name.
TEST_F(GameWindowTest, SaveDialogRefusesAReadOnlyFileBeforeAskingToReplaceIt) {
    QTemporaryDir dir;
    const QString readOnly = QDir(dir.path()).filePath("ro.zdk");
    std::ofstream(readOnly.toStdString()) << "0";
    // Leaves read rights and no write rights. The assertion stops the test here if the file system
    // does not accept the change, as the rest would then prove nothing.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TheMainWindow->setLastFolder(dir.path());
    Play({0});

    bool sawDialog = false;
    bool askedToReplace = false;
    bool openAfterRefusal = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        sawDialog = true;
        auto* watch = new QTimer(dialog);
        // This handler is expected to find no box. It still answers No if one appears, so that a
        // wrong question makes the test fail instead of hanging it.
        QObject::connect(watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            askedToReplace = true;
            box->button(QMessageBox::No)->click();
        });
        watch->start(10);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("ro.zdk");
        QTest::keyClick(name, Qt::Key_Return);
        // Keeps events running for 100 ms, about ten ticks of the 10 ms watch, so a late question
        // would be noticed before the visibility is read.
        QTest::qWait(100);
        openAfterRefusal = dialog->isVisible();
        dialog->reject();
    });
    TheMainWindow->saveAction->trigger();

    ASSERT_TRUE(sawDialog);
    EXPECT_FALSE(askedToReplace) << "no question about a file that cannot be written";
    EXPECT_TRUE(openAfterRefusal) << "the dialog stays for another name";
    // Exactly one message must have been recorded, and the assertion also protects the two reads
    // of messages[0] below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, platform::DialogType::Error);
    EXPECT_NE(messages[0].text.find("ro.zdk"), std::string::npos) << messages[0].text;
    TheMainWindow->setLastFolder({});
}

// The file list's kinds and dates: Japanese, not the toolkit's English
// "Folder" nor the desktop's own date format.
TEST_F(GameWindowTest, FileDialogListsKindsAndDatesInJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    std::ofstream(QDir(dir.path()).filePath("g.zdk").toStdString()) << "0";
    TheMainWindow->setLastFolder(dir.path());

    QMap<QString, QStringList> rows;
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        sawDialog = true;
        auto* view = dialog->findChild<QTreeView*>("treeView");
        if (view == nullptr) return;
        QAbstractItemModel* model = view->model();
        // Qt's file model reads a folder in the background, so the rows are not there when the
        // dialog opens. Two are expected: the folder "sub" and the file "g.zdk".
        WaitFor([&] { return model->rowCount(view->rootIndex()) >= 2; }, 10);
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                cells << model->index(row, column, view->rootIndex()).data().toString();
            // Rows are keyed by their first cell, the name, so the checks below do not depend on
            // the sort order.
            rows[cells.front()] = cells;
        }
        dialog->reject();
    });
    TheMainWindow->loadAction->trigger();

    ASSERT_TRUE(sawDialog);
    ASSERT_TRUE(rows.contains("sub")) << rows.keys().join(',').toStdString();
    // The cells are name, size, kind and date, at 0 to 3. Indexes 2 and 3 are read below, so a
    // shorter row must stop the test first.
    ASSERT_GE(rows["sub"].size(), 4);
    EXPECT_EQ(rows["sub"][2], QString::fromUtf8("フォルダー"));
    ASSERT_TRUE(rows.contains("g.zdk"));
    // The file holds the single character "0", hence one byte.
    EXPECT_EQ(rows["g.zdk"][1], QString::fromUtf8("1 バイト"));
    EXPECT_EQ(rows["g.zdk"][2], QString::fromUtf8("zdk ファイル"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // Both entries were made moments ago, so their date is today's. The comparison is of the
    // beginning alone, which leaves room for a time after the date.
    EXPECT_TRUE(rows["sub"][3].startsWith(today)) << rows["sub"][3].toStdString();
    TheMainWindow->setLastFolder({});
}

}  // namespace
}  // namespace zandrik::test
