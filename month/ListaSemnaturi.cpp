/*
 * Produces the list on which employees sign for their pay, with a running total carried from page
 * to page. ListaDeSemnaturi drives it: it frees the former report and preview, asks for the
 * heading and signature texts, fills a TForm41 with texts, month and rows, and opens a TForm42 on
 * it. Preview and printing each call Pregateste, which draws the rows again and rebuilds the page
 * records. Report and preview are kept in file-level holders after the command ends; the preview
 * refers to the report, so it must be freed first.
 */
#include "month/ListaSemnaturi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <memory>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "foundation/forms/ReportPreview.h"
#include "month/FerestreDocument.h"
#include "month/TiparireRaport.h"
#include "platform/MessageSink.h"
#include "printing/IdentitateUnitate.h"
#include "shell/RegistryClass.h"

namespace month {

namespace {

// Gives the seven remembered texts the same indices as the edits: 0 the heading, then caption and
// name for each signature. The reference leads into s, so assigning to it changes the settings. i
// must be 0 to 6.
QString& CampSetari(shell::TMemParametriRaportListaSemnaturi& s, int i) {
  QString* c[7] = {&s.Edit1, &s.Edit2, &s.Edit3, &s.Edit4, &s.Edit5, &s.Edit6, &s.Edit7};
  return *c[i];
}

// Page geometry in millimetres.
constexpr double kStangaListaSemnaturi = 10, kSusListaSemnaturi = 10, kLatimeListaSemnaturi = 190,
                 kInaltimePagina = 297, kJosListaSemnaturi = 10;
// Heights in millimetres. kSumar covers the general total and the signatures, whose last line ends
// 27 below its start.
constexpr double kTitlu = 30, kAntetListaSemnaturi = 8, kRandListaSemnaturi = 7, kSubsol = 10,
                 kSumarListaSemnaturi = 34;
struct ColoanaSemn {
  const char* Antet;
  double X, W;
  Qt::Alignment A;
};
// Columns touch, the last ending at 145 + 45 = 190, the table's width. The captions are read with
// fromLatin1, so they must stay plain letters: a UTF-8 diacritic would print as several
// characters.
const ColoanaSemn kColListaSemnaturi[] = {
    {"Nr.", 0, 12, Qt::AlignRight | Qt::AlignVCenter},
    {"Numele si prenumele", 12, 98, Qt::AlignLeft | Qt::AlignVCenter},
    {"Suma", 110, 35, Qt::AlignRight | Qt::AlignVCenter},
    {"Semnatura", 145, 45, Qt::AlignLeft | Qt::AlignVCenter},
};

// Rows, carried totals and the warning about negative amounts share this format, so the same
// amount reads alike everywhere.
QString SumaListaSemnaturi(int64_t v) { return platform::FromAnsi(calculation::ValoareInText(0, v)); }

// What the edits show when nothing of the user's own is remembered: the
// heading's first line and the three signatures typed on the configuration
// page "Unitatea scolara", as every document carries them.
std::array<QString, 7> TexteleUnitatii() {
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  using printing::TIdentitateUnitate;
  // Trimmed here because Ok compares these texts with trimmed input.
  auto t = [](const platform::AnsiString& s) { return platform::FromAnsi(s).trimmed(); };
  return {t(id.PrimaLinie()),    t(TIdentitateUnitate::Functia(id.Semnatura1Functia, "Director,")),
          t(id.DirectorUnitate), t(TIdentitateUnitate::Functia(id.Semnatura2Functia, "Contabil sef,")),
          t(id.ContabilUnitate), t(TIdentitateUnitate::Functia(id.Semnatura3Functia, "Intocmit,")),
          t(id.IntocmitDe)};
}

std::unique_ptr<TForm41> g_raport;
// The preview has a parent window that may delete it; the QPointer then turns null, so freeing it
// later does not delete twice.
QPointer<TForm42> g_preview;

}  // namespace

// ---- parameters

TParametriRaportListaSemnaturi::TParametriRaportListaSemnaturi(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ParametriRaportListaSemnaturi"));
  setWindowTitle(QStringLiteral("Lista semnaturi"));
  auto* g = new QGridLayout(this);
  auto* titlu = new QLabel(QStringLiteral("Parametrii pentru lista de semnaturi"), this);
  QFont f = titlu->font();
  f.setBold(true);
  titlu->setFont(f);
  g->addWidget(titlu, 0, 0, 1, 4);
  for (int i = 0; i < 7; ++i) {
    Edit[size_t(i)] = new QLineEdit(this);
    Edit[size_t(i)]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
  }
  g->addWidget(new QLabel(QStringLiteral("Antet:"), this), 1, 0);
  g->addWidget(Edit[0], 1, 1, 1, 3);
  // Signature s takes edits 1 + 2s and 2 + 2s: the second row, s = 1, holds Edit[3] for the
  // caption and Edit[4] for the name.
  for (int s = 0; s < 3; ++s) {
    g->addWidget(new QLabel(QStringLiteral("Semnatura 1"), this), 2 + s, 0);
    g->addWidget(Edit[size_t(1 + 2 * s)], 2 + s, 1);
    g->addWidget(new QLabel(QStringLiteral(","), this), 2 + s, 2);
    g->addWidget(Edit[size_t(2 + 2 * s)], 2 + s, 3);
  }
  ButonOk = new QPushButton(QStringLiteral("Ok"), this);
  ButonOk->setObjectName(QStringLiteral("ButonOk"));
  ButonRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  ButonRenunt->setObjectName(QStringLiteral("ButonRenunt"));
  g->addWidget(ButonOk, 5, 1);
  g->addWidget(ButonRenunt, 5, 3);
  connect(ButonOk, &QPushButton::clicked, this, &TParametriRaportListaSemnaturi::Ok);
  // Any result other than 1 makes ListaDeSemnaturi stop, so this one ends the command without
  // saving.
  connect(ButonRenunt, &QPushButton::clicked, this, [this] { done(2); });
  // A text the user typed over the institution's is remembered; where none
  // is, the institution's own stands.
  unitatii_ = TexteleUnitatii();
  auto s = shell::TKytRegistryClass::Create<shell::TMemParametriRaportListaSemnaturi>();
  for (int i = 0; i < 7; ++i) {
    const QString& tinut = CampSetari(*s, i);
    // Blank counts as not remembered, which is the form in which Ok stores an unchanged text.
    Edit[size_t(i)]->setText(tinut.trimmed().isEmpty() ? unitatii_[size_t(i)] : tinut);
  }
  resize(560, 220);
}

void TParametriRaportListaSemnaturi::Ok() {
  {
    // The inner block ends the life of s, and with it the saving, before the dialog reports
    // success.
    auto s = shell::TKytRegistryClass::Create<shell::TMemParametriRaportListaSemnaturi>();
    // A text left as the institution's is not remembered, so that it
    // follows the configuration page when that changes.
    for (int i = 0; i < 7; ++i) {
      const QString t = Edit[size_t(i)]->text();
      // With "Director," as the institution's text, " Director, " is stored as blank and
      // "Directoare," as typed. An emptied edit is stored blank too, so the institution's text
      // returns the next time.
      CampSetari(*s, i) = t.trimmed() == unitatii_[size_t(i)] ? QString() : t;
    }
  }  // written to the registry as it goes
  done(1);
}

int TParametriRaportListaSemnaturi::ShowModal() {
  // Without a screen the dialog takes the same path as the Ok button, saving included, and answers
  // the same 1.
  if (AnuntaFaraEcran(this)) {
    Ok();
    return 1;
  }
  return exec();
}

// ---- the report

void TForm41::Detaliu(const TRandSemnaturi& r) { total_ = r.nr == QLatin1String("1") ? r.suma_nr : total_ + r.suma_nr; }

platform::Report TForm41::Pregateste() {
  platform::Report raport(QPageSize(QPageSize::A4), QPageLayout::Portrait);
  // The page records describe the latest preparation only, so a second call starts them afresh.
  pagini_.clear();
  // The limit for rows is 297 - 10 - 10 = 277; the footer takes the 10 mm below it.
  const double limita = kInaltimePagina - kJosListaSemnaturi - kSubsol;
  QPainter* p = nullptr;
  std::unique_ptr<TPaginaMm> mm;
  double y = 0;
  auto antetColoane = [&] {
    mm->Cadru(kStangaListaSemnaturi, y, kLatimeListaSemnaturi, kAntetListaSemnaturi, 0.4);
    for (const ColoanaSemn& c : kColListaSemnaturi) {
      mm->Text(kStangaListaSemnaturi + c.X + 1, y, c.W - 2, kAntetListaSemnaturi, QString::fromLatin1(c.Antet), 9, true,
               Qt::AlignHCenter | Qt::AlignVCenter);
      if (c.X > 0) mm->Linie(kStangaListaSemnaturi + c.X, y, kStangaListaSemnaturi + c.X, y + kAntetListaSemnaturi);
    }
    y += kAntetListaSemnaturi;
  };
  // A page followed by another carries its running total over to it; the
  // last one closes on the general total above its signatures.
  auto subsol = [&](bool urmeaza) {
    // The footer has a fixed place, starting where the rows must end, however few rows the page
    // holds.
    const double s = kInaltimePagina - kJosListaSemnaturi - kSubsol;
    if (urmeaza)
      mm->Text(kStangaListaSemnaturi, s + 2, 100, 6, QStringLiteral("De reportat: ") + SumaListaSemnaturi(total_), 9,
               true);
    // The page number is the count of records, which is right only while the current page's record
    // is the last one added.
    mm->Text(kStangaListaSemnaturi + 120, s + 2, 70, 6, QStringLiteral("Pagina %1").arg(pagini_.size()), 9, false,
             Qt::AlignRight | Qt::AlignVCenter);
    pagini_.back().TotalSubsol = total_;
  };
  auto paginaNoua = [&](int prima) {
    // The old page is finished first: its footer needs the old mm, and its total goes into the
    // record that is still last. Adding the new record earlier would misnumber the footer.
    if (p) {
      subsol(true);
      raport.EndPage();
    }
    p = &raport.BeginPage();
    mm = std::make_unique<TPaginaMm>(*p, raport);
    // prima is the position in Date of the first row due on this page; a page opened only for the
    // closing block gets Date.size(), one past the last row.
    pagini_.push_back(TPaginaSemnaturi{prima, 0, 0, false});
    y = kSusListaSemnaturi;
  };

  paginaNoua(0);
  // The heading's lines at the top left, each set smaller where it is long,
  // clear of the title below them.
  mm->Text(kStangaListaSemnaturi, y, kLatimeListaSemnaturi, 5, Antet[0], 9, true);
  mm->Text(kStangaListaSemnaturi, y + 5, kLatimeListaSemnaturi, 5, Antet2, 9, false);
  mm->Text(kStangaListaSemnaturi, y + 11, kLatimeListaSemnaturi, 8, QStringLiteral("Lista de semnaturi"), 14, true,
           Qt::AlignCenter);
  mm->Text(kStangaListaSemnaturi, y + 20, kLatimeListaSemnaturi, 6, Luna, 10, false, Qt::AlignCenter);
  y += kTitlu;
  antetColoane();
  for (int i = 0; i < int(Date.size()); ++i) {
    // The first page starts its rows at 10 + 30 + 8 = 48 and takes 32; later pages start at 18 and
    // take 37, the last ending exactly at 277.
    if (y + kRandListaSemnaturi > limita) {
      // The break comes before Detaliu adds row i, so the total carried over covers only rows
      // printed on the page being closed.
      paginaNoua(i);
      antetColoane();
    }
    const TRandSemnaturi& r = Date[size_t(i)];
    // The row numbered "1" restarts the total and the others add to it: 100 then 250 gives 350,
    // and preparing the report again starts from 100, not 450. The rows must therefore pass in
    // order.
    Detaliu(r);
    // The fourth text is empty because that cell is left for the signature.
    const QString texte[] = {r.nr, r.nume, r.suma, QString()};
    for (size_t c = 0; c < 4; ++c) {
      mm->Text(kStangaListaSemnaturi + kColListaSemnaturi[c].X + 1, y, kColListaSemnaturi[c].W - 2, kRandListaSemnaturi,
               texte[c], 9, false, kColListaSemnaturi[c].A);
      mm->Linie(kStangaListaSemnaturi + kColListaSemnaturi[c].X, y, kStangaListaSemnaturi + kColListaSemnaturi[c].X,
                y + kRandListaSemnaturi);
    }
    // Each row draws its left and inner rules, this right edge and its bottom line; its top is the
    // bottom of the row or caption band above.
    mm->Linie(kStangaListaSemnaturi + kLatimeListaSemnaturi, y, kStangaListaSemnaturi + kLatimeListaSemnaturi,
              y + kRandListaSemnaturi);
    mm->Linie(kStangaListaSemnaturi, y + kRandListaSemnaturi, kStangaListaSemnaturi + kLatimeListaSemnaturi,
              y + kRandListaSemnaturi);
    ++pagini_.back().Numar;
    y += kRandListaSemnaturi;
  }
  // Total and signatures stay together. After 27 rows y is 237 and they fit on the first page;
  // after 28 it is 244, 278 passes the limit, and they move to a new page, the old one closing
  // with its carried total.
  if (y + kSumarListaSemnaturi > limita) paginaNoua(int(Date.size()));
  pagini_.back().Sumar = true;
  mm->Text(kStangaListaSemnaturi + 12, y + 2, 98, 6, QStringLiteral("TOTAL GENERAL"), 10, true);
  mm->Text(kStangaListaSemnaturi + 110, y + 2, 34, 6, SumaListaSemnaturi(total_), 10, true,
           Qt::AlignRight | Qt::AlignVCenter);
  for (int s = 0; s < 3; ++s) {
    // The width is split in three equal parts of about 63.3 mm, starting near 10, 73.3 and 136.7.
    // Each takes one caption and name pair from Antet.
    const double x = kStangaListaSemnaturi + s * kLatimeListaSemnaturi / 3;
    mm->Text(x, y + 14, kLatimeListaSemnaturi / 3, 6, Antet[size_t(1 + 2 * s)], 9, true, Qt::AlignCenter);
    mm->Text(x, y + 21, kLatimeListaSemnaturi / 3, 6, Antet[size_t(2 + 2 * s)], 9, false, Qt::AlignCenter);
  }
  // The last page gets its number but no carried total, since the general total already stands
  // above the signatures; its record still receives the sum.
  subsol(false);
  raport.EndPage();
  return raport;
}

// ---- the preview

TForm42::TForm42(TForm41& r, QWidget* owner) : QDialog(owner), Raport(r) {
  std::tie(Preview, BitBtn1, BitBtn2, BitBtn3) = AsazaPrevizualizarea(
      this, QStringLiteral("Form42"), QStringLiteral("Lista de semnaturi"), [this] { Tipareste(); });
}

void TForm42::ShowModal() {
  // Kept in a member because the preview control works on its address for as long as the window is
  // shown.
  pagini_ = Raport.Pregateste();
  ArataPrimaPagina(Preview, &pagini_);
  ArataModal(this);
}

void TForm42::Tipareste() {
  // A separate copy, prepared for this print, so the pages on display are not disturbed. The whole
  // list is printed, with pages counted from 0.
  const platform::Report r = Raport.Pregateste();
  std::vector<int> toate;
  for (int i = 0; i < r.PageCount(); ++i) toate.push_back(i);
  TiparestePaginiRaport(r, toate, QStringLiteral("Lista de semnaturi"));
}

// ---- the command

std::vector<TRandSemnaturi> RanduriSemnaturi(QStringList* Negative) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  // The rest to pay counts the deductions the column rebuild binds: without
  // it a statement just loaded gives other amounts than its own columns.
  stat.ActualizeazaColoanele(0, false);
  calculation::TVariabila* rest = stat.Catalog.Cere("RestDePlata");
  data::TListaAngajati& lista = stat.ListaAngajati();
  std::vector<TRandSemnaturi> r;
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    if (a->Inregistrare()->GetAreContPersonal1()) continue;
    // A new context for each employee, so nothing computed for one reaches the next.
    calculation::TContext X;
    calculation::PregatesteContextul(X, a);
    const int64_t suma = rest->GetValoare(&X);
    // A rest of zero leaves the list silently, while a negative one is reported by name when the
    // caller passes Negative.
    if (suma == 0) continue;
    if (suma < 0) {
      if (Negative)
        *Negative << platform::FromAnsi(a->Inregistrare()->GetNume1()) + QStringLiteral(": ") +
                         SumaListaSemnaturi(suma);
      continue;
    }
    // The number given here is the place among all employees and is replaced below.
    r.push_back({QString::number(i + 1), platform::FromAnsi(a->Inregistrare()->GetNume1()), SumaListaSemnaturi(suma),
                 int32_t(suma)});
  }
  // Skipped employees would leave gaps: if the second of three is left out, 1 and 3 become 1 and
  // 2. It also makes the first row "1", on which Detaliu depends to restart the total.
  for (size_t k = 0; k < r.size(); ++k) r[k].nr = QString::number(k + 1);
  return r;
}

