/*
 * Prints form 210, one page for each sheet in D. Pregateste opens a page per sheet and passes its
 * painter to QuickRep1StartPage, which has UmpleFF2005 turn the sheet and the employer into ready
 * texts and then draws captions, boxes and texts at fixed positions. The calculation and
 * formatting of amounts thus stay apart from the drawing. D and the two contact texts must be set
 * before Pregateste runs, since the pages are drawn there.
 */
#include "taxsheets/FF2005.h"

#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {

QString Text(const Valoare& v) { return platform::FromAnsi(v.CaText()); }
// Takes the amount in ten-thousandths of a leu, so callers scale whole lei first: 25 lei come in
// as 250000.
QString Suma(long long zeciMiimi) { return platform::FromAnsi(FormateazaSuma(zeciMiimi, 0)); }

}  // namespace

TContinutFF2005 UmpleFF2005(const TInfoFisa& f, const TInfoAngajator& a) {
  TContinutFF2005 c;
  const QString gol = QStringLiteral(" ");
  // Some of these blanks survive to the page, such as the one in the box of the sheet type that
  // does not apply.
  for (QString* s : {&c.Rectif, &c.Tip1, &c.Tip2, &c.CifAngajator, &c.DenumireAngajator, &c.AdresaAngajator, &c.Cod,
                     &c.Nume, &c.Adresa, &c.DataAngajarii, &c.DataIncetarii})
    *s = gol;
  for (int k = 0; k < 8; ++k) {
    c.CnpPersoane[size_t(k)] = gol;
    c.LuniPersoane[size_t(k)].fill(gol);
  }
  // A month without a declared value keeps what is set here: "0", or a blank in column 1, the
  // personal deductions.
  for (auto& luna : c.Sume) {
    luna.fill(QStringLiteral("0"));
    luna[1] = gol;
  }
  c.Totaluri.fill(QStringLiteral("0"));

  (f.LaFunctiaDeBaza() ? c.Tip1 : c.Tip2) = QStringLiteral("X");
  c.Rectif = Text(f.RECTIF);
  c.CifAngajator = platform::FromAnsi(a.CodFiscal);
  c.DenumireAngajator = platform::FromAnsi(a.Denumire);
  c.AdresaAngajator = platform::FromAnsi(a.Adresa);
  c.Cod = Text(f.COD);
  c.Nume = Text(f.DENUMIRE);
  c.Adresa = Text(f.ADRESA);
  // A null date must be caught before CaReal is formatted as a date; its box is then printed
  // empty.
  c.DataAngajarii = f.DATA_ANGAJ.EsteNul() ? QString() : platform::FromAnsi(DataCuBara(f.DATA_ANGAJ.CaReal()));
  c.DataIncetarii = f.DATA_INCET.EsteNul() ? QString() : platform::FromAnsi(DataCuBara(f.DATA_INCET.CaReal()));
  // The form has eight rows for dependants. With three of them, rows 4 to 8 keep their blanks; a
  // ninth would not be printed.
  for (int k = 0; k < std::min(8, f.PersoaneIntretinute.Numar()); ++k) {
    const TInfoPersoanaIntretinuta* p = f.PersoaneIntretinute.Persoana(k);
    c.CnpPersoane[size_t(k)] = Text(p->CNP);
    for (int m = 0; m < 12; ++m) c.LuniPersoane[size_t(k)][size_t(m)] = Text(p->L[size_t(m)]);
  }
  // The declared months are indexed from 1 and the printed rows from 0: March of column 4 is read
  // from luni[3] and goes to Sume[2][4].
  for (int col = 0; col < 5; ++col) {
    const std::array<Valoare, 13>& luni = f.LuniDeclarate(col);
    for (int m = 1; m <= 12; ++m)
      if (!luni[size_t(m)].EsteNul())
        c.Sume[size_t(m - 1)][size_t(col)] = Suma(platform::CheckedMul(LeiLuna(luni[size_t(m)]), 10000));
    // The total is written even when no month has a value, so the personal deductions column can
    // have blank months above a printed total.
    c.Totaluri[size_t(col)] = Suma(platform::CheckedMul(LeiAn(luni), 10000));
  }
  c.ImpozitAnual = Suma(platform::CheckedMul(ImpozitAnual(f), 10000));
  return c;
}

