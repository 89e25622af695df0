/*
 * Builds the demo school's payroll statement for the tests and records the questions asked
 * meanwhile. Loading frees the statements still held, writes the school to disk, creates a
 * statement from it, makes it the current one, applies the additions and only then rebuilds the
 * columns, so that the rebuild comes after the added hours and pay. The question catcher installs
 * its handler on construction and puts the former one back on destruction, so nested catchers must
 * end in reverse order.
 */
#include "tests/printing/ScoalaTest.h"

#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "tools/InstitutieDemo.h"

namespace printing::test {

void PregatesteScoala(calculation::TImageColection& Stat) {
  data::TListaFunctii& functii = *Stat.ListaFunctii();
  for (int i = 0; i < functii.NumarFunctii() && i < static_cast<int>(kGrupeFunctii.size()); ++i)
    functii.GetFunctie(i)->Grupa = kGrupeFunctii[static_cast<size_t>(i)];
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  // Stan teaches 4 more hours at 50 % as a schoolteacher ("Invatator", index 1).
  if (angajati.NumarAngajati() > kStan) {
    data::TAngajat* stan = angajati.GetAngajat(kStan);
    // The record counts positions from 1, so index 1 is stored as 2.
    stan->Inregistrare()->SetIncadrarePCO1(1 + 1);
    // Hundredths of an hour: 400 is 4 hours.
    luna.NumarOre50->SetValoare(stan->Inregistrare()->GetNume1(), 400);
  }
  // Vasilescu is paid 350 lei as the librarian ("Bibliotecar", index 5).
  if (angajati.NumarAngajati() > kVasilescu) {
    data::TAngajat* v = angajati.GetAngajat(kVasilescu);
    v->Inregistrare()->SetIncadrareCumul1(5 + 1);
    luna.CumulDeFunctii = true;
    // Here the position is counted from 0, unlike the 5 + 1 stored above.
    luna.ListaSpeciala(5).SetValoare(v->Inregistrare()->GetNume1(), 350);
  }
}

calculation::TImageColection& IncarcaScoala() {
  calculation::ElibereazaStatele();
  tools::ScrieInstitutiaDemo("C:\\Scoala\\");
  calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  calculation::SetStatCurent(&s);
  PregatesteScoala(s);
  s.ActualizeazaColoanele(2, false);
  return s;
}

Intrebari::Intrebari() {
  vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
    lista.push_back(q);
    return Raspuns ? Raspuns(q) : 1;
  });
}

Intrebari::~Intrebari() { platform::SetQuestionHandler(vechi_); }

int Intrebari::NumarIntrebari() const {
  int n = 0;
  for (const auto& q : lista) n += q.Buttons.size() > 1 ? 1 : 0;
  return n;
}

QStringList Intrebari::Texte() const {
  QStringList r;
  for (const auto& q : lista) r << q.Lines.join(QLatin1Char('\n'));
  return r;
}

}  // namespace printing::test
