// The seniority assistant: the employment periods of an employee with their
// dimension and kind, three corrections and the seniorities they give.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "employees/ReguliVechime.h"
#include "foundation/forms/KeyPanel.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace data {
class TCalculVechime;
}
namespace foundation {
class TFullControlEdit;
class TMaskEdit;
}  // namespace foundation

namespace employees {

// The kind of a period: a click when focused, a double click or Space turn
// it; Enter on the last row's kind adds a row.
class TPanouFel : public foundation::TKeyPanel {
  Q_OBJECT
 public:
  explicit TPanouFel(QWidget* parent);
  TFelPerioada Fel() const { return fel_; }
  void SetFel(TFelPerioada fel);
  QLabel* Text = nullptr;
 Q_SIGNALS:
  void Schimbat();
  void Enter();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void Culori();
  TFelPerioada fel_ = TFelPerioada::Invatamant;
};

// One period row: six date edits, the dimension, the kind and the months.
struct ListaScurta {
  std::array<foundation::TFullControlEdit*, 6> Date{};
  foundation::TMaskEdit* Dimensiune = nullptr;
  TPanouFel* Fel = nullptr;
  QLabel* Valid = nullptr;
  QWidget* Rand = nullptr;
  TRandVechime Valori() const;
};

class TCalculVechimeHelper : public QDialog {
  Q_OBJECT
 public:
  explicit TCalculVechimeHelper(QWidget* owner = nullptr);
  ~TCalculVechimeHelper() override;

  // Loads the calculator's periods, shows the window modally and, on OK,
  // returns a new calculator of the current statement; nothing on cancel.
  std::unique_ptr<data::TCalculVechime> Editeaza(const data::TCalculVechime& vechime);

  void ActualizeazaDatele();
  void AdaugaPerioada();
  void StergePerioada();

  std::vector<TRandVechime> Randuri() const;
  TCorectiiVechime Corectii() const;
  const std::vector<std::unique_ptr<ListaScurta>>& Rinduri() const { return rinduri_; }

  QScrollArea* ScrollBox1;
  QWidget* Continut;
  foundation::TFullControlEdit* FullControlEdit7;
  foundation::TFullControlEdit* FullControlEdit8;
  foundation::TFullControlEdit* FullControlEdit9;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* BitBtnAdauga;
  QPushButton* BitBtnSterge;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnRenunt;
  QPushButton* BitBtnAjutor;

 private:
  void Ok();
  void Aranjeaza();
  void Incarca(const TRandVechime& r);
  std::vector<std::unique_ptr<ListaScurta>> rinduri_;
};

}  // namespace employees