// The employer's address is taken from the document once, here. The document must therefore exist
// before the report is made and must stay in place as long as the report is used.
TFF2005::TFF2005(QWidget* owner) : TKytGenericQRP(owner), Angajator(&DocumentFise()->Angajator) {
  setObjectName(QStringLiteral("FF2005"));
}

// Each painter from BeginPage serves one sheet, and EndPage is called once, after the last. With
// an empty D no page is begun. FisaCurenta is left pointing to the last sheet drawn.
platform::Report TFF2005::Pregateste() {
  platform::Report r(QPageSize(QPageSize::A4), QPageLayout::Portrait);
  for (TInfoFisa* f : D) {
    FisaCurenta = f;
    QuickRep1StartPage(r.BeginPage(), *f);
  }
  r.EndPage();
  return r;
}

// Positions are in millimetres on the 210 mm wide page: x0 = 10 and lat = 190 leave 10 mm on both
// sides. Nothing flows, so making one section taller means moving the y values of those below it.
void TFF2005::QuickRep1StartPage(QPainter& p, const TInfoFisa& fisa) {
  const TContinutFF2005 c = UmpleFF2005(fisa, *Angajator);
  TPaginaMm g(p);
  const double x0 = 10, lat = 190;
  const QColor bara(225, 225, 225);
  // The grey bar is filled first, as it would cover the frame and the title if drawn later. The
  // optional note ends at x0 + 188, 2 mm inside the bar.
  auto sectiune = [&](double y, const QString& titlu, const QString& nota = QString()) {
    g.Umple(x0, y, lat, 6, bara);
    g.Cutie(x0, y, lat, 6);
    g.Text(x0 + 2, y, 120, 6, titlu, 9, true);
    if (!nota.isEmpty()) g.Text(x0 + 110, y, 78, 6, nota, 7, false, Qt::AlignRight | Qt::AlignVCenter);
  };
  // The text is kept 1 mm away from the left and right edges of its box.
  auto caseta = [&](double x, double y, double w, double h, const QString& text, double pt = 9) {
    g.Cutie(x, y, w, h);
    g.Text(x + 1, y, w - 2, h, text, pt);
  };
  // Prints the text it is given, so a blank from UmpleFF2005 leaves an empty box.
  auto bifa = [&](double x, double y, const QString& text) {
    g.Cutie(x, y, 5, 5);
    g.Text(x, y, 5, 5, text, 9, true, Qt::AlignCenter);
  };

  // Header.
  g.Text(x0, 8, 90, 5, QStringLiteral("Agentia nationala de administrare fiscala"), 8);
  g.Text(x0, 14, lat, 8, QStringLiteral("FISA FISCALA"), 15, true, Qt::AlignCenter);
  g.Cutie(178, 10, 20, 10, 0.5);
  g.Text(178, 10, 20, 10, QStringLiteral("210"), 15, true, Qt::AlignCenter);
  g.Text(x0, 22, 140, 6, QStringLiteral("privind impozitul pe veniturile din salarii pentru anul: "), 10, false,
         Qt::AlignRight | Qt::AlignVCenter);
  g.Text(x0 + 140, 22, 30, 6, QString::number(kAnFiscal), 10, true);

  // Kind of sheet.
  bifa(x0 + 2, 31, c.Rectif);
  g.Text(x0 + 9, 31, 80, 5, QStringLiteral("4. Fisa fiscala rectificativa"), 8);
  bifa(x0 + 2, 38, c.Tip1);
  g.Text(x0 + 9, 38, 55, 5, QStringLiteral("1. la functia de baza"), 8);
  bifa(x0 + 66, 38, c.Tip2);
  g.Text(x0 + 73, 38, 60, 5, QStringLiteral("2. in afara functiei de baza"), 8);
  // TContinutFF2005 has no field for this third kind, so its box is drawn empty on every page.
  g.Cutie(x0 + 2, 45, 5, 5);
  g.Text(x0 + 9, 45, 180, 5,
         QStringLiteral("3. Pentru personalul trimis in cursul anului. in misiune permanenta in strainatate."), 8);

  // I. Employer.
  sectiune(53, QStringLiteral("I. Date de identificare angajator"));
  g.Text(x0 + 2, 60, 50, 6, QStringLiteral("Cod de identificare fiscala"), 8);
  caseta(x0 + 52, 60, 60, 6, c.CifAngajator);
  g.Text(x0 + 2, 67, 50, 6, QStringLiteral("Denumire sau Nume si prenume"), 8);
  caseta(x0 + 52, 67, 136, 6, c.DenumireAngajator);
  g.Text(x0 + 2, 74, 186, 4,
         QStringLiteral("Adresa (Judet/Sector, Localitate, Strada, Nr.,Bloc, Scara, Ap., Cod postal, Tel Fax, "
                        "E-mail)"),
         7);
  caseta(x0 + 2, 78, 186, 6, c.AdresaAngajator);

  // II. Employee.
  sectiune(87, QStringLiteral("II. Date de identificare angajat"));
  g.Text(x0 + 2, 94, 50, 6, QStringLiteral("Cod de identificare fiscala"), 8);
  caseta(x0 + 52, 94, 60, 6, c.Cod);
  g.Text(x0 + 2, 101, 50, 6, QStringLiteral("Nume si prenume"), 8);
  caseta(x0 + 52, 101, 136, 6, c.Nume);
  g.Text(x0 + 2, 108, 186, 4,
         QStringLiteral("Adresa (Judet/Sector, Localitate, Strada, Nr. Bloc, Scara, Ap. Cod postal)"), 7);
  caseta(x0 + 2, 112, 186, 6, c.Adresa);

  // III. Period.
  sectiune(121, QStringLiteral("III. Date privind perioada angajarii"), QStringLiteral("(numai la functia de baza)"));
  g.Text(x0 + 2, 128, 35, 6, QStringLiteral("Data angajarii"), 8);
  caseta(x0 + 37, 128, 28, 6, c.DataAngajarii);
  g.Text(x0 + 37, 134, 28, 4, QStringLiteral("Ziua/ Luna/ Anul"), 6, false, Qt::AlignCenter);
  g.Text(x0 + 95, 128, 45, 6, QStringLiteral("Data incetarii activitatii"), 8);
  caseta(x0 + 140, 128, 28, 6, c.DataIncetarii);
  g.Text(x0 + 140, 134, 28, 4, QStringLiteral("Ziua/ Luna/ Anul"), 6, false, Qt::AlignCenter);

  // IV. Dependants: two blocks of four.
  sectiune(140, QStringLiteral("IV. Deduceri personale"), QStringLiteral("(numai la functia de baza)"));
  g.Text(x0 + 2, 146, 80, 5, QStringLiteral("Persoane aflate in intretinere"), 8);
  // A block is 5 + 29 + 12 * 5 = 94 mm wide. The step of 96 leaves a 2 mm gap, and the second
  // block ends at 96 + 94 = 190, the full width.
  for (int bloc = 0; bloc < 2; ++bloc) {
    const double bx = x0 + bloc * 96;
    const double yh = 151;
    caseta(bx, yh, 5, 5, QString());
    g.Cutie(bx + 5, yh, 29, 5);
    g.Text(bx + 5, yh, 29, 5, QStringLiteral("CNP/ NIF"), 7, true, Qt::AlignCenter);
    for (int m = 0; m < 12; ++m) {
      g.Cutie(bx + 34 + m * 5, yh, 5, 5);
      // Pads the month number to two digits: "01" to "12".
      g.Text(bx + 34 + m * 5, yh, 5, 5, QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')), 6, true,
             Qt::AlignCenter);
    }
    for (int r = 0; r < 4; ++r) {
      // The rows count on from the first block to the second: block 1, row 2 is dependant 6,
      // printed as "7.". The last row ends at 151 + 5 + 4 * 5 = 176, above the next section at
      // 180.
      const int k = bloc * 4 + r;
      const double y = yh + 5 + r * 5;
      g.Cutie(bx, y, 5, 5);
      g.Text(bx, y, 5, 5, QStringLiteral("%1.").arg(k + 1), 7, false, Qt::AlignCenter);
      caseta(bx + 5, y, 29, 5, c.CnpPersoane[size_t(k)], 7);
      for (int m = 0; m < 12; ++m) {
        g.Cutie(bx + 34 + m * 5, y, 5, 5);
        g.Text(bx + 34 + m * 5, y, 5, 5, c.LuniPersoane[size_t(k)][size_t(m)], 7, true, Qt::AlignCenter);
      }
    }
  }

  // V. Monthly figures.
  sectiune(180, QStringLiteral("V. Calculul impozitului pe veniturile din salarii"));
  g.Text(x0 + 2, 186, 10, 5, QStringLiteral("A."), 8, true);
  g.Text(x0 + 150, 186, 38, 5, QStringLiteral("- lei -"), 8, false, Qt::AlignRight | Qt::AlignVCenter);
  // The widths must add up to lat: 30 + 5 * 32 = 190.
  const double latimi[6] = {30, 32, 32, 32, 32, 32};
  const QString titluri[6] = {
      QStringLiteral("Luna (0)"),      QStringLiteral("Venit brut"),           QStringLiteral("Deduceri personale"),
      QStringLiteral("Alte deduceri"), QStringLiteral("Venit baza de calcul"), QStringLiteral("Impozit lunar")};
  const QString luni[12] = {QStringLiteral("1. Ian."),  QStringLiteral("2. Febr."), QStringLiteral("3. Martie"),
                            QStringLiteral("4. Apr."),  QStringLiteral("5. Mai."),  QStringLiteral("6. Iunie."),
                            QStringLiteral("7. Iulie"), QStringLiteral("8. Aug."),  QStringLiteral("9. Sept."),
                            QStringLiteral("10. Oct."), QStringLiteral("11. Nov."), QStringLiteral("12.Dec.")};
  double x = x0;
  const double yt = 191, yn = 199, yr = 203, hr = 4.6;
  // The table is drawn column by column, with x moved on by each width. Column 0 holds the month
  // names, so the amounts of column col are found at index col - 1.
  for (int col = 0; col < 6; ++col) {
    g.Cutie(x, yt, latimi[col], 8);
    g.Text(x, yt, latimi[col], 8, titluri[col], 7, true, Qt::AlignCenter | Qt::TextWordWrap);
    g.Cutie(x, yn, latimi[col], 4);
    g.Text(x, yn, latimi[col], 4, QString::number(col), 6, false, Qt::AlignCenter);
    // Row 12 is the totals row, in bold. It starts at 203 + 12 * 4.6 = 258.2 and ends at 262.8.
    for (int m = 0; m < 13; ++m) {
      const double y = yr + m * hr;
      g.Cutie(x, y, latimi[col], hr);
      if (col == 0)
        g.Text(x + 1, y, latimi[col] - 2, hr, m < 12 ? luni[m] : QStringLiteral("Total"), 8, m == 12);
      else
        g.Text(x + 1, y, latimi[col] - 2, hr, m < 12 ? c.Sume[size_t(m)][size_t(col - 1)] : c.Totaluri[size_t(col - 1)],
               8, m == 12, Qt::AlignRight | Qt::AlignVCenter);
    }
    x += latimi[col];
  }
  // The year's tax, computed on the year's base: not a column's total.
  const double yb = yr + 13 * hr + 1.5;
  g.Text(x0 + 2, yb, 10, 5, QStringLiteral("B."), 8, true);
  g.Text(x0 + 10, yb, 126, 5, QStringLiteral("Impozit anual (16% din totalul venitului baza de calcul)"), 8);
  g.Cutie(x0 + 158, yb, 32, 5);
  g.Text(x0 + 159, yb, 30, 5, c.ImpozitAnual, 8, true, Qt::AlignRight | Qt::AlignVCenter);

  // Footer.
  g.Text(x0, 271, lat, 6,
         QStringLiteral("Sub sanctiunile aplicate faptei de fals in acte publice, declar ca datele din aceasta fisa "
                        "fiscala sunt corecte si complete"),
         7, false, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
  g.Text(x0 + 2, 277, 28, 5, QStringLiteral("Nume si prenume:"), 8);
  // The contact texts come from the report's own fields, not from the sheet, and are the same on
  // each page.
  g.Text(x0 + 30, 277, 80, 5, NumePersoanaContact, 8, true);
  g.Text(x0 + 2, 282, 28, 5, QStringLiteral("Functia:"), 8);
  g.Text(x0 + 30, 282, 80, 5, FunctiePersoanaContact, 8, true);
  g.Text(x0 + 120, 277, 70, 5, QStringLiteral("Stampila si semnatura angajatorului"), 8, false, Qt::AlignCenter);
  g.Text(x0 + 2, 288, 110, 4, QStringLiteral("Numar de operator de date cu caracter personal - 1067"), 6);
  g.Text(x0 + 140, 288, 50, 4, QStringLiteral("Cod 14.13.01.13/1"), 6, false, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace taxsheets

#include "moc_FF2005.cpp"
