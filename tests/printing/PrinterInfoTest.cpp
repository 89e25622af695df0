// The printer set-up: registry values, document types, fonts, scales,
// default-printer discovery and device contexts.
#include <gtest/gtest.h>

#include "platform/MessageSink.h"
#include "printing/PrinterInfo.h"
#include "tests/printing/PrintingTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using namespace printingtest;

namespace {

// Runs f and folds its outcome into one string, so a test can compare exception class and text
// together: "Class: message" when a platform::Exception is thrown, "<nimic>" when f returns
// normally. Exceptions of other types are not caught and fail the test by themselves.
QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
  }
  return QStringLiteral("<nimic>");
}

TEST(PrinterInfo, AnEmptyRegistryGetsItsDefaultsAndAContinuousPaperOfType0) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  // The argument -1 stands for no type given: the type is then read from "TipDocument", which is
  // filled in here as "0".
  PrinterInfo info(-1);
  EXPECT_EQ(CitesteGeneral("CustomFont"), "Nu");
  EXPECT_EQ(CitesteGeneral("Landscape"), "Da");
  EXPECT_EQ(CitesteGeneral("PrinterSize"), "A4");
  EXPECT_EQ(CitesteGeneral("Delta la stanga"), "0");
  EXPECT_EQ(CitesteGeneral("Laser"), "0");
  EXPECT_EQ(CitesteQuendel("TipDocument"), "0");
  EXPECT_EQ(CitesteQuendel("DefaultDocumwnt"), "0");
  EXPECT_EQ(info.TipDocument, 0);
  EXPECT_EQ(info.PageWidth, 3400);
  EXPECT_NE(info.Laser, 1);
  EXPECT_TRUE(info.Landscape);
  EXPECT_EQ(info.PenThick->Width, 7);
  EXPECT_EQ(info.PenThin->Width, 0);
  // The information context is asked for continuous paper: landscape,
  // custom, 50 mm long and as wide as the page.
  ASSERT_EQ(imprimanta.cereri.size(), 1u);
  const TDevMode& dm = imprimanta.cereri[0];
  EXPECT_EQ(dm.Hartie, TDevMode::Custom);
  EXPECT_EQ(dm.Orientare, 2);
  EXPECT_EQ(dm.PaperLengthTenths, 500);
  EXPECT_EQ(dm.PaperWidthTenths, 3400);
  // Compared with the global rather than a literal, because the quality asked for is whatever
  // PrintQuality holds when the context is made.
  EXPECT_EQ(dm.Calitate, PrintQuality);
  EXPECT_EQ(dm.Culoare, 1);
  // The page is as high as the paper is wide.
  EXPECT_EQ(info.VertRes, 3400 * kRezolutie / 254);
}

// Each case stores one value, builds the set-up and looks at what the constructor left in the
// registry. The yes/no values compare with case: "da" is not "Da", so it counts as no and is
// overwritten with "Nu". Paper names stay as stored, even one the set-up does not use.
TEST(PrinterInfo, GeneralValuesAreNormalisedAsStoredOrTakenAsTheirDefault) {
  struct Caz {
    const char* nume;
    const char* stocat;
    const char* ramas;  // in the registry afterwards
  } cazuri[] = {
      {"Landscape", "da", "Nu"},       {"Landscape", "Da", "Da"},           {"Landscape", "Nu", "Nu"},
      {"CustomFont", "oricare", "Nu"}, {"PrinterSize", "Letter", "Letter"}, {"PrinterSize", "A3", "A3"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::string(c.nume) + "=" + c.stocat);
    testsupport::TempRoot root;
    ImprimantaDeTest imprimanta;
    // A page printer is needed here: on continuous paper the request is Custom whatever
    // "PrinterSize" says, and the paper check below would show nothing.
    ScrieGeneral("Laser", "1");
    ScrieQuendel("TipDocument", "0");
    ScrieGeneral(c.nume, c.stocat);
    PrinterInfo info(-1);
    EXPECT_EQ(CitesteGeneral(c.nume), c.ramas);
    if (QString(c.nume) == "Landscape") {
      EXPECT_EQ(info.Landscape, QString(c.stocat) == "Da");
    }
    if (QString(c.nume) == "PrinterSize") {
      // Only "A3" selects A3 here; "Letter" stays in the registry, yet the paper requested is A4.
      EXPECT_EQ(imprimanta.cereri[0].Hartie, QString(c.stocat) == "A3" ? TDevMode::A3 : TDevMode::A4);
    }
  }
}

