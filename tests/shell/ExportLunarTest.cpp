// The monthly export of the demo school: its bytes and reviewed trace, the
// counter and the ".done" companion, the values read back against the
// evaluated statement, the benefit-kind flags, and a failed write.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/FisierExport.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "shell/ExportLunar.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell {
namespace {

// The last two folders are the year and month of the demo's current month, the same 2008 and 10
// that the read-back test finds in An and Luna.
const char* kTinta = "C:\\Scoala\\Export\\2008\\10\\zev.export";

QString Referinta() { return testsupport::SourceDir() + QStringLiteral("/tests/shell/golden/export_demo_trace.txt"); }

class ExportDemo : public ::testing::Test {
 protected:
  test::CuScoalaDemo demo;
  test::Mesaje mesaje;
  // Reads the disk again at each call, so a copy taken before an export can be compared with the
  // file after it.
  QByteArray Fisier() { return demo.Root().ReadFile(kTinta); }
};

TEST_F(ExportDemo, BeginsWithTheHeaderAndMatchesTheReviewedTrace) {
  // ScrieFisierExport is called directly here, so the test makes the month's folder itself before
  // writing.
  platform::ForceDirectories("C:\\Scoala\\Export\\2008\\10\\");
  TListaTrace trace;
  ScrieFisierExport(kTinta, &trace);
  const QByteArray cap =
      QByteArray::fromHex("044B871400060A") + "zev_export" + QByteArray::fromHex("042B8531000201020403D807020A");
  EXPECT_EQ(Fisier().left(cap.size()).toHex(' ').toStdString(), cap.toHex(' ').toStdString());
  EXPECT_TRUE(mesaje.lista.isEmpty()) << mesaje.lista.join('\n').toStdString();

  QByteArray text;
  for (const auto& linie : trace) text += QByteArray(linie.data(), qsizetype(linie.size())) + "\n";
  // In update mode the reference is overwritten and the test returns before any comparison, so
  // such a run says nothing about whether the trace is right; the changed reference has to be read
  // by a person.
  if (qEnvironmentVariableIntValue("QUENDEL_UPDATE_GOLDEN") == 1) {
    QFile f(Referinta());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return;
  }
  QFile f(Referinta());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Referinta().toStdString();
  const QList<QByteArray> asteptat = f.readAll().split('\n');
  const QList<QByteArray> obtinut = text.split('\n');
  // Each trace line was given a closing newline, so splitting leaves one empty last entry, which
  // the reference has too when written by the branch above. Sizes must agree before the loop
  // indexes both lists.
  ASSERT_EQ(obtinut.size(), asteptat.size());
  for (int i = 0; i < obtinut.size(); ++i)
    EXPECT_EQ(obtinut[i].toStdString(), asteptat[i].toStdString()) << "line " << i;
}

TEST_F(ExportDemo, CounterAndDoneCompanion) {
  const QString gata = QString::fromLatin1(kTinta) + ".done";
  ExportaLunaCurenta("@");
  const QByteArray prima = Fisier();
  ASSERT_FALSE(prima.isEmpty());
  // Only the companion's existence is tested, so its content does not matter. It is written after
  // the first export so that the next two exports show when it is kept and when it is removed.
  demo.Root().WriteFile(gata, "x");

  // Unchanged month: same bytes, same counter, ".done" kept.
  ExportaLunaCurenta("C:\\Scoala\\");
  EXPECT_EQ(Fisier(), prima);
  EXPECT_TRUE(platform::FileExists(gata));

  // One typed value changed: counter 2, ".done" gone.
  data::TLunaCurentaDB& luna = demo.Stat().DateLunaCurenta();
  const auto nume = demo.Stat().ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
  // Taking 1 from the current value guarantees a change, whatever the demo data holds.
  luna.TimpLucrat->SetValoare(nume, luna.TimpLucrat->GetValoare(nume) - 1);
  ExportaLunaCurenta("@");
  EXPECT_EQ(data::TFisierExport(kTinta).Contor, 2);
  EXPECT_FALSE(platform::FileExists(gata));
  EXPECT_NE(Fisier().mid(12), prima.mid(12));

  // A wrong first value or an empty file: counter 1, rewritten.
  const QByteArray stricate[] = {QByteArray("\x04\x4C\x87\x14\x00", 5) + prima.mid(5), QByteArray()};
  // The first damaged file differs from a good one only in its second byte, 4C in place of 4B. Its
  // explicit length of 5 keeps the zero byte, which would otherwise end the literal. In both cases
  // the counter starts again at 1 and does not go on from 2.
  for (const QByteArray& stricat : stricate) {
    demo.Root().WriteFile(kTinta, stricat);
    ExportaLunaCurenta("@");
    data::TFisierExport f(kTinta);
    EXPECT_EQ(f.Contor, 1);
  }
}

TEST_F(ExportDemo, AStrayExportInTheDataFolderIsDeleted) {
  demo.Root().WriteFile("C:\\Scoala\\zev.export", "vechi");
  ExportaLunaCurenta("@");
  EXPECT_FALSE(platform::FileExists("C:\\Scoala\\zev.export"));
  EXPECT_TRUE(platform::FileExists(kTinta));
}

// A write that fails half-way leaves the previous export whole.
TEST_F(ExportDemo, AFailedWriteLeavesTheOldFileWhole) {
  // The old content is plain text that no export would produce, so finding it afterwards proves
  // that the file was not replaced.
  demo.Root().WriteFile(kTinta, "fisierul vechi");
  // The first write cut short, then the commit refused.
  for (int n = 1; n <= 2; ++n) {
    int k = 0;
    // The hook counts its calls in k and interferes only with the n-th: for n = 1 it lets half the
    // bytes through, for n = 2 it returns -1. Every other call gets its full size.
    platform::SetWriteFault([&k, n](int, qint64 size) -> qint64 { return ++k == n ? (n == 1 ? size / 2 : -1) : size; });
    EXPECT_THROW(ExportaLunaCurenta("@"), platform::Exception) << n;
    // The hook holds a reference to k, so it has to be removed before k goes out of scope at the
    // end of this pass.
    platform::SetWriteFault({});
    EXPECT_EQ(Fisier(), QByteArray("fisierul vechi")) << n;
  }
}

// Every value read back equals the statement's own figures.
TEST_F(ExportDemo, ReadBackEqualsTheEvaluatedStatement) {
  ExportaLunaCurenta("@");
  data::TFisierExport f(kTinta);
  calculation::TImageColection& stat = demo.Stat();
  const calculation::TStatEvaluat evaluat = calculation::EvalueazaStatul(stat, 0);
  const int S = int(evaluat.Coloane.size());
  ASSERT_EQ(f.NumarAngajati(), int(evaluat.Angajati.size()));
  // The first S columns are the statement's own; at least 29 more must follow. The exact total
  // also depends on the number of bonus columns, which is known only after the loops, so it is
  // checked at the end.
  ASSERT_GT(f.NumarColoane(), S + 29 - 1);
  EXPECT_EQ(f.An, 2008);
  EXPECT_EQ(f.Luna, 10);
  // The extra entry is the closing "Grupa implicita", checked on the next line.
  EXPECT_EQ(f.IndexColoane.size(), stat.DateLunaCurenta().Coloane.size() + 1);
  EXPECT_EQ(f.IndexColoane.back(), (std::pair<data::AnsiString, int32_t>("Grupa implicita", 999999)));
  for (int j = 0; j < S; ++j) {
    EXPECT_EQ(f.Coloana(j).NumeColoana, evaluat.Coloane[j].NumeColoana);
    EXPECT_EQ(f.Coloana(j).SpecialId, evaluat.Coloane[j].SpecialId);
    EXPECT_EQ(f.Coloana(j).Grupa, evaluat.Coloane[j].Grupa);
  }
  const bool coCompensat = stat.Configurare()->Inregistrare()->GetCalculezCOCompensat1();
  calculation::TContext X;
  // The table and the context point at each other. The context's pointer is cleared after the
  // loops, because tablou, declared later, is destroyed first.
  calculation::TTablouCalculRapid tablou(&X);
  X.SetTablouCalculRapid(&tablou);
  int bonusuri = 0;
  for (int i = 0; i < f.NumarAngajati(); ++i) {
    const data::TInregistrareAngajat& a = f.Angajat(i);
    data::TAngajat* angajat = stat.ListaAngajati().GetAngajat(i);
    ASSERT_EQ(a.Nume, evaluat.Angajati[size_t(i)]);
    ASSERT_EQ(int(a.Valori.size()), f.NumarColoane());
    for (int j = 0; j < S; ++j)
      EXPECT_EQ(a.Valori[size_t(j)], evaluat.Valori[size_t(i)][size_t(j)]) << a.Nume << " " << j;
    // One context serves all employees, so everything that depends on the employee is set again
    // here before any column is computed.
    X.Angajat = angajat;
    X.AreDiferente = angajat->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &angajat->ListaDiferente();
    for (int j = S; j < f.NumarColoane(); ++j) {
      const data::TInregistrareLC& c = f.Coloana(j);
      calculation::TVariabila* v = nullptr;
      if (c.SpecialId == 9999027)
        v = stat.Catalog.DiferenteFaraSomaj;
      else if (c.SpecialId == 9999028)
        v = stat.Catalog.DiferenteFaraSanatate;
      else if (c.SpecialId == 9999798)
        v = stat.Catalog.Cere("SporVechimeTransfer");
      else if (c.SpecialId == 9999799) {
        // The k-th bonus definition is the k-th bonus column of the statement.
        int k = j - S;
        for (int m = 0; m < S && !v; ++m) {
          const calculation::TColoanaVirtuala& col = stat.LiniaDeCalcul.Coloana(m);
          // The short-circuit lets k drop only on columns that qualify as bonuses. For j = S + 1,
          // k starts at 1: the first bonus column lowers it to 0 and the second is taken. This
          // relies on the bonus columns coming directly after the statement's S columns.
          if ((col.Grupa == 1140 || col.Grupa == 1270) && col.GetVariabila()->IdSpor != -1 && k-- == 0)
            v = col.GetVariabila();
        }
        EXPECT_EQ(v->IdSpor, c.IdSpor);
        // Counted for the first employee only, so that bonusuri is a number of columns and not
        // columns times employees.
        if (i == 0) ++bonusuri;
      } else {
        for (const auto& var : stat.Catalog.Toate())
          if (var->NumeVariabila == c.NumeVariabila && !c.NumeVariabila.empty()) v = var.get();
      }
      if (!v) continue;  // fixed columns without a name: checked by the trace
      // The table is emptied before each evaluation, since the second one below runs with other
      // flags and must not meet what the first left behind.
      tablou.Goleste();
      int64_t asteptat = v->GetValoare(&X);
      // These two kinds of column hold a sum: the ordinary value plus the same variable evaluated
      // with ZileConcediuOdihna on and AreDiferente off. If the two evaluations gave 300 and 20,
      // the file would have to hold 320.
      if (c.SpecialId == 9999798 || c.SpecialId == 9999799) {
        tablou.Goleste();
        X.ZileConcediuOdihna = true;
        X.FaraCompensare = !coCompensat;
        X.AreDiferente = false;
        asteptat += v->GetValoare(&X);
        // The context goes on to the next column, so the three flags return to their ordinary
        // state; left as they were, they would distort every later expected value.
        X.ZileConcediuOdihna = false;
        X.FaraCompensare = false;
        X.AreDiferente = angajat->Inregistrare()->GetAreDiferente1();
      }
      EXPECT_EQ(a.Valori[size_t(j)], asteptat) << a.Nume << " " << c.NumeVariabila << " " << c.SpecialId;
    }
  }
  X.SetTablouCalculRapid(nullptr);
  EXPECT_EQ(f.NumarColoane(), S + bonusuri + 29);
}

TEST(GrupaDinIntrare, EntriesOfTheMonthsColumnList) {
  // The name is the text before the first bar and the group is the number between the first and
  // second bars. Without a bar the whole entry serves as both, so "1310" gives the name "1310" and
  // group 1310. A group that is empty or not a number becomes -123, while a negative one such as
  // -5 is kept.
  const struct {
    const char* intrare;
    const char* nume;
    int32_t grupa;
  } cazuri[] = {
      {"Sporuri|1140|4", "Sporuri", 1140},
      {"Salar|1000", "Salar", 1000},
      {"Fara bara", "Fara bara", -123},
      {"1310", "1310", 1310},
      {"X|abc|1", "X", -123},
      {"X||1", "X", -123},
      {"Minus|-5|1", "Minus", -5},
  };
  for (const auto& c : cazuri) {
    EXPECT_EQ(NumeDinIntrare(c.intrare), c.nume) << c.intrare;
    EXPECT_EQ(GrupaDinIntrare(c.intrare), c.grupa) << c.intrare;
  }
}

TEST(TTextWriter, TraceLinesOfEveryKind) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  TListaTrace trace;
  {
    TTextWriter w(b, &trace);
    w.ScrieInteger(-7, "a");
    w.ScrieInt64(5000000000LL, "b");
    w.ScrieBoolean(true, "c");
    w.ScrieBoolean(false);
    w.ScrieText(std::string(300, 'x'), "d");
    w.ScrieText(
        "\xBA"
        "coala");  // a Romanian letter
  }
  ASSERT_EQ(trace.size(), 6u);
  EXPECT_EQ(trace[0], "i32: -7 :: a");
  EXPECT_EQ(trace[1], "i64: 5000000000 :: b");
  EXPECT_EQ(trace[2], "b: TRUE c");
  EXPECT_EQ(trace[3], "b: FALSE ");
  EXPECT_EQ(trace[5],
            "s: \xBA"
            "coala :: ");
  const QByteArray bytes = b.data();
  // The offsets follow from the sizes written: -7 fills bytes 0 and 1, the 64-bit value 2 to 10,
  // and the two booleans 11 and 12. The long text starts at 13 with one kind byte, four length
  // bytes and 300 letters, so the last text starts at 318.
  EXPECT_EQ(uint8_t(bytes[0]), 2);
  EXPECT_EQ(uint8_t(bytes[2]), 19);
  EXPECT_EQ(uint8_t(bytes[13]), 12);            // 300 ASCII bytes: a long text
  EXPECT_EQ(uint8_t(bytes[13 + 5 + 300]), 20);  // outside ASCII: UTF-8
}

