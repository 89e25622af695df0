// The payroll line of one employee ("Linia de referinta: <name>"): every
// column of the current statement evaluated for him, one per grid row;
// values typed over, corrections in difference mode with the differences
// they propagate, and the medical-leave calculator.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "employees/ReferintaAngajatReguli.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace data {
class TAngajat;
}

namespace employees {

class TReferintaAngajat : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPrimulRand = 2;

  explicit TReferintaAngajat(QWidget* owner = nullptr);
  ~TReferintaAngajat() override;

  void IncarcaAngajatul(data::TAngajat* angajat);
  void ActualizeazaValorile();
  void SetDeschizator(QWidget* deschizator) { deschizator_ = deschizator; }

  // Enter on the current cell: opens the editor that fits it.
  void IncepeEditarea();
  // Ends the edit of the visible editor.
  void TerminaEditarea();
  void ConcediuMedical();
  void TestModCalcul();

  TLiniaDeReferinta* Linia() const { return linia_.get(); }

  QTableWidget* Tabel;
  QLineEdit* Editor;   // whole numbers
  QLineEdit* Editor2;  // amounts in hundredths
  QLabel* StatusBar1;
  QToolButton* SpeedButton1;  // lit when the selected cell can be typed over
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;  // "Concediu Medical"
  QPushButton* Button1;  // "Test Mod Calcul Celula"

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ModDiferente(bool pornit);
  void AvertismentDouaIncadrari();
  void Coloane(bool patru);
  void CelulaAleasa(int rand, int coloana);
  void ScrieRandurile();
  void Deschide(QLineEdit* editor, int rand, int coloana, const QString& text);
  // Runs an action of the window; an error shows its message and the window stays.
  template <typename F>
  void Sigur(F&& f);

  data::TAngajat* angajat_ = nullptr;
  std::unique_ptr<TLiniaDeReferinta> linia_;
  QPointer<QWidget> deschizator_;
  bool inIncarcare_ = false;
  bool inTerminare_ = false;
};

// Opens the line of an employee of the current statement; the opener hides
// and is shown again when the line closes.
void DeschideLiniaDeReferinta(data::TAngajat* angajat, QWidget* deschizator);

}  // namespace employees