// Types 0 to 4 keep their number, while 5 and 6 turn into type 0 with a narrower 2900 page. The
// special numbers 123456, 78 and -2 all end as type 2, and the first two also set FixedA4, which
// gives A4 paper even with "Laser" at "0". The thick pen is 7 for the wide pages and 3 for the
// 2100 ones.
TEST(PrinterInfo, DocumentTypesGivePageWidthTypeAndPaper) {
  struct Caz {
    int tip;
    const char* laser;  // registry "Laser"
    int tipFinal, latime, gros, hartie, orientare;
    bool fixedA4;
  } cazuri[] = {
      {0, "0", 0, 3400, 7, TDevMode::Custom, 2, false},
      {1, "0", 1, 3400, 7, TDevMode::Custom, 2, false},
      {2, "0", 2, 2100, 3, TDevMode::Custom, 2, false},
      {3, "0", 3, 2100, 3, TDevMode::Custom, 2, false},
      {4, "0", 4, 2100, 3, TDevMode::Custom, 2, false},
      {5, "0", 0, 2900, 7, TDevMode::Custom, 2, false},
      {6, "0", 0, 2900, 7, TDevMode::Custom, 2, false},
      {123456, "0", 2, 2100, 3, TDevMode::A4, 1, true},
      // 78 takes A4 landscape whatever the registry says.
      {78, "0", 2, 2100, 3, TDevMode::A4, 2, true},
      // -2: a page printer of type 2 on the registry's paper (A3, portrait below).
      {-2, "0", 2, 2100, 3, TDevMode::A3, 1, false},
      {0, "1", 0, 3400, 7, TDevMode::A3, 1, false},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.tip);
    testsupport::TempRoot root;
    ImprimantaDeTest imprimanta;
    ScrieGeneral("Laser", c.laser);
    ScrieGeneral("PrinterSize", "A3");
    // Chosen so that a wrong source shows up: continuous paper and type 78 must still come out as
    // orientation 2, and only the set-ups that follow the registry turn to 1.
    ScrieGeneral("Landscape", "Nu");
    PrinterInfo info(c.tip);
    EXPECT_EQ(info.TipDocument, c.tipFinal);
    EXPECT_EQ(info.PageWidth, c.latime);
    EXPECT_EQ(info.PenThick->Width, c.gros);
    EXPECT_EQ(info.FixedA4, c.fixedA4);
    EXPECT_EQ(imprimanta.cereri.back().Hartie, c.hartie);
    EXPECT_EQ(imprimanta.cereri.back().Orientare, c.orientare);
    // The registry is read and normalised even where the set-up ignores it.
    EXPECT_EQ(CitesteGeneral("PrinterSize"), "A3");
  }
  // The loop's roots are gone, so the error cases start from a registry of their own.
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  EXPECT_EQ(Mesaj([] { PrinterInfo info(7); }), "Exception: Nu cunosc tipul documentului");
  ScrieQuendel("TipDocument", "x");
  EXPECT_EQ(Mesaj([] { PrinterInfo info(-1); }),
            "EConvertError: Setarea de tipărire „TipDocument” din registru are valoarea „x”, care nu este un număr "
            "întreg.");
  ScrieGeneral("Delta la stanga", "5mm");
  // "TipDocument" still holds "x" at this point. With the type given as 0 it does not matter, and
  // the error reported is that of the left offset.
  EXPECT_EQ(Mesaj([] { PrinterInfo info(0); }),
            "EConvertError: Setarea de tipărire „Delta la stanga” din registru are valoarea „5mm”, care nu este un "
            "număr întreg.");
}

