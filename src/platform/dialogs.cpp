#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace zandrik::platform {

namespace {

MessageSink& Sink() {
    static MessageSink sink;
    return sink;
}

}  // namespace

void SetMessageSink(MessageSink sink) {
    Sink() = std::move(sink);
}

void MessageDlg(const std::string& text, DialogType type, QWidget* parent) {
    if (Sink()) {
        Sink()(text, type);
        return;
    }
    // On the offscreen platform nobody sees the box: the text goes to
    // standard error as well, so it is not lost while the box waits.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s: %s\n",
                     QCoreApplication::applicationName().toLocal8Bit().constData(), text.c_str());
    }
    const bool error = type == DialogType::Error;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromUtf8(error ? "エラー" : "情報"), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QString::fromUtf8(YesCaption), QMessageBox::YesRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(yes);
    box.exec();
}

}  // namespace zandrik::platform
