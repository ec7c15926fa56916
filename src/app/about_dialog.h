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

    QLabel* NameLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* AuthorLabel = nullptr;
    QLabel* ContactLabel = nullptr;
    QPushButton* OKBtn = nullptr;

    // The box has no close button and closes only through OK; Escape does
    // nothing.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zandrik