class FelPrestatii : public ExportDemo {};

TEST_F(FelPrestatii, FlagsFollowTheMonth) {
  data::TListaAngajati& lista = demo.Stat().ListaAngajati();
  calculation::TVariabila* medicale = demo.Stat().Catalog.Cere("ConcediiMedicale");
  calculation::TVariabila* cas = demo.Stat().Catalog.Cere("ConcediuCASTransfer");
  // Find one employee with leave money and one without.
  data::TAngajat* cuConcediu = nullptr;
  data::TAngajat* fara = nullptr;
  // Later employees overwrite earlier ones, so each pointer ends on the last employee of its kind.
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    calculation::TContext X;
    X.Angajat = lista.GetAngajat(i);
    X.ListaOverride = &X.Angajat->ListaDiferente();
    const int64_t s = medicale->GetValoare(&X) + cas->GetValoare(&X);
    (s != 0 ? cuConcediu : fara) = lista.GetAngajat(i);
  }
  ASSERT_TRUE(cuConcediu && fara);
  auto* rc = cuConcediu->Inregistrare();
  auto* rf = fara->Inregistrare();
  data::TAngajat* mama = lista.GetAngajat(lista.IndexOf(fara) == 0 ? 1 : 0);
  if (mama == cuConcediu) mama = lista.GetAngajat(2);
  auto* rm = mama->Inregistrare();
  // The flags of rc and rf, and the accident flag of rm, start opposite to what is expected below,
  // so an update that did nothing would fail.
  rc->SetBifaIncapacitateTemporaraDeMunca1(false);
  rf->SetBifaRiscMaternal1(true);
  rm->SetConcediuMaternitate1(true);
  rm->SetBifaAccidenteDeMunca1(true);
  ActualizeazaFelPrestatii();
  EXPECT_TRUE(rc->GetBifaIncapacitateTemporaraDeMunca1());
  EXPECT_FALSE(rf->GetBifaRiscMaternal1());
  // For maternity leave the child-care flag is set and the accident flag set above is cleared.
  EXPECT_TRUE(rm->GetBifaIngrijireCopilMic1());
  EXPECT_FALSE(rm->GetBifaAccidenteDeMunca1());
  EXPECT_FALSE(rm->GetBifaIncapacitateTemporaraDeMunca1());
  // A non-zero sum with another flag already set changes nothing.
  rc->SetBifaIncapacitateTemporaraDeMunca1(false);
  rc->SetBifaAccidenteDeMunca1(true);
  ActualizeazaFelPrestatii();
  EXPECT_FALSE(rc->GetBifaIncapacitateTemporaraDeMunca1());
  EXPECT_TRUE(rc->GetBifaAccidenteDeMunca1());
}

}  // namespace
}  // namespace shell
