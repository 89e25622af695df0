// Extremes typed everywhere the statement takes a value: over every column
// the statement itself offers for typing (so a column added later is covered
// without a new row here), -1, 0, the month's working days and one more, 99,
// 150000 and the largest 32-bit value are typed on an employee that takes them. Each is
// either refused where it was typed, with a message, or taken; then the
// three files are saved and read again, and the school opens again with the
// statement as it was before the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/Limite.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "month/RegulileStatului.h"
#include "month/StatDePlata.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/StatTestSupport.h"

namespace month {
namespace {

const data::AnsiString kScoalaLaLimite = "C:\\Scoala\\";

struct TastareLaLimite : ::testing::Test {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  calculation::TImageColection* stat = nullptr;
  void SetUp() override { stat = &test::IncarcaScoala(); }
  void TearDown() override { test::ElibereazaScoala(); }

  std::unique_ptr<TStatDePlata> Deschide() {
    auto w = std::make_unique<TStatDePlata>();
    w->resize(900, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->Stat->setFocus();
    return w;
  }
  // Every cell of the grid, headers and TOTAL included, and the error box.
  static QStringList Texte(TStatDePlata& w) {
    QStringList t;
    for (int r = 0; r < w.Stat->RowCount(); ++r)
      for (int c = 0; c < w.Stat->ColCount(); ++c) t << w.Stat->Cells(c, r);
    t << w.Document().Eroare().Text();
    return t;
  }
};

TEST_F(TastareLaLimite, EveryExtremeIsRefusedWhereTypedOrReadBackAndTheSchoolOpensAgain) {
  const QString cale = platform::FromAnsi(kScoalaLaLimite);
  QByteArray originale[3];
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  for (int i = 0; i < 3; ++i) originale[i] = root.ReadFile(cale + fisiere[i]);
  const int lucratoare = stat->DateLunaCurenta().ZileLucratoare();
  const QStringList valori = {QStringLiteral("-1"),         QStringLiteral("0"),
                              QString::number(lucratoare), QString::number(lucratoare + 1),
                              QStringLiteral("99"),         QStringLiteral("150000"),
                              QStringLiteral("2147483647")};
  int refuzate = 0, primite = 0;
  for (const QString& tastat : valori) {
    // Each value on the school as it was written.
    for (int i = 0; i < 3; ++i) root.WriteFile(cale + fisiere[i], originale[i]);
    data::DateStatCurent().IncarcaFisierele(kScoalaLaLimite);
    std::unique_ptr<TStatDePlata> w = Deschide();
    TDocumentStat& doc = w->Document();
    ASSERT_FALSE(doc.Eroare().Exista) << doc.Eroare().Text().toStdString();
    int coloane = 0;
    for (int i = 0; i < doc.NumarColoane(); ++i) {
      const int col = i + 2;
      if (!doc.ColoanaEditabila(col)) continue;
      // The first employee the column takes a typed value of.
      int rand = -1;
      for (int r = 1; r <= doc.NumarAngajati() && rand < 0; ++r)
        if (doc.CelulaEditabila(col, r)) rand = r;
      if (rand < 0) continue;
      calculation::TContext& X = doc.Context(rand - 1);
      const int32_t tip = doc.Variabila(i)->GetTipVariabila(&X);
      if (tip != 0 && tip != 2) continue;
      ++coloane;
      const QString nume = w->Stat->Cells(col, 0);
      const QString inainte = w->Stat->Cells(col, rand);
      test::Stderr err;
      w->Stat->setFocus();
      w->Stat->SelecteazaCelula(col, rand);
      QTest::keyClick(w->Stat, Qt::Key_Return);
      QLineEdit* ed = tip == 2 ? static_cast<QLineEdit*>(w->Editor2) : static_cast<QLineEdit*>(w->Editor);
      if (!ed->isVisible()) continue;  // a window of its own took the value
      ed->clear();
      QTest::keyClicks(ed, tastat);
      QTest::keyClick(ed, Qt::Key_Return);
      if (ed->isVisible()) QTest::keyClick(ed, Qt::Key_Escape);
      const QStringList linii = err.Linii();
      // Every refusal is said in Romanian.
      const bool refuzat =
          std::any_of(linii.begin(), linii.end(), [](const QString& l) { return l.contains("nu poate fi"); });
      EXPECT_FALSE(std::any_of(linii.begin(), linii.end(), [](const QString& l) { return l.contains("not a valid"); }))
          << nume.toStdString() << " " << tastat.toStdString() << ": " << linii.join('\n').toStdString();
      if (refuzat) {
        // Refused where it was typed: the cell keeps its value, and the
        // message names the column (2147483647 as 150000).
        EXPECT_EQ(w->Stat->Cells(col, rand), inainte) << nume.toStdString() << " " << tastat.toStdString();
        const QString coloana = QStringLiteral("\"%1\"").arg(doc.NumeColoana(w->Stat->Model(), col));
        EXPECT_TRUE(std::any_of(linii.begin(), linii.end(), [&](const QString& l) { return l.contains(coloana); }))
            << tastat.toStdString() << ": " << linii.join('\n').toStdString();
        ++refuzate;
      } else {
        ++primite;
      }
    }
    ASSERT_GT(coloane, 5) << "the statement offers too few columns for typing";
    // What the statement shows now is what a save and a new start show.
    const QStringList tastate = Texte(*w);
    w.reset();
    ASSERT_NO_THROW(data::DateStatCurent().SalveazaFisierele(kScoalaLaLimite)) << tastat.toStdString();
    test::Stderr err;
    ASSERT_NO_THROW(data::DateStatCurent().IncarcaFisierele(kScoalaLaLimite)) << tastat.toStdString();
    EXPECT_TRUE(data::DateStatCurent().FisiereDeteriorate.isEmpty()) << tastat.toStdString();
    std::unique_ptr<TStatDePlata> dupa = Deschide();
    const QStringList citite = Texte(*dupa);
    ASSERT_EQ(citite.size(), tastate.size()) << tastat.toStdString();
    for (int k = 0; k < citite.size(); ++k)
      EXPECT_EQ(citite[k], tastate[k]) << tastat.toStdString() << " cell " << k;
    // Nothing but the statement's own naming of the amounts the typed
    // extremes leave at 0 or below (an advance past the pay).
    QStringList altele = err.Linii();
    altele.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("MSG|Sume lipsă în statul de plată|")); });
    EXPECT_TRUE(altele.isEmpty()) << err.Linii().join('\n').toStdString();
  }
  // Both outcomes occur: the table means something.
  EXPECT_GT(refuzate, 0);
  EXPECT_GT(primite, 0);
}

