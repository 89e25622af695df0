/*
 * Draws the A4 list that accompanies the tax sheets: a title with the employer and contact
 * details, a table with one row for each sheet in D, and a place for the signature. Pregateste
 * keeps a running height y in millimetres and opens a new page when the next piece would pass
 * kJos. For each row it sets FisaCurenta, from which TexteLinie makes the cell texts.
 */
#include "taxsheets/Borderou2005.h"

namespace taxsheets {

namespace {

// Columns: number, CNP, name, [1], [2], [3].
const double kX[7] = {10, 24, 62, 146, 160, 174, 200};
constexpr double kInaltimeLinie = 6;
constexpr double kJos = 285;

}  // namespace

// Angajator points into the object DocumentFise() gives, not to a copy, so that object must
// outlive this one.
TKytGeneratorBorderou::TKytGeneratorBorderou(QWidget* owner)
    : TKytGenericQRP(owner), Angajator(&DocumentFise()->Angajator) {
  setObjectName(QStringLiteral("KytGeneratorBorderou"));
}

// Needs FisaCurenta set. TIP "1" puts the X under [1], "2" under [2], and another value leaves
// both blank; column [3] gets no text.
QStringList TKytGeneratorBorderou::TexteLinie() const {
  const QString tip = platform::FromAnsi(FisaCurenta->TIP.CaText());
  return {QString::number(NumarCurent), platform::FromAnsi(FisaCurenta->COD.CaText()),
          platform::FromAnsi(FisaCurenta->DENUMIRE.CaText()), tip == QStringLiteral("1") ? QStringLiteral("X") : " ",
          tip == QStringLiteral("2") ? QStringLiteral("X") : " "};
}

platform::Report TKytGeneratorBorderou::Pregateste() {
  platform::Report r(QPageSize(QPageSize::A4), QPageLayout::Portrait);
  TPaginaMm g(r.BeginPage());
  // Draws the column titles at y and returns where the first row starts, so 72 gives 84. It holds
  // g by reference and therefore draws on whichever page g was last given.
  auto antetColoane = [&](double y) {
    const double h = 12;
    // The last three columns get only the lower 6 mm here; the upper half is boxed below for their
    // group titles.
    for (int c = 0; c < 6; ++c) g.Cutie(kX[c], y + (c >= 3 ? 6 : 0), kX[c + 1] - kX[c], c >= 3 ? 6 : h);
    g.Text(kX[0], y, kX[1] - kX[0], h, QStringLiteral("Nr. crt."), 8, true, Qt::AlignCenter | Qt::TextWordWrap);
    g.Text(kX[1], y, kX[2] - kX[1], h, QStringLiteral("Cod numeric personal"), 8, true, Qt::AlignCenter);
    g.Text(kX[2], y, kX[3] - kX[2], h, QStringLiteral("Nume si prenume angajat"), 8, true, Qt::AlignCenter);
    g.Cutie(kX[3], y, kX[5] - kX[3], 6);
    g.Text(kX[3], y, kX[5] - kX[3], 6, QStringLiteral("Fisa fiscala"), 8, true, Qt::AlignCenter);
    g.Cutie(kX[5], y, kX[6] - kX[5], 6);
    g.Text(kX[5], y, kX[6] - kX[5], 6, QStringLiteral("Rectificativa"), 7, true, Qt::AlignCenter);
    g.Text(kX[3], y + 6, kX[4] - kX[3], 6, QStringLiteral("[1]"), 8, false, Qt::AlignCenter);
    g.Text(kX[4], y + 6, kX[5] - kX[4], 6, QStringLiteral("[2]"), 8, false, Qt::AlignCenter);
    g.Text(kX[5], y + 6, kX[6] - kX[5], 6, QStringLiteral("[3]"), 8, false, Qt::AlignCenter);
    return y + h;
  };

  // Title band, once.
  TitleBand1BeforePrint();
  g.Text(10, 10, 60, 5, QStringLiteral("Borderou"), 8);
  const QString etichete[5] = {QStringLiteral("Cod de identificare fiscala angajator:"),
                               QStringLiteral("Denumire/ Nume si prenume:"), QStringLiteral("Adresa:"),
                               QStringLiteral("Persoana de contact:"), QStringLiteral("Telefon")};
  const QString valori[5] = {platform::FromAnsi(Angajator->CodFiscal), platform::FromAnsi(Angajator->Denumire),
                             platform::FromAnsi(Angajator->Adresa), NumePersoanaContact, TelefonPersoanaContact};
  for (int i = 0; i < 5; ++i) {
    g.Text(10, 18 + i * 6, 62, 6, etichete[i], 9);
    g.Text(72, 18 + i * 6, 128, 6, valori[i], 9, true);
  }
  g.Text(10, 52, 190, 9, QStringLiteral("B O R D E R O U"), 16, true, Qt::AlignCenter);
  g.Text(10, 61, 190, 6, QStringLiteral("de insotire a dischetei cu fise fiscale pentru anul ") +
                             QString::number(kAnFiscal), 10, false, Qt::AlignCenter);
  double y = antetColoane(72);

  for (TInfoFisa* f : D) {
    // The first page takes 33 rows: they start at 84, and after 33 of them y is 282, where another
    // 6 would pass 285. Later pages start at 24 and take 43.
    if (y + kInaltimeLinie > kJos) {
      TPaginaMm pagina(r.BeginPage());
      g = pagina;
      y = antetColoane(12);
    }
    DetailBand1BeforePrint();
    FisaCurenta = f;
    const QStringList t = TexteLinie();
    for (int c = 0; c < 6; ++c) g.Cutie(kX[c], y, kX[c + 1] - kX[c], kInaltimeLinie);
    g.Text(kX[0], y, kX[1] - kX[0] - 2, kInaltimeLinie, t[0], 9, false, Qt::AlignRight | Qt::AlignVCenter);
    g.Text(kX[1] + 1, y, kX[2] - kX[1] - 2, kInaltimeLinie, t[1], 9);
    g.Text(kX[2] + 1, y, kX[3] - kX[2] - 2, kInaltimeLinie, t[2], 9);
    g.Text(kX[3], y, kX[4] - kX[3], kInaltimeLinie, t[3], 9, true, Qt::AlignCenter);
    g.Text(kX[4], y, kX[5] - kX[4], kInaltimeLinie, t[4], 9, true, Qt::AlignCenter);
    y += kInaltimeLinie;
  }

  // Summary, once at the end.
  if (y + 20 > kJos) {
    // The signature line lies 18 mm below y, so the block moves whole: at y 270 it would need 290,
    // and goes to a new page instead.
    TPaginaMm pagina(r.BeginPage());
    g = pagina;
    y = 12;
  }
  g.Text(130, y + 6, 60, 6, QStringLiteral("Semnatura:"), 9, false, Qt::AlignCenter);
  g.Linie(130, y + 18, 190, y + 18, 0.3, Qt::DotLine);
  r.EndPage();
  return r;
}

}  // namespace taxsheets

#include "moc_Borderou2005.cpp"
