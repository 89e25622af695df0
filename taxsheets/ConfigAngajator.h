// The employer settings: fiscal code (refused when it is not a Romanian
// fiscal code), name and address, stored as typed.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace taxsheets {

class TInfoAngajator;

class TConfigAngajator : public QDialog {
  Q_OBJECT
 public:
  TConfigAngajator(TInfoAngajator& angajator, QWidget* parent = nullptr);
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* RzBitBtn1;  // "Ok"
  QPushButton* RzBitBtn2;  // "Renunt"

 private:
  void RzBitBtn1Click();
  TInfoAngajator& angajator_;
};

}  // namespace taxsheets
