// The choice of the institution at start-up: one button per stored
// institution and "RENUNŢ"; the dialog's result is the button's tag (the
// index + 2, or 5000).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <vector>

#include "platform/CodePage.h"

namespace shell {

// The two icons of the start-up dialogs: 1 an institution, 2 cancel.
class TListaDeImagini {
 public:
  static QPixmap Imagine(int Index);
};

class TSelectieScoala : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRenunt = 5000;

  explicit TSelectieScoala(const std::vector<platform::AnsiString>& Nume, QWidget* Parent = nullptr);

  // Modally; headless the choice is QUENDEL_INSTITUTION (1-based, 0 cancels,
  // unset the first).
  int Executa();

  QLabel* Label1;
  QLabel* Versiune;
  std::vector<QPushButton*> Butoane;  // one per institution, then "RENUNŢ"
};

}  // namespace shell
