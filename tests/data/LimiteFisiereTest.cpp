// The month's file and its one table of ranges: every list of the month is
// checked as it is written, so a value the reader would refuse stops the
// save and leaves the files as they were; a file holding counts or amounts
// past their ranges (written before the table) opens with each value brought
// into range and named; a month the reader refuses is named with its path,
// kept aside as ".corupt", and the way back is told.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <climits>

#include "AngajatTestSupport.h"
#include "InstitutieDemoPeDisc.h"
#include "data/Limite.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace limitefisiere {
using namespace data;
using namespace monthtest;

namespace {

const AnsiString kFolder = datatest::TInstitutieDemoPeDisc::kFolder;

class Demo : public datatest::TInstitutieDemoPeDisc {
 public:
  bool Exista(const QString& cale) const { return QFile::exists(root.Native(cale)); }
  // Every list of the month with a declared range, as the month names them.
  std::vector<TBasicList*> Liste() const {
    TLunaCurentaDB& l = stat->DateLunaCurenta();
    std::vector<TBasicList*> liste;
    l.ListeleLunii(liste);
    liste.push_back(l.ZileIngrijireCopil.get());
    liste.push_back(l.ZileConcediuFondSalarii.get());
    return liste;
  }
};

// The month as an older program wrote it, past the ranges: each list's range
// is set aside while it is written.
QByteArray LunaFaraLimite(TLunaCurentaDB& luna, const std::vector<TBasicList*>& liste) {
  static constexpr TLimita kOrice{"orice", TFelLimita::Suma, INT32_MIN, INT32_MAX};
  std::vector<const TLimita*> vechi;
  for (TBasicList* l : liste) {
    vechi.push_back(l->Limita);
    l->Limita = &kOrice;
  }
  const QByteArray b = Written([&](TWriter& w) { luna.SaveToWriter(w); });
  for (size_t i = 0; i < liste.size(); ++i) liste[i]->Limita = vechi[i];
  return b;
}

}  // namespace

// A value past its list's range, put there past every typing path, stops the
// save before any file is touched; the message names the employee, the list
// and the value. Every list the month names is tried, at both ends.
TEST(LimiteFisiere, ASaveNeverWritesWhatTheLoaderRefuses) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  const std::vector<QByteArray> inainte = d.Fisierele();
  const AnsiString nume = d.stat->ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
  const size_t numar = d.Liste().size();
  ASSERT_GE(numar, 20u);
  for (size_t k = 0; k < numar; ++k) {
    for (const bool peste : {true, false}) {
      d.stat->IncarcaFisierele(kFolder);
      TBasicList* l = d.Liste()[k];
      const int64_t v = peste ? int64_t{l->Limita->Maxim} + 1 : int64_t{l->Limita->Minim} - 1;
      if (v < INT32_MIN || v > INT32_MAX) continue;
      l->Adauga(nume, static_cast<int32_t>(v));
      try {
        d.stat->SalveazaFisierele(kFolder);
        ADD_FAILURE() << l->Limita->Ce << " " << v << " was saved";
      } catch (const platform::EWriteError& e) {
        const QString m = e.Message();
        EXPECT_TRUE(m.contains(platform::FromAnsi(nume))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(l->Limita->Ce))) << m.toStdString();
        EXPECT_TRUE(m.contains(l->Limita->Text(v))) << m.toStdString();
      }
      EXPECT_EQ(d.Fisierele(), inainte) << l->Limita->Ce;
    }
  }
  // The medical leave and the month's own figures too.
  d.stat->IncarcaFisierele(kFolder);
  TLunaCurentaDB& luna = d.stat->DateLunaCurenta();
  ASSERT_GT(luna.ConcediiMedicaleLunii->Count(), 0);
  luna.ConcediiMedicaleLunii->GetItem(0)->SumaCAS = INT32_MAX;
  EXPECT_THROW(d.stat->SalveazaFisierele(kFolder), platform::EWriteError);
  d.stat->IncarcaFisierele(kFolder);
  d.stat->DateLunaCurenta().FZileLucratoare = 0;
  EXPECT_THROW(d.stat->SalveazaFisierele(kFolder), platform::EWriteError);
  EXPECT_EQ(d.Fisierele(), inainte);
  for (const int32_t salariu : {-1, kSumaMaxima + 1}) {
    d.stat->IncarcaFisierele(kFolder);
    d.stat->DateLunaCurenta().SalariulMinim = salariu;
    EXPECT_THROW(d.stat->SalveazaFisierele(kFolder), platform::EWriteError) << salariu;
    EXPECT_EQ(d.Fisierele(), inainte);
  }
  // A month within its ranges saves as before.
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_NO_THROW(d.stat->SalveazaFisierele(kFolder));
}

