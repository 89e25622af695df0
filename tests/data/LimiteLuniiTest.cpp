// The month's own limits: the days of one employment (worked, rest leave,
// medical leave, child care, unpaid) add up to no more than the month's
// working days and hours stay within the hours of the calendar month, where
// a value is typed (refused, the entry keeping its value) and where a file
// is read (brought to what the month leaves and named). Every list the month
// declares is walked, so a list declared later without its month's rule, or
// without its own label, fails here. An entry of no employee is damage: named
// with its list's own label and the file kept aside.
#include <gtest/gtest.h>

#include <QDate>
#include <climits>
#include <set>

#include "AngajatTestSupport.h"
#include "InstitutieDemoPeDisc.h"
#include "data/Limite.h"
#include "data/LimiteCampuri.h"
#include "data/RecordLayer.h"
#include "data/ZileCedate.h"
#include "tests/support/TestSupport.h"

namespace limitelunii {
using namespace data;
using namespace monthtest;

namespace {

const AnsiString kFolder = datatest::TInstitutieDemoPeDisc::kFolder;

struct Demo : datatest::TInstitutieDemoPeDisc {
  Demo() { stat->IncarcaFisierele(kFolder); }
  TLunaCurentaDB& Luna() const { return stat->DateLunaCurenta(); }
  AnsiString Nume(int i) const { return stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1(); }
  // Every day of the employee's employment this month, as the pay reads them.
  int64_t ZileAngajare(const AnsiString& nume) const {
    TLunaCurentaDB& l = Luna();
    const TConcediiMedicaleItem* cm = l.ConcediiMedicaleLunii->Cauta(nume);
    int64_t fara = 0;
    for (int32_t i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i)
      if (Nume(i) == nume)
        fara = stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetNrZileFaraPlataIngrijireCopil1();
    return int64_t{l.TimpLucrat->GetValoare(nume)} + (cm ? cm->NumarZile() : 0) + l.ZileOdihna->GetValoare(nume) +
           l.ZileIngrijireCopil->GetValoare(nume) + fara;
  }
  // The calendar month's hours in the list's unit.
  int64_t OreLunii(const TBasicList& l) const {
    const int64_t ore = int64_t{QDate(Luna().An(), Luna().Luna(), 1).daysInMonth()} * 24;
    return l.Limita->Fel == TFelLimita::Ore ? ore * 100 : ore;
  }
};

// The month as an older program wrote it: each list's range set aside while
// it is written.
QByteArray LunaFaraLimite(TLunaCurentaDB& luna) {
  static constexpr TLimita kOrice{"orice", TFelLimita::Suma, INT32_MIN, INT32_MAX};
  std::vector<std::pair<TBasicList*, const TLimita*>> vechi;
  for (TBasicList* l : luna.ToateListele()) {
    vechi.emplace_back(l, l->Limita);
    l->Limita = &kOrice;
  }
  const QByteArray b = Written([&](TWriter& w) { luna.SaveToWriter(w); });
  for (auto& [l, limita] : vechi) l->Limita = limita;
  return b;
}

// Every list the month file writes, in the order it writes them.
std::vector<const TBasicList*> ListeleScrise(const TLunaCurentaDB& luna) {
  std::vector<const TBasicList*> scrise;
  struct Observa {
    explicit Observa(std::vector<const TBasicList*>* s) { TBasicList::ObservaScrierea(s); }
    ~Observa() { TBasicList::ObservaScrierea(nullptr); }
  } observa(&scrise);
  Written([&](TWriter& w) { luna.SaveToWriter(w); });
  return scrise;
}

bool EsteListaDeZileSauOre(const TBasicList& l) {
  return l.Limita->Fel == TFelLimita::Zile || l.Limita->Fel == TFelLimita::Ore ||
         l.Limita->Fel == TFelLimita::OreIntregi || l.TipValoare == 2;
}

}  // namespace

// The month's list of all its lists is what every check of a list walks
// (its limits here, the sums the next month carries on, the file's ranges):
// it must hold exactly the lists the month file writes, each once, so that a
// list added to the file later is covered or this fails.
TEST(LimiteLunii, AllTheMonthsListsAreTheListsItsFileWrites) {
  Demo d;
  const TLunaCurentaDB& luna = d.Luna();
  const std::vector<const TBasicList*> scrise = ListeleScrise(luna);
  const std::set<const TBasicList*> scriseO(scrise.begin(), scrise.end());
  EXPECT_EQ(scriseO.size(), scrise.size()) << "a list written twice";
  const std::vector<TBasicList*> toate = luna.ToateListele();
  const std::set<const TBasicList*> toateO(toate.begin(), toate.end());
  EXPECT_EQ(toateO.size(), toate.size()) << "a list named twice";
  // The deduction lists are the configuration's: the demo has some.
  EXPECT_GT(luna.Retineri->NumarListe(), 0);
  for (const TBasicList* l : scrise) EXPECT_TRUE(toateO.contains(l)) << l->ClassName() << " " << l->Titlu().c_str();
  for (const TBasicList* l : toate) EXPECT_TRUE(scriseO.contains(l)) << l->ClassName() << " " << l->Titlu().c_str();
}

// Every list of the month: its own label, and for days and hours the
// month's rule, which typing keeps to. The employee has days worked and a
// rest leave already, so the range each day list leaves him is narrower
// than the month; at its end the value is taken and the days still add up,
// one past it is refused with a message naming the value and the end, and
// the entry keeps the value it had. Hours end at the calendar month's hours.
TEST(LimiteLunii, EveryDayAndHourListOfTheMonthKeepsToWhatTheMonthLeaves) {
  Demo d;
  const AnsiString nume = d.Nume(0);
  const int32_t w = d.Luna().ZileLucratoare();
  std::set<AnsiString> etichete;
  int zile = 0, ore = 0;
  const size_t numar = d.Luna().ToateListele().size();
  for (size_t k = 0; k < numar; ++k) {
    d.stat->IncarcaFisierele(kFolder);
    TLunaCurentaDB& luna = d.Luna();
    TBasicList& l = *luna.ToateListele()[k];
    SCOPED_TRACE(platform::FromAnsi(l.EtichetaLista()).toStdString());
    // A label of its own, which no other list of the month carries.
    EXPECT_FALSE(l.EtichetaLista().empty());
    EXPECT_TRUE(etichete.insert(l.EtichetaLista()).second);
    if (!EsteListaDeZileSauOre(l)) {
      EXPECT_EQ(l.Limita->Regula, TRegulaLunii::Niciuna);
      continue;
    }
    ASSERT_NE(l.Limita->Regula, TRegulaLunii::Niciuna) << "a list of days or hours without the month's rule";
    // The employee's month before the typing: worked, rest leave.
    luna.ConcediiMedicaleLunii->ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
    luna.ZileIngrijireCopil->ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
    luna.TimpLucrat->SetValoare(nume, w - 6);
    luna.ZileOdihna->SetValoare(nume, 2);
    const int32_t inainte = l.GetValoare(nume);
    const int64_t capat = l.LimitaLunii(nume).Limita.Maxim;
    if (l.Limita->Regula == TRegulaLunii::OreLunii) {
      ++ore;
      EXPECT_EQ(capat, d.OreLunii(l));
    } else {
      ++zile;
      // Days that take the days worked' place may fill the month beside
      // them (the days worked give way once they are stored); any other
      // kind keeps to what the days worked leave.
      if (IaDinZileleLucrate(luna, *l.Limita))
        EXPECT_LE(capat, w);
      else
        EXPECT_LT(capat, w);
      EXPECT_GE(capat, 0);
    }
    try {
      l.SetValoare(nume, static_cast<int32_t>(capat + 1));
      ADD_FAILURE() << "one past the month's end was taken";
    } catch (const EInAfaraLimitelor& e) {
      const QString m = QString::fromUtf8(e.what());
      EXPECT_TRUE(m.contains(l.Limita->Text(capat + 1))) << m.toStdString();
      EXPECT_TRUE(m.contains(l.Limita->Text(capat))) << m.toStdString();
      EXPECT_TRUE(m.contains(platform::FromAnsi(l.EtichetaLista()))) << m.toStdString();
    }
    EXPECT_EQ(l.GetValoare(nume), inainte);
    // The grid's row check keeps the value too.
    EXPECT_EQ(l.ValideazaValoare(nume, {}, static_cast<int32_t>(capat + 1)), inainte);
    l.SetValoare(nume, static_cast<int32_t>(capat));
    EXPECT_EQ(l.GetValoare(nume), capat);
    EXPECT_LE(d.ZileAngajare(nume), w);
  }
  // Both kinds were met: the walk means something.
  EXPECT_GE(zile, 4);
  EXPECT_GE(ore, 7);
}

// Medical leave and the unpaid child-care days typed in the employee's
// record keep to the same month.
TEST(LimiteLunii, MedicalLeaveAndUnpaidDaysAddUpWithTheLists) {
  Demo d;
  TLunaCurentaDB& luna = d.Luna();
  const AnsiString nume = d.Nume(1);
  const int32_t w = luna.ZileLucratoare();
  luna.TimpLucrat->SetValoare(nume, w - 4);
  luna.ZileOdihna->SetValoare(nume, 3);
  // The medical leave takes days worked with it (the days worked give way),
  // but not the rest leave.
  auto item = std::make_unique<TConcediiMedicaleItem>();
  item->Nume = nume;
  TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->Adauga(std::move(item));
  EXPECT_THROW(cm->SetNumarZile(w - 2), EInAfaraLimitelor);
  EXPECT_EQ(cm->NumarZile(), 0);
  cm->SetNumarZile(w - 3);
  EXPECT_EQ(cm->NumarZile(), w - 3);
  EXPECT_EQ(luna.TimpLucrat->GetValoare(nume), 0);
  EXPECT_EQ(d.ZileAngajare(nume), w);
  // The record's unpaid days: nothing is left.
  EXPECT_THROW(VerificaCampulTastat("TAngajat", "NrZileFaraPlataIngrijireCopil", nume, 1), EInAfaraLimitelor);
  EXPECT_NO_THROW(VerificaCampulTastat("TAngajat", "NrZileFaraPlataIngrijireCopil", nume, 0));
  // Hours typed in the record: the month's hours at most.
  const int64_t oreLunii = int64_t{QDate(luna.An(), luna.Luna(), 1).daysInMonth()} * 2400;
  EXPECT_NO_THROW(VerificaCampulTastat("TAngajat", "NrOreSuplimentare75", nume, oreLunii));
  EXPECT_THROW(VerificaCampulTastat("TAngajat", "NrOreSuplimentare75", nume, oreLunii + 1), EInAfaraLimitelor);
  EXPECT_THROW(VerificaCampulTastat("TAngajat", "UserPCO3NrOre", nume, 140000), EInAfaraLimitelor);
}

// The employee's unpaid child-care days, kept in his record, take their
// place among the days the month leaves him only in a month of his own
// statement; a month read for a statement number nobody registered (a copy
// being checked, a statement still loading) counts none of them and answers
// at once, without asking for a statement that is not there.
TEST(LimiteLunii, UnpaidDaysCountOnlyInAMonthOfTheirOwnStatement) {
  Demo d;
  TLunaCurentaDB& luna = d.Luna();
  const AnsiString nume = d.Nume(2);
  TAngajatV2& r = *d.stat->ListaAngajati().GetAngajat(2)->Inregistrare();
  // Nothing else of his takes days from his days worked.
  luna.ZileOdihna->SetValoare(nume, 0);
  luna.ZileIngrijireCopil->SetValoare(nume, 0);
  const int32_t w = luna.ZileLucratoare();
  const QByteArray octeti = Written([&](TWriter& wr) { luna.SaveToWriter(wr); });
  TReader citit(octeti.constData(), octeti.size());
  const std::unique_ptr<TLunaCurentaDB> altStat = TLunaCurentaDB::CreateFromReader(citit, 5);
  ASSERT_EQ(altStat->ZileLucratoare(), w);
  struct Caz {
    const char* ce;
    const TLunaCurentaDB* luna;
    int32_t fara;
    int64_t maxim;
  };
  const Caz cazuri[] = {
      {"his statement, no unpaid days", &luna, 0, w},
      {"his statement, unpaid days", &luna, 3, w - 3},
      {"his statement, every day unpaid", &luna, w, 0},
      {"no statement's month, unpaid days", altStat.get(), 3, w},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.ce);
    r.SetNrZileFaraPlataIngrijireCopil1(c.fara);
    EXPECT_EQ(c.luna->LimitaInLuna(limite::ZileLucrate, nume).Limita.Maxim, c.maxim);
    EXPECT_EQ(LimitaLaTastare(*c.luna, limite::ZileLucrate, nume).Limita.Maxim, c.maxim);
  }
}

