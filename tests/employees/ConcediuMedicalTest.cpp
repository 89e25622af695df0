#include <shapefil.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "employees/CampuriNumerice.h"
#include "employees/ConcediuMedical.h"
#include "foundation/WinUtil.h"
#include "foundation/controls/KYTEdit.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "shell/ExportLunar.h"
#include "tests/employees/Suport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace employees::concediu_medical_test {
namespace {

TEST(LuniCM, SixMonthsBeforeTheCurrentOne) {
  EXPECT_EQ(LunileCalculului(201003), (std::array<int32_t, 6>{201002, 201001, 200912, 200911, 200910, 200909}));
  EXPECT_EQ(LunileCalculului(200801), (std::array<int32_t, 6>{200712, 200711, 200710, 200709, 200708, 200707}));
  EXPECT_EQ(EticheteLunii(200909), "Septembrie 2009");
  EXPECT_EQ(EticheteLunii(201002), "Februarie 2010");
}

TEST(LuniCM, WorkingDaysWithoutWeekendsAndLegalHolidays) {
  struct Caz {
    int32_t cod;
    int32_t zile;
  };
  for (const Caz& c : std::vector<Caz>{{200909, 22}, {201002, 20}, {200812, 23}, {200402, 20}})
    EXPECT_EQ(ZileLucratoareLuna(c.cod, nullptr), c.zile) << c.cod;
  // A holiday on a weekday counts one day less; on a Sunday nothing changes.
  auto sarbatori = [](platform::TDateTime d) {
    int y, m, z;
    platform::DecodeDate(d, y, m, z);
    return (m == 12 && (z == 1 || z == 25 || z == 26)) || (m == 12 && z == 7);
  };
  EXPECT_EQ(ZileLucratoareLuna(200812, sarbatori), 23 - 3);  // 1, 25, 26 weekdays; 7 a Sunday
}

TEST(SumeCM, AmountsWithTheirRounding) {
  struct Caz {
    int64_t S, P, M, fs, cas;
    int64_t Q, sumaFs, sumaCas;
  };
  for (const Caz& c : std::vector<Caz>{
           {600, 75, 120, 10, 0, 3750000, 38, 0},  // 37,5 rounds up
           {600, 75, 120, 10, 4, 3750000, 38, 15},
           {1000, 100, 3, 1, 2, 333333333, 333, 667},  // 333,33 and 666,67
           {600, 75, 0, 10, 5, 0, 0, 0},               // no working days
           {-600, 75, 120, 10, 0, -3750000, -37, 0},   // a negative product is only cut
       }) {
    const TSumeCM s = CalculeazaCM(c.S, c.P, c.M, c.fs, c.cas);
    EXPECT_EQ(s.Q, c.Q) << c.S << "/" << c.M;
    EXPECT_EQ(s.FondSalarii, c.sumaFs) << c.S << "/" << c.M;
    EXPECT_EQ(s.FondCAS, c.sumaCas) << c.S << "/" << c.M;
  }
  EXPECT_EQ(TextTarifZilnic(3750000), "3, 75");
  EXPECT_EQ(TextTarifZilnic(1234567891), "1.234, 56");
  EXPECT_EQ(TextTarifZilnic(3333333), "3, 33");
  EXPECT_EQ(TextTarifZilnic(0), "0, 00");
}

// The average is over the months of contribution: a month without income
// counts no day, a month worked in part the days typed for it.
TEST(SumeCM, AverageOverTheMonthsOfContributionOnly) {
  struct Caz {
    const char* nume;
    std::array<int64_t, 6> venituri, zile;
    int64_t M;
    const char* tarif;  // lei a day at 75 %
  };
  // May 2010: April 2010 back to November 2009, their working days.
  const std::array<int64_t, 6> lucratoare = {22, 23, 20, 21, 23, 21};
  for (const Caz& c : std::vector<Caz>{
           // Hired on 12 April: only April holds an income. Over all six
           // months' 130 days she would get 6, 30.
           {"angajat nou", {1092, 0, 0, 0, 0, 0}, lucratoare, 22, "37, 22"},
           // ... and with the 15 days from the 12th to the end of April typed.
           {"angajat nou, zilele tastate", {1092, 0, 0, 0, 0, 0}, {15, 23, 20, 21, 23, 21}, 15, "54, 60"},
           {"sase luni intregi", {1500, 1500, 1500, 1500, 1500, 1500}, lucratoare, 130, "51, 92"},
           // February of unpaid leave: its 20 days are no days of contribution.
           {"o luna fara plata", {1500, 1500, 0, 1500, 1500, 1500}, lucratoare, 110, "51, 13"},
       }) {
    const int64_t M = ZileDeContributie(c.venituri, c.zile);
    EXPECT_EQ(M, c.M) << c.nume;
    int64_t S = 0;
    for (int64_t v : c.venituri) S += v;
    EXPECT_EQ(TextTarifZilnic(CalculeazaCM(S, 75, M, 0, 0).Q), c.tarif) << c.nume;
    // The days typed are kept packed in the record's 32-bit indicator.
    const std::array<int32_t, 6> zileLuna = {22, 23, 20, 21, 23, 21};
    EXPECT_EQ(ZileDinIndicator(ZileInIndicator(c.zile), zileLuna), c.zile) << c.nume;
  }
  // What the indicator held before (or a packing of more days than a month
  // works) is no packing of days.
  const std::array<int32_t, 6> zileLuna = {22, 23, 20, 21, 23, 21};
  for (const int32_t x : {0, -5, 1, 7, 999999999}) EXPECT_EQ(ZileDinIndicator(x, zileLuna), std::nullopt) << x;
  EXPECT_EQ(ZileDinIndicator(ZileInIndicator({23, 23, 20, 21, 23, 21}), zileLuna), std::nullopt);
}

// ---- Income of a month

const char* kFolder = "C:\\ScoalaCM\\";

void ScrieArhiva(const testsupport::TempRoot& root, const QString& cale,
                 const std::vector<std::array<double, 3>>& randuri) {
  const QString nativ = root.Native(cale);
  QDir().mkpath(QFileInfo(nativ).path());
  DBFHandle h = DBFCreate(QFile::encodeName(nativ).constData());
  ASSERT_NE(h, nullptr);
  DBFAddField(h, "CNP", FTDouble, 13, 0);
  DBFAddField(h, "TV", FTDouble, 12, 2);
  DBFAddField(h, "CASTOT", FTDouble, 12, 2);
  DBFAddField(h, "ALTUL", FTString, 10, 0);
  for (size_t r = 0; r < randuri.size(); ++r) {
    for (int c = 0; c < 3; ++c) DBFWriteDoubleAttribute(h, int(r), c, randuri[r][size_t(c)]);
    DBFWriteStringAttribute(h, int(r), 3, "x");
  }
  DBFClose(h);
}

class VenitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    tools::ScrieInstitutiaDemo(kFolder);  // October 2008
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
  }
  void TearDown() override { calculation::ElibereazaStatele(); }
  data::TAngajat* Angajat(int i) { return calculation::ListaAngajatiCurenta().GetAngajat(i); }
  platform::AnsiString Cnp(int i) { return Angajat(i)->Inregistrare()->GetCodNumericPersonal1(); }
  // What the export holds for one employee, evaluated from the statement.
  int64_t Venit(int i, bool dupaBrut) {
    calculation::TContext x;
    x.Angajat = Angajat(i);
    x.ListaOverride = &Angajat(i)->ListaDiferente();
    x.AreDiferente = Angajat(i)->Inregistrare()->GetAreDiferente1();
    int64_t v = 0;
    for (const char* n : {dupaBrut ? "VenitAsigurat" : "BazaCalculContributieCAS", "ConcediuFondSalarii",
                          "ConcediuCASTransfer", "CASCopilTransfer"})
      v += s->CautaVariabila(n)->GetValoare(&x);
    return v;
  }

  // The month's export through the shell's writer, its folder made first.
  void Exporta(int an, int luna) {
    const QString cale = QStringLiteral("C:\\ScoalaCM\\Export\\%1\\%2\\zev.export").arg(an).arg(luna);
    QDir().mkpath(QFileInfo(root.Native(cale)).path());
    shell::ScrieFisierExport(platform::ToAnsi(cale));
  }

  testsupport::TempRoot root;
  calculation::TImageColection* s = nullptr;
};