// Counts written past their ranges (a rest leave of 99 days, hours past the
// limit, a negative count of days worked, an amount of 2147483647) open the
// institution: each is brought to the nearest end, a count of days or hours
// to what the month leaves (the rest leave to the days the days worked
// leave, hours to the calendar month's), and named with the file's path and
// the employee; the file as it was is kept at the first save.
TEST(LimiteFisiere, AMonthWithCountsPastTheirRangesOpensWithEachChangeNamed) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  TLunaCurentaDB& luna = d.stat->DateLunaCurenta();
  const int32_t lucratoare = luna.ZileLucratoare();
  const int32_t oreLunii = QDate(luna.An(), luna.Luna(), 1).daysInMonth() * 24;
  const TListaAngajati& angajati = d.stat->ListaAngajati();
  ASSERT_GE(angajati.NumarAngajati(), 4);
  // Names copied: the list is replaced at the next load.
  std::vector<AnsiString> numele;
  for (int i = 0; i < 4; ++i) numele.push_back(angajati.GetAngajat(i)->Inregistrare()->GetNume1());
  auto nume = [&](int i) { return numele[static_cast<size_t>(i)]; };
  struct Caz {
    TBasicList* lista;
    AnsiString angajat;
    int32_t scris, citit;
  };
  const Caz cazuri[] = {
      // Beside 5 days less than the month worked.
      {luna.ZileOdihna.get(), nume(0), 99, 5},
      {luna.NumarOre50.get(), nume(1), kOreMaxim + 1, oreLunii * 100},
      {luna.TimpLucrat.get(), nume(2), -3, 0},
      {luna.Avans.get(), nume(3), INT32_MAX, kSumaMaxima},
      // Night hours are whole hours, not hundredths.
      {luna.NumarOreNoapte.get(), nume(0), 1600, oreLunii},
  };
  std::vector<TBasicList*> liste = d.Liste();
  auto pune = [](TBasicList& l, const AnsiString& angajat, int32_t v) {
    l.ScoateIntrarile([&](const AnsiString& n) { return n == angajat; });
    l.Adauga(angajat, v);
  };
  for (const Caz& c : cazuri) pune(*c.lista, c.angajat, c.scris);
  pune(*luna.TimpLucrat, nume(0), lucratoare - 5);
  // The month's own minimum salary too, which no list holds: written as a
  // mark the save takes, then made -5 in the file's bytes.
  luna.SalariulMinim = 123456789;
  QByteArray original = LunaFaraLimite(luna, liste);
  const char semn[] = {'\x15', '\xCD', '\x5B', '\x07'}, minus5[] = {'\xFB', '\xFF', '\xFF', '\xFF'};
  ASSERT_EQ(original.count(QByteArray(semn, 4)), 1);
  original.replace(QByteArray(semn, 4), QByteArray(minus5, 4));
  d.Scrie("luna curenta.bin", original);
  const std::vector<AnsiString> coloane = luna.Coloane;

  Mesaje m;
  ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
  TLunaCurentaDB& citita = d.stat->DateLunaCurenta();
  ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
  const QString& mesaj = m.shown[0];
  EXPECT_TRUE(mesaj.contains(d.Cale("luna curenta.bin"))) << mesaj.toStdString();
  EXPECT_TRUE(mesaj.contains(QStringLiteral("backup"))) << mesaj.toStdString();
  EXPECT_EQ(citita.Corectii().size(), std::size(cazuri) + 1) << citita.Corectii().join("|").toStdString();
  EXPECT_EQ(citita.SalariulMinim, 0);
  EXPECT_TRUE(mesaj.contains(QStringLiteral("Salariul minim: -5 (devine 0)"))) << mesaj.toStdString();
  // Nothing else of the file's second part was given up for it.
  EXPECT_EQ(citita.Coloane, coloane);
  std::vector<TBasicList*> listeCitite{citita.ZileOdihna.get(), citita.NumarOre50.get(), citita.TimpLucrat.get(),
                                       citita.Avans.get(), citita.NumarOreNoapte.get()};
  for (size_t k = 0; k < std::size(cazuri); ++k) {
    const Caz& c = cazuri[k];
    TBasicList& l = *listeCitite[k];
    const int32_t i = l.IndexOf(c.angajat);
    ASSERT_GE(i, 0);
    EXPECT_EQ(l.Valoare(i), c.citit) << l.Limita->Ce;
    EXPECT_TRUE(mesaj.contains(platform::FromAnsi(c.angajat))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("%1 (devine %2)").arg(l.Limita->Text(c.scris), l.Limita->Text(c.citit))))
        << mesaj.toStdString();
  }
  EXPECT_TRUE(d.stat->FisiereDeteriorate.contains(QStringLiteral("luna curenta.bin")));
  // The first save keeps the file as it was; the next start reads the month
  // without a word.
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.root.ReadFile(d.Cale("luna curenta.bin") + ".corupt"), original);
  Mesaje dupa;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(dupa.shown.isEmpty()) << dupa.shown.join("|").toStdString();
  EXPECT_EQ(d.stat->DateLunaCurenta().ZileOdihna->GetValoare(nume(0)), 5);
}