// Every field of days or hours of the employee's record (unpaid child-care
// days, overtime, weekend hours, the hourly columns' hours...), walked from
// the record's description: each carries the month's rule, so that a field
// declared later without it fails here. On both roads it keeps to what the
// month leaves the employee beside its lists: typed (the statement's cells)
// one past the end is refused naming the value and the end; read from a
// "lista angajati.bin" that holds more, it is brought to the end and named,
// the file kept aside at the first save, and the next start says nothing.
TEST(LimiteLunii, EveryDayAndHourFieldOfTheEmployeeKeepsToTheMonthTypedAndRead) {
  Demo d;
  TLunaCurentaDB& luna = d.Luna();
  const int32_t w = luna.ZileLucratoare();
  TAngajat* angajat = d.stat->ListaAngajati().GetAngajat(0);
  const AnsiString nume = angajat->Inregistrare()->GetNume1();
  TImpObiectGeneric& r = *angajat->Inregistrare();
  // The employee's month: worked and a rest leave, nothing else.
  luna.ConcediiMedicaleLunii->ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
  luna.ZileIngrijireCopil->ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
  luna.TimpLucrat->SetValoare(nume, w - 6);
  luna.ZileOdihna->SetValoare(nume, 2);
  struct Camp {
    const TCampDeDateMetadata* c;
    int64_t capat;
  };
  std::vector<Camp> campuri;
  int zile = 0, ore = 0;
  for (const auto& c : r.Metadata().Campuri()) {
    if (!c->Limita) continue;
    const TFelLimita fel = c->Limita->Fel;
    if (fel != TFelLimita::Zile && fel != TFelLimita::Ore && fel != TFelLimita::OreIntregi) continue;
    SCOPED_TRACE(c->Nume);
    // The medical-leave calculator's days belong to the month it names
    // (cm_cod_luna), not to the statement's.
    if (c->Nume.rfind("cm_", 0) == 0) continue;
    ASSERT_NE(c->Limita->Regula, TRegulaLunii::Niciuna) << "a field of days or hours without the month's rule";
    ASSERT_TRUE(c->ValoareStream == ValueType::Integer || c->ValoareStream == ValueType::Int64);
    const int64_t capat = luna.LimitaInLuna(*c->Limita, nume).Limita.Maxim;
    // Typed, days that take the days worked' place leave them out (the days
    // worked give way once the value is stored); read, they keep to what
    // the days worked leave.
    int64_t capatTastat = capat;
    if (c->Limita->Regula == TRegulaLunii::ZileAngajare) {
      ++zile;
      EXPECT_EQ(capat, 4);
      capatTastat = LimitaLaTastare(luna, *c->Limita, nume).Limita.Maxim;
      EXPECT_EQ(capatTastat, IaDinZileleLucrate(luna, *c->Limita) ? w - 2 : 4);
    } else {
      ++ore;
      EXPECT_EQ(capat,
                int64_t{QDate(luna.An(), luna.Luna(), 1).daysInMonth()} * 24 * (fel == TFelLimita::Ore ? 100 : 1));
    }
    // Typed.
    EXPECT_NO_THROW(VerificaCampulTastat("TAngajat", c->Nume, nume, capatTastat));
    try {
      VerificaCampulTastat("TAngajat", c->Nume, nume, capatTastat + 1);
      ADD_FAILURE() << "one past the month's end was taken";
    } catch (const EInAfaraLimitelor& e) {
      const QString m = QString::fromUtf8(e.what());
      EXPECT_TRUE(m.contains(c->Limita->Text(capatTastat + 1))) << m.toStdString();
      EXPECT_TRUE(m.contains(c->Limita->Text(capatTastat))) << m.toStdString();
    }
    campuri.push_back({c.get(), capat});
  }
  EXPECT_GE(zile, 1);
  EXPECT_GE(ore, 3);

  // Read: every such field of the record past its end at once.
  auto pune = [&](const TCampDeDateMetadata& c, int64_t v) {
    void* p = c.Access.Storage(r);
    if (c.ValoareStream == ValueType::Integer)
      *static_cast<Integer*>(p) = static_cast<Integer>(v);
    else
      *static_cast<Int64*>(p) = v;
  };
  for (const Camp& k : campuri) pune(*k.c, k.capat + 5);
  const QByteArray original = Written([&](TWriter& wr) { d.stat->ListaAngajati().SaveToWriter(wr); });
  d.Scrie("lista angajati.bin", original);
  d.Scrie("luna curenta.bin", LunaFaraLimite(luna));

  Mesaje m;
  ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
  ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
  const QString& mesaj = m.shown[0];
  EXPECT_TRUE(mesaj.contains(QStringLiteral("lista angajati.bin"))) << mesaj.toStdString();
  TImpObiectGeneric& citit = *d.stat->ListaAngajati().GetAngajat(0)->Inregistrare();
  for (const Camp& k : campuri) {
    SCOPED_TRACE(k.c->Nume);
    const void* p = k.c->Access.Storage(citit);
    const int64_t v = k.c->ValoareStream == ValueType::Integer ? int64_t{*static_cast<const Integer*>(p)}
                                                               : *static_cast<const Int64*>(p);
    EXPECT_EQ(v, k.capat);
    EXPECT_TRUE(mesaj.contains(
        QStringLiteral("%1 = %2 (devine %3)")
            .arg(QString::fromUtf8(k.c->Limita->Ce), k.c->Limita->Text(k.capat + 5), k.c->Limita->Text(k.capat))))
        << mesaj.toStdString();
  }
  EXPECT_TRUE(mesaj.contains(QStringLiteral("angajatul %1").arg(platform::FromAnsi(nume)))) << mesaj.toStdString();
  EXPECT_LE(d.ZileAngajare(nume), w);
  EXPECT_TRUE(d.stat->FisiereDeteriorate.contains(QStringLiteral("lista angajati.bin")));
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.root.ReadFile(d.Cale("lista angajati.bin") + ".corupt"), original);
  Mesaje dupa;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(dupa.shown.isEmpty()) << dupa.shown.join("|").toStdString();
}

