// The legal holidays of each year: the working days of every month opened,
// by the next-month wizard, a step back or a new institution, are the law's
// calendar of the month's own year, and the lines the user typed stay.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <set>
#include <utility>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "data/SarbatoriLegale.h"
#include "month/LunaCurentaReguli.h"
#include "month/StepNextMonthReguli.h"
#include "platform/CodePage.h"
#include "tests/month/MonthTestSupport.h"

namespace sarbatorilegaletest {

using data::AnsiString;

// The law's holidays of a year, worked out here apart from the program:
// Orthodox Easter by Meeus's Julian algorithm, 13 days ahead on the Gregorian
// calendar from 1900 to 2099; the Labour Code's list with 15 August from 2009
// and 30 November from 2012.
std::set<QDate> SarbatorileLegii(int an) {
  const int a = an % 4, b = an % 7, c = an % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  const int luna = (d + e + 114) / 31, zi = (d + e + 114) % 31 + 1;
  const QDate paste = QDate(an, luna, zi).addDays(13);
  std::set<QDate> s = {QDate(an, 1, 1),   QDate(an, 1, 2),  paste,
                       paste.addDays(1),  QDate(an, 5, 1),  paste.addDays(49),
                       paste.addDays(50), QDate(an, 12, 1), QDate(an, 12, 25),
                       QDate(an, 12, 26)};
  if (an >= 2009) s.insert(QDate(an, 8, 15));
  if (an >= 2012) s.insert(QDate(an, 11, 30));
  return s;
}

// Monday to Friday less the law's holidays and the days the user added.
int ZileleLegii(int luna, int an, const std::set<std::pair<int, int>>& aleUtilizatorului = {}) {
  const std::set<QDate> sarbatori = SarbatorileLegii(an);
  int n = 0;
  for (QDate d(an, luna, 1); d.month() == luna; d = d.addDays(1))
    if (d.dayOfWeek() <= 5 && !sarbatori.count(d) && !aleUtilizatorului.count({d.day(), d.month()})) ++n;
  return n;
}

// The seven lines every older month record started from.
const std::vector<AnsiString> kLiniiVechi = data::TLunaCurentaDB::SarbatoriImplicite();

TEST(SarbatoriLegale, CalendarulLegii) {
  // The figures the law's calendar gives where the older lines were wrong.
  struct Caz {
    int luna, an, zile;
  };
  for (const Caz& c : {Caz{5, 2010, 20}, Caz{6, 2009, 21}, Caz{4, 2011, 20}, Caz{6, 2011, 21}, Caz{8, 2011, 22},
                       Caz{4, 2010, 21}, Caz{6, 2008, 20}, Caz{11, 2012, 21}, Caz{12, 2012, 19}})
    EXPECT_EQ(ZileleLegii(c.luna, c.an), c.zile) << c.luna << "/" << c.an;
  // The program's Easter is the one worked out here, for a long run of years.
  for (int an = 1900; an <= 2099; ++an) {
    int32_t luna = 0, zi = 0;
    data::PasteleOrtodox(an, luna, zi);
    const std::set<QDate> s = SarbatorileLegii(an);
    EXPECT_TRUE(s.count(QDate(an, luna, zi)) && s.count(QDate(an, luna, zi).addDays(1))) << an;
  }
}

// A new record, an older file's lines, or the law's lines of another year:
// every month from 2008 to 2012 counts the law's working days of its year.
TEST(SarbatoriLegale, FiecareLunaDinOriceListaDeLinii) {
  struct Sursa {
    const char* nume;
    std::vector<AnsiString> linii;
  } surse[] = {
      {"older file", kLiniiVechi},
      {"law of 2008", data::SarbatoriLegaleAnului(2008)},
      {"law of 2013", data::SarbatoriLegaleAnului(2013)},
  };
  for (const Sursa& s : surse) {
    for (int an = 2008; an <= 2012; ++an) {
      data::TLunaCurentaDB l(-1);
      l.SarbatoriLegale = s.linii;
      for (int luna = 1; luna <= 12; ++luna)
        EXPECT_EQ(month::ZileLucratoare(luna, an, l), ZileleLegii(luna, an)) << s.nume << " " << luna << "/" << an;
    }
  }
}

// What the user typed is kept; the program's lines of another year give way
// to the law's; a list of the year's own lines is left as the user made it.
TEST(SarbatoriLegale, LiniileUtilizatoruluiRaman) {
  const AnsiString femeii = "ziua 8, luna 3: Ziua femeii";
  // The older Easter line moved by hand to 2010's Easter Monday: the user's.
  const AnsiString pasteMutat = "ziua 5, luna 4: Pasti";
  const AnsiString fara = "o nota fara zi";
  auto cu = [](std::vector<AnsiString> v, std::initializer_list<AnsiString> adaugate) {
    v.insert(v.end(), adaugate);
    return v;
  };
  auto fara15August = [] {
    std::vector<AnsiString> v = data::SarbatoriLegaleAnului(2011);
    std::erase_if(v, [](const AnsiString& l) { return l.rfind("ziua 15, luna 8:", 0) == 0; });
    return v;
  };
  struct Caz {
    const char* nume;
    std::vector<AnsiString> inainte;
    int an;
    std::vector<AnsiString> pastrate;  // in the list after, in this order
    std::set<std::pair<int, int>> zileUtilizator;
    bool neschimbata;
  } cazuri[] = {
      {"older file with the user's lines",
       cu(kLiniiVechi, {femeii, pasteMutat, fara}),
       2011,
       {femeii, pasteMutat, fara},
       {{8, 3}, {5, 4}},
       false},
      {"last year's law with a user's line",
       cu(data::SarbatoriLegaleAnului(2009), {femeii}),
       2010,
       {femeii},
       {{8, 3}},
       false},
      {"the year's own lines", cu(data::SarbatoriLegaleAnului(2010), {femeii}), 2010, {femeii}, {{8, 3}}, true},
      {"only the user's lines", {femeii}, 2010, {femeii}, {{8, 3}}, true},
      {"no line at all", {}, 2010, {}, {}, true},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    const std::vector<AnsiString> dupa = data::SarbatoriPentruAnul(c.inainte, c.an);
    if (c.neschimbata) {
      EXPECT_EQ(dupa, c.inainte);
      continue;
    }
    std::vector<AnsiString> ale;
    for (const AnsiString& l : dupa)
      if (std::find(c.pastrate.begin(), c.pastrate.end(), l) != c.pastrate.end()) ale.push_back(l);
    EXPECT_EQ(ale, c.pastrate);
    data::TLunaCurentaDB l(-1);
    l.SarbatoriLegale = dupa;
    for (int luna = 1; luna <= 12; ++luna)
      EXPECT_EQ(month::ZileLucratoare(luna, c.an, l), ZileleLegii(luna, c.an, c.zileUtilizator)) << luna;
    // Each program line of the list is one of the year's, once.
    std::set<AnsiString> vazute;
    for (const AnsiString& linie : dupa) {
      EXPECT_TRUE(vazute.insert(linie).second) << linie;
      if (!data::EsteLiniaProgramului(linie)) continue;
      int32_t zi = 0, luna = 0;
      ASSERT_TRUE(data::CitesteZiuaSiLuna(linie, zi, luna)) << linie;
      EXPECT_TRUE(SarbatorileLegii(c.an).count(QDate(c.an, luna, zi))) << linie;
    }
  }
  // A line the user deleted from the year's own list stays deleted in that
  // year (15 August 2011, a Monday).
  const std::vector<AnsiString> sters = fara15August();
  EXPECT_EQ(data::SarbatoriPentruAnul(sters, 2011), sters);
  data::TLunaCurentaDB l(-1);
  l.SarbatoriLegale = sters;
  EXPECT_EQ(month::ZileLucratoare(8, 2011, l), ZileleLegii(8, 2011) + 1);
}

class SarbatoriLunaNoua : public month::test::DemoCurent {
 protected:
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  data::TLunaCurentaDB& Luna() { return calculation::DateLunaCurenta(); }
};

// The demo institution is written with its year's holidays: every month of
// that year counts the law's days from the record as loaded.
TEST_F(SarbatoriLunaNoua, InstitutiaNouaScrisa) {
  data::TLunaCurentaDB& l = Luna();
  EXPECT_EQ(l.FAn, 2008);
  for (const AnsiString& linie : l.SarbatoriLegale) EXPECT_TRUE(data::EsteLiniaProgramului(linie)) << linie;
  EXPECT_EQ(l.SarbatoriLegale, data::SarbatoriPentruAnul(l.SarbatoriLegale, 2008));
  for (int luna = 1; luna <= 12; ++luna) EXPECT_EQ(month::ZileLucratoare(luna, 2008, l), ZileleLegii(luna, 2008));
}

// Months opened one after the other by the wizard's count and the closing's
// move, from an older file's lines in December 2007 to December 2012, then
// stepped back to January 2008: each month holds the law's working days of
// its year, and its list the user's line and its year's holidays.
TEST_F(SarbatoriLunaNoua, LunileDeschiseUnaDupaAlta) {
  data::TLunaCurentaDB& l = Luna();
  const AnsiString femeii = "ziua 8, luna 3: Ziua femeii";
  l.SarbatoriLegale = kLiniiVechi;
  l.SarbatoriLegale.push_back(femeii);
  l.FLuna = 12;
  l.FAn = 2007;
  const std::set<std::pair<int, int>> utilizator = {{8, 3}};
  auto verificaLista = [&] {
    EXPECT_EQ(std::count(l.SarbatoriLegale.begin(), l.SarbatoriLegale.end(), femeii), 1);
    for (const AnsiString& linie : l.SarbatoriLegale) {
      if (linie == femeii) continue;
      int32_t zi = 0, luna = 0;
      ASSERT_TRUE(data::CitesteZiuaSiLuna(linie, zi, luna)) << linie;
      EXPECT_TRUE(SarbatorileLegii(l.FAn).count(QDate(l.FAn, luna, zi))) << linie << " " << l.FAn;
    }
    // The month counted again from the list it now holds.
    EXPECT_EQ(month::ZileLucratoare(l.FLuna, l.FAn, l), l.FZileLucratoare);
  };
  for (int i = 0; i < 60; ++i) {
    const month::TLunaNoua n = month::CalculeazaLunaNoua(Stat());
    EXPECT_EQ(n.Zile, ZileleLegii(n.Luna, n.An, utilizator)) << n.Luna << "/" << n.An;
    l.DeschideLuna(n.Luna, n.An, n.Zile);
    verificaLista();
  }
  ASSERT_EQ(l.FLuna * 10000 + l.FAn, 12 * 10000 + 2012);
  for (int i = 0; i < 59; ++i) {
    int32_t luna = 0, an = 0;
    month::LunaPrecedenta(l.FLuna, l.FAn, luna, an);
    const int32_t zile = month::ZileLucratoare(luna, an, l);
    EXPECT_EQ(zile, ZileleLegii(luna, an, utilizator)) << luna << "/" << an;
    l.DeschideLuna(luna, an, zile);
    verificaLista();
  }
  EXPECT_EQ(l.FLuna * 10000 + l.FAn, 1 * 10000 + 2008);
}

}  // namespace sarbatorilegaletest
