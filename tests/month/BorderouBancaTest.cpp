// Bank account slips: the rows of one bank and their total, the layout of
// each bank kind, the template copied only once and the zero-amount message.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "calculation/EvaluareStat.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "month/BorderouBanca.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "printing/TemplateDoc.h"
#include "tests/month/DocumenteTestSupport.h"

namespace month {
namespace {

// The text is padded to two characters first and the first digit raised afterwards, so a lone "2"
// becomes "02" and keeps its zero, while "12" and "22" both end as "32". A caller may therefore
// pass either form and get the same layout.
TEST(SteaguriAranjare, OneCharacterGetsAZeroAndAnyFirstDigitButZeroIsThree) {
  const std::pair<const char*, const char*> cazuri[] = {{"2", "02"},  {"1", "01"},  {"12", "32"}, {"22", "32"},
                                                        {"31", "31"}, {"02", "02"}, {"00", "00"}, {"7", "07"}};
  for (auto [in, out] : cazuri) EXPECT_EQ(SteaguriAranjare(in), out) << in;
  // Empty text and three characters are refused by an exception. ADD_FAILURE is reached just when
  // the call returns normally, and an exception of another type is not caught here, so it fails
  // the test too.
  for (const char* rau : {"", "123"}) {
    try {
      SteaguriAranjare(rau);
      ADD_FAILURE() << rau;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Eroare"));
    }
  }
  // The text after the third separator comes back whole, later separators included, which is how a
  // branch name may itself hold "|". With fewer separators than asked for, the result is empty.
  EXPECT_EQ(DupaSeparator("a|1|b|c|d", 3), "c|d");
  EXPECT_EQ(DupaSeparator("a|1", 3), "");
}

// Puts five banks and eight employees over the base fixture's school. The tests name a bank by its
// index in ListaBanci (0 is "BCR", 3 "Generica", 4 "Goala"), so reordering that list changes what
// each of them checks.
class Borderou : public test::DocumenteScoala {
 protected:
  void SetUp() override {
    DocumenteScoala::SetUp();
    data::TStructuraConfigurare& c = *stat->Configurare();
    c.ListaBanci = {"BCR", "BRD", "Posta", "Generica", "Goala"};
    // An entry is the bank's name, its kind and then fields that depend on the kind: kind 0
    // carries layout flags, the account caption, the series caption and the title. "BCR" stands
    // twice on purpose: the title expected later is that of the second entry, so the later one
    // must win. "Goala" has no entry.
    c.ListaAsocieriBanci = {"BCR|1|OIS7|vechi", "BCR|1|OIS7|Ramnicu Valcea", "BRD|2|CONV|Drobeta|Nord",
                            "Posta|3|Centru", "Generica|0|12|IBAN|Card|Banca Transilvania|Sucursala Valcea"};
    // Employees 0 to 5 at "BCR", 6 at "bcr " (not the same bank), 7 at BCR
    // without an account number flag.
    data::TListaAngajati& l = stat->ListaAngajati();
    for (int i = 0; i < 8; ++i) {
      auto* r = l.GetAngajat(i)->Inregistrare();
      r->SetContPersonalCuNumarCont1(i != 7);
      // Employee 2 has no personal account (nothing to credit) at "Generica".
      r->SetBanca11(i == 6 ? "bcr " : i == 2 ? "Generica" : "BCR");
      // The prefixes "RO" and "S" let the row test tell an account from a series, so that swapped
      // fields are noticed.
      r->SetNr11("RO" + std::to_string(1000 + i));
      r->SetCod11("S" + std::to_string(i));
    }
  }
  // The personal-account amounts of the statement's own evaluation.
  std::map<AnsiString, AnsiString> ContPersonal() {
    const calculation::TStatEvaluat s = calculation::EvalueazaStatul(*stat, 0);
    // The column is looked up by its group and not by a fixed position, so columns added before it
    // do not disturb the test.
    size_t j = 0;
    while (j < s.Coloane.size() && s.Coloane[j].Grupa != 1540) ++j;
    EXPECT_LT(j, s.Coloane.size());
    std::map<AnsiString, AnsiString> r;
    // Employees 2, 6 and 7 are left out because they do not belong on the slip of "BCR". Amounts
    // of "0" stay in the map; the caller leaves them out when it counts the rows.
    for (int i = 0; i < 6; ++i)
      if (i != 2) r[s.Angajati[size_t(i)]] = calculation::ValoareInText(0, s.Valori[size_t(i)][j]);
    return r;
  }
};

TEST_F(Borderou, RowsAreTheBanksEmployeesWithAnAmountAndTheTotalTheirSum) {
  const std::map<AnsiString, AnsiString> asteptat = ContPersonal();
  printing::TTemplateDoc d;
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouRestDePlata));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Borderou conturi BCR"));
  int64_t total = 0;
  // An employee whose amount is "0" gets no row, so the expected count is taken from the nonzero
  // amounts and not from the size of the map.
  size_t randuri = 0;
  for (const auto& [nume, suma] : asteptat)
    if (suma != "0") ++randuri;
  ASSERT_EQ(d.AA.size(), randuri);
  // Without this check an empty slip would match an empty expectation and the loop below would
  // test nothing.
  ASSERT_GT(randuri, 0u);
  for (size_t k = 0; k < d.AA.size(); ++k) {
    const printing::TInregistrareBorderou& r = d.AA[k];
    EXPECT_EQ(r.numar, int(k) + 1);
    // An employee of another bank, or the one without the account flag, is missing from the map
    // and stops the test here, before at() would throw.
    ASSERT_TRUE(asteptat.count(r.nume)) << r.nume;
    EXPECT_EQ(r.suma, asteptat.at(r.nume));
    EXPECT_NE(r.suma, "0");
    EXPECT_EQ(r.cont.substr(0, 2), "RO");
    EXPECT_EQ(r.serie[0], 'S');
    EXPECT_FALSE(r.cnp.empty());
    // The total is added up again from the printed texts, so the label must agree with the rows as
    // the reader sees them, not just with the evaluation.
    total += calculation::TextInValoare(r.suma, 0);
  }
  EXPECT_EQ(d.Componenta("EtichetaTotal")->Caption, platform::FromAnsi(calculation::ValoareInText(0, total)));
  EXPECT_EQ(d.Componenta("EtichetaDirector")->Caption, QStringLiteral("Prof. Maria Ionescu"));
  EXPECT_EQ(d.Componenta("EtichetaIntocmit")->Caption, QStringLiteral("Ec. Ana Popa"));
  // The personal-account slip lists the same rows.
  printing::TTemplateDoc d0;
  ASSERT_TRUE(CompleteazaBorderou(d0, 0, BorderouConturi));
  ASSERT_EQ(d0.AA.size(), d.AA.size());
  for (size_t k = 0; k < d.AA.size(); ++k) EXPECT_EQ(d0.AA[k].nume, d.AA[k].nume);
}

