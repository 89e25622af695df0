// "Quendel- Configurare Cifre": the pages over the payroll figures of the
// active institution. What it shows, checks and stores is TConfigurareCifre;
// the pages only show and edit its values.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "shell/ConfigurareCifre.h"
#include "shell/TranseVechimeCifre.h"

class QTabWidget;
class QListWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QGroupBox;
class QCheckBox;

namespace shell {

class TConfigUserPco;
class TFrmConfigAlteSume;

class TFormConfigurareCifre : public QDialog {
  Q_OBJECT
 public:
  // Reads the current statement's configuration and month; Meniu is shown
  // again when the form closes.
  explicit TFormConfigurareCifre(QWidget* Meniu = nullptr);
  ~TFormConfigurareCifre() override;

  TConfigurareCifre& Model() { return *model_; }
  // Takes every control's value into the model.
  void PreiaDinControale();
  // OK: takes the values, stores, closes; a failed check shows its message.
  void OkClick();

  QTabWidget* PageControl1;
  QPushButton *BitBtnOK, *BitBtnRenunt, *BitBtnAjutor;
  QListWidget *ListaSarbatori, *ListaNivele, *ListaBanci;
  std::array<QLineEdit*, 4> EditLimite{};
  std::array<QLineEdit*, 5> EditProcente{};
  // Per bracket 2..5: the lower limit, the tax below and the "exceeds" text.
  std::array<QLabel*, 3> LabelDeLa{};
  QLabel* LabelPeste = nullptr;
  std::array<QLabel*, 4> LabelImpozitSub{};
  std::array<QLabel*, 4> LabelDepaseste{};
  QGroupBox* PanouAprilie2001 = nullptr;
  std::array<TConfigUserPco*, 20> CadrePco{};
  std::array<TFrmConfigAlteSume*, 4> CadreAlteSume{};
  ITranseVechimeSiSelectie& Transe() { return *transe_; }

  // The list commands.
  void AdaugaSarbatoare();
  void StergeSarbatoare();
  void AdaugaNivel();
  void StergeNivel();
  void AdaugaBanca();
  void StergeBanca();
  void ProprietatiBanca();

  // The edit of a numeric field of the model's list (nullptr for none).
  QLineEdit* EditulCampului(const TCampNumeric& Camp) const;

  // The widget whose object name is the given one (tests).
  template <class T>
  T* Control(const QString& Nume) const {
    return findChild<T*>(Nume);
  }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ActualizeazaTexteImpozit();
  // A numeric field left: its text is checked where it was typed; refused,
  // the field shows its previous text again and the reason is told.
  void VerificaCampul(size_t i);
  // After a refusal at OK: the numeric edits show the model's texts.
  void ArataCampurileNumerice();
  void ActualizeazaVizibilitatea();
  QWidget* Pagina(const QString& Caption);

  std::unique_ptr<TConfigurareCifre> model_;
  std::unique_ptr<ITranseVechimeSiSelectie> transe_;
  std::vector<std::function<void()>> preia_;
  std::map<const QString*, QLineEdit*> edituri_;
  bool verific_ = false;
  QPointer<QWidget> meniu_;
  QLineEdit* compensare_ = nullptr;
  QCheckBox *maschez_ = nullptr, *dupaBrut_ = nullptr;
  QWidget *etichetaCompensare_ = nullptr, *reducere15_ = nullptr;
};

// The open form, if any (one at a time).
TFormConfigurareCifre* FormConfigurareCifre();

}  // namespace shell