// Where a typed value may be kept for one employee: each list of the month
// (by its label), his medical leave and each numeric field of his record
// with a declared range, with that range.
struct Pastrare {
  int64_t Valoare = 0;
  data::TLimitaLunii Limita;
};
std::map<std::string, Pastrare> Pastrari(data::TLunaCurentaDB& luna, const data::TAngajat& a) {
  std::map<std::string, Pastrare> p;
  const data::AnsiString& nume = a.Inregistrare()->GetNume1();
  for (data::TBasicList* l : luna.ToateListele()) {
    const int32_t i = l->IndexOf(nume);
    p["lista " + l->EtichetaLista()] = {i >= 0 ? l->Valoare(i) : INT64_MIN, l->LimitaLunii(nume)};
  }
  const data::TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->Cauta(nume);
  p["concediu medical"] = {cm ? cm->NumarZile() : INT64_MIN, luna.LimitaInLuna(data::limite::ZileMedicale, nume)};
  auto& r = dynamic_cast<data::TImpObiectGeneric&>(*a.Inregistrare());
  for (const auto& c : r.Metadata().Campuri()) {
    if (!c->Limita || c->ValoareStream != data::ValueType::Integer) continue;
    p["camp " + c->Nume] = {*static_cast<const data::Integer*>(c->Access.Storage(r)),
                            luna.LimitaInLuna(*c->Limita, nume)};
  }
  return p;
}