// A file holding more days than the month leaves (a rest leave of 99 beside
// days worked, a child care over them), hours past the month's (1400 hours
// for 14) and days from the salary fund past the medical leave opens with
// each count brought to what the month leaves, named with its list's label,
// the employee and why; the first save keeps the file as it was, and the
// next start says nothing.
TEST(LimiteLunii, AFileWithMoreDaysOrHoursThanTheMonthOpensWithEachNamed) {
  Demo d;
  TLunaCurentaDB& luna = d.Luna();
  const int32_t w = luna.ZileLucratoare();
  const AnsiString a = d.Nume(0), b = d.Nume(1), c = d.Nume(2);
  luna.TimpLucrat->SetValoare(a, w - 5);
  luna.ZileOdihna->Goleste();
  luna.ZileOdihna->Adauga(a, 99);
  luna.TimpLucrat->SetValoare(b, w - 2);
  luna.ZileIngrijireCopil->Goleste();
  luna.ZileIngrijireCopil->Adauga(b, 4);
  luna.NumarOre->Goleste();
  luna.NumarOre->Adauga(c, 140000);
  luna.NumarOreNoapte->Goleste();
  luna.NumarOreNoapte->Adauga(c, 744 + 1);
  luna.ZileConcediuFondSalarii->Goleste();
  luna.ZileConcediuFondSalarii->Adauga(c, 3);
  luna.ConcediiMedicaleLunii->ScoateIntrarile([&](const AnsiString& n) { return n == c; });
  const QByteArray original = LunaFaraLimite(luna);
  d.Scrie("luna curenta.bin", original);

  Mesaje m;
  ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
  ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
  const QString& mesaj = m.shown[0];
  TLunaCurentaDB& citita = d.Luna();
  const int64_t ore = int64_t{QDate(citita.An(), citita.Luna(), 1).daysInMonth()} * 24;
  struct Caz {
    TBasicList* lista;
    AnsiString angajat;
    int64_t citit;
  } cazuri[] = {
      {citita.ZileOdihna.get(), a, 5},
      {citita.ZileIngrijireCopil.get(), b, 2},
      {citita.NumarOre.get(), c, std::min<int64_t>(140000, ore * 100)},
      {citita.NumarOreNoapte.get(), c, ore},
      {citita.ZileConcediuFondSalarii.get(), c, 0},
  };
  for (const Caz& k : cazuri) {
    SCOPED_TRACE(platform::FromAnsi(k.lista->EtichetaLista()).toStdString());
    EXPECT_EQ(k.lista->GetValoare(k.angajat), k.citit);
    const QString semn =
        QStringLiteral("%1, %2: ").arg(platform::FromAnsi(k.lista->EtichetaLista()), platform::FromAnsi(k.angajat));
    EXPECT_TRUE(mesaj.contains(semn)) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("devine %1").arg(k.lista->Limita->Text(k.citit)))) << mesaj.toStdString();
  }
  EXPECT_TRUE(mesaj.contains(QStringLiteral("99"))) << mesaj.toStdString();
  EXPECT_LE(d.ZileAngajare(a), w);
  EXPECT_LE(d.ZileAngajare(b), w);
  EXPECT_TRUE(d.stat->FisiereDeteriorate.contains(QStringLiteral("luna curenta.bin")));
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.root.ReadFile(d.Cale("luna curenta.bin") + ".corupt"), original);
  Mesaje dupa;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(dupa.shown.isEmpty()) << dupa.shown.join("|").toStdString();
  EXPECT_EQ(d.Luna().ZileOdihna->GetValoare(a), 5);
}