// At a height of 6560 the vertical factor is a hair under 20, so 1000 gives 19999 and 328 gives
// 6559. The fraction is dropped towards zero on both sides: 1 gives 19 and -1 gives -19, not -20.
TEST(PrinterInfo, ScalesTruncateTowardsZero) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  // Must be set before PrinterInfo is built, since the constructor works out the scales from these
  // figures. The two densities differ so that the horizontal correction is visible.
  imprimanta.caps = [](const TDevMode&) {
    TDeviceCaps c;
    c.HorzRes = 4000;
    c.VertRes = 6560;
    c.LogPixelsX = 300;
    c.LogPixelsY = 600;
    return c;
  };
  PrinterInfo info(0);
  struct {
    int64_t v, y;
  } ys[] = {{1, 19}, {6, 119}, {328, 6559}, {1000, 19999}, {-1, -19}, {0, 0}};
  for (auto c : ys) EXPECT_EQ(info.ScaleY(c.v), c.y) << c.v;
  // Horizontal: ScaleY(1000) corrected by the densities, 19999 * 300 / 600.
  EXPECT_EQ(info.HorizontalScale, 9999);
  // The expected values are v * 9999 / 1000 without the fraction: 10 gives 99.99 and so 99, 60
  // gives 599.94 and so 599, and -10 gives -99.
  struct {
    int32_t v, x;
  } xs[] = {{10, 99}, {1, 9}, {-10, -99}, {60, 599}};
  for (auto c : xs) EXPECT_EQ(info.ScaleX(c.v), c.x) << c.v;
}

TEST(PrinterInfo, LeftDeltaWidensThePaperAndTrimsTheHeightAfterTheFonts) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  imprimanta.caps = [](const TDevMode&) {
    TDeviceCaps c;
    c.HorzRes = 4000;
    c.VertRes = 6560;
    c.LogPixelsX = c.LogPixelsY = 600;
    return c;
  };
  ScrieGeneral("Delta la stanga", "50");
  PrinterInfo info(0);
  // The offset is added to the page width of type 0: 3400 + 50.
  EXPECT_EQ(info.PageWidth, 3450);
  EXPECT_EQ(imprimanta.cereri[0].PaperWidthTenths, 3450);
  // ScaleY(50) is 999 at the full height, and 999 / 10 leaves 99.
  EXPECT_EQ(info.TopTrim, 99);  // ScaleY(50) / 10 at 6560
  EXPECT_EQ(info.VertRes, 6560 - 99);
  // Fonts and the horizontal scale keep the untrimmed figures.
  EXPECT_EQ(info.FontText->Height, 79);  // ScaleY(4) at 6560
  EXPECT_EQ(info.HorizontalScale, 19999);
  // A context made later has the trim removed too.
  auto dc = info.CreateCustomLengthDC(100, true);
  // The driver reports the full 6560 again for the new context, so the trim is taken once from
  // that figure. Taking it from the already trimmed height would give 6362.
  EXPECT_EQ(info.VertRes, 6560 - 99);
}