TEST_F(VenitTest, ExportRecordsOfOneCnpAddUpAndTheFlagChoosesTheIncome) {
  // Two records of one CNP: the second employee takes the first one's code.
  Angajat(1)->Inregistrare()->SetCodNumericPersonal1(Cnp(0));
  calculation::TContext x;
  x.Angajat = Angajat(0);
  s->CautaVariabila("ConcediuFondSalarii")->VarModifica(0, 321, &x);
  for (bool dupaBrut : {false, true}) {
    s->Configurare()->Inregistrare()->SetCompensareaDupaBrut1(dupaBrut);
    Exporta(2008, 9);
    const int64_t asteptat = Venit(0, dupaBrut) + Venit(1, dupaBrut);
    EXPECT_GT(Venit(1, dupaBrut), 0);
    EXPECT_EQ(VenitulLunii(kFolder, 200809, Cnp(0)), asteptat) << dupaBrut;
  }
  EXPECT_EQ(VenitulLunii(kFolder, 200809, "2999999999999"), 0);
  // 9999004 is the insured income, 9999005 the contribution base: a
  // correction of the first shows only with the flag.
  EXPECT_EQ(VenitulLunii(kFolder, 200808, Cnp(0)), 0);  // no export, no archive
}

TEST_F(VenitTest, ArchiveTableWhenTheExportGivesNothing) {
  const QString cnp = platform::FromAnsi(Cnp(3));
  ScrieArhiva(root, QStringLiteral("C:\\ScoalaCM\\Arhiva\\Pensii\\2008\\7\\A11.dbf"),
              {{cnp.toDouble(), 1234.75, 100.5}, {1800101123456.0, 999, 999}, {cnp.toDouble(), 10, 0}});
  EXPECT_EQ(VenitulLunii(kFolder, 200807, Cnp(3)), 1234 + 100 + 10);
  // A damaged export counts as nothing: the archive is read instead.
  root.WriteFile(QStringLiteral("C:\\ScoalaCM\\Export\\2008\\7\\zev.export"), "not an export");
  EXPECT_EQ(VenitulLunii(kFolder, 200807, Cnp(3)), 1244 + 100);
  // January 2003 and earlier: only the archive, even beside an export.
  ScrieArhiva(root, QStringLiteral("C:\\ScoalaCM\\Arhiva\\Pensii\\2003\\1\\A11.dbf"), {{cnp.toDouble(), 50, 7}});
  Exporta(2003, 1);
  EXPECT_EQ(VenitulLunii(kFolder, 200301, Cnp(3)), 57);
  // A table without the fields reaches the caller.
  {
    const QString nativ = root.Native(QStringLiteral("C:\\ScoalaCM\\Arhiva\\Pensii\\2008\\6\\A11.dbf"));
    QDir().mkpath(QFileInfo(nativ).path());
    DBFHandle h = DBFCreate(QFile::encodeName(nativ).constData());
    DBFAddField(h, "NUME", FTString, 10, 0);
    DBFClose(h);
  }
  EXPECT_THROW(VenitulLunii(kFolder, 200806, Cnp(3)), platform::Exception);
}

