// The payroll figures without a screen: what the form reads, the OK's checks
// and storing order, the tax texts and the list commands.
#include <gtest/gtest.h>

#include <QBuffer>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "data/ValueStream.h"
#include "shell/ConfigurareCifre.h"
#include "shell/RegistryClass.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell::test {
namespace {

using calculation::ConfigurareCurenta;
using calculation::DateLunaCurenta;

// Turns the whole configuration record into bytes, so a test can compare every field the record
// serialises in one equality, including fields it never names. The buffer writes into b through
// its pointer, so the writer has to be flushed before b is returned; bytes still held by the
// writer would be missing from the comparison.
QByteArray Octeti(const data::TStructuraConfigurare& c) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  {
    data::TWriter w(buf);
    c.SaveToWriter(w);
    w.FlushBuffer();
  }
  return b;
}

// The same for the month record. Tests take both, because the form's Ok writes to two records and
// a change in either must show.
QByteArray Octeti(const data::TLunaCurentaDB& l) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  {
    data::TWriter w(buf);
    l.SaveToWriter(w);
    w.FlushBuffer();
  }
  return b;
}

// The test framework builds a new fixture for each test, so each one starts with its own demo
// school. R() looks up the current configuration's record on each call instead of keeping a
// reference.
class ConfigurareCifreTest : public ::testing::Test {
 protected:
  CuScoalaDemo demo;
  data::ITTStructuraConfigurareV2_Ver1& R() { return *ConfigurareCurenta().Inregistrare(); }
};

TEST_F(ConfigurareCifreTest, OpeningSetsTheSuperUserFlagAndOkWithoutChangesKeepsAllButTheNormalisations) {
  auto& cfg = ConfigurareCurenta();
  // Values the form cannot show, and deduction cells with short remainders.
  R().SetRotunjescLa1(7);
  R().SetMetodaRotunjire1(5);
  R().SetMetodaReducere15procente1(0);
  R().SetUserPco3ModStabilireNrOre1(7);
  R().SetUserPco4ModStabilireNrOre1(4);
  R().SetCompensareaDupaBrut1(true);
  R().SetCoeficientCompensare1(123);
  R().SetMaschez8291(false);
  R().SetParolaSuperUser1(false);
  // The record counts rows and columns from 1 and the form from 0, so (1, 1) here is [0][0] on the
  // form. The values are in hundred-thousandths: 5000 is 0.05000 and needs a leading zero in its
  // decimals to survive the trip through text.
  cfg.SetDeduceriSuplimentare(1, 1, 5000);
  cfg.SetDeduceriSuplimentare(2, 2, 115000);
  cfg.SetDeduceriSuplimentare(11, 3, 100007);
  // Written straight into the month record before the form is built, so that the byte comparison
  // of the month also covers a holiday the form has loaded.
  DateLunaCurenta().SarbatoriLegale.push_back("ziua 3, luna 3: Test");

  TConfigurareCifre form(cfg, DateLunaCurenta());
  // The flag was set to false above, so building the form writes to the configuration by itself,
  // before any Ok.
  EXPECT_TRUE(R().GetParolaSuperUser1());
  EXPECT_EQ(form.RotunjescLa, -1);
  EXPECT_EQ(form.MetodaRotunjire, -1);
  // UserPco[2] on the form is number 3 in the record. Its stored 7 is no choice the form knows and
  // becomes -1, while the 4 of the next one is kept.
  EXPECT_EQ(form.UserPco[2].ModStabilireNrOre, -1);
  EXPECT_EQ(form.UserPco[3].ModStabilireNrOre, 4);
  EXPECT_EQ(form.CoeficientCompensare, QStringLiteral("0"));
  EXPECT_TRUE(form.Maschez829);  // shown ticked while the compensation follows the gross
  EXPECT_FALSE(form.CompensareVizibila());
  EXPECT_EQ(form.DeduceriSuplimentare[0][0], QStringLiteral("0, 05000"));
  EXPECT_EQ(form.DeduceriSuplimentare[1][1], QStringLiteral("1, 15000"));

  // Both expected byte strings are taken after the form is built, as building it already changes
  // the configuration. The configuration's is made by writing the normalised values by hand and
  // serialising.
  const QByteArray luna = Octeti(DateLunaCurenta());
  // What OK must leave: the same with the normalised values.
  R().SetRotunjescLa1(1000);
  R().SetMetodaRotunjire1(2);
  R().SetMetodaReducere15procente1(2);
  R().SetUserPco3ModStabilireNrOre1(-1);
  R().SetCoeficientCompensare1(0);
  const QByteArray asteptat = Octeti(cfg);
  // The unnormalised values go back in before Ok. Without this the record would already equal the
  // expected bytes, and an Ok that stored nothing would pass.
  R().SetRotunjescLa1(7);
  R().SetMetodaRotunjire1(5);
  R().SetMetodaReducere15procente1(0);
  R().SetUserPco3ModStabilireNrOre1(7);
  R().SetCoeficientCompensare1(123);

  EXPECT_EQ(form.Ok(), std::nullopt);
  EXPECT_EQ(Octeti(cfg), asteptat);
  EXPECT_EQ(Octeti(DateLunaCurenta()), luna);
  EXPECT_FALSE(R().GetMaschez8291());  // not stored while the compensation follows the gross
  EXPECT_EQ(cfg.DeduceriSuplimentare(1, 1), 5000);
  // Shown as "1, 00007" and read back: the zeros between the comma and the 7 must not be lost.
  EXPECT_EQ(cfg.DeduceriSuplimentare(11, 3), 100007);
}

