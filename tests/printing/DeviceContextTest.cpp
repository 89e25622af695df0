// The device contexts: page geometry from the device mode, and the fonts'
// cell heights and advances on the PDF context.
#include <gtest/gtest.h>

#include "printing/DeviceContext.h"

using namespace printing;

namespace {

TEST(DeviceContext, PaperAndOrientationGiveThePageAt600Dpi) {
  struct Caz {
    int hartie, orientare, lungime, latime;
    int horzRes, vertRes, horzSize, vertSize;
  } cazuri[] = {
      {TDevMode::A4, 1, 0, 0, 4960, 7015, 210, 297},
      {TDevMode::A4, 2, 0, 0, 7015, 4960, 297, 210},
      {TDevMode::A3, 2, 0, 0, 9921, 7015, 420, 297},
      // Continuous paper: landscape, the length across, the width down.
      {TDevMode::Custom, 2, 2500, 3400, 5905, 8031, 250, 340},
      // Shorter than 1 mm: 12 inches of fan-fold.
      {TDevMode::Custom, 2, 0, 3400, 7200, 8031, 304, 340},
      {TDevMode::Custom, 2, 9, 2100, 7200, 4960, 304, 210},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::to_string(c.hartie) + " " + std::to_string(c.lungime));
    TDevMode dm;
    dm.Hartie = c.hartie;
    dm.Orientare = c.orientare;
    dm.PaperLengthTenths = c.lungime;
    dm.PaperWidthTenths = c.latime;
    const TDeviceCaps k = CapabilitatiDinDevMode(dm);
    EXPECT_EQ(k.HorzRes, c.horzRes);
    EXPECT_EQ(k.VertRes, c.vertRes);
    EXPECT_EQ(k.HorzSize, c.horzSize);
    EXPECT_EQ(k.VertSize, c.vertSize);
    EXPECT_EQ(k.LogPixelsX, 600);
    EXPECT_EQ(k.LogPixelsY, 600);
  }
}

TEST(DeviceContext, APositiveFontHeightIsTheCellHeightAndTextsAreNotKerned) {
  TPrinterEntry pdf;
  pdf.Pdf = true;
  TDevMode dm;
  auto dc = SistemulMasinii().CreeazaDC(pdf, dm, false);
  ASSERT_TRUE(dc);
  for (const char* face : {"Times New Roman", "Courier New", "Tahoma"}) {
    for (int inaltime : {40, 97, 240}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(inaltime));
      TPrinterFont f;
      f.Face = face;
      f.Height = inaltime;
      f.Weight = 700;
      dc->SelectFont(&f);
      EXPECT_NEAR(dc->TextExtent("Ag").height(), inaltime, 1);
      // No kerning: a pair is as wide as its two letters.
      EXPECT_DOUBLE_EQ(f.Glife().Latime("AV"), f.Glife().Latime("A") + f.Glife().Latime("V"));
      // The Romanian letters of the code page have glyphs of their own.
      for (const char* litera : {"ş", "ţ", "ă", "î", "â", "Ş", "Ţ"}) {
        const AnsiString a = platform::Utf8ToAnsi(litera);
        EXPECT_NE(f.Glife().glifa[static_cast<unsigned char>(a[0])], 0u) << litera;
      }
    }
  }
  // The same font on a context made later measures alike.
  TPrinterFont f;
  f.Face = "Times New Roman";
  f.Height = 97;
  dc->SelectFont(&f);
  const QSize a = dc->TextExtent("Salariu de baza");
  auto alt = SistemulMasinii().CreeazaDC(pdf, dm, false);
  alt->SelectFont(&f);
  EXPECT_EQ(alt->TextExtent("Salariu de baza"), a);
  EXPECT_GT(a.width(), 0);
}

}  // namespace