// An entry whose name matches no employee ("Georgescv" for "Georgescu") is
// damage in every list: named in the load's message by its list's own
// label, the file kept aside at the first save; an employee left without
// days worked beside it is named too, since he would get the whole month.
TEST(LimiteLunii, AnEntryOfNoEmployeeIsNamedByItsListAndTheFileKeptAside) {
  Demo d;
  const size_t numar = d.Luna().ToateListele().size();
  for (size_t k = 0; k < numar; ++k) {
    d.stat->IncarcaFisierele(kFolder);
    TLunaCurentaDB& luna = d.Luna();
    TBasicList& l = *luna.ToateListele()[k];
    const QString eticheta = platform::FromAnsi(l.EtichetaLista());
    // The load below replaces the month and its lists: what the test asks
    // of this list is taken now.
    const bool timpLucrat = &l == luna.TimpLucrat.get();
    SCOPED_TRACE(eticheta.toStdString());
    const AnsiString nume = d.Nume(0);
    AnsiString deteriorat = nume;
    deteriorat.back() = deteriorat.back() == 'v' ? 'w' : 'v';
    // The employee's entry under the damaged name.
    const int32_t valoare = l.Limita->Regula == TRegulaLunii::Niciuna ? 1800 : 1;
    l.ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
    l.Adauga(deteriorat, valoare);
    const QByteArray original = LunaFaraLimite(luna);
    d.Scrie("luna curenta.bin", original);

    Mesaje m;
    ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
    ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
    const QString& mesaj = m.shown[0];
    EXPECT_TRUE(mesaj.contains(QStringLiteral("\"%1\": %2").arg(eticheta, platform::FromAnsi(deteriorat))))
        << mesaj.toStdString();
    if (timpLucrat) {
      EXPECT_TRUE(mesaj.contains(QStringLiteral("angajatul %1 nu are o valoare").arg(platform::FromAnsi(nume))))
          << mesaj.toStdString();
    }
    EXPECT_TRUE(d.stat->FisiereDeteriorate.contains(QStringLiteral("luna curenta.bin")));
    d.stat->SalveazaFisierele(kFolder);
    EXPECT_EQ(d.root.ReadFile(d.Cale("luna curenta.bin") + ".corupt"), original);
    QFile::remove(d.root.Native(d.Cale("luna curenta.bin") + ".corupt"));
  }
}