TEST_F(Borderou, EachBankKindArrangesTheSlip) {
  struct Caz {
    int Banca;
    // A null panel means that all three panels must be disabled. The check tests the pointer
    // before it compares names, because the generic bank has none.
    const char* Panou;  // enabled panel, or none
    int Tag;            // diskette button's tag, 0 hidden
    QString Titlu;
    bool Functie, Cnp, Serie;  // columns left
    double ContLinie;          // account column's line
  };
  const Caz cazuri[] = {
      {0, "PanelBCR", 1, QStringLiteral("BANCA COMERCIALA ROMANA- sucursala Ramnicu Valcea"), false, false, true, 48},
      {1, "PanelBRD", 2, QStringLiteral("BANCA ROMANA pentru DEZVOLTARE- sucursala Drobeta|Nord"), false, false, true,
       48},
      {2, "PanelBancPost", 3, QStringLiteral("BANCA COMERCIALA BANCPOST - sucursala Centru"), false, false, true, 88},
      {3, nullptr, 0, QStringLiteral("Banca Transilvania|Sucursala Valcea"), true, true, true, 100},
  };
  const AnsiString unitate = "Scoala Generala nr. 1 Demo Str. Scolii nr. 1";
  for (const Caz& c : cazuri) {
    // Arranging takes unused columns off the document, after which Componenta gives null for them,
    // so each case starts from a new document.
    printing::TTemplateDoc d;
    const AnsiString banca = stat->Configurare()->ListaBanci[size_t(c.Banca)];
    AranjeazaBorderou(d, printing::SetariBancaPentru(stat->Configurare()->ListaAsocieriBanci, banca));
    for (const char* p : {"PanelBCR", "PanelBRD", "PanelBancPost"})
      EXPECT_EQ(d.Componenta(p)->Enabled, c.Panou && QLatin1String(p) == QLatin1String(c.Panou)) << banca << p;
    // The form is never shown here, so isVisible would be false for any button; isHidden tells
    // whether the button itself was hidden.
    EXPECT_EQ(!d.BitBtn3->isHidden(), c.Tag != 0) << banca;
    if (c.Tag) { EXPECT_EQ(d.BitBtn3->property("Tag").toInt(), c.Tag) << banca; }
    EXPECT_EQ(d.Componenta("TitluBanca")->Caption, c.Titlu) << banca;
    EXPECT_EQ(d.Componenta("LinieUnitate")->Caption, platform::FromAnsi(unitate)) << banca;
    EXPECT_EQ(d.Componenta("CampFunctie") != nullptr, c.Functie) << banca;
    EXPECT_EQ(d.Componenta("CaptieCnp1") != nullptr, c.Cnp) << banca;
    EXPECT_EQ(d.Componenta("LinieCnp3") != nullptr, c.Cnp) << banca;
    EXPECT_EQ(d.Componenta("LinieCont1")->Left, c.ContLinie) << banca;
    EXPECT_EQ(d.Componenta("LinieCont3")->Left, c.ContLinie) << banca;
    // The account text starts 1 to the right of its line for the three named kinds and 2 for this
    // generic layout: 48 gives 49, 88 gives 89, 100 gives 102.
    EXPECT_EQ(d.Componenta("CampCont")->Left, c.ContLinie + (c.Banca == 3 ? 2 : 1)) << banca;
  }
  // BancPost: the series column prints empty and its lines do not show.
  printing::TTemplateDoc p;
  AranjeazaBorderou(p, "Posta|3|Centru");
  // For this kind the series column is not removed: its components are still found, but carry tag
  // 3, which marks them as printing empty. Code that walks the columns must test the tag as well
  // as null.
  EXPECT_EQ(p.Componenta("CaptieSerie1")->Tag, 3);
  EXPECT_EQ(p.Componenta("CaptieSerie2")->Tag, 3);
  EXPECT_EQ(p.Componenta("CampSerie")->Tag, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(p.Componenta(QStringLiteral("LinieSerie%1").arg(i))->PenClar);
  EXPECT_EQ(p.Componenta("CaptieCont2")->Left, 89);
  // Generic: captions from the entry, "<<" and ">>" where the diskette button is.
  printing::TTemplateDoc g;
  AranjeazaBorderou(g, "Generica|0|12|IBAN|Card|Banca T");
  EXPECT_EQ(g.Componenta("CaptieCont1")->Caption, QStringLiteral("IBAN"));
  EXPECT_EQ(g.Componenta("CaptieCont2")->Caption, QStringLiteral("IBAN"));
  EXPECT_EQ(g.Componenta("CaptieSerie1")->Caption, QStringLiteral("Card"));
  EXPECT_EQ(g.Componenta("CaptieSerie2")->Caption, QStringLiteral("Card"));
  // The hidden diskette button keeps its place in the layout, so the three buttons can still be
  // checked as neighbours.
  auto* l = qobject_cast<QBoxLayout*>(g.layout());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->indexOf(g.BitBtn2), l->indexOf(g.BitBtn1) + 1);
  EXPECT_EQ(l->indexOf(g.BitBtn3), l->indexOf(g.BitBtn2) + 1);
}