// ---- The calculator

class EditCMTest : public VenitTest {
 protected:
  void SetUp() override {
    VenitTest::SetUp();
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      mesaje << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  void TearDown() override {
    platform::SetQuestionHandler(std::move(vechi));
    VenitTest::TearDown();
  }
  platform::QuestionHandler vechi;
  QStringList mesaje;
};

TEST_F(EditCMTest, InputsKeptForTheMonthAndReadAgainInTheNext) {
  Exporta(2008, 9);
  const int64_t septembrie = Venit(0, false);
  data::TAngajat* a = Angajat(0);
  {
    TEditCM cm;
    test::LaFereastraModala([&](QWidget* d) {
      auto* w = qobject_cast<TEditCM*>(d);
      EXPECT_EQ(w->LabelLuna[0]->text(), "Septembrie 2008");
      EXPECT_EQ(w->LabelLuna[5]->text(), "Aprilie 2008");
      EXPECT_EQ(w->KYTEdit[0]->IntValue(), septembrie);
      EXPECT_EQ(w->KYTEdit[1]->IntValue(), 0);
      EXPECT_EQ(w->KYTEdit[6]->IntValue(), 75);
      EXPECT_EQ(w->LabelZile[0]->text(), "22");
      w->KYTEdit[6]->SetIntValue(100);
      w->KYTEdit8->SetIntValue(3);
      QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(cm.Editeaza(a));
    // April to September 2008 less the law's holidays of 2008 on weekdays
    // (28 April, Easter Monday; 1 May; 16 June, Whit Monday).
    EXPECT_EQ(cm.TotalZile(), 22 + 23 + 21 + 22 + 21 + 22 - 3);
  }
  const data::TAngajatV2& r = *a->Inregistrare();
  EXPECT_EQ(r.Getcm_cod_luna1(), 200810);
  EXPECT_EQ(r.Getcm_salar_11(), septembrie);
  EXPECT_EQ(r.Getcm_procent1(), 100);
  EXPECT_EQ(r.Getcm_zile_fs1(), 3);
  // The same month shows the kept inputs, not the exports.
  a->Inregistrare()->Setcm_salar_11(4321);
  {
    TEditCM cm;
    test::LaFereastraModala([](QWidget* d) {
      auto* w = qobject_cast<TEditCM*>(d);
      EXPECT_EQ(w->KYTEdit[0]->IntValue(), 4321);
      EXPECT_EQ(w->KYTEdit[6]->IntValue(), 100);
      QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    });
    EXPECT_FALSE(cm.Editeaza(a));
  }
  // A later month reads the exports again and the percent returns to 75.
  s->DateLunaCurenta().FLuna = 11;
  {
    TEditCM cm;
    test::LaFereastraModala([&](QWidget* d) {
      auto* w = qobject_cast<TEditCM*>(d);
      EXPECT_EQ(w->KYTEdit[0]->IntValue(), 0);  // October 2008 has no export
      EXPECT_EQ(w->KYTEdit[1]->IntValue(), septembrie);
      EXPECT_EQ(w->KYTEdit[6]->IntValue(), 75);
      QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    });
    EXPECT_FALSE(cm.Editeaza(a));
  }
  EXPECT_EQ(r.Getcm_cod_luna1(), 200810);
}

// The calculator by keys: a new hire's one month of income gives the
// average of that month, her days typed for a month worked in part count, a
// month without income counts no day (its days cannot be typed), and days
// beyond the month's working days are refused.
TEST_F(EditCMTest, NewHireAveragedOverHerMonthsOfContribution) {
  data::TAngajat* a = Angajat(0);
  TEditCM cm;
  test::LaFereastraModala([&](QWidget* d) {
    auto* w = qobject_cast<TEditCM*>(d);
    auto tasteaza = [](QLineEdit* e, const char* t) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromLatin1(t));
    };
    // Hired in September 2008 (22 working days): only September pays.
    tasteaza(w->KYTEdit[0], "1200");
    for (int i = 1; i < 6; ++i) tasteaza(w->KYTEdit[size_t(i)], "0");
    tasteaza(w->KYTEdit8, "10");
    EXPECT_EQ(w->KYTEditZile[0]->IntValue(), 22);
    EXPECT_TRUE(w->KYTEditZile[0]->isEnabled());
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(w->KYTEditZile[size_t(i)]->isEnabled()) << i;
    EXPECT_EQ(w->ZileLuate(), 22);
    // 1200 / 22 × 75 % = 40,909 a day; 10 days.
    EXPECT_EQ(w->KYTEdit10->IntValue(), 409);
    // Hired on the 16th: 11 days of contribution.
    tasteaza(w->KYTEditZile[0], "11");
    EXPECT_TRUE(TGardaNumerica::A(w->KYTEditZile[0])->Verifica());
    EXPECT_EQ(w->ZileLuate(), 11);
    EXPECT_EQ(w->KYTEdit10->IntValue(), 818);
    EXPECT_EQ(w->Date().Zile, (std::array<int32_t, 6>{11, 0, 0, 0, 0, 0}));
    // More days than the month works is refused where it is typed.
    tasteaza(w->KYTEditZile[0], "23");
    EXPECT_FALSE(TGardaNumerica::A(w->KYTEditZile[0])->Verifica());
    QApplication::processEvents();
    EXPECT_EQ(w->KYTEditZile[0]->IntValue(), 11);
    ASSERT_EQ(mesaje.size(), 1) << mesaje.join('\n').toStdString();
    EXPECT_TRUE(mesaje[0].contains(QStringLiteral("Zilele cu contributie din Septembrie 2008")))
        << mesaje[0].toStdString();
    // Six months with income, June 2008 of unpaid leave.
    for (int i = 0; i < 6; ++i) tasteaza(w->KYTEdit[size_t(i)], i == 3 ? "0" : "1200");
    int64_t zile = 0;
    for (int i = 0; i < 6; ++i)
      if (i != 3) zile += w->LabelZile[size_t(i)]->text().toInt();
    EXPECT_EQ(w->ZileLuate(), zile - 22 + 11);
    EXPECT_EQ(zile, cm.TotalZile() - w->LabelZile[3]->text().toInt());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  ASSERT_TRUE(cm.Editeaza(a));
  EXPECT_EQ(a->Inregistrare()->Getcm_salar_41(), 0);
  // The days typed are kept with the month's inputs and shown again.
  TEditCM din;
  test::LaFereastraModala([&](QWidget* d) {
    auto* w = qobject_cast<TEditCM*>(d);
    EXPECT_EQ(w->KYTEditZile[0]->IntValue(), 11);
    EXPECT_EQ(w->KYTEditZile[1]->IntValue(), w->LabelZile[1]->text().toInt());
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
  });
  EXPECT_FALSE(din.Editeaza(a));
}

// The days of contribution by default follow the sheet's hiring date: the
// month of the hiring counts its working days from that day, a month before
// it none, a later one all its working days.
TEST(LuniCM, DefaultDaysOfContributionFollowTheHiringDate) {
  platform::TDateTime angajare = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2008, 9, 16, angajare));
  struct Caz {
    int32_t cod;
    platform::TDateTime angajare;
    int32_t zile;
  } cazuri[] = {
      {200809, angajare, 11},        // 16 to 30 September 2008
      {200809, angajare + 0.5, 11},  // the time of day does not count
      {200808, angajare, 0},         // before the hiring
      {200810, angajare, 23},        // after it: the whole month
      {200809, 0, 22},               // no hiring date
      {200809, angajare - 15, 22},   // hired on the 1st
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(ZileContributieImplicite(c.cod, c.angajare, nullptr), c.zile) << c.cod << " " << c.angajare;
}

// The calculator of an employee hired on 16 September 2008 offers her 11
// days of contribution for September, none before, not September's 22.
TEST_F(EditCMTest, TheMonthOfTheHiringCountsItsDaysFromTheHiring) {
  data::TAngajat* a = Angajat(0);
  platform::TDateTime angajare = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2008, 9, 16, angajare));
  a->Inregistrare()->SetAmDataAngajariiSanatate1(true);
  a->Inregistrare()->SetDataAngajariiSanatate1(angajare);
  TEditCM cm;
  test::LaFereastraModala([&](QWidget* d) {
    auto* w = qobject_cast<TEditCM*>(d);
    EXPECT_EQ(w->LabelZile[0]->text(), "22");
    EXPECT_EQ(w->KYTEditZile[0]->IntValue(), 11);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(w->KYTEditZile[size_t(i)]->IntValue(), 0) << i;
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
  });
  EXPECT_FALSE(cm.Editeaza(a));
}

