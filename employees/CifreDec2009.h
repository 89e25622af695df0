// The dialog "Cifrele din Decembrie 2009": one set of an employee's December
// 2009 figures, with a line per bonus classified for January 2010.
#pragma once

#include <QDialog>
#include <vector>

#include "employees/SablonCifreDec2009.h"

class QLabel;
class QPushButton;
class QGridLayout;

namespace foundation {
class TKytNumEdit;
}

namespace employees {

class TCifreDec2009 : public QDialog {
  Q_OBJECT
 public:
  explicit TCifreDec2009(QWidget* owner = nullptr);
  // Builds the bonus lines, fills them from the set, shows the dialog and on
  // "Ok" writes it back into the set.
  void Editeaza(TSablonCifreDec2009& sablon);

  foundation::TKytNumEdit* KytNumEdit1;
  foundation::TKytNumEdit* KytNumEdit2;
  foundation::TKytNumEdit* KytNumEdit3;
  std::vector<AnsiString> NumeSporuri;
  std::vector<foundation::TKytNumEdit*> EditSporuri;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void ConstruiesteSporurile();
  QGridLayout* grila_;
};

}  // namespace employees