TEST_F(Borderou, GenericLayoutFlagsPlaceTheColumns) {
  struct Caz {
    const char* Steaguri;
    // Serie tells whether the column is still in the document, SerieGoala whether it is there but
    // prints empty. "1" keeps an empty column, while "31" removes it altogether.
    bool Functie, Cnp, Serie, SerieGoala;
    double Functia, CnpL, Cont, SerieL;  // lines; 0 where not checked
  };
  const Caz cazuri[] = {
      {"1", false, false, true, true, 0, 0, 88, 0},      {"01", false, false, true, true, 0, 0, 88, 0},
      {"2", false, false, true, false, 0, 0, 48, 94},    {"12", true, true, true, false, 48, 76, 100, 145},
      {"22", true, true, true, false, 48, 76, 100, 145}, {"31", true, true, false, false, 55, 95, 119, 0},
      {"00", true, true, true, false, 116, 140, 48, 94},
  };
  for (const Caz& c : cazuri) {
    printing::TTemplateDoc d;
    // The flags go in as typed, so these cases also cover their completion: "1" must give the same
    // layout as "01", and "22" the same as "12".
    AranjeazaBorderou(d, AnsiString("G|0|") + c.Steaguri + "|Cont|Serie|Titlu");
    EXPECT_EQ(d.Componenta("CampFunctie") != nullptr, c.Functie) << c.Steaguri;
    EXPECT_EQ(d.Componenta("CampCnp") != nullptr, c.Cnp) << c.Steaguri;
    EXPECT_EQ(d.Componenta("CampSerie") != nullptr, c.Serie) << c.Steaguri;
    EXPECT_EQ(d.Componenta("LinieCont2")->Left, c.Cont) << c.Steaguri;
    // The caption stands 1 past a line at 48 or 88 and 2 past the others, so a line at 119 puts it
    // at 121.
    EXPECT_EQ(d.Componenta("CaptieCont1")->Left, c.Cont + 2 - (c.Cont == 48 || c.Cont == 88 ? 1 : 0)) << c.Steaguri;
    if (c.Functie) { EXPECT_EQ(d.Componenta("LinieFunctie1")->Left, c.Functia) << c.Steaguri; }
    if (c.Cnp) { EXPECT_EQ(d.Componenta("LinieCnp2")->Left, c.CnpL) << c.Steaguri; }
    if (c.Serie && !c.SerieGoala) { EXPECT_EQ(d.Componenta("LinieSerie3")->Left, c.SerieL) << c.Steaguri; }
    // The comparison works both ways: a series column that should print must not carry tag 3
    // either.
    if (c.Serie) { EXPECT_EQ(d.Componenta("CampSerie")->Tag == 3, c.SerieGoala) << c.Steaguri; }
  }
  // Unreadable flags stop the slip.
  printing::TTemplateDoc d;
  // The field between the second and third separators is empty, which is refused just as
  // SteaguriAranjare refuses empty text.
  EXPECT_THROW(AranjeazaBorderou(d, "G|0||Cont|Serie|Titlu"), platform::Exception);
}

