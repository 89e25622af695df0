// The fixture of the position, bonus and deduction editor tests: the demo
// school current, the employee layer's openers registered, questions
// answered in turn, and the modal windows that open answered by a step.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "employees/Inregistrare.h"
#include "shell/Deschizatori.h"
#include "tests/employees/SuportFise.h"

namespace employees::test {

class Editoare : public ::testing::Test {
 protected:
  static constexpr const char* kFolder = "C:\\ScoalaEditoare\\";
  void SetUp() override {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo(kFolder, o);
    Incarca();
    Inregistreaza();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &meniu && w->testAttribute(Qt::WA_DeleteOnClose)) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calculation::ElibereazaStatele();
  }
  void Incarca() {
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
  }
  void SalveazaSiCiteste() {
    s->SalveazaFisierele(kFolder);
    calculation::ElibereazaStatele();
    Incarca();
  }
  data::TListaAngajati& Lista() { return s->ListaAngajati(); }
  data::TAngajat* Dupa(const char* nume) {
    for (int i = 0; i < Lista().NumarAngajati(); ++i)
      if (Lista().GetAngajat(i)->Inregistrare()->GetNume1() == A(nume)) return Lista().GetAngajat(i);
    return nullptr;
  }
  // The column of exactly that caption, else the first that starts with it.
  int64_t Valoare(const calculation::TStatEvaluat& r, const char* nume, const char* coloana) {
    for (size_t j = 0; j < r.Coloane.size(); ++j)
      if (platform::FromAnsi(r.Coloane[j].NumeColoana) == QString::fromUtf8(coloana))
        for (size_t i = 0; i < r.Angajati.size(); ++i)
          if (r.Angajati[i] == A(nume)) return r.Valori[i][j];
    for (size_t j = 0; j < r.Coloane.size(); ++j)
      if (platform::FromAnsi(r.Coloane[j].NumeColoana).startsWith(QString::fromUtf8(coloana)))
        for (size_t i = 0; i < r.Angajati.size(); ++i)
          if (r.Angajati[i] == A(nume)) return r.Valori[i][j];
    ADD_FAILURE() << nume << " " << coloana;
    return -1;
  }
  // The top-level window of a class, opened last.
  template <typename T>
  T* Fereastra() {
    T* gasit = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) gasit = t;
    return gasit;
  }

  testsupport::TempRoot root;
  calculation::TImageColection* s = nullptr;
  QWidget meniu;  // stands for the configuration menu
};

// Closes the next modal window after `pas` looked at it (a problem list, a
// message window); its caption is kept.
inline void InchideModala(QString* titlu = nullptr) {
  LaFereastraModala([titlu](QWidget* w) {
    if (titlu) *titlu = w->windowTitle();
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  });
}

// Presses the button with that text in the next modal window.
inline void ApasaInModala(const QString& text) {
  LaFereastraModala([text](QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == text) {
        b->click();
        return;
      }
    ADD_FAILURE() << text.toStdString();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
}

}  // namespace employees::test