// Ok works in steps and does not roll back: when a check fails, what earlier steps stored stays in
// the record and later steps are not run. Each row spoils one thing in an otherwise valid form, so
// the message returned can come only from that check.
TEST_F(ConfigurareCifreTest, EachCheckStopsWithItsMessageKeepingWhatTheEarlierStepsStored) {
  struct Caz {
    const char* nume;
    std::function<void(TConfigurareCifre&)> strica;
    QString mesaj;
    bool parolaStocata;  // step 7 not reached: the password stays
  };
  const std::vector<Caz> cazuri{
      {"passwords", [](TConfigurareCifre& f) { f.ConfirmareParola = QStringLiteral("alta"); },
       QStringLiteral("Parola si confirmarea parolei difera"), false},
      {"empty reference", [](TConfigurareCifre& f) { f.ReferintaNondidactici.clear(); },
       QStringLiteral("Trebuie sa specificati salarul de referinta pentru functiile nondidactice ..."), false},
      {"reference too large",
       [](TConfigurareCifre& f) { f.ReferintaNondidactici = QStringLiteral("12345678901234567890"); },
       QStringLiteral("Numarul specificat pentru Salarul de referinta Nondidactici este prea mare"), false},
      {"band 2 incomplete", [](TConfigurareCifre& f) { f.Transe[1].EditareFactor = QStringLiteral("5*"); },
       QStringLiteral("La sporul de vechime, transa a 2-a nu este completata!"), false},
      {"deduction cell", [](TConfigurareCifre& f) { f.DeduceriSuplimentare[4][2] = QStringLiteral("1, 5    "); },
       QStringLiteral("Tabelul cu indicii de deducere suplimentara nu a fost completat corect"), false},
  };
  // The band count has to be in the record before the form is built, since the form makes its
  // bands from it and one row spoils the second band.
  R().SetNumarCategorii1(2);
  ConfigurareCurenta().CategorieVechime(1) = {0, 35, 5};
  ConfigurareCurenta().CategorieVechime(2) = {36, 59, 10};
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    // Reset for each row, because the previous row's Ok has already stored the new values of step
    // 2; they would otherwise be found there even if this Ok stored nothing. The form is built
    // after the reset, as it loads its texts when constructed.
    R().SetLg319_auto_luna1(0);
    R().SetAntetLinia11("vechi");
    R().SetUserPco5DenumireColoana1("vechi");
    R().SetDif2Denumire1("vechi");
    R().SetProcentPco501(50);
    R().SetParola1("p");
    R().SetSalarMediuBrut1(1);
    TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
    ASSERT_GE(f.Transe.size(), 2u);
    f.Lg319_auto_luna = QStringLiteral("7");
    f.AntetLinia1 = QStringLiteral("Antet nou");
    // Indexes on the form start at 0 and the record's names at 1: UserPco[4] is stored as number 5
    // and AlteSume[1] as Dif2.
    f.UserPco[4].DenumireColoana = QStringLiteral("PCO 5");
    f.AlteSume[1].Denumire = QStringLiteral("Suma 2");
    f.ProcentPco50 = QString();  // left empty: 50
    f.Parola = QStringLiteral("noua");
    if (std::string(c.nume) != "passwords") f.ConfirmareParola = QStringLiteral("noua");
    f.SalarMediuBrut = QStringLiteral("2500");
    // Applied last, so that the spoiled value replaces the valid one set above.
    c.strica(f);
    EXPECT_EQ(f.Ok(), std::optional<QString>(c.mesaj));
    // Step 2 stored.
    EXPECT_EQ(R().GetLg319_auto_luna1(), 7);
    EXPECT_EQ(R().GetAntetLinia11(), "Antet nou");
    EXPECT_EQ(R().GetUserPco5DenumireColoana1(), "PCO 5");
    EXPECT_EQ(R().GetDif2Denumire1(), "Suma 2");
    EXPECT_EQ(R().GetProcentPco501(), 50);
    // Step 7 not reached.
    EXPECT_EQ(R().GetParola1(), "p");
    EXPECT_EQ(R().GetSalarMediuBrut1(), 1);
  }
}