TEST_F(Borderou, TheBanksTemplateIsCopiedFromTheGenericOneOnlyOnce) {
  printing::TTemplateDoc d;
  // A missing generic template is no error: the slip is still completed, and no file is made for
  // the bank.
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouConturi));  // no "Generic.rtf": nothing happens
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Sabloane\\Banci\\BCR.RTF")));
  root.WriteFile(QStringLiteral("C:\\Quendel\\Sabloane\\Banci\\Generic.rtf"), "{\\rtf1 $BANCA $UNITATE}\r\n");
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouConturi));
  // The copy is byte for byte, with $BANCA and $UNITATE still unfilled, so it remains a template
  // that can be edited.
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Sabloane\\Banci\\BCR.RTF")), "{\\rtf1 $BANCA $UNITATE}\r\n");
  // The bank's file now differs from the generic one. The next call must leave it alone, even for
  // another type of slip, or a user's own changes would be lost.
  root.WriteFile(QStringLiteral("C:\\Quendel\\Sabloane\\Banci\\BCR.RTF"), "{\\rtf1 propriu $BANCA}\r\n");
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouRestDePlata));
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\Sabloane\\Banci\\BCR.RTF")), "{\\rtf1 propriu $BANCA}\r\n");
}

TEST_F(Borderou, ThroughTheCommand) {
  // The capture has to exist before the first command. Each of the six commands below leaves one
  // line, and the checks rely on that order: l[0] for "Goala", l[1] for "Generica", l[2] to l[4]
  // for the three types, l[5] for the bad index.
  test::Stderr err;
  // No employee at "Goala"; only one with nothing to credit at "Generica".
  TCerereLuna c;
  c.Banca = 4;
  c.Tip = BorderouRestDePlata;
  // The command returns true even when it ends in a message and no slip, so the outcome has to be
  // read from the captured lines.
  ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, c));
  c.Banca = 3;
  ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, c));
  c.Banca = 0;
  for (int tip : {BorderouAvans, BorderouRestDePlata, BorderouConturi}) {
    c.Tip = tip;
    ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, c));
  }
  // A bank index outside the list says so and shows nothing.
  c.Banca = 9;
  ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, c));
  const QStringList l = err.Linii();
  // The exact count also proves that no slip window was opened after any of the three messages.
  ASSERT_EQ(l.size(), 6) << l.join('\n').toStdString();
  // The message counts banks from one, so index 9 is named as 10.
  EXPECT_TRUE(l[5].startsWith(QString::fromUtf8("MSG|Quendel|Banca cu numărul 10 nu se află în lista băncilor")))
      << l[5].toStdString();
  const QString gol = QStringLiteral(
      "MSG|Quendel|Toti angajatii cu cont la banca %1 au 0 (zero) lei de primit sau nu aveti nici un angajat cu cont la "
      "aceasta banca");
  // Nobody has an account at "Goala", so the message must be the bare text; for "Generica" more
  // follows it, hence startsWith below.
  EXPECT_EQ(l[0], gol.arg(QStringLiteral("Goala")));
  // The one at "Generica" is paid in cash: named, with the box to tick.
  EXPECT_TRUE(l[1].startsWith(gol.arg(QStringLiteral("Generica")))) << l[1].toStdString();
  EXPECT_TRUE(l[1].contains(QStringLiteral("nu este bifat \"Are cont personal\""))) << l[1].toStdString();
  EXPECT_TRUE(l[1].contains(platform::FromAnsi(stat->ListaAngajati().GetAngajat(2)->Inregistrare()->GetNume1())))
      << l[1].toStdString();
  for (int i = 2; i < 5; ++i) EXPECT_EQ(l[i], QStringLiteral("WIN|Borderou conturi BCR"));
}

