// The about box: the program's name, version, author and contact.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zandrik {

class TOKBottomDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);
    ~TOKBottomDlg() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* OKBtn = nullptr;

    // The box has no close button and closes only through OK; Escape does
    // nothing.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
};

extern TOKBottomDlg* OKBottomDlg;

}  // namespace zandrik
