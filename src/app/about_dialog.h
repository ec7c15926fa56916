// The about box: the program's name, version, author and contact.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zandrik {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    QLabel* nameLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* authorLabel = nullptr;
    QLabel* contactLabel = nullptr;
    QPushButton* okButton = nullptr;

    // The box has no close button and closes only through OK; Escape does
    // nothing.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zandrik