void ElibereazaListaDeSemnaturi() {
  // The preview goes first, as it refers to the report. Deleting a null pointer does nothing, so
  // this also works when nothing was opened.
  delete g_preview.data();
  g_preview = nullptr;
  g_raport.reset();
}

// Null before the first command and after a cancelled one; the pointer is void once the command
// runs again.
TForm41* Form41() { return g_raport.get(); }
TForm42* Form42() { return g_preview.data(); }

void ListaDeSemnaturi(QWidget* Fereastra) {
  // Freed before the question, so a cancelled dialog leaves neither report nor preview behind.
  ElibereazaListaDeSemnaturi();
  std::array<QString, 7> texte;
  {
    TParametriRaportListaSemnaturi p(Fereastra);
    if (p.ShowModal() != 1) return;
    // Copied out because the dialog is destroyed at the end of this block, before the preview
    // opens.
    for (int i = 0; i < 7; ++i) texte[size_t(i)] = p.Edit[size_t(i)]->text();
  }
  g_raport = std::make_unique<TForm41>();
  // The report must exist by now but may still be empty: the preview draws nothing until
  // ShowModal.
  g_preview = new TForm42(*g_raport, Fereastra);
  g_raport->Antet = texte;
  // The heading's second line goes with its first.
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  // A heading typed by the user does not match, and the institution's second line is then not
  // placed under it.
  if (texte[0].trimmed() == platform::FromAnsi(id.PrimaLinie()).trimmed())
    g_raport->Antet2 = platform::FromAnsi(id.ADouaLinie()).trimmed();
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // The name table is indexed by the month number itself, from 1 to 12. A number outside that
  // range gives a blank name instead of reading beyond the table.
  g_raport->Luna =
      QStringLiteral("pentru luna %1 %2")
          .arg(QString::fromLatin1(luna.Luna() >= 1 && luna.Luna() <= 12 ? calculation::NumeLuni[size_t(luna.Luna())]
                                                                         : ""),
               QString::number(luna.An()));
  g_raport->Date.clear();
  QStringList negative;
  g_raport->Date = RanduriSemnaturi(&negative);
  if (!negative.isEmpty())
    platform::ShowMessage(QStringLiteral("Următorii angajaţi au un rest de plată negativ (reţinerile depăşesc venitul) "
                                         "şi nu apar pe lista de semnături:\n") +
                          negative.join(QLatin1Char('\n')) + QStringLiteral("\nVerificaţi-i în statul de plată."));
  // Opened after the warning, and also when no row is left.
  g_preview->ShowModal();
}

}  // namespace month

#include "moc_ListaSemnaturi.cpp"
