/*
 * Writes the amounts of the 13th-salary statement into the current payroll statement. The needed
 * column groups are shown and the columns rebuilt first, since the amounts are stored through the
 * variables of the catalog. Every employee's amounts are then zeroed, and each 13th-salary record
 * is stored on the employee with its personal code. A record without such an employee leads to a
 * new one, added under a position that is created on demand.
 */
#include "month/Salariul13Transfer.h"

#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Salariul13.h"

namespace month {

namespace {

const data::AnsiString kSalar13 = "Salar 13";

// Stores a value through the variable for one employee, in a context with
// the three mode flags cleared.
void Stocheaza(calculation::TImageColection& s, const char* variabila, data::TAngajat* a, int64_t valoare) {
  calculation::TContext X;
  calculation::PregatesteContextul(X, a);
  // The value is passed on as 32 bits, so it must fit that range.
  s.Catalog.Cere(variabila)->VarModifica(0, static_cast<int32_t>(valoare), &X);
}

// The whole list is walked, so the last employee with the code wins; null means there is none.
data::TAngajat* AngajatulCuCodul(data::TListaAngajati& l, const data::AnsiString& cnp) {
  data::TAngajat* gasit = nullptr;
  for (int i = 0; i < l.NumarAngajati(); ++i)
    if (l.GetAngajat(i)->Inregistrare()->GetCodNumericPersonal1() == cnp) gasit = l.GetAngajat(i);
  return gasit;
}

// The excepted employee is compared by address, so he may be in the list or not yet added.
bool NumeFolosit(data::TListaAngajati& l, const data::TAngajat* exceptat, const data::AnsiString& nume) {
  for (int i = 0; i < l.NumarAngajati(); ++i)
    if (l.GetAngajat(i) != exceptat && l.GetAngajat(i)->Inregistrare()->GetNume1() == nume) return true;
  return false;
}

}  // namespace

void TransferaSalariul13(bool Avans) {
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  s.ActualizeazaColoanele(0, false);
  data::TLunaCurentaDB& luna = s.DateLunaCurenta();
  luna.ActualizeazaIndexGrupe();
  luna.AfiseazaGrupa(1300);
  if (Avans) luna.AfiseazaGrupa(1520);
  // The month's yearly-bonus switch follows its column, as leaving the
  // column configuration sets it: without it the rebuild drops "Prima anuala"
  // and the list's amounts read 0.
  luna.PrimaAnuala = luna.GrupaActiva(1300);
  s.ActualizeazaColoanele(0, false);

  data::TListaAngajati& lista = s.ListaAngajati();
  // Zeroing everyone first leaves no amount of an earlier transfer on an employee who has no
  // record now.
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    Stocheaza(s, "PrimaAnualaScoalaBaza", lista.GetAngajat(i), 0);
    if (Avans) Stocheaza(s, "AvansAlteVenituri", lista.GetAngajat(i), 0);
  }

  auto stocheazaSumele = [&](data::TAngajat* a, const data::TInregistrare13& r) {
    Stocheaza(s, "PrimaAnualaScoalaBaza", a, r.Media());
    if (Avans) Stocheaza(s, "AvansAlteVenituri", a, r.RestDePlata());
  };

  bool functieVerificata = false;
  const data::TStat13& stat13 = s.Configurare()->Stat13();
  const int32_t id = s.Index();
  for (int32_t g = 0; g < stat13.Count(); ++g) {
    const data::TGrupa13& grupa = *stat13.Grupa(g);
    for (int32_t k = 0; k < grupa.Count(); ++k) {
      const data::TInregistrare13& r = *grupa.Inregistrare(k);
      // Employees added below are in the same list, so a second record with an added person's code
      // lands on him instead of creating another.
      if (data::TAngajat* a = AngajatulCuCodul(lista, r.CNP)) {
        stocheazaSumele(a, r);
        continue;
      }
      // The position is looked for once, at the first person who must be added, and created only
      // if no position has that name. When everyone is found, the position list stays untouched.
      if (!functieVerificata) {
        functieVerificata = true;
        data::TListaFunctii& functii = *s.ListaFunctii();
        bool exista = false;
        for (int32_t f = 0; f < functii.NumarFunctii(); ++f) exista = exista || functii.GetFunctie(f)->Nume == kSalar13;
        if (!exista) {
          auto f = std::make_unique<data::TFunctieNondidactica>(kSalar13, 0);
          f->SalarIncadrare = 0;
          f->SetGrupa(0);
          functii.Add(std::move(f));
        }
      }
      auto nou = data::TAngajat::Create(id);
      auto* rec = nou->Inregistrare();
      rec->SetCodNumericPersonal1(r.CNP);
      // The suffix marks the added person's name; should "Pop_" be taken, the loop below makes it
      // "Pop_ ", and so on until it is unique.
      rec->SetNume1(r.Nume + "_");
      nou->SetTipIncadrare(data::tiNondidactica);
      auto incadrare = data::TIncadrareNondidactica::Create(id);
      incadrare->Inregistrare()->SetNumeFunctie1(kSalar13);
      incadrare->Inregistrare()->SetDimensiuneNorma1(0);
      nou->SetFunctiaNondidacticaBaza(std::move(incadrare));
      rec->SetImpozitatAici1(true);
      rec->SetFara1procent1(true);
      rec->SetAS11(true);
      rec->SetAsigurat1(true);
      rec->SetFaraDeduceri1(true);
      rec->SetNuPrimesteCoeficientCompensare1(false);
      // Only the new employee's name grows until it is his alone.
      while (NumeFolosit(lista, nou.get(), rec->GetNume1())) rec->SetNume1(rec->GetNume1() + " ");
      // Add takes ownership and leaves nou empty, so the plain pointer is taken before the move.
      // The amounts are stored only once the employee is in the list.
      data::TAngajat* a = nou.get();
      lista.Add(std::move(nou));
      stocheazaSumele(a, r);
      for (const char* v : {"TimpLucrat", "ConcediiMedicale", "ConcediiOdihna", "Pontaje"}) Stocheaza(s, v, a, 0);
    }
  }
}

}  // namespace month