TEST_F(Borderou, TheSlipOnAPdfPage) {
  printing::TTemplateDoc d;
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouRestDePlata));
  // CompleteazaBorderou fills the rows and AranjeazaBorderou places the columns; both must run
  // before Pregateste builds the report from the document.
  AranjeazaBorderou(d, "BCR|1|OIS7|Ramnicu Valcea");
  const platform::Report r = d.Pregateste();
  platform::PrintTarget t;
  t.PdfFile = QStringLiteral("C:\\Temp\\borderou.pdf");
  ASSERT_EQ(platform::PrintReport(r, {0}, t), 1);
  const QString pdf = root.Native(t.PdfFile);
  const QString text = test::TextPdf(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("BANCA COMERCIALA ROMANA- sucursala Ramnicu Valcea")));
  EXPECT_TRUE(text.contains(platform::FromAnsi(d.AA[0].nume)));
  EXPECT_TRUE(text.contains(d.Componenta("EtichetaTotal")->Caption));
  // This bank's layout drops the personal code column, so not even its caption may reach the page.
  EXPECT_FALSE(text.contains(QStringLiteral("CNP")));
  test::PaginaPng(pdf, QStringLiteral("borderou"));

  // A generic bank with every column ("32"): function, CNP, account and
  // series side by side, none written over another.
  printing::TTemplateDoc g;
  ASSERT_TRUE(CompleteazaBorderou(g, 0, BorderouRestDePlata));
  // The rows are those of "BCR" while the layout is the generic one. This works because filling
  // the document does not remove any column the generic layout needs.
  AranjeazaBorderou(g, "Generica|0|12|IBAN|Card|Banca Transilvania");
  t.PdfFile = QStringLiteral("C:\\Temp\\generic.pdf");
  ASSERT_EQ(platform::PrintReport(g.Pregateste(), {0}, t), 1);
  const QString textGeneric = test::TextPdf(root.Native(t.PdfFile));
  for (const char* captie : {"IBAN", "Card", "Functia", "CNP", "Banca Transilvania"})
    EXPECT_TRUE(textGeneric.contains(QLatin1String(captie))) << captie;
  EXPECT_TRUE(textGeneric.contains(platform::FromAnsi(g.AA[0].cnp)));
  test::PaginaPng(root.Native(t.PdfFile), QStringLiteral("borderou_generic"));
}

