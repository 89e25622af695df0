// The program's small routines: money and date texts, colours, the block copy.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "taxsheets/Utilitare.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;

TEST(Utilitare, FormateazaSuma) {
  // Values are in ten-thousandths and extra decimals are cut, not rounded: 999999 is 99,9999 and
  // gives 99,999 with three. Asking for six decimals yields the four that exist, and -5000 keeps
  // its sign though its whole part is 0.
  struct Caz {
    long long valoare;
    int n;
    const char* text;
  } cazuri[] = {{12345678910, 2, "1.234.567,89"}, {-5000, 2, "-0,50"},    {9990000, 0, "999"},
                {10000000, 0, "1.000"},           {123456, 6, "12,3456"}, {0, 1, "0,0"},
                {-10000000000, 0, "-1.000.000"},  {5, 4, "0,0005"},       {999999, 3, "99,999"}};
  for (const Caz& c : cazuri) EXPECT_EQ(FormateazaSuma(c.valoare, c.n), c.text) << c.valoare;
}

TEST(Utilitare, DatesWithBars) {
  const platform::TDateTime d = platform::EncodeDate(2010, 3, 5) + platform::EncodeTime(7, 8, 9, 0);
  EXPECT_EQ(DataCuBara(d), "05/03/10");
  EXPECT_EQ(DataZiLuna(d), "05/03");
  EXPECT_EQ(DataOraCuBara(d), "05/03/10 07:08:09");
  // The year is shown from its third digit on; 987 has no fourth, and a question mark takes its
  // place.
  EXPECT_EQ(DataCuBara(platform::EncodeDate(987, 12, 31)), "31/12/7?");
}

TEST(Utilitare, AdunaLuniCutsToTheMonthsEnd) {
  struct Caz {
    int y, m, d, luni, ey, em, ed;
  } cazuri[] = {{2010, 1, 31, 1, 2010, 2, 28},
                {2012, 1, 31, 1, 2012, 2, 29},
                {2010, 12, 15, 1, 2011, 1, 15},
                {2010, 3, 31, -1, 2010, 2, 28},
                {2010, 1, 10, -13, 2008, 12, 10}};
  for (const Caz& c : cazuri) {
    // The added 0.75 is 18:00; the exact comparison with a bare date shows that the time of day is
    // dropped.
    const double r = AdunaLuni(platform::EncodeDate(c.y, c.m, c.d) + 0.75, c.luni);
    EXPECT_EQ(r, platform::EncodeDate(c.ey, c.em, c.ed)) << c.y << "-" << c.m << "-" << c.d << " " << c.luni;
  }
}

TEST(Utilitare, CharactersAndNumbers) {
  EXPECT_TRUE(EsteCifra('0') && EsteCifra('9') && !EsteCifra('a'));
  EXPECT_TRUE(EsteLitera('z') && EsteLitera('A') && !EsteLitera('\xBA') && !EsteLitera('1'));
  EXPECT_TRUE(EsteCifraSauLitera('5') && !EsteCifraSauLitera('-'));
  EXPECT_EQ(MaxInt(-3, 2), 2);
  EXPECT_TRUE(EgalitateAproximativa(1.0, 1.0009));
  EXPECT_FALSE(EgalitateAproximativa(1.0, 1.0011));
  {
    // 5.1 is XP itself, so the comparison must be strict.
    testsupport::ScopedEnv v("QUENDEL_WINVER", "5.1");
    EXPECT_FALSE(WindowsMaiNouDecatXP());
  }
  testsupport::ScopedEnv v("QUENDEL_WINVER", "6.0");
  EXPECT_TRUE(WindowsMaiNouDecatXP());
}

TEST(Utilitare, ColourConversions) {
  int r, g, b;
  // Without saturation all three components equal the value: 0.5 * 255 = 127.5, cut to 127.
  HsvInRgb(0, 0, 0.5, r, g, b);
  EXPECT_EQ(r, 127);
  EXPECT_EQ(g, 127);
  EXPECT_EQ(b, 127);
  // TColor holds red in the lowest byte, so 0x0000FF is red with hue 0; hue is a fraction of the
  // circle, with green at 1/3.
  struct Caz {
    TColor c;
    double h, s, v;
  } cazuri[] = {
      {0x0000FF, 0, 1, 1}, {0x00FF00, 1.0 / 3, 1, 1}, {0xFF0000, 2.0 / 3, 1, 1}, {0x808080, 0, 0, 128 / 255.0}};
  for (const Caz& c : cazuri) {
    int cr, cg, cb;
    ComponenteCuloare(c.c, cr, cg, cb);
    double h, s, v;
    RgbInHsv(cr, cg, cb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-9) << std::hex << c.c;
    EXPECT_NEAR(s, c.s, 1e-9);
    EXPECT_NEAR(v, c.v, 1e-9);
    HsvInRgb(h, s, v, r, g, b);
    EXPECT_EQ(TColor(r) | TColor(g) << 8 | TColor(b) << 16, c.c);
  }
  std::vector<TColor> grad(4);
  // The end colour is not reached: step i of 4 is i * 255 / 4 cut down, so the last is 191 (0xBF).
  GradientCulori(0x000000, 0xFFFFFF, grad);
  EXPECT_EQ(grad, (std::vector<TColor>{0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF}));
}

TEST(Utilitare, BlockCopyOfAWholeFile) {
  testsupport::TempRoot root;
  // The sizes lie on and beside 2048 and past twice that, where a copy in blocks could lose or
  // repeat its last part.
  for (int marime : {0, 1, 2047, 2048, 2049, 6000}) {
    QByteArray date(marime, '\0');
    for (int i = 0; i < marime; ++i) date[i] = char(i * 7 + 3);
    root.WriteFile(QStringLiteral("C:\\Temp\\s.bin"), date);
    CitesteFisierIntreg(QStringLiteral("C:\\Temp\\s.bin"), QStringLiteral("C:\\Temp\\d.bin"));
    EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Temp\\d.bin")), date) << marime;
    EXPECT_EQ(DimensiuneFisier(QStringLiteral("C:\\Temp\\d.bin")), marime);
  }
  try {
    CitesteFisierIntreg(QStringLiteral("C:\\Temp\\lipsa.bin"), QStringLiteral("C:\\Temp\\d.bin"));
    // Reached only when the missing source raised nothing; an exception of another type escapes
    // the handler and fails the test too.
    ADD_FAILURE();
  } catch (const KytException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nu pot deschide C:\\Temp\\lipsa.bin"));
  }
}
