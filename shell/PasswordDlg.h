// The login: a borderless popup that grants access to the institution's
// payroll data when the typed password equals the one stored in its
// configuration.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "foundation/controls/NicePopUpMain.h"

namespace shell {

class TPasswordDlg : public foundation::TNicePopUp {
  Q_OBJECT
 public:
  static constexpr int kAcces = 1000;
  static constexpr int kRenunt = 2;

  explicit TPasswordDlg(QWidget* Owner = nullptr);

  // The password of the current statement's configuration (may be empty).
  QString Parola;

  // Modally: 1000 with the right password, 2 for "Renunt". Headless, the
  // text of QUENDEL_PASSWORD is tried once and a wrong one ends as "Renunt".
  int Executa();

  // The OK action: 1000 and closes when the field holds the password,
  // otherwise shows "Parola introdusa este incorecta" and stays open.
  void BitBtn1Click();
  // The notice band's step: every label one pixel to the left; a label gone
  // past the left edge goes to the end of the chain.
  void Timer1Timer();

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLabel* TextVersiune;
  QWidget* Banda;
  std::vector<QLabel*> Lant;  // the band's labels, front first
  QTimer* Timer1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace shell