// A month the reader refuses (no working day, 32 of them) is named with its
// path and the reason, kept aside as ".corupt" while the file itself stays,
// and the message says where the safety copies are and how to restore one.
TEST(LimiteFisiere, ARefusedMonthIsNamedKeptAsideAndTheWayBackTold) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  TLunaCurentaDB& luna = d.stat->DateLunaCurenta();
  const QByteArray bun = d.Fisier("luna curenta.bin");
  // The working days, the month and the year follow one another after the
  // first list.
  auto trei = [&](int32_t zile) {
    return Written([&](TWriter& w) {
      w.WriteInteger(zile);
      w.WriteInteger(luna.FLuna);
      w.WriteInteger(luna.FAn);
    });
  };
  const qsizetype poz = bun.indexOf(trei(luna.FZileLucratoare));
  ASSERT_GT(poz, 0);
  // Two generations of safety copies; the newer one loses a file before
  // the second round, and the message then names the older one.
  for (const char* b : {"b1", "b2"}) {
    for (const char* f : {"salar", "lista angajati", "luna curenta"})
      d.root.WriteFile(d.Cale("backup\\") + b + "\\" + f + ".Z", "copie");
    d.root.WriteFile(d.Cale("backup\\") + b + "\\sign.txt", QByteArray(b) == "b1" ? "13.12.2026 08:00:00\r\n" : "12.12.2026 07:30:00\r\n");
  }
  for (const int32_t zile : {0, 32}) {
    if (zile == 32) QFile::remove(d.root.Native(d.Cale("backup\\b1\\luna curenta.Z")));
    QByteArray b = bun;
    b.replace(poz, trei(luna.FZileLucratoare).size(), trei(zile));
    d.Scrie("luna curenta.bin", b);
    QFile::remove(d.root.Native(d.Cale("luna curenta.bin") + ".corupt"));
    Mesaje m;
    EXPECT_THROW(d.stat->IncarcaFisierele(kFolder), platform::EReadError);
    ASSERT_EQ(m.shown.size(), 2) << m.shown.join("|").toStdString();
    const QString& mesaj = m.shown[1];
    EXPECT_TRUE(mesaj.contains(d.Cale("luna curenta.bin"))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("zilele lucratoare = %1").arg(zile))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(zile == 0 ? d.Cale("backup\\b1") + QStringLiteral("\", din 13.12.2026 08:00:00.")
                                         : d.Cale("backup\\b2") + QStringLiteral("\", din 12.12.2026 07:30:00.")))
        << mesaj.toStdString();
    EXPECT_EQ(d.Fisier("luna curenta.bin"), b);
    EXPECT_EQ(d.root.ReadFile(d.Cale("luna curenta.bin") + ".corupt"), b);
  }
}