TEST(PrinterInfo, FontsByDocumentType) {
  struct Caz {
    int tip;
    int header, vertical, text, bold, footer, bold12, title;
    const char* faceText;
    const char* faceVertical;
    int weightHeader;
  } cazuri[] = {
      // heights at VertRes 6560: ScaleY(v) = v * 19.99..
      {0, 79, 79, 79, 79, 59, 239, 399, "Times New Roman", "Times New Roman", 700},
      {1, 139 / 2, 139 / 2, 59, 59, 59, 199, 359, "Times New Roman", "Times New Roman", 700},
      {2, 1039 / 10, 1039 / 10, 1039 / 10, 1039 / 10, 59, 239, 399, "Times New Roman", "Times New Roman", 700},
      {3, 839 / 10, 839 / 10, 719 / 10, 719 / 10, 79, 239, 399, "Times New Roman", "Times New Roman", 700},
      {4, 1039 / 10, 1239 / 10, 1159 / 10, 1039 / 10, 59, 239, 399, "Tahoma", "Tahoma", 0},
  };
  // Expected heights written as quotients are scaled first and divided afterwards, which allows
  // sizes between whole units. For type 2, ScaleY(52) is 1039 and 1039 / 10 is 103, while 5 whole
  // units would give only 99.
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.tip);
    testsupport::TempRoot root;
    ImprimantaDeTest imprimanta;
    imprimanta.caps = [](const TDevMode&) {
      TDeviceCaps k;
      k.HorzRes = 4000;
      k.VertRes = 6560;
      k.LogPixelsX = k.LogPixelsY = 600;
      return k;
    };
    PrinterInfo info(c.tip);
    EXPECT_EQ(info.FontHeader->Height, c.header);
    EXPECT_EQ(info.FontHeader->Weight, c.weightHeader);
    EXPECT_EQ(info.FontVerticalHeader->Height, c.vertical);
    // Escapement counts tenths of a degree, so 900 turns the text by 90 degrees and it runs up the
    // column header.
    EXPECT_EQ(info.FontVerticalHeader->Escapement, 900);
    EXPECT_EQ(info.FontVerticalHeader->Face, c.faceVertical);
    EXPECT_EQ(info.FontText->Height, c.text);
    EXPECT_EQ(info.FontText->Face, c.faceText);
    EXPECT_EQ(info.FontText->Weight, 400);
    EXPECT_EQ(info.FontTextBold->Height, c.bold);
    EXPECT_EQ(info.FontTextBold->Weight, 700);
    EXPECT_EQ(info.FontFooter->Height, c.footer);
    EXPECT_EQ(info.FontFooter->Face, "Courier New");
    EXPECT_EQ(info.FontBold12->Height, c.bold12);
    EXPECT_EQ(info.FontTitle->Height, c.title);
    // This height and those of the regular 11 and bold 13 fonts do not depend on the document
    // type: 6, 11 and 13 units give 119, 219 and 259.
    EXPECT_EQ(info.FontBold6->Height, 119);
    EXPECT_EQ(info.FontRegular11->Height, 219);
    EXPECT_EQ(info.FontRegular11->Weight, 400);
    EXPECT_EQ(info.FontBold13->Height, 259);
  }
}

TEST(PrinterInfo, CustomFontLeavesTheCellFontUnmadeAndKeepsFontText) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  QStringList mesaje;
  // The handler stands in for the user: it records the message and answers 1. It refers to the
  // local list, so the previous handler has to be put back before this test ends.
  const auto inainte = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join('\n');
    return 1;
  });
  {
    ScrieGeneral("CustomFont", "Da");
    PrinterInfo info(0);
    // Code that draws cells must expect a null FontText in this mode; the bold cell font is still
    // made.
    EXPECT_EQ(info.FontText, nullptr);
    EXPECT_NE(info.FontTextBold, nullptr);
  }
  platform::SetQuestionHandler(inainte);
  EXPECT_EQ(mesaje, QStringList{"Ups! Custom-fonturile nu sunt disponibile inca!"});
  // The "Font Text" description is written back when it goes.
  TCustomFont f("Font Text");
  EXPECT_EQ(f.Bold, false);
  platform::TRegistry r(foundation::CheiaRadacina());
  EXPECT_TRUE(r.OpenKey("\\Software\\Morvane\\Quendel\\Custom Font\\Font Text", false));
  EXPECT_EQ(r.ReadString("Bold"), "Nu");
  EXPECT_EQ(r.ReadString("Italic"), "Nu");
}

TEST(PrinterInfo, TheCellFontDescriptionIsSetAndStored) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  { PrinterInfo info(2); }
  // The set-up is already destroyed, so a new description under the same name has to find the
  // values in the registry.
  TCustomFont f("Font Text");
  EXPECT_EQ(f.TypeFace, "Times New Roman");
  EXPECT_EQ(f.Size, 3);
  EXPECT_FALSE(f.Bold);
  EXPECT_FALSE(f.Italic);
}