// The strokes the scan lines of the image cross in a rectangle (mm of the
// page), the count most lines give: the ones ("1") of a text, one stroke each
// below their flag.
int Trasaturi(const QImage& pagina, double dpmm, const QRectF& mm) {
  // The rectangle must lie inside the image, since pixel() is called for each of its points
  // without a further check.
  const QRect r(int(mm.left() * dpmm), int(mm.top() * dpmm), int(mm.width() * dpmm), int(mm.height() * dpmm));
  std::map<int, int> linii;
  // QRect's bottom() and right() are the last row and column inside the rectangle, so the loops
  // include them.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int n = 0;
    // Each row starts as if coming from white, so ink touching the left edge counts as a stroke. A
    // stroke is counted where white turns to black, however many pixels wide it is.
    bool negru = false;
    for (int x = r.left(); x <= r.right(); ++x) {
      const bool acum = qGray(pagina.pixel(x, y)) < 128;
      if (acum && !negru) ++n;
      negru = acum;
    }
    // Rows without ink are left out; otherwise the blank space above and below the text could
    // outvote the text itself.
    if (n > 0) ++linii[n];
  }
  // Picks the count found on the most rows. With 6 strokes on 3 rows and 13 on 20 rows the answer
  // is 13; on a tie the smaller count stays, as the map runs upwards. Zero means that no ink was
  // found.
  int moda = 0;
  for (auto [n, cate] : linii)
    if (moda == 0 || cate > linii[moda]) moda = n;
  return moda;
}

