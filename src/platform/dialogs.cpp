#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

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