// The list of default printers is consulted first: one entry wins, two are an error. When it is
// empty, a local printer counts if it carries the default mark or has exactly the name the print
// dialog gives, and two such printers are an error. A lone local printer is taken even if the
// dialog names another.
TEST(PrinterInfo, DefaultPrinterDiscovery) {
  auto intrare = [](const char* nume, bool implicit) {
    TPrinterEntry e;
    e.PrinterName = nume;
    e.AtributImplicit = implicit;
    return e;
  };
  struct Caz {
    const char* nume;
    std::vector<TPrinterEntry> implicite, locale;
    const char* dialog;
    const char* asteptat;  // the printer taken, or the error
  } cazuri[] = {
      {"one default", {intrare("A", true)}, {}, "", "A"},
      {"two defaults",
       {intrare("A", true), intrare("B", true)},
       {},
       "",
       "EPrintFail: PrinterInfo::Create found more then one Default Printer !"},
      {"no local printer",
       {},
       {},
       "",
       "EPrintFail: PrinterInfo::Logica de imprimanta specifica Windows 2000/NT a esuat. Exista vreo imprimanta "
       "configurata si accesibila utilizatorului curent?"},
      {"marked local", {}, {intrare("A", false), intrare("B", true)}, "", "B"},
      {"named by the dialog", {}, {intrare("A", false), intrare("B", false)}, "A", "A"},
      {"names compare with case",
       {},
       {intrare("A", false), intrare("B", false)},
       "a",
       "EPrintFail: PrinterInfo::Din 2 imprimante identificate nici una nu pare a fi implicita."},
      {"single local", {}, {intrare("A", false)}, "X", "A"},
      {"two by mark and name",
       {},
       {intrare("A", true), intrare("B", false)},
       "B",
       "EPrintFail: PrinterInfo::Logica de imprimanta specifica Windows 2000 a gasit cel putin 2 imprimante "
       "implicite. Imprimarea nu poate continua!"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    testsupport::TempRoot root;
    ImprimantaDeTest imprimanta;
    imprimanta.implicite = c.implicite;
    imprimanta.locale = c.locale;
    imprimanta.dialog = c.dialog;
    QString luat;
    const QString m = Mesaj([&] {
      PrinterInfo info(0);
      luat = info.PrinterName;
    });
    // The name is assigned only when the constructor succeeds, so an empty one means it threw and
    // the error text is compared instead.
    EXPECT_EQ(luat.isEmpty() ? m : luat, c.asteptat);
  }
}

TEST(PrinterInfo, DeviceContextsForPagePrintersAndContinuousPaper) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  {
    ScrieGeneral("Laser", "1");
    ScrieGeneral("Landscape", "Da");
    PrinterInfo info(0);
    auto dc = info.CreatePrinterDC();  // types 0 and 1: A3 landscape
    EXPECT_EQ(imprimanta.cereri.back().Hartie, TDevMode::A3);
    EXPECT_EQ(imprimanta.cereri.back().Orientare, 2);
    EXPECT_EQ(info.HorzRes, 4200 * kRezolutie / 254);
    // The argument and the driver field number orientations differently: 2 here asks for portrait,
    // which reaches the driver as Orientare 1, and it overrides the "Landscape" setting.
    info.CreateA3DC(2);
    EXPECT_EQ(imprimanta.cereri.back().Orientare, 1);
    // A page printer ignores the asked length.
    info.CreateCustomLengthDC(1234, false);
    EXPECT_EQ(imprimanta.cereri.back().Hartie, TDevMode::A3);
  }
  {
    PrinterInfo info(78);
    info.CreatePrinterDC();
    EXPECT_EQ(imprimanta.cereri.back().Hartie, TDevMode::A4);
    EXPECT_EQ(imprimanta.cereri.back().Orientare, 2);
    EXPECT_EQ(info.HorzRes, 2970 * kRezolutie / 254);
    info.CreateA4DC(2);
    EXPECT_EQ(imprimanta.cereri.back().Orientare, 1);
  }
  {
    // The constructor reads "Laser", so the change affects only set-ups built after it.
    ScrieGeneral("Laser", "0");
    PrinterInfo info(0);
    // Continuous paper: the length across, the page width down; exact
    // lengths in tenths of a millimetre, others in millimetres.
    info.CreateCustomLengthDC(2500, true);
    EXPECT_EQ(imprimanta.cereri.back().PaperLengthTenths, 2500);
    EXPECT_EQ(imprimanta.cereri.back().PaperWidthTenths, 3400);
    EXPECT_EQ(info.HorzRes, 2500 * kRezolutie / 254);
    info.CreateCustomLengthDC(300, false);
    EXPECT_EQ(imprimanta.cereri.back().PaperLengthTenths, 3000);
    // The first context asks for 0: a fan-fold length.
    info.CreateCustomLengthDC(0, true);
    EXPECT_EQ(info.HorzRes, kLungimePliataZecimi * kRezolutie / 254);
    // The whole-document context takes its length from HorzSize, which is in whole millimetres,
    // hence the factor 10.
    info.CreatePrinterDC();
    EXPECT_EQ(imprimanta.cereri.back().PaperLengthTenths, info.HorzSize * 10);
  }
  ScrieGeneral("Laser", "1");
  PrinterInfo info(4);
  // Type 4 can be set up on a page printer; only asking for its whole-document context fails.
  EXPECT_EQ(Mesaj([&] { info.CreatePrinterDC(); }), "Exception: Nu cunosc TipDocument 4 (Laser)");
}