// A value past its list's range is named by that list's own label, for
// every list of the month.
TEST(LimiteLunii, AValueBroughtIntoRangeNamesItsOwnList) {
  Demo d;
  const size_t numar = d.Luna().ToateListele().size();
  for (size_t k = 0; k < numar; ++k) {
    d.stat->IncarcaFisierele(kFolder);
    TLunaCurentaDB& luna = d.Luna();
    TBasicList& l = *luna.ToateListele()[k];
    const QString eticheta = platform::FromAnsi(l.EtichetaLista());
    SCOPED_TRACE(eticheta.toStdString());
    const AnsiString nume = d.Nume(2);
    l.ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
    l.Adauga(nume, INT32_MIN);
    d.Scrie("luna curenta.bin", LunaFaraLimite(luna));
    Mesaje m;
    ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_TRUE(m.shown[0].contains(QStringLiteral("%1, %2: ").arg(eticheta, platform::FromAnsi(nume))))
        << m.shown[0].toStdString();
    QFile::remove(d.root.Native(d.Cale("luna curenta.bin") + ".corupt"));
  }
}

// A damaged choice code is brought to its field's default, an item its list
// offers, not to the end of the range (mode of employment 77 became 9).
TEST(LimiteLunii, ADamagedChoiceCodeComesBackAsItsDefault) {
  struct Caz {
    const char* clasa;
    const char* camp;
    int64_t damaged, citit;
  } cazuri[] = {
      {"TAngajat", "ModIncadrareBaza", 77, 0},
      {"TAngajat", "ModIncadrarePCO1", 77, 4},
      {"TAngajat", "ModIncadrareCumul", -5, 2},
      {"TAngajat", "IncadrareVenit", 9, 0},
      {"TAngajat", "ApareInDeclaratieSanatate", 4, 0},
      {"TTStructuraConfigurare", "MetodaRotunjire", 3, 0},
      {"TTStructuraConfigurare", "UserPco7ModStabilireNrOre", 10, -1},
      {"TSpor", "ClasificareIan2010", 3, 0},
  };
  for (const Caz& c : cazuri) {
    const TLimita& l = LimitaDeclarata(c.clasa, c.camp);
    EXPECT_FALSE(l.Contine(c.damaged)) << c.camp;
    EXPECT_TRUE(l.Contine(c.citit)) << c.camp;
    TCorectiiDomeniu corectii;
    EXPECT_EQ(AduceCampulInLimite(l, c.damaged), c.citit) << c.camp;
    ASSERT_EQ(corectii.Corectii.size(), 1) << c.camp;
    EXPECT_TRUE(corectii.Corectii[0].contains(QStringLiteral("(devine %1)").arg(c.citit))) << c.camp;
  }
  // The modes of employment are the six items of their lists.
  EXPECT_EQ(LimitaDeclarata("TAngajat", "ModIncadrareSecundar").Maxim, 5);
}