TEST_F(Borderou, EveryLayoutPrintsTheAccountAndTheCodeWhole) {
  // Texts of ones, one stroke per digit: an IBAN's 24 characters, a personal
  // code's 13, as wide as real ones in a font of equal digit widths.
  const AnsiString cont(24, '1'), cnp(13, '1'), serie(6, '1'), suma = "1.111.111";
  const char* const asezari[] = {"B|1|OIS7|Valcea",     "B|2|CONV|Drobeta|Nord", "B|3|Centru",
                                 "G|0|1|Cont|Serie|T",  "G|0|2|Cont|Serie|T",    "G|0|12|Cont|Serie|T",
                                 "G|0|31|Cont|Serie|T", "G|0|00|Cont|Serie|T"};
  for (const char* asezare : asezari) {
    printing::TTemplateDoc d;
    // The row is put straight into the document, so the widths are tested with full-length texts,
    // whatever the fixture's employees hold.
    d.AA = {{1, "Pop Ana", cont, serie, suma, cnp, "Profesor"}};
    AranjeazaBorderou(d, asezare);
    const platform::Report r = d.Pregateste();
    QImage pagina(r.PageRect().size().toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and leftover dark ones would be counted as strokes.
    pagina.fill(Qt::white);
    {
      // The painter lives in its own block so that it has finished drawing before the pixels are
      // read.
      QPainter p(&pagina);
      r.DrawPage(0, p, r.PageRect());
    }
    const double dpmm = r.Resolution() / 25.4;
    // The first row stands under the title band, inside the page's margins of 10 mm.
    const double sus = 10 + d.Banda("BandaTitlu")->Height;
    for (auto [camp, text] : {std::pair{"CampCont", cont}, {"CampCnp", cnp}, {"CampSerie", serie}}) {
      const printing::TComponentaRaport* c = d.Componenta(camp);
      // A column that was removed or that prints empty has nothing to count. The check after the
      // loop makes sure the account column is not skipped for being absent.
      if (!c || c->Tag == 3) continue;
      // Component positions are in mm from the margin, so a field at 49 starts 59 mm from the
      // page's left edge.
      const QRectF celula(10 + c->Left, sus + c->Top, c->Width, c->Height);
      // A digit cut off at the cell's edge lowers the count, and ink from a neighbouring column
      // changes it: the account must give 24, the personal code 13, the series 6.
      EXPECT_EQ(Trasaturi(pagina, dpmm, celula), int(text.size())) << asezare << " " << camp;
    }
    EXPECT_TRUE(d.Componenta("CampCont")) << asezare;
    // QByteArray compares the characters; comparing the two pointers would not.
    if (QByteArray(asezare) == "G|0|12|Cont|Serie|T") {
      platform::PrintTarget t;
      t.PdfFile = QStringLiteral("C:\\Temp\\borderou_32.pdf");
      ASSERT_EQ(platform::PrintReport(r, {0}, t), 1);
      test::PaginaPng(root.Native(t.PdfFile), QStringLiteral("borderou_32"));
    }
  }
}

// In every layout the account field holds a real IBAN (24 characters,
// letters among the digits) and the personal code in the slip's own font,
// 8 points, so that neither is printed shrunk.
TEST_F(Borderou, EveryLayoutHasRoomForAWholeIbanAtTheDesignedFont) {
  const QString iban = QStringLiteral("RO49AAAA1B31007593840000");
  const QString cnp = QStringLiteral("1800101380016");
  const char* const asezari[] = {"B|1|OIS7|Valcea",    "B|2|CONV|Drobeta|Nord", "B|3|Centru",          "G|0|1|Cont|Serie|T",
                                 "G|0|2|Cont|Serie|T", "G|0|12|Cont|Serie|T",   "G|0|31|Cont|Serie|T", "G|0|00|Cont|Serie|T"};
  for (const char* asezare : asezari) {
    printing::TTemplateDoc d;
    AranjeazaBorderou(d, asezare);
    const platform::Report r = d.Pregateste();
    const double dpmm = r.Resolution() / 25.4;
    // The image is never drawn on. It lends its resolution to the font metrics, so its 8 by 8 size
    // does not matter; at 600 dots per inch it is set to 23622 dots per metre.
    QImage masura(8, 8, QImage::Format_RGB32);
    masura.setDotsPerMeterX(int(r.Resolution() / 0.0254));
    masura.setDotsPerMeterY(int(r.Resolution() / 0.0254));
    for (auto [camp, text] : {std::pair{"CampCont", iban}, {"CampCnp", cnp}}) {
      const printing::TComponentaRaport* c = d.Componenta(QString::fromLatin1(camp));
      if (!c || c->Tag == 3) continue;
      QFont f(QStringLiteral("Arial"));
      f.setPointSizeF(c->Puncte);
      // The advance comes in pixels of the report's resolution, and dividing by the pixels per mm
      // makes it comparable with the field's width.
      const double latime = QFontMetricsF(f, &masura).horizontalAdvance(text) / dpmm;
      EXPECT_LE(latime, c->Width) << asezare << " " << camp;
      // The width is measured at the field's own size, so a field given a smaller font could pass
      // the check above; this one keeps it from shrinking below 8 points.
      EXPECT_GE(c->Puncte, 8) << asezare << " " << camp;
    }
  }
}

}  // namespace
}  // namespace month
