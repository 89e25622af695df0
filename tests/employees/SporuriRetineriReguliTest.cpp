/*
 * Checks the rules behind the bonus and deduction editors without opening a window: keys a value
 * edit accepts, conversion between typed percents and stored integers, the choice made when a name
 * is taken, the spread of a rename and the bytes of a factor table. The tests call free functions
 * directly and build the little data they need, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/Sporuri.h"
#include "employees/RetineriReguli.h"
#include "employees/SporuriReguli.h"
#include "employees/TabelFactori.h"
#include "platform/Exceptions.h"

namespace employees {
namespace {

// A full stop becomes the decimal comma, but only while the text has none: on "3,5" both
// separators are refused. Backspace passes through like a digit.
TEST(ValoareSpor, KeysOfAValueEdit) {
  struct {
    const char* text;
    char tasta;
    // The character that goes into the edit, or nullopt when the key is refused.
    std::optional<QChar> rezultat;
  } cazuri[] = {{"", '.', QChar(',')},      {"3", '.', QChar(',')},     {"3", ',', QChar(',')},
                {"3,5", '.', std::nullopt}, {"3,5", ',', std::nullopt}, {"3", 'a', std::nullopt},
                {"3", '-', std::nullopt},   {"3,5", '7', QChar('7')},   {"", '\b', QChar('\b')}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(std::string(c.text) + " " + c.tasta);
    EXPECT_EQ(TastaValoare(QString::fromLatin1(c.text), QLatin1Char(c.tasta)), c.rezultat);
  }
  EXPECT_EQ(CurataValoare("SU3,5x"), "3,5");
  EXPECT_TRUE(DoarCifreSiVirgula("12,5"));
  EXPECT_FALSE(DoarCifreSiVirgula("SUMA"));
}

// Percents are stored in ten-thousandths, so "12,5" is 12.5 x 10000 = 125000. Empty text counts as
// 0; a fifth decimal or a second comma gives nullopt instead of a rounded number.
TEST(ValoareSpor, PercentsAsTypedStoredAndShown) {
  struct {
    const char* text;
    std::optional<int64_t> stocat;
  } cazuri[] = {{"12,5", 125000},    {"7", 70000},           {"", 0},
                {",5", 5000},        {"0,0001", 1},          {"12,12345", std::nullopt},
                {"99,9999", 999999}, {"1,2,3", std::nullopt}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ProcentDinText(QString::fromLatin1(c.text)), c.stocat);
  }
  EXPECT_EQ(TextProcent(125000), "12,5000");
  EXPECT_EQ(TextProcent(70000), "7,0000");
  EXPECT_EQ(TextProcent(1), "0,0001");
  EXPECT_EQ(TextProcentBanda(125000), "125000");
  // Padded to six digits without a comma, the form in which a seniority band takes its factor.
  EXPECT_EQ(TextProcentBanda(50000), "050000");
  // The decimals are cut off, not rounded: 150,75 gives 150.
  EXPECT_EQ(ValoareFixaDinText("150,75", "Valoare"), 150);
  EXPECT_EQ(ValoareFixaDinText("150", "Valoare"), 150);
  EXPECT_THROW(ValoareFixaDinText("", "Valoare"), platform::EConvertError);
  EXPECT_EQ(TextIan2010(0), "Pe statul de plata");
  EXPECT_EQ(TextIan2010(1), "In grila");
  EXPECT_EQ(TextIan2010(2), "Compensator");
  EXPECT_EQ(TextIan2010(7), "?");
}

TEST(ValoareSpor, CategoriesGetTheirLettersBack) {
  const QStringList c = CategoriiSpor();
  ASSERT_EQ(c.size(), 26);
  EXPECT_EQ(c[8], QString::fromUtf8("Spor titlu ştiintific"));
  EXPECT_EQ(c[11], QString::fromUtf8("Spor conditii periculoase şi vatamatoare"));
  EXPECT_EQ(c[25], "Alte sporuri 10");
}

// The first argument acts as the entry being edited, null for a new one, and the second as the
// stored entry that already has the typed name.
TEST(PlasareSpor, TheNamesakeDecides) {
  data::TSpor a, b;
  EXPECT_EQ(PlasareSpor(&a, &a), TPlasareSpor::Inlocuieste);
  EXPECT_EQ(PlasareSpor(&a, &b), TPlasareSpor::IntreabaDuplicat);
  EXPECT_EQ(PlasareSpor(&a, nullptr), TPlasareSpor::IntreabaDuplicat);
  EXPECT_EQ(PlasareSpor(nullptr, &b), TPlasareSpor::IntreabaInlocuire);
  EXPECT_EQ(PlasareSpor(nullptr, nullptr), TPlasareSpor::Adauga);
  data::TRetinere x, y;
  EXPECT_EQ(PlasareRetinere(&x, &x), TPlasareRetinere::Inlocuieste);
  EXPECT_EQ(PlasareRetinere(&x, nullptr), TPlasareRetinere::IntreabaDuplicat);
  EXPECT_EQ(PlasareRetinere(nullptr, &y), TPlasareRetinere::IntreabaInlocuire);
  EXPECT_EQ(PlasareRetinere(nullptr, nullptr), TPlasareRetinere::Adauga);
  // Renaming or adding under another deduction's name would make two.
  EXPECT_FALSE(RaspunsPermis(&x, &y, 101));
  EXPECT_FALSE(RaspunsPermis(&x, &y, 102));
  EXPECT_TRUE(RaspunsPermis(&x, nullptr, 101));
}

// Deduction percents are stored in hundredths, not in the ten-thousandths of bonuses: 5 % is 500
// here and 50000 there.
TEST(Retineri, PercentShownAndReadBack) {
  EXPECT_EQ(TextProcentRetinere(500), "05,00");
  EXPECT_EQ(TextProcentRetinere(1250), "12,50");
  EXPECT_EQ(TextProcentRetinere(0), "00,00");
  EXPECT_EQ(ProcentRetinereDinText("05,00"), 500);
  EXPECT_EQ(ProcentRetinereDinText("12,50"), 1250);
}

TEST(Retineri, ARenameReachesTheEmployeesAndTheMonthsList) {
  data::TListaAngajati ang;
  for (auto l : {std::vector<platform::AnsiString>{"Sindicat", "CAR"}, {"CAR"}, {"sindicat"}}) {
    auto a = data::TAngajat::Create(0);
    a->ListaRetineri = l;
    ang.Add(std::move(a));
  }
  data::TListaRetineri luna;
  // Called for its effect: asking for a list by name creates it, and the order of these calls
  // gives the positions checked below.
  luna.GetRetinereLista("Sindicat");
  luna.GetRetinereLista("CAR");
  RedenumesteRetinerea(ang, &luna, "Sindicat", "Sindicat ISJ");
  EXPECT_EQ(ang.GetAngajat(0)->ListaRetineri, (std::vector<platform::AnsiString>{"Sindicat ISJ", "CAR"}));
  EXPECT_EQ(ang.GetAngajat(1)->ListaRetineri, (std::vector<platform::AnsiString>{"CAR"}));
  // Employees' names are matched exactly, as the statement matches them.
  EXPECT_EQ(ang.GetAngajat(2)->ListaRetineri, (std::vector<platform::AnsiString>{"sindicat"}));
  EXPECT_EQ(luna.NumeLista(0), "Sindicat ISJ");
  EXPECT_EQ(luna.NumeLista(1), "CAR");
}

// The expected bytes are built by hand, 2 + 12 x 8 = 98 of them, so a change in the writer shows
// even if the reader changes with it.
TEST(TabelFactori, BytesOfAOneColumnTableAndTheColumnCheck) {
  const QByteArray b = ScrieTabelFactori(1, QStringList(12, QStringLiteral("150000")));
  QByteArray asteptat = QByteArray::fromHex("0201");
  for (int i = 0; i < 12; ++i) asteptat += QByteArray::fromHex("0606313530303030");
  EXPECT_EQ(b, asteptat);
  EXPECT_EQ(CitesteTabelFactori(b, 1), QStringList(12, QStringLiteral("150000")));
  try {
    CitesteTabelFactori(b, 2);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Numarul de coloane difera");
  }
  // A short file gives nothing back.
  EXPECT_THROW(CitesteTabelFactori(b.left(b.size() - 3), 1), platform::EReadError);
}

}  // namespace
}  // namespace employees