// Every column the statement offers for typing, on the first employee it
// takes a value of: where a small value typed there is kept is found, and
// when that is a count of days or hours it must carry the month's rule; one
// past what the month leaves the employee is then refused where it is
// typed, naming the column and the month's end, and nothing stored changes.
// A column added later, or a list or field of days or hours declared
// without its rule, fails here.
TEST_F(TastareLaLimite, EveryColumnOfDaysOrHoursKeepsToWhatTheMonthLeaves) {
  std::unique_ptr<TStatDePlata> w = Deschide();
  TDocumentStat& doc = w->Document();
  ASSERT_FALSE(doc.Eroare().Exista) << doc.Eroare().Text().toStdString();
  data::TLunaCurentaDB& luna = stat->DateLunaCurenta();
  auto tasteaza = [&](int col, int rand, int32_t tip, const QString& text) {
    test::Stderr err;
    w->Stat->setFocus();
    w->Stat->SelecteazaCelula(col, rand);
    QTest::keyClick(w->Stat, Qt::Key_Return);
    QLineEdit* ed = tip == 2 ? static_cast<QLineEdit*>(w->Editor2) : static_cast<QLineEdit*>(w->Editor);
    if (!ed->isVisible()) return QStringList{QStringLiteral("fereastra")};
    ed->clear();
    QTest::keyClicks(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
    if (ed->isVisible()) QTest::keyClick(ed, Qt::Key_Escape);
    return err.Linii();
  };
  int zileSiOre = 0;
  for (int i = 0; i < doc.NumarColoane(); ++i) {
    const int col = i + 2;
    if (!doc.ColoanaEditabila(col)) continue;
    int rand = -1;
    for (int r = 1; r <= doc.NumarAngajati() && rand < 0; ++r)
      if (doc.CelulaEditabila(col, r)) rand = r;
    if (rand < 0) continue;
    calculation::TContext& X = doc.Context(rand - 1);
    const int32_t tip = doc.Variabila(i)->GetTipVariabila(&X);
    if (tip != 0 && tip != 2) continue;
    const data::TAngajat& a = *X.Angajat;
    const data::AnsiString nume = a.Inregistrare()->GetNume1();
    const QString coloana = QString(w->Stat->Cells(col, 0)).replace(QLatin1Char('|'), QLatin1Char(' '));
    SCOPED_TRACE(coloana.toStdString());
    // Room for a day of every kind: no days worked.
    luna.TimpLucrat->SetValoare(nume, 0);
    // Where a small value goes.
    std::map<std::string, Pastrare> inainte = Pastrari(luna, a);
    std::string unde;
    for (const char* mic : {"1", "2"}) {
      if (tasteaza(col, rand, tip, QString::fromLatin1(mic)).contains(QStringLiteral("fereastra"))) break;
      const std::map<std::string, Pastrare> dupa = Pastrari(luna, a);
      // The last one in name order: the list of a part of the medical
      // leave rather than the leave it raises with it.
      for (const auto& [k, v] : dupa)
        if (v.Valoare != inainte[k].Valoare) unde = k;
      if (!unde.empty()) break;
    }
    if (unde.empty()) continue;
    const std::map<std::string, Pastrare> acum = Pastrari(luna, a);
    const Pastrare& p = acum.at(unde);
    const data::TFelLimita fel = p.Limita.Limita.Fel;
    const bool zileOre =
        fel == data::TFelLimita::Zile || fel == data::TFelLimita::Ore || fel == data::TFelLimita::OreIntregi;
    if (!zileOre) continue;
    ++zileSiOre;
    ASSERT_NE(p.Limita.Limita.Regula, data::TRegulaLunii::Niciuna)
        << unde << " keeps days or hours without the month's rule";
    const int64_t capat = p.Limita.Limita.Maxim;
    // One past the end, in the column's unit.
    const int64_t peste = capat + (tip == 2 && fel != data::TFelLimita::Ore ? 100 : 1);
    const QString text =
        tip == 2 ? TextCelula(2, fel == data::TFelLimita::Ore ? peste : peste * 100).remove(QLatin1Char('.'))
                 : QString::number(peste);
    const QString celula = w->Stat->Cells(col, rand);
    const QStringList linii = tasteaza(col, rand, tip, text);
    ASSERT_EQ(linii.size(), 1) << unde << " " << text.toStdString() << ": " << linii.join('\n').toStdString();
    const QString& m = linii[0];
    EXPECT_TRUE(m.contains(
        QStringLiteral("nu poate fi introdusă în coloana \"%1\"").arg(doc.NumeColoana(w->Stat->Model(), col))))
        << m.toStdString();
    EXPECT_TRUE(m.contains(p.Limita.Limita.Text(capat))) << unde << ": " << m.toStdString();
    EXPECT_EQ(w->Stat->Cells(col, rand), celula);
    const std::map<std::string, Pastrare> refuzat = Pastrari(luna, a);
    for (const auto& [k, v] : refuzat) EXPECT_EQ(v.Valoare, acum.at(k).Valoare) << k;
  }
  // Days and hours were met: the walk means something.
  EXPECT_GE(zileSiOre, 4);
}

}  // namespace
}  // namespace month