// Every month list, as its editor takes a typed value: each extreme is kept
// to the list's typing range (the month's days for lists of days, the
// declared range for hours and amounts, the previous value staying), the
// grid is taken back, and the save and the next start read every list back
// equal. The lists come from the month itself: one added later is covered.
TEST(LimiteFisiere, EveryMonthListKeepsEveryTypedExtremeWithinWhatTheFileReadsBack) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  const AnsiString nume = d.stat->ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
  const int32_t lucratoare = d.stat->DateLunaCurenta().ZileLucratoare();
  const int64_t extreme[] = {-1, 0, lucratoare, lucratoare + 1, kZileMaxim, kZileMaxim + 1, 99, 150000,
                             kOreMaxim, kOreMaxim + 1, kSumaMaxima, int64_t{kSumaMaxima} + 1, INT32_MAX};
  const size_t numar = d.Liste().size();
  for (const int64_t tastat : extreme) {
    d.stat->IncarcaFisierele(kFolder);
    std::vector<std::vector<std::pair<AnsiString, int32_t>>> asteptat;
    for (size_t k = 0; k < numar; ++k) {
      TBasicList& l = *d.Liste()[k];
      // The range the month leaves this employee in this list.
      const TLimita luna = l.LimitaLunii(nume).Limita;
      const int32_t v = l.ValideazaValoare(nume, {}, static_cast<int32_t>(tastat));
      if (const auto domeniu = l.DomeniuTastare()) {
        EXPECT_GE(v, domeniu->first) << l.Limita->Ce << " " << tastat;
        EXPECT_LE(v, domeniu->second) << l.Limita->Ce << " " << tastat;
      }
      if (luna.Contine(tastat)) {
        EXPECT_EQ(v, tastat) << l.Limita->Ce;
      }
      // The grid as the editor hands it back: this employee's row typed over.
      std::vector<std::pair<AnsiString, AnsiString>> randuri;
      bool gasit = false;
      for (int32_t i = 0; i < l.Numar(); ++i) {
        const bool el = l.Nume(i) == nume && !gasit;
        gasit = gasit || el;
        randuri.emplace_back(l.Nume(i), std::to_string(el ? v : l.Valoare(i)));
      }
      if (!gasit) randuri.emplace_back(nume, std::to_string(v));
      ASSERT_NO_THROW(l.PreiaGrila(randuri)) << l.Limita->Ce << " " << tastat;
    }
    // Every list as the typing left it: days of leave or child care typed
    // after the days worked cut them (the days worked give way).
    for (size_t k = 0; k < numar; ++k) {
      const TBasicList& l = *d.Liste()[k];
      std::vector<std::pair<AnsiString, int32_t>> valori;
      for (int32_t i = 0; i < l.Numar(); ++i) valori.emplace_back(l.Nume(i), l.Valoare(i));
      asteptat.push_back(std::move(valori));
    }
    ASSERT_NO_THROW(d.stat->SalveazaFisierele(kFolder)) << tastat;
    Mesaje m;
    ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder)) << tastat;
    EXPECT_TRUE(m.shown.isEmpty()) << m.shown.join("|").toStdString();
    for (size_t k = 0; k < numar; ++k) {
      TBasicList& l = *d.Liste()[k];
      std::vector<std::pair<AnsiString, int32_t>> valori;
      for (int32_t i = 0; i < l.Numar(); ++i) valori.emplace_back(l.Nume(i), l.Valoare(i));
      EXPECT_EQ(valori, asteptat[k]) << l.Limita->Ce << " " << tastat;
    }
  }
}

}  // namespace limitefisiere
