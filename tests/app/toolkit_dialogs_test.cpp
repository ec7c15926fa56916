// The toolkit's own dialogs speak Japanese: the save dialog opened by the
// menu command, and its question before a file is replaced.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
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

bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        if ((c.unicode() >= 0x3040 && c.unicode() <= 0x30ff) ||
            (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff))
            return true;
    }
    return false;
}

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
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        sawDialog = true;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            dialogTexts << dialog->findChild<QLabel*>(name)->text();
        dialogTexts << ButtonTexts(dialog->findChild<QDialogButtonBox*>());
        // The question comes up inside the dialog's accept.
        auto* watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            watch->stop();
            question = box->text();
            questionButtons = ButtonTexts(box);
            box->button(QMessageBox::No)->click();
        });
        watch->start(10);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("old.zdk");
        QTest::keyClick(name, Qt::Key_Return);
        dialog->reject();
    });
    TheMainWindow->saveAction->trigger();

    ASSERT_TRUE(sawDialog) << "the save command opened no dialog";
    ASSERT_FALSE(dialogTexts.isEmpty());
    for (const QString& text : dialogTexts) EXPECT_TRUE(HasJapanese(text)) << qPrintable(text);
    EXPECT_TRUE(question.contains(QString::fromUtf8("置き換えますか"))) << qPrintable(question);
    ASSERT_FALSE(questionButtons.isEmpty());
    for (const QString& text : questionButtons) EXPECT_TRUE(HasJapanese(text)) << qPrintable(text);
    std::ifstream in(existing.toStdString());
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "0") << "answered no: the file stays";
    TheMainWindow->setLastFolder({});
}

}  // namespace
}  // namespace zandrik::test
