// The fixture of the personal-sheet tests: the demo school in a month of 22
// working days, its statement current, the employee windows registered, and
// a question handler that answers in turn and keeps what it was shown.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "employees/Ferestre.h"
#include "employees/FisaPersonala.h"
#include "platform/MessageSink.h"
#include "tests/employees/Suport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace employees::test {

inline platform::AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

// Answers questions in turn (1 when the list runs out) and keeps every
// message and question as "caption|text".
struct Raspunsuri {
  QStringList texte;
  QList<int> raspunsuri;
  platform::QuestionHandler vechi;
  Raspunsuri() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      texte << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return raspunsuri.isEmpty() ? 1 : raspunsuri.takeFirst();
    });
  }
  ~Raspunsuri() { platform::SetQuestionHandler(std::move(vechi)); }
  bool Contine(const QString& t) const {
    for (const QString& x : texte)
      if (x.contains(t)) return true;
    return false;
  }
};

class Fise : public ::testing::Test {
 protected:
  static constexpr const char* kFolder = "C:\\ScoalaFise\\";
  void SetUp() override {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.ZileLucratoare = 22;
    tools::ScrieInstitutiaDemo(kFolder, o);
    Incarca();
    InregistreazaFerestrele();
  }
  void TearDown() override {
    // Sheets left open by a test; their menus are top-level widgets too, so
    // the sheets are gathered before any is freed.
    QList<QPointer<TFisaPersonala>> fise;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFisaPersonala*>(w)) fise << f;
    for (const QPointer<TFisaPersonala>& f : fise) delete f.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calculation::ElibereazaStatele();
  }
  void Incarca() {
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
  }
  data::TListaAngajati& Lista() { return s->ListaAngajati(); }
  data::TAngajat* Dupa(const char* nume) {
    for (int i = 0; i < Lista().NumarAngajati(); ++i)
      if (Lista().GetAngajat(i)->Inregistrare()->GetNume1() == A(nume)) return Lista().GetAngajat(i);
    return nullptr;
  }
  int64_t Valoare(const calculation::TStatEvaluat& r, const char* nume, const char* coloana) {
    for (size_t j = 0; j < r.Coloane.size(); ++j)
      if (platform::FromAnsi(r.Coloane[j].NumeColoana).startsWith(QString::fromUtf8(coloana)))
        for (size_t i = 0; i < r.Angajati.size(); ++i)
          if (r.Angajati[i] == A(nume)) return r.Valori[i][j];
    ADD_FAILURE() << nume << " " << coloana;
    return -1;
  }

  testsupport::TempRoot root;
  calculation::TImageColection* s = nullptr;
};

}  // namespace employees::test
