// Leave typed beside a whole month worked: rest leave, child care and unpaid
// child care take their days from the days worked, as medical leave does,
// and the message says by how much; a value past what the month holds is
// still refused. Walked over the statement's cells of those days and over
// every list and employee field of days that the month declares, so that a
// kind of days added later is covered.
#include <gtest/gtest.h>

#include <QStringList>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Limite.h"
#include "data/LimiteCampuri.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/ZileCedate.h"
#include "platform/Exceptions.h"
#include "tests/month/MonthTestSupport.h"

namespace {

class ConcediiCedeaza : public month::test::DemoCurent {
 protected:
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  data::TLunaCurentaDB& Luna() { return Stat().DateLunaCurenta(); }
  data::TAngajat* Angajat() { return Stat().ListaAngajati().GetAngajat(4); }
  data::AnsiString Nume() { return Angajat()->Inregistrare()->GetNume1(); }
  void Context(calculation::TContext& X) {
    X.Angajat = Angajat();
    X.AreDiferente = Angajat()->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &Angajat()->ListaDiferente();
  }
  int64_t Valoare(const char* var) {
    calculation::TContext X;
    Context(X);
    return Stat().CautaVariabila(var)->GetValoare(&X);
  }
  void Tasteaza(const char* var, int32_t v) {
    calculation::TContext X;
    Context(X);
    calculation::TVariabila* V = Stat().CautaVariabila(var);
    V->VarModifica(static_cast<int32_t>(V->GetValoare(&X)), v, &X);
  }
  // The employee with the whole month worked and no other day.
  void LunaIntreaga() {
    for (data::TBasicList* l : Luna().ToateListele())
      if (l != Luna().TimpLucrat.get() && l->IndexOf(Nume()) >= 0) l->SeteazaValoareaIntrarii(l->IndexOf(Nume()), 0);
    Luna().ConcediiMedicaleLunii->ScoateIntrarile([&](const data::AnsiString& n) { return n == Nume(); });
    Angajat()->Inregistrare()->SetNrZileFaraPlataIngrijireCopil1(0);
    Luna().TimpLucrat->SetValoare(Nume(), Luna().ZileLucratoare());
  }
  QString Redus(int32_t de, int32_t la, const QString& ce) {
    return QStringLiteral(
               "Zilele lucrate ale angajatului %1 au fost reduse cu %2, de la %3 la %4, ca să facă loc "
               "zilelor trecute la \"%5\": împreună cu celelalte zile ale lui nu pot depăşi cele %6 zile "
               "lucrătoare ale lunii.")
        .arg(platform::FromAnsi(Nume()))
        .arg(de - la)
        .arg(de)
        .arg(la)
        .arg(ce)
        .arg(Luna().ZileLucratoare());
  }
};

// The statement's cells: 3 days typed beside the whole month are taken, the
// days worked lose 3 and say so; one past the month is refused and changes
// nothing.
TEST_F(ConcediiCedeaza, InStatZileleLucrateFacLoc) {
  const int32_t w = Luna().ZileLucratoare();
  ASSERT_GT(w, 5);
  struct Caz {
    const char* variabila;
    QString ce;
  };
  const Caz cazuri[] = {
      {"ConcediiOdihna", platform::FromAnsi(Luna().ZileOdihna->EtichetaLista())},
      {"ZileConcediuMaternitate", platform::FromAnsi(Luna().ZileIngrijireCopil->EtichetaLista())},
      {"ZileIntrigireCopilFaraPlata",
       QString::fromUtf8(data::LimitaDeclarata("TAngajat", "NrZileFaraPlataIngrijireCopil").Ce)},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.variabila);
    LunaIntreaga();
    ASSERT_EQ(Valoare("TimpLucrat"), w);
    {
      month::test::Mesaje m;
      EXPECT_THROW(Tasteaza(c.variabila, w + 1), data::EInAfaraLimitelor);
      EXPECT_TRUE(m.lista.isEmpty());
    }
    EXPECT_EQ(Valoare(c.variabila), 0);
    EXPECT_EQ(Valoare("TimpLucrat"), w);
    month::test::Mesaje m;
    Tasteaza(c.variabila, 3);
    EXPECT_EQ(Valoare(c.variabila), 3);
    EXPECT_EQ(Valoare("TimpLucrat"), w - 3);
    EXPECT_EQ(m.lista, QStringList{Redus(w, w - 3, c.ce)});
    // Within what is left nothing more is cut, and nothing said.
    m.lista.clear();
    Tasteaza(c.variabila, 2);
    EXPECT_EQ(Valoare("TimpLucrat"), w - 3);
    EXPECT_TRUE(m.lista.isEmpty());
  }
}

// Every list and employee field of days the month declares: those whose
// days take the days worked' place are typed up to the whole month beside
// it, the days worked giving way; any other is kept within what the days
// worked leave.
TEST_F(ConcediiCedeaza, FiecareFelDeZileDeclarat) {
  const int32_t w = Luna().ZileLucratoare();
  int cedeaza = 0, altele = 0;
  for (data::TBasicList* l : Luna().ToateListele()) {
    if (l->Limita->Regula != data::TRegulaLunii::ZileAngajare || l == Luna().TimpLucrat.get()) continue;
    SCOPED_TRACE(platform::FromAnsi(l->EtichetaLista()).toStdString());
    LunaIntreaga();
    month::test::Mesaje m;
    if (data::IaDinZileleLucrate(Luna(), *l->Limita)) {
      ++cedeaza;
      EXPECT_EQ(l->LimitaLunii(Nume()).Limita.Maxim, w);
      EXPECT_THROW(l->SetValoare(Nume(), w + 1), data::EInAfaraLimitelor);
      l->SetValoare(Nume(), w);
      EXPECT_EQ(Luna().TimpLucrat->GetValoare(Nume()), 0);
      EXPECT_EQ(m.lista.size(), 1);
    } else {
      ++altele;
      EXPECT_THROW(l->SetValoare(Nume(), 1), data::EInAfaraLimitelor);
      EXPECT_EQ(Luna().TimpLucrat->GetValoare(Nume()), w);
    }
  }
  for (const auto& c : Angajat()->Inregistrare()->Metadata().Campuri()) {
    if (!c->Limita || c->Limita->Regula != data::TRegulaLunii::ZileAngajare) continue;
    SCOPED_TRACE(c->Nume);
    LunaIntreaga();
    if (data::IaDinZileleLucrate(Luna(), *c->Limita)) {
      ++cedeaza;
      EXPECT_NO_THROW(data::VerificaCampulTastat("TAngajat", c->Nume, Nume(), w));
      EXPECT_THROW(data::VerificaCampulTastat("TAngajat", c->Nume, Nume(), w + 1), data::EInAfaraLimitelor);
    } else {
      ++altele;
      EXPECT_THROW(data::VerificaCampulTastat("TAngajat", c->Nume, Nume(), 1), data::EInAfaraLimitelor);
    }
  }
  // Rest leave, child care and the record's unpaid child care.
  EXPECT_GE(cedeaza, 3);
}

}  // namespace
