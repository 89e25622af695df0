// The benefit-kinds table: the click rule as a table of cases, and the window
// on the demo school writing the flags back after its close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTimer>

#include "data/Angajat.h"
#include "month/FelPrestatii.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/support/Capturi.h"

using namespace month;

namespace {

TBifeFelPrestatii B(const char* s) {
  TBifeFelPrestatii b{};
  for (size_t i = 0; i < 7; ++i) b[i] = s[i] == '1';
  return b;
}

TEST(FelPrestatii, ClickRule) {
  struct Caz {
    const char* inainte;
    int coloana;
    const char* dupa;
    bool schimbat;
  } cazuri[] = {
      {"1000000", 3, "0010000", true},                                     // an unset kind takes the flag alone
      {"0010000", 3, "0000000", true},                                     // a set one is cleared
      {"1100001", 2, "1000001", true},                                     // clearing leaves the others
      {"1000000", 7, "0000001", true},  {"0000010", 1, "0000010", false},  // small-child care cannot be changed
      {"1000010", 3, "1000010", false}, {"1000000", 6, "1000000", false},  // the small-child column does not react
      {"1000000", 0, "1000000", false},                                    // nor the name
      {"0000000", 5, "0000100", true},  {"1000000", 8, "1000000", false},
  };
  for (const Caz& c : cazuri) {
    TBifeFelPrestatii b = B(c.inainte);
    EXPECT_EQ(ClickFelPrestatii(b, c.coloana), c.schimbat) << c.inainte << " " << c.coloana;
    EXPECT_EQ(b, B(c.dupa)) << c.inainte << " " << c.coloana;
  }
}

class FelPrestatiiDemo : public month::test::DemoCurent {};

TEST_F(FelPrestatiiDemo, FlagsWrittenBackAfterTheCloseBox) {
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  // Maternity leave on the first; the demo gives the third and the eighth
  // medical leave; a stale flag on the second, who has none, goes.
  lista.GetAngajat(0)->Inregistrare()->SetConcediuMaternitate1(true);
  lista.GetAngajat(1)->Inregistrare()->SetBifaRiscMaternal1(true);
  lista.GetAngajat(7)->Inregistrare()->SetBifaSarcinaSiLauzie1(true);

  TConfigurareFelPrestatii f;
  QTimer::singleShot(0, &f, [&f] {
    ASSERT_EQ(f.Randuri().size(), 3u);
    f.ApasaCelula(0, 1);  // maternity: nothing
    f.ApasaCelula(1, 3);  // the third: temporary incapacity -> prevention
    f.ApasaCelula(2, 4);  // the eighth: maternity cleared
    testsupport::SalveazaCaptura(f.grab(), QStringLiteral("FelPrestatii"));
    f.close();  // the title bar's close box
  });
  f.ShowModal();
  ASSERT_EQ(f.Randuri().size(), 3u);
  EXPECT_EQ(f.Randuri()[0]->Angajat, lista.GetAngajat(0));
  EXPECT_EQ(f.Randuri()[1]->Angajat, lista.GetAngajat(2));
  EXPECT_EQ(f.Randuri()[2]->Angajat, lista.GetAngajat(7));
  EXPECT_EQ(CitesteBifeFelPrestatii(*lista.GetAngajat(0)), B("0000010"));
  EXPECT_EQ(CitesteBifeFelPrestatii(*lista.GetAngajat(1)), B("0000000"));
  EXPECT_EQ(CitesteBifeFelPrestatii(*lista.GetAngajat(2)), B("0010000"));
  EXPECT_EQ(CitesteBifeFelPrestatii(*lista.GetAngajat(7)), B("0000000"));
}

}  // namespace
