/*
 * Builds a fixed-size cyan box of four text labels and an OK button, and centres it on its screen
 * when it is shown. MakeLabel places each label, enlarging it where the text needs more room than
 * the layout gives. A click on OK accepts the dialog, which also ends an exec call.
 */
#include "app/about_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "platform/fonts.h"

namespace zandrik {

namespace {

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    // The font must be in place before sizeHint is read below, since the hint is measured with it.
    label->setFont(platform::WindowFont(16));
    // The substitute font runs wider and a pixel taller than the one the box
    // was laid out for; a label grows to the right and down rather than cut
    // its text.
    geometry.setWidth(std::max(geometry.width(), label->sizeHint().width()));
    // The larger height wins: 16 laid out against 19 needed gives 19, against 14 it stays 16.
    geometry.setHeight(std::max(geometry.height(), label->sizeHint().height()));
    label->setGeometry(geometry);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("バージョン情報"));
    setFont(platform::WindowFont());
    setFixedSize(308, 190);
    setAutoFillBackground(true);
    QPalette aqua = palette();
    aqua.setColor(QPalette::Window, QColor(0, 255, 255));
    setPalette(aqua);
    nameLabel = MakeLabel(this, QRect(16, 24, 284, 16), tr("プログラム名：Zandrik 立体四目"));
    versionLabel = MakeLabel(this, QRect(35, 48, 106, 16), tr("バージョン：V1.0"));
    authorLabel = MakeLabel(this, QRect(72, 72, 178, 16), tr("作者：Zandrik 開発チーム"));
    contactLabel = MakeLabel(this, QRect(56, 96, 229, 16), tr("連絡先：zandrik@example.org"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(111, 148, 75, 25);
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

AboutDialog::~AboutDialog() = default;

// Runs at each show event, so a box the user has moved is centred again the next time; with no
// screen known it stays where it is.
void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

}  // namespace zandrik
