// The dialog "Cifrele din Decembrie 2009": one set of an employee's December
// 2009 figures, with a line per bonus classified for January 2010.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "employees/SablonCifreDec2009.h"

class QLabel;
class QPushButton;
class QGridLayout;

namespace data {
class TAngajat;
}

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
  // The employee whose figures are edited: a seniority bonus he receives on
  // the statement is weighed against the seniority typed. Without one, every
  // such bonus is.
  const data::TAngajat* Angajat = nullptr;
  // The bonuses the personal sheet grants now, by name, accepted or not:
  // when given they stand for the employee's employments.
  std::optional<std::vector<AnsiString>> SporuriPrimite;

 protected:
  // Escape closes the window as "Renunt", also from inside an edit.
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void ConstruiesteSporurile();
  // "Ok": a seniority already paid by a bonus is asked about first (Enter
  // goes back to the window).
  void Ok();
  QGridLayout* grila_;
};

// An employee accepted on the personal sheet while the 2010 rules hold and
// whose December 2009 figures are all empty would be paid a salary of 0: the
// user is offered to fill them for this one employee as "Completeaza tabele
// pentru Ian 2010" does (Enter fills). Answers true when they were filled.
// Nothing is asked where the rules do not hold or a figure is there, except
// what OferaCifreDec2009FaraVechimeDubla asks.
bool OferaCifreDec2009(data::TAngajat& angajat);
// An employee whose transitional compensation holds the law's December 2009
// seniority beside a bonus that pays it (CompensareCuVechimeDec2009) is
// named with the amounts and offered the fill again (Enter keeps the figures).
bool OferaCifreDec2009FaraVechimeDubla(data::TAngajat& angajat);

}  // namespace employees
