/*
 * Checks the message box by running it for real and pressing its button from a timer, since the
 * call blocks until the box is closed. A helper collects what the box showed and the tests compare
 * it afterwards. Two further paths are covered: a sink that takes the message in place of a
 * window, and the copy on standard error.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace zandrik::platform {
namespace {

struct Seen {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QStringList buttons;
};

// Inspects the dialog once it is up, then presses its only button.
Seen ShowAndPress(const std::string& text, DialogType type) {
    Seen seen;
    // Must be queued before MessageDlg, whose own event loop then fires it. Capturing the local by
    // reference works because the box is up only while this function is still running.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box up, found stays false and the tests stop at their first assertion.
        if (box == nullptr) return;
        seen.found = true;
        seen.icon = box->icon();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        if (!box->buttons().isEmpty()) box->buttons().front()->click();
    });
    MessageDlg(text, type);
    return seen;
}

TEST(MessageDlg, ErrorBoxHasTheTextAndASingleYesButton) {
    const Seen seen = ShowAndPress("Fatal Error! そこには打てません。", DialogType::Error);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text, QString::fromUtf8("Fatal Error! そこには打てません。"));
    EXPECT_EQ(seen.buttons, QStringList{QString::fromUtf8(YesCaption)});
}

TEST(MessageDlg, InformationBoxHasTheInformationIcon) {
    const Seen seen = ShowAndPress("引き分け", DialogType::Information);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons.size(), 1);
}

TEST(MessageDlg, SinkReceivesTheMessageInsteadOfAWindow) {
    std::vector<std::pair<std::string, DialogType>> received;
    SetMessageSink(
        [&](const std::string& text, DialogType type) { received.emplace_back(text, type); });
    MessageDlg("先手の勝です", DialogType::Information);
    // The sink refers to the local vector, so it has to be taken out before the test returns.
    SetMessageSink({});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, "先手の勝です");
    EXPECT_EQ(received[0].second, DialogType::Information);
}

// On the offscreen platform nobody sees the box, so the text is written to
// standard error too: a message is never lost while the box waits.
TEST(MessageDlg, OffscreenBoxAlsoWritesTheTextToStandardError) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP();
    const std::string path = ::testing::TempDir() + "dialog_stderr.txt";
    // Empties the buffer while descriptor 2 still leads to the old target, so earlier output does
    // not land in the file.
    std::fflush(stderr);
    const int saved = ::dup(2);
    std::FILE* file = std::fopen(path.c_str(), "w");
    ::dup2(::fileno(file), 2);
    const Seen seen =
        ShowAndPress("ファイル「x.zdk」を開けません（ファイルがありません）。", DialogType::Error);
    // Again before switching back, or buffered text would miss the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    std::stringstream written;
    written << std::ifstream(path).rdbuf();
    EXPECT_TRUE(seen.found);
    EXPECT_NE(written.str().find(": ファイル「x.zdk」を開けません（ファイルがありません）。\n"),
              std::string::npos)
        << written.str();
}

}  // namespace
}  // namespace zandrik::platform