TEST(PrinterInfo, ARefusedPaperLengthIsRetriedABoundedNumberOfTimes) {
  testsupport::TempRoot root;
  ImprimantaDeTest imprimanta;
  // Built while the driver still accepts everything, because a refusal during construction would
  // already throw.
  PrinterInfo info(0);
  // A driver that takes lengths from 1005 on: the exact length grows to it.
  imprimanta.refuza = [](const TDevMode& dm) { return dm.Hartie == TDevMode::Custom && dm.PaperLengthTenths < 1005; };
  // Each retry adds one tenth of a millimetre, so 1000 to 1004 are refused and the sixth request,
  // 1005, succeeds.
  info.CreateCustomLengthDC(1000, true);
  EXPECT_EQ(imprimanta.cereri.back().PaperLengthTenths, 1005);
  // One that refuses every length ends with a failure instead of looping.
  imprimanta.refuza = [](const TDevMode&) { return true; };
  const size_t inainte = imprimanta.cereri.size();
  EXPECT_EQ(
      Mesaj([&] { info.CreateCustomLengthDC(1000, true); }),
      QStringLiteral("EPrintFail: Nu pot genera DC cu lungimea %1").arg(1000 + PrinterInfo::kIncercariLungime - 1));
  // The first request counts as one of the attempts, which is why the length named in the error is
  // 1000 + kIncercariLungime - 1.
  EXPECT_EQ(imprimanta.cereri.size() - inainte, size_t(PrinterInfo::kIncercariLungime));
  // Not exact: no retry.
  EXPECT_EQ(Mesaj([&] { info.CreateCustomLengthDC(250, false); }), "EPrintFail: Nu pot genera DC cu lungimea 250");
  // The whole-document context on continuous paper fails alike.
  EXPECT_TRUE(Mesaj([&] { info.CreatePrinterDC(); }).startsWith("EPrintFail: Nu pot genera DC cu lungimea "));
  // Page printers keep their own messages.
  imprimanta.refuza = {};
  PrinterInfo a4(78);
  imprimanta.refuza = [](const TDevMode&) { return true; };
  EXPECT_EQ(Mesaj([&] { a4.CreateA4DC(0); }), "EPrintFail: PrinterInfo::Create Could not create A4DC");
  EXPECT_EQ(Mesaj([&] { a4.CreateA3DC(0); }), "EPrintFail: PrinterInfo::Create Could not create A3DC");
  EXPECT_EQ(Mesaj([] { PrinterInfo p(0); }), "EPrintFail: PrinterInfo::Create Could not create Information Context");
}

// Missing, empty or non-numeric values become -2 both in the global and in the registry; the
// negative numbers -4 and -1 are kept as stored.
TEST(PrinterInfo, PrintQualityIsReadOnceWithMinus2ForAnythingElse) {
  struct Caz {
    const char* stocat;  // nullptr: missing
    int calitate;
    const char* ramas;
  } cazuri[] = {{nullptr, -2, "-2"}, {"", -2, "-2"}, {"inalta", -2, "-2"}, {"-4", -4, "-4"}, {"-1", -1, "-1"}};
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.stocat ? c.stocat : "missing");
    testsupport::TempRoot root;
    if (c.stocat) ScrieGeneral("Resolution", c.stocat);
    // A value no case expects, so that a call which leaves the global alone cannot pass.
    PrintQuality = 7;
    CitestePrintQuality();
    EXPECT_EQ(PrintQuality, c.calitate);
    EXPECT_EQ(CitesteGeneral("Resolution"), c.ramas);
  }
  // PrintQuality is shared by the whole test program, so the last case's -1 must not leak into
  // other tests.
  PrintQuality = -2;
}

}  // namespace