// An entry written under an employee's name in other letters' case is his
// (the lists match names in any case): in every list of the month it loads
// without being named or set aside, and the month keeps it.
TEST(LimiteLunii, AnEntryUnderAnEmployeesNameInAnotherCaseIsHis) {
  Demo d;
  const size_t numar = d.Luna().ToateListele().size();
  for (size_t k = 0; k < numar; ++k) {
    d.stat->IncarcaFisierele(kFolder);
    TLunaCurentaDB& luna = d.Luna();
    TBasicList& l = *luna.ToateListele()[k];
    SCOPED_TRACE(platform::FromAnsi(l.EtichetaLista()).toStdString());
    const AnsiString nume = d.Nume(0);
    const AnsiString altCaz = platform::ToAnsi(platform::FromAnsi(nume).toUpper());
    ASSERT_NE(altCaz, nume);
    // Within what the month leaves him (no medical leave of his own).
    const int32_t valoare = l.Limita->Regula == TRegulaLunii::ParteConcediuMedical ? 0 : 1;
    l.ScoateIntrarile([&](const AnsiString& n) { return n == nume; });
    l.Adauga(altCaz, valoare);
    d.Scrie("luna curenta.bin", LunaFaraLimite(luna));

    Mesaje m;
    ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
    EXPECT_TRUE(m.shown.isEmpty()) << m.shown.join("|").toStdString();
    EXPECT_FALSE(d.stat->FisiereDeteriorate.contains(QStringLiteral("luna curenta.bin")));
    TBasicList& citita = *d.Luna().ToateListele()[k];
    const int32_t i = citita.IndexOf(nume);
    ASSERT_GE(i, 0);
    EXPECT_EQ(citita.Nume(i), altCaz);
    EXPECT_EQ(citita.Valoare(i), valoare);
  }
}