// A number its 32-bit field cannot hold is refused, naming the field, with
// nothing stored ("3000000000" as the minimum wage was stored as
// -1294967296); the range's ends themselves are stored.
TEST_F(ConfigurareCifreTest, ANumberPastItsFieldsRangeIsRefusedNamingTheFieldWithNothingStored) {
  struct Caz {
    const char* text;
    // Returns a reference so that the assignment in the loop changes the form's own text. The
    // lambdas spell out QString& because a deduced return type would give a copy.
    std::function<QString&(TConfigurareCifre&)> camp;
    const char* nume;
  };
  // The texts lie past the range in different ways: one below the smallest 32-bit value, too long
  // even for 64 bits, or too large only once scaled. The last is kept in hundredths, so 30000000
  // would become 3000000000, above 2147483647.
  const std::vector<Caz> cazuri{
      {"3000000000", [](TConfigurareCifre& f) -> QString& { return f.SalariulMinim; }, "Salariul minim pe economie"},
      {"-2147483649", [](TConfigurareCifre& f) -> QString& { return f.SalarMediuBrut; },
       "Salar mediu brut pe economie"},
      {"99999999999999999999", [](TConfigurareCifre& f) -> QString& { return f.IntervalAutoSalvare; },
       "Interval autosalvare"},
      {"99999999999", [](TConfigurareCifre& f) -> QString& { return f.Limite[2]; }, "Impozit: limita 3"},
      {"21474837", [](TConfigurareCifre& f) -> QString& { return f.CoeficientCompensare; }, "Coeficient compensare"},
      {"30000000", [](TConfigurareCifre& f) -> QString& { return f.UserPco[3].CifraStabilireNrOre; },
       "Plata cu ora 4: cifra pentru numărul de ore"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
    // Taken once the window's figures are loaded: only Ok must store nothing.
    const QByteArray cfg = Octeti(ConfigurareCurenta());
    const QByteArray luna = Octeti(DateLunaCurenta());
    // These two valid edits belong to the step that is stored early, as the previous test shows.
    // Finding them absent afterwards proves that the ranges are checked before the first store.
    f.Lg319_auto_luna = QStringLiteral("7");
    f.AntetLinia1 = QStringLiteral("Antet nou");
    c.camp(f) = QString::fromLatin1(c.text);
    const std::optional<QString> problema = f.Ok();
    ASSERT_TRUE(problema.has_value());
    EXPECT_TRUE(problema->contains(QStringLiteral("„%1”").arg(QString::fromUtf8(c.nume)))) << problema->toStdString();
    EXPECT_TRUE(problema->contains(QString::fromLatin1(c.text))) << problema->toStdString();
    EXPECT_EQ(Octeti(ConfigurareCurenta()), cfg);
    EXPECT_EQ(Octeti(DateLunaCurenta()), luna);
  }
  // The declared ends themselves are stored.
  TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
  // Finds a field's description by the address of its text, so it must be given a member of this
  // same f. ADD_FAILURE records the failure without leaving the lambda, hence the empty value
  // returned after it.
  auto camp = [&f](const QString* text) {
    for (const TCampNumeric& c : f.CampuriNumerice())
      if (c.Text == text) return c;
    ADD_FAILURE() << "no such field";
    return TCampNumeric{};
  };
  const TCampNumeric minim = camp(&f.SalariulMinim), mediu = camp(&f.SalarMediuBrut);
  // Afisare writes the limit as the field would show it, so the test follows the declared range if
  // that changes. One field is tried at its upper end and the other at its lower end.
  f.SalariulMinim = minim.Afisare(minim.Maxim);
  f.SalarMediuBrut = mediu.Afisare(mediu.Minim);
  EXPECT_EQ(f.Ok(), std::nullopt);
  EXPECT_EQ(DateLunaCurenta().SalariulMinim, minim.Maxim);
  EXPECT_EQ(R().GetSalarMediuBrut1(), mediu.Minim);
}

TEST_F(ConfigurareCifreTest, TaxTextsFollowTheEditsWithTheirRounding) {
  const TTexteImpozit t =
      CalculeazaTexteImpozit({QStringLiteral("100"), QStringLiteral("250"), QString(), QString()},
                             {QStringLiteral("10"), QStringLiteral("15"), QString(), QString(), QString()});
  EXPECT_EQ(t.DeLa[0], QStringLiteral("De la 101"));
  EXPECT_EQ(t.Depaseste[0], QStringLiteral("pentru ce depăşeşte 100"));
  // Each tax is worked out in hundredths: 10 percent of the first 100 is 1000, that is 10.
  EXPECT_EQ(t.ImpozitSub[0], QStringLiteral("10 +"));
  // 15 x 150 = 2250: the remainder of exactly 50 is dropped.
  EXPECT_EQ(t.ImpozitSub[1], QStringLiteral("32 +"));
  EXPECT_EQ(t.DeLa[1], QStringLiteral("De la 251"));
  // An empty limit counts as 0, and the text names the first amount above the limit, so 0 gives 1.
  EXPECT_EQ(t.Peste, QStringLiteral("Peste 1"));
  // A remainder above 50 rounds up; grouping by three with ".".
  const TTexteImpozit u = CalculeazaTexteImpozit(
      {QStringLiteral("1999"), QStringLiteral("2000"), QStringLiteral("3000"), QStringLiteral("999999")},
      {QStringLiteral("1"), QStringLiteral("51"), QStringLiteral("0"), QStringLiteral("0"), QString()});
  EXPECT_EQ(u.ImpozitSub[0], QStringLiteral("20 +"));  // 1999 -> 19.99
  // Each band is rounded before it is added: 19.99 gives 20 and 0.51 gives 1, together 21.
  // Rounding the sum instead would give 20, as 20.50 has a remainder of exactly 50, which is
  // dropped.
  EXPECT_EQ(u.ImpozitSub[1], QStringLiteral("21 +"));  // + 0.51
  EXPECT_EQ(u.Peste, QStringLiteral("Peste 1.000.000"));
}

TEST_F(ConfigurareCifreTest, DeductionCellsAreShownAndStoredAsTheMaskWants) {
  for (const auto& [valoare, text] : std::vector<std::pair<int32_t, QString>>{{115000, QStringLiteral("1, 15000")},
                                                                              {5000, QStringLiteral("0, 05000")},
                                                                              {0, QStringLiteral("0, 00000")},
                                                                              {900001, QStringLiteral("9, 00001")}}) {
    // The value is split at 100000: 115000 gives 1 and a remainder of 15000, and the remainder is
    // padded to five digits. Both directions are checked, so the text must lead back to the same
    // number.
    EXPECT_EQ(TextDeducereSuplimentara(valoare), text);
    EXPECT_EQ(ValoareDeducereSuplimentara(text), valoare);
  }
  auto& cfg = ConfigurareCurenta();
  TConfigurareCifre f(cfg, DateLunaCurenta());
  f.DeduceriSuplimentare[3][1] = QStringLiteral("2, 50000");
  ASSERT_EQ(f.Ok(), std::nullopt);
  EXPECT_EQ(cfg.DeduceriSuplimentare(4, 2), 250000);
}

TEST_F(ConfigurareCifreTest, TheReferenceSalaryIsReadWithFourDecimalsOnceRonIsChosen) {
  R().SetCalculezInRON1(false);
  R().SetReferintaDidactici1(123);
  R().SetSalarMinimProfesori1(50);
  TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
  EXPECT_EQ(f.ReferintaDidactici, QStringLiteral("123"));
  // Only the choice changes; the text stays "123". Ok reads it by the new choice, with four
  // decimals, and stores 123 x 10000 = 1230000. The minimum salary is scaled the same way, from 50
  // to 500000.
  f.CalculezInRON = true;
  ASSERT_EQ(f.Ok(), std::nullopt);
  EXPECT_EQ(R().GetReferintaDidactici1(), 1230000);
  EXPECT_EQ(R().GetSalarMinimProfesori1(), 500000);
  // A second form reads the scaled value with the choice now stored, and shows 123 again without
  // empty decimals.
  TConfigurareCifre g(ConfigurareCurenta(), DateLunaCurenta());
  EXPECT_EQ(g.ReferintaDidactici, QStringLiteral("123"));
  g.ReferintaDidactici = QStringLiteral("12,3456");
  ASSERT_EQ(g.Ok(), std::nullopt);
  EXPECT_EQ(R().GetReferintaDidactici1(), 123456);
}

TEST_F(ConfigurareCifreTest, UserPcoFramesGoByLowerCaseNamesAndAnUnknownChoiceIsStoredAsNone) {
  R().SetUserPco20ModStabilireNrOre1(7);
  R().SetUserPco20CifraStabilireNrOre1(850);
  R().SetUserPco20Umbrela11("U");
  TUserPco u;
  CitesteUserPco(u, 20, R());
  EXPECT_EQ(u.ModStabilireNrOre, -1);
  EXPECT_EQ(u.CifraStabilireNrOre, QStringLiteral("8,50"));
  EXPECT_EQ(u.Umbrela1, QStringLiteral("U"));
  // Writing back what was read replaces the unknown 7 with -1, while 850, shown as "8,50", returns
  // unchanged.
  ScrieUserPco(u, 20, R());
  EXPECT_EQ(R().GetUserPco20ModStabilireNrOre1(), -1);
  EXPECT_EQ(R().GetUserPco20CifraStabilireNrOre1(), 850);
  TAlteSume a;
  a.Denumire.clear();
  a.RetinSomaj = true;
  ScrieAlteSume(a, 4, R());
  // A fresh object, so the flag found in it can only have come from the record.
  TAlteSume b;
  CitesteAlteSume(b, 4, R());
  EXPECT_TRUE(b.RetinSomaj);  // a blank name keeps its flags
  EXPECT_FALSE(b.RetinPensii);
}

TEST_F(ConfigurareCifreTest, ThePageActiveAtOkIsTheFirstShownNextTime) {
  {
    TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
    EXPECT_EQ(f.PaginaActiva, QStringLiteral("Salarii de baza"));
    f.PaginaActiva = QStringLiteral("Banci");
    ASSERT_EQ(f.Ok(), std::nullopt);
  }
  {
    TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
    EXPECT_EQ(f.PaginaActiva, QStringLiteral("Banci"));
  }
  {
    // A page whose tab is hidden is not shown first.
    auto u = TKytRegistryClass::Create<TUltimaAfisareConfigurareCifre>();
    // No save is called here. The object goes out of scope at the end of this block, before the
    // next form is built and looks for the page; keep that order.
    u->UltimaPaginaAfisata = QStringLiteral("Denominare");
  }
  TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
  EXPECT_EQ(f.PaginaActiva, QStringLiteral("Salarii de baza"));
}

TEST_F(ConfigurareCifreTest, HolidaysAreAddedOnlyWithDayAndMonthAndReachTheMonthRecordAtOk) {
  TConfigurareCifre f(ConfigurareCurenta(), DateLunaCurenta());
  // Counted first, since the school may already have holidays of its own.
  const int inainte = f.SarbatoriLegale.size();
  EXPECT_FALSE(f.AdaugaSarbatoare(QString(), QStringLiteral("5"), QStringLiteral("x")));
  EXPECT_FALSE(f.AdaugaSarbatoare(QStringLiteral("5"), QString(), QStringLiteral("x")));
  // A day or month no calendar has is refused, naming the field and its range.
  EXPECT_FALSE(f.AdaugaSarbatoare(QStringLiteral("32"), QStringLiteral("1"), QStringLiteral("x")));
  EXPECT_FALSE(f.AdaugaSarbatoare(QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("x")));
  // Too long for any integer type, and still refused like any other value out of range.
  EXPECT_FALSE(f.AdaugaSarbatoare(QStringLiteral("99999999999999999999"), QStringLiteral("1"), QStringLiteral("x")));
  EXPECT_EQ(TConfigurareCifre::RefuzSarbatoare(QStringLiteral("1"), QStringLiteral("13")),
            std::optional<QString>(QStringLiteral("Valoarea 13 nu poate fi introdusă în câmpul „Luna” al sărbătorii "
                                                  "legale: sunt permise numai valori între 1 şi 12. Sărbătoarea nu a "
                                                  "fost adăugată.")));
  EXPECT_EQ(TConfigurareCifre::RefuzSarbatoare(QStringLiteral("31"), QStringLiteral("12")), std::nullopt);
  // The day is read as a number and written anew, so "08" appears as 8 in the stored text.
  EXPECT_TRUE(f.AdaugaSarbatoare(QStringLiteral("08"), QStringLiteral("3"), QStringLiteral("Ziua femeii")));
  ASSERT_EQ(f.SarbatoriLegale.size(), inainte + 1);
  EXPECT_EQ(f.SarbatoriLegale.last(), QStringLiteral("ziua 8, luna 3: Ziua femeii"));
  ASSERT_EQ(f.Ok(), std::nullopt);
  EXPECT_EQ(DateLunaCurenta().SarbatoriLegale.back(), "ziua 8, luna 3: Ziua femeii");
  // The subtraction turns Qt's Julian day into a count of days from 30 December 1899, here 39515.
  // The entry holds only a day and a month, so it is matched against a date in 2008 without naming
  // the year.
  EXPECT_TRUE(DateLunaCurenta().EsteSarbatoareLegala(platform::TDateTime(QDate(2008, 3, 8).toJulianDay() - 2415019)));
  TConfigurareCifre g(ConfigurareCurenta(), DateLunaCurenta());
  // A removal has to reach the record too, so Ok must store the list as it stands on the form and
  // not merely add new entries.
  g.SarbatoriLegale.removeLast();
  ASSERT_EQ(g.Ok(), std::nullopt);
  EXPECT_EQ(int(DateLunaCurenta().SarbatoriLegale.size()), inainte);
}

TEST_F(ConfigurareCifreTest, SeniorityBandsAreShownAsTwoDigitsAndStoredBack) {
  auto& cfg = ConfigurareCurenta();
  R().SetNumarCategorii1(2);
  cfg.CategorieVechime(1) = {0, 35, 5};
  cfg.CategorieVechime(2) = {36, 59, 10};
  TConfigurareCifre f(cfg, DateLunaCurenta());
  ASSERT_EQ(f.Transe.size(), 2u);
  EXPECT_EQ(f.Transe[0].EditareFactor, QStringLiteral("05"));
  EXPECT_EQ(f.Transe[1].EditareFactor, QStringLiteral("10"));
  // Added on the form only. Ok takes the number of bands from the form's list, so the stored count
  // goes from 2 to 3 and the text "15" becomes the number 15.
  f.Transe.push_back({60, 119, QStringLiteral("15")});
  ASSERT_EQ(f.Ok(), std::nullopt);
  EXPECT_EQ(R().GetNumarCategorii1(), 3);
  EXPECT_EQ(cfg.CategorieVechime(3).DeLa, 60);
  EXPECT_EQ(cfg.CategorieVechime(3).PinaLa, 119);
  EXPECT_EQ(cfg.CategorieVechime(3).Valoare, 15);
  EXPECT_EQ(cfg.CategorieVechime(1).Valoare, 5);
}

}  // namespace
}  // namespace shell::test