// The record keeps 32-bit values: a larger one is refused and nothing is kept.
TEST_F(EditCMTest, ValueBeyond32BitsIsRefusedAndTheWindowStays) {
  data::TAngajat* a = Angajat(0);
  TEditCM cm;
  bool refuzat = false;
  test::LaFereastraModala([&](QWidget* d) {
    auto* w = qobject_cast<TEditCM*>(d);
    w->KYTEdit[2]->SetIntValue(int64_t{5000000000});
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    refuzat = w->isVisible();
    w->KYTEdit[2]->SetIntValue(7);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  EXPECT_TRUE(cm.Editeaza(a));
  EXPECT_TRUE(refuzat);
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_TRUE(mesaje[0].endsWith("Valoarea 5000000000 este prea mare pentru a fi memorata"));
  EXPECT_EQ(a->Inregistrare()->Getcm_salar_31(), 7);
}

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  testsupport::WaitForEnd(p);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(GeneratorCM, PrintoutToPdfMatchesTheReviewedText) {
  testsupport::TempRoot root;
  TDateCM d;
  d.Nume = QString::fromUtf8("Ştefănescu Ana-Maria");
  const std::array<int32_t, 6> luni = LunileCalculului(201003);
  for (size_t i = 0; i < 6; ++i) {
    d.Luni[i] = EticheteLunii(luni[i]);
    d.Zile[i] = 20;
  }
  d.Venituri = {100, 100, 100, 100, 100, 100};
  d.Procent = 75;
  d.ZileFS = 10;
  d.ZileCAS = 4;
  const TGeneratorCM g(d);
  EXPECT_EQ(g.TextB(), "600 / 120 * 75% = 3, 75");
  EXPECT_EQ(g.TextC(), (QStringList{"Concediul medical din fond salarii = 10 zile * 3, 75 LEI/zi = 38 LEI.",
                                    "Concediul medical din fond CAS = 4 zile * 3, 75 LEI/zi = 15 LEI.", "TOTAL = 53"}));
  const platform::Report r = g.Pregateste();
  ASSERT_EQ(r.PageCount(), 1);
  platform::PrintTarget t;
  t.PdfFile = QStringLiteral("C:\\Temp\\cm.pdf");
  QString pdf;
  ASSERT_EQ(platform::PrintReport(r, {0}, t, &pdf), 1);
  const QString text = PdfText(root.Native(pdf));
  const QString referinta = testsupport::SourceDir() + QStringLiteral("/tests/fixtures/employees/concediu_medical.txt");
  if (qEnvironmentVariableIntValue("QUENDEL_UPDATE_GOLDEN") == 1) {
    QFile f(referinta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    return;
  }
  QFile f(referinta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << referinta.toStdString();
  EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
  if (!qEnvironmentVariableIsEmpty("QUENDEL_SCREENSHOTS"))
    QFile::copy(root.Native(pdf), qEnvironmentVariable("QUENDEL_SCREENSHOTS") + "/concediu-medical.pdf");
}

// "Tipareste" saves the printout to a temporary "cm" file, previews it and
// deletes it after.
TEST_F(EditCMTest, PrintoutPreviewedFromATemporaryFileDeletedAfter) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  TEditCM cm;
  // Headless the calculator itself does not wait either: it ends as cancel.
  EXPECT_FALSE(cm.Editeaza(Angajat(0)));
  cm.KYTEdit[0]->SetIntValue(600);
  const QDir temp(platform::NativePath(platform::FromAnsi(foundation::DirectorTemporar())));
  const QStringList inainte = temp.entryList({QStringLiteral("cm*")}, QDir::Files);
  cm.Tipareste();
  EXPECT_EQ(temp.entryList({QStringLiteral("cm*")}, QDir::Files), inainte);
}

}  // namespace
}  // namespace employees::concediu_medical_test