// The bound that holds in every month lies under each month's own, in
// months of 28 to 31 days and in a month the file names wrongly; a record
// is looked at against the month only with a value past it, and an
// employee anywhere in the list with one past his month is brought into it
// on reading, while one at his month's end is not named.
TEST(LimiteLunii, OnlyEmployeesPastTheBoundOfEveryMonthAreCheckedAgainstTheirs) {
  Demo d;
  TLunaCurentaDB& luna = d.Luna();
  TAngajat* angajat = d.stat->ListaAngajati().GetAngajat(0);
  TImpObiectGeneric& r = *angajat->Inregistrare();
  const auto pune = [](TImpObiectGeneric& rec, const TCampDeDateMetadata& c, int64_t v) {
    void* p = c.Access.Storage(rec);
    if (c.ValoareStream == ValueType::Integer)
      *static_cast<Integer*>(p) = static_cast<Integer>(v);
    else
      *static_cast<Int64*>(p) = v;
  };
  std::vector<const TCampDeDateMetadata*> campuri;
  for (const auto& c : r.Metadata().Campuri())
    if (c->Limita && c->Limita->Regula != TRegulaLunii::Niciuna &&
        (c->ValoareStream == ValueType::Integer || c->ValoareStream == ValueType::Int64))
      campuri.push_back(c.get());
  ASSERT_GE(campuri.size(), 4u);
  const int32_t lunaCitita = luna.FLuna, anCitit = luna.FAn;
  const std::pair<int32_t, int32_t> luni[] = {{2, 2023}, {2, 2024}, {4, 2024}, {10, 2008}, {13, 2008}, {0, 0}};
  for (const auto& [l, an] : luni)
    for (const TCampDeDateMetadata* c : campuri) {
      luna.FLuna = l;
      luna.FAn = an;
      EXPECT_LE(TLunaCurentaDB::MaximInOriceLuna(*c->Limita), luna.MaximPentruOricine(*c->Limita))
          << c->Nume << " " << l << "/" << an;
    }
  luna.FLuna = lunaCitita;
  luna.FAn = anCitit;
  for (const TCampDeDateMetadata* c : campuri) pune(r, *c, 0);
  EXPECT_FALSE(TLunaCurentaDB::PoateTrecePesteLuna(r));
  for (const TCampDeDateMetadata* c : campuri) {
    SCOPED_TRACE(c->Nume);
    const int64_t prag = TLunaCurentaDB::MaximInOriceLuna(*c->Limita);
    pune(r, *c, prag);
    EXPECT_FALSE(TLunaCurentaDB::PoateTrecePesteLuna(r));
    pune(r, *c, prag + 1);
    EXPECT_TRUE(TLunaCurentaDB::PoateTrecePesteLuna(r));
    pune(r, *c, 0);
  }

  // Read: the hours of the list's last employee past the month, then at its end.
  TListaAngajati& lista = d.stat->ListaAngajati();
  const int32_t ultimul = lista.NumarAngajati() - 1;
  const TCampDeDateMetadata* ore = nullptr;
  for (const TCampDeDateMetadata* c : campuri)
    if (c->Limita->Regula == TRegulaLunii::OreLunii && !ore) ore = c;
  ASSERT_NE(ore, nullptr);
  const int64_t capat = luna.MaximPentruOricine(*ore->Limita);
  for (const int64_t peste : {int64_t{7}, int64_t{0}}) {
    SCOPED_TRACE(peste);
    for (int32_t i = 0; i <= ultimul; ++i) {
      TImpObiectGeneric& ri = *lista.GetAngajat(i)->Inregistrare();
      for (const TCampDeDateMetadata* c : campuri) pune(ri, *c, 0);
    }
    pune(*lista.GetAngajat(ultimul)->Inregistrare(), *ore, capat + peste);
    d.Scrie("lista angajati.bin", Written([&](TWriter& wr) { d.stat->ListaAngajati().SaveToWriter(wr); }));
    Mesaje m;
    ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
    TListaAngajati& citita = d.stat->ListaAngajati();
    EXPECT_EQ(citita.DeVerificatInLuna, std::vector<int32_t>{ultimul});
    const void* p = ore->Access.Storage(*citita.GetAngajat(ultimul)->Inregistrare());
    EXPECT_EQ(ore->ValoareStream == ValueType::Integer ? int64_t{*static_cast<const Integer*>(p)}
                                                       : *static_cast<const Int64*>(p),
              capat);
    ASSERT_EQ(m.shown.size(), peste > 0 ? 1 : 0) << m.shown.join("|").toStdString();
    if (peste > 0) {
      EXPECT_TRUE(
          m.shown[0].contains(QStringLiteral("angajatul %1")
                                  .arg(platform::FromAnsi(citita.GetAngajat(ultimul)->Inregistrare()->GetNume1()))))
          << m.shown[0].toStdString();
    }
  }
}

}  // namespace limitelunii
