/*
 * Builds the employee list as a paged A4 report, shows it in a preview, and prints report files by
 * chosen pages. Umple turns the current employee list into sorted text rows, Pregateste draws
 * them, and the preview keeps the drawn pages while it displays them. Printing from the preview
 * prepares the report anew, saves it to a temporary file and hands that to TQForm1, the same
 * dialog that prints reports saved earlier. The preview holds only a bare pointer to its report,
 * so Umple has to run before Arata and the report must outlive any printing.
 */
#include "month/ListaNominala.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "calculation/DosarInstitutie.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "foundation/WinUtil.h"
#include "foundation/controls/NumarTastat.h"
#include "foundation/forms/FileChooser.h"
#include "foundation/forms/ReportPreview.h"
#include "month/FerestreDocument.h"
#include "month/TiparireRaport.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"
#include "printing/Form7.h"
#include "printing/IdentitateUnitate.h"

namespace month {

// The flags are tested in order and the first one set decides: AS1 and AS2 together give "Contract
// de munca". With none set the cell stays empty.
QString ModIncadrare(bool AS1, bool AS2, bool AS3) {
  if (AS1) return QStringLiteral("Contract de munca");
  if (AS2) return QStringLiteral("Conventie civila");
  if (AS3) return QStringLiteral("Contract de munca");
  return {};
}

std::vector<TRandNominal> RanduriNominale(const std::vector<TAngajatNominal>& Angajati) {
  // Converted once, before sorting, so that the comparison works on ready text. The index in nume
  // is the index in Angajati.
  std::vector<QString> nume;
  for (const TAngajatNominal& a : Angajati) nume.push_back(platform::FromAnsi(a.Nume));
  // Positions are sorted, not the employees, so nume stays aligned with Angajati during the sort.
  // Names Pop, Ana, Pop start as 0, 1, 2 and end as 1, 0, 2: the two equal names keep their order.
  std::vector<size_t> ordine(Angajati.size());
  std::iota(ordine.begin(), ordine.end(), size_t(0));
  std::stable_sort(ordine.begin(), ordine.end(),
                   [&](size_t a, size_t b) { return QString::localeAwareCompare(nume[a], nume[b]) < 0; });
  std::vector<TRandNominal> r;
  // k is the place in the sorted list and ordine[k] the place in the input; the printed number
  // comes from k, so it runs without gaps from 1.
  for (size_t k = 0; k < ordine.size(); ++k) {
    const TAngajatNominal& a = Angajati[ordine[k]];
    // Filled by position in the order NUME, CNP, MOD_INCADRARE, NR. All four are QString, so a
    // swapped pair would still compile.
    r.push_back(
        {nume[ordine[k]], platform::FromAnsi(a.CNP), ModIncadrare(a.AS1, a.AS2, a.AS3), QString::number(k + 1)});
  }
  return r;
}

// Replaces rows and texts completely, so it can be called again after the employees or the
// institution change.
void TListaCNP::Umple() {
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  std::vector<TAngajatNominal> a;
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    const auto* r = lista.GetAngajat(i)->Inregistrare();
    // Also by position: name, numeric code, then the three flags in the order ModIncadrare takes
    // them.
    a.push_back({r->GetNume1(), r->GetCodNumericPersonal1(), r->GetAS11(), r->GetAS21(), r->GetAS31()});
  }
  Date = RanduriNominale(a);
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  Unitate = platform::FromAnsi(id.PrimaLinie());
  Unitate2 = platform::FromAnsi(id.ADouaLinie());
  Secretar = platform::FromAnsi(id.IntocmitDe);
  Director = platform::FromAnsi(id.DirectorUnitate);
  // The secretary's caption comes from the third signature and the director's from the first; the
  // names set above must stay paired with them.
  FunctieSecretar = platform::FromAnsi(printing::TIdentitateUnitate::Functia(id.Semnatura3Functia, "Secretar,"));
  FunctieDirector = platform::FromAnsi(printing::TIdentitateUnitate::Functia(id.Semnatura1Functia, "Director,"));
}

namespace {
// Millimetres. kJos is a position measured from the top of the page, not a margin height: rows may
// reach 287 of A4's 297. kStanga and kLatime together end at 200, leaving 10 on the right.
constexpr double kStanga = 10, kSus = 12, kLatime = 190, kJos = 287, kRand = 7, kAntet = 9, kSumar = 30;
struct ColoanaNom {
  const char* Antet;  // UTF-8
  double X, W;
  Qt::Alignment A;
};
// X is relative to kStanga, and each column starts where the one before it ends: 92 + 45 = 137,
// and the last closes at 137 + 53 = 190, which is kLatime. Pregateste puts its texts in this same
// order.
const ColoanaNom kCol[] = {
    {"Nr.", 0, 12, Qt::AlignRight | Qt::AlignVCenter},
    {"Numele şi prenumele", 12, 80, Qt::AlignLeft | Qt::AlignVCenter},
    {"Codul numeric personal", 92, 45, Qt::AlignHCenter | Qt::AlignVCenter},
    {"Modul de încadrare", 137, 53, Qt::AlignLeft | Qt::AlignVCenter},
};
}  // namespace

// Draws from Date alone and changes nothing in the object, so preview and printing can each call
// it. The lambdas share y, the top of the next thing to draw, and whoever draws a band moves y
// below it.
platform::Report TListaCNP::Pregateste() const {
  platform::Report raport(QPageSize(QPageSize::A4), QPageLayout::Portrait);
  QPainter* p = nullptr;
  std::unique_ptr<TPaginaMm> mm;
  double y = 0;
  auto antet = [&] {
    mm->Cadru(kStanga, y, kLatime, kAntet, 0.4);
    for (const ColoanaNom& c : kCol) {
      mm->Text(kStanga + c.X + 1, y, c.W - 2, kAntet, QString::fromUtf8(c.Antet), 9, true, Qt::AlignCenter);
      // The first column needs no rule, since the frame already draws the left edge.
      if (c.X > 0) mm->Linie(kStanga + c.X, y, kStanga + c.X, y + kAntet);
    }
    y += kAntet;
  };
  // Closes the page in progress, if there is one, and opens the next. mm draws on one page's
  // painter, so it is replaced together with p.
  auto pagina = [&] {
    if (p) raport.EndPage();
    p = &raport.BeginPage();
    mm = std::make_unique<TPaginaMm>(*p, raport);
    y = kSus;
  };
  pagina();
  mm->Text(kStanga, y, kLatime, 6, Unitate, 10, true);
  mm->Text(kStanga, y + 6, kLatime, 5, Unitate2, 9, false);
  mm->Text(kStanga, y + 14, kLatime, 9, QStringLiteral("TABEL NOMINAL CU ANGAJAŢII UNITĂŢII"), 14, true,
           Qt::AlignCenter);
  // The title ends 23 mm below the top margin; 29 leaves a gap of 6 before the column captions.
  y += 29;
  antet();
  for (const TRandNominal& r : Date) {
    // The row's lower edge is tested before drawing. On the first page rows start at 12 + 29 + 9 =
    // 50, so 33 fit; later pages start them at 21 and take 38, the last ending exactly at 287.
    if (y + kRand > kJos) {
      pagina();
      antet();
    }
    const QString texte[] = {r.NR, r.NUME, r.CNP, r.MOD_INCADRARE};
    mm->Cadru(kStanga, y, kLatime, kRand);
    for (size_t c = 0; c < 4; ++c) {
      mm->Text(kStanga + kCol[c].X + 1.5, y, kCol[c].W - 3, kRand, texte[c], 9, false, kCol[c].A);
      if (kCol[c].X > 0) mm->Linie(kStanga + kCol[c].X, y, kStanga + kCol[c].X, y + kRand);
    }
    y += kRand;
  }
  // The signature block is kept whole. After 29 rows y is 253 and it fits on the first page; after
  // 30 rows y is 260, 290 passes the limit, and it goes to a new page without column captions.
  if (y + kSumar > kJos) pagina();
  mm->Text(kStanga, y + 10, 80, 6, FunctieSecretar, 10, true, Qt::AlignCenter);
  mm->Text(kStanga, y + 17, 80, 6, Secretar, 10, false, Qt::AlignCenter);
  mm->Text(kStanga + 110, y + 10, 80, 6, FunctieDirector, 10, true, Qt::AlignCenter);
  mm->Text(kStanga + 110, y + 17, 80, 6, Director, 10, false, Qt::AlignCenter);
  raport.EndPage();
  return raport;
}

// ---- the preview

TListaNominalaView::TListaNominalaView(QWidget* owner) : QDialog(owner) {
  // The tuple is taken by position: the preview control first, then the buttons for back, forward
  // and print.
  std::tie(Preview, BitBtn1, BitBtn2, BitBtn3) =
      AsazaPrevizualizarea(this, QStringLiteral("ListaNominalaView"),
                           QStringLiteral("Lista nominala cu angajatii unitatii"), [this] { Tipareste(); });
}

void TListaNominalaView::Arata(TListaCNP* r) {
  Raport = r;
  // The pages are kept in a member because the preview control receives only their address. r is
  // dereferenced at once, so it must not be null.
  pagini_ = std::make_unique<platform::Report>(r->Pregateste());
  ArataPrimaPagina(Preview, pagini_.get());
}

void TListaNominalaView::ShowModal() { ArataModal(this); }

QString TListaNominalaView::Tipareste() {
  // Without a report attached by Arata there is nothing to print, and the answer is an empty name.
  if (!Raport) return {};
  const QString fisier = platform::FromAnsi(foundation::NumeFisierTemporarUnic("QRP", "TMP"));
  // Prepared again rather than taken from pagini_, so the print follows what Raport holds at this
  // moment.
  Raport->Pregateste().SaveToFile(fisier);
  TQForm1 f(this);
  f.Titlu = QStringLiteral("Lista nominala");
  f.EditFisier->setText(fisier);
  f.EditDeLa->setText(QStringLiteral("1"));
  // A last page beyond the end is cut to the real page count by PaginiDeTiparit, so this means "to
  // the end".
  f.EditPanaLa->setText(QStringLiteral("9999"));
  f.Tipareste();
  // Printed: the temporary has served and would pile up with every print.
  platform::DeleteFile(fisier);
  // The name identifies the job only; the file was deleted just above and must not be opened
  // through it.
  return fisier;
}

void StergeTemporareQRP() {
  const std::unique_ptr<platform::SafeDir> dir =
      platform::SafeDir::Open(platform::NativePath(platform::TemporaryFolder().left(512)));
  // A folder that cannot be opened ends the clean-up quietly.
  if (!dir) return;
  // Windows matches the pattern in any letter case; the names are removed as
  // themselves (a link among them too, named), never followed.
  for (const platform::SafeDir::Entry& e : dir->List()) {
    // The upper-case copy serves only the comparison, so "qrp1a.tmp" matches too; the removal uses
    // the name as listed. Folders are left alone even when their name matches.
    const QString n = e.Name.toUpper();
    if (e.Kind != platform::FsKind::Folder && n.startsWith(QLatin1String("QRP")) && n.endsWith(QLatin1String(".TMP")))
      dir->Remove(e.Name);
  }
}

// ---- saved report files

std::vector<int> PaginiDeTiparit(int NumarPagini, int N1, int N2, bool Invers, int Paritate,
                                 const std::vector<bool>& Bifate) {
  // The range is cut to the pages that exist: 0 to 9999 in a report of 3 pages becomes 1 to 3.
  // When N1 is then above N2, neither loop runs and the result is empty.
  if (N1 < 1) N1 = 1;
  if (N2 > NumarPagini) N2 = NumarPagini;
  auto paritate = [Paritate](int p) {
    return Paritate == 0 || (Paritate == 1 && p % 2 == 0) || (Paritate == 2 && p % 2 == 1);
  };
  std::vector<int> r;
  // With 5 pages, range 2 to 5, page 3 unticked and no parity, normal order gives 2, 4, 5 and
  // reverse order 5, 4, 3, 2, because ticks count only in normal order. A page beyond the end of
  // Bifate counts as unticked.
  if (!Invers) {
    for (int p = N1; p <= N2; ++p)
      if (p - 1 < int(Bifate.size()) && Bifate[size_t(p - 1)] && paritate(p)) r.push_back(p);
  } else {
    for (int p = N2; p >= N1; --p)
      if (paritate(p)) r.push_back(p);
  }
  return r;
}

TQForm1::TQForm1(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("QForm1"));
  setWindowTitle(QStringLiteral("Tipareste QRP"));
  auto* g = new QGridLayout(this);
  auto edit = [&](const char* nume) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nume));
    return e;
  };
  EditFisier = edit("Edit1");
  EditDeLa = edit("Edit2");
  EditDeLa->setText(QStringLiteral("1"));
  EditPanaLa = edit("Edit3");
  // The pages are whole numbers from 1: a text read in part would print
  // other pages than those typed.
  for (QLineEdit* e : {EditDeLa, EditPanaLa}) e->setValidator(new foundation::TValidatorNumeric(e, 0, false));
  ButonBrowse = new QPushButton(QStringLiteral("Browse"), this);
  ButonBrowse->setObjectName(QStringLiteral("Button1"));
  g->addWidget(new QLabel(QStringLiteral("Fisier:"), this), 0, 0);
  g->addWidget(EditFisier, 0, 1, 1, 3);
  g->addWidget(ButonBrowse, 0, 4);
  g->addWidget(new QLabel(QStringLiteral("De la pagina:"), this), 1, 0);
  g->addWidget(EditDeLa, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Pana la pagina:"), this), 1, 2);
  g->addWidget(EditPanaLa, 1, 3);
  OrdineInversa = new QCheckBox(QStringLiteral("Ordine inversa"), this);
  OrdineInversa->setObjectName(QStringLiteral("CheckBox1"));
  g->addWidget(OrdineInversa, 1, 4);
  Toate = new QRadioButton(QStringLiteral("Toate"), this);
  Pare = new QRadioButton(QStringLiteral("Pare"), this);
  Impare = new QRadioButton(QStringLiteral("Impare"), this);
  // The three buttons share a parent, so Qt lets only one be checked; Tipareste relies on that
  // when it derives the parity.
  Toate->setChecked(true);
  g->addWidget(Toate, 2, 1);
  g->addWidget(Pare, 2, 2);
  g->addWidget(Impare, 2, 3);
  ButonPrevizualizare = new QPushButton(QStringLiteral("Previzualizare"), this);
  ButonPrevizualizare->setObjectName(QStringLiteral("Button2"));
  ButonTipareste = new QPushButton(QStringLiteral("Tipareste"), this);
  ButonTipareste->setObjectName(QStringLiteral("Button3"));
  g->addWidget(ButonPrevizualizare, 3, 3);
  g->addWidget(ButonTipareste, 3, 4);
  connect(ButonBrowse, &QPushButton::clicked, this, &TQForm1::Browse);
  connect(ButonPrevizualizare, &QPushButton::clicked, this, &TQForm1::Previzualizare);
  connect(ButonTipareste, &QPushButton::clicked, this, [this] { FaSiArataEroarea([this] { Tipareste(); }); });
}

bool TQForm1::Incarca() {
  // The first successful load is final for this dialog. Preview and printing both pass through
  // here, and later calls reuse the pages already read.
  if (raport_) return true;
  if (!platform::FileExists(EditFisier->text())) {
    platform::ShowMessage(QStringLiteral("QRP-ul nu exista!"));
    return false;
  }
  raport_ = std::make_unique<platform::Report>(platform::Report::LoadFromFile(EditFisier->text()));
  // Locked only after loading has succeeded, so the name shown stays that of the loaded pages,
  // while a missing file can still be corrected.
  EditFisier->setEnabled(false);
  ButonBrowse->setEnabled(false);
  return true;
}

void TQForm1::Browse() {
  if (platform::IsHeadless()) return;
  const QString f =
      foundation::ChooseFile(this, {QStringLiteral("OpenDialogQRP"), QString(), QStringLiteral("QRP-uri (*.qrp)"),
                                    calculation::DosarulInstitutiei()});
  if (f.isEmpty()) return;
  EditFisier->setText(platform::WindowsPath(f));
  // Larger than the page count of ordinary files and cut down when printing, so a newly chosen
  // file is printed to its end by default.
  EditPanaLa->setText(QStringLiteral("99999"));
}

void TQForm1::Previzualizare() {
  if (!Incarca()) return;
  foundation::TVizualizareRaport v(this);
  // The rejection is queued, not called: a zero timer fires only when an event loop runs, so the
  // next line is reached first.
  if (AnuntaFaraEcran(&v)) QTimer::singleShot(0, &v, &QDialog::reject);
  v.AfiseazaFisier(EditFisier->text());
}

QString TQForm1::TitluLucrare() const {
  // A title made only of spaces counts as none; any other is returned as it was typed, untrimmed.
  if (!Titlu.trimmed().isEmpty()) return Titlu;
  // A saved report is named after its file, without the folder and the extension.
  const QString nume = platform::ExtractFileName(EditFisier->text());
  // Only the last extension goes: "stat.mai.qrp" gives "stat.mai". A name without a dot, or with
  // its only dot in front, is kept whole.
  const int punct = nume.lastIndexOf(QLatin1Char('.'));
  return punct > 0 ? nume.left(punct) : nume;
}

// Checks the range, loads the file, lets the user tick pages, then prints. An empty answer covers
// a refused number, a missing file, a cancelled choice and a selection that leaves no page.
std::vector<int> TQForm1::Tipareste() {
  int capete[2] = {0, 0};
  const QLineEdit* campuri[2] = {EditDeLa, EditPanaLa};
  for (int i = 0; i < 2; ++i) {
    const QString t = campuri[i]->text().trimmed();
    const std::optional<int64_t> v = foundation::ValoareTastata(t, 0);
    // A blank field is not refused and counts as 0 when no value is read: as first page that
    // becomes 1, as last page it selects nothing.
    if (!t.isEmpty() && (!v || *v < 0 || *v > INT32_MAX)) {
      const QString camp = foundation::NumeleCampului(campuri[i]);
      QString motiv = foundation::MotivNumarNecitit(camp, t, 0);
      // Used only when the text was readable and the first explanation is therefore empty; -1
      // stands in for a missing value, being outside the range as well.
      if (motiv.isEmpty()) motiv = foundation::MotivNumarInAfaraDomeniului(camp, t, v.value_or(-1), 0, INT32_MAX, 0);
      platform::ShowMessage(motiv);
      return {};
    }
    capete[i] = int(v.value_or(0));
  }
  const int n1 = capete[0];
  const int n2 = capete[1];
  // Loading comes after the number checks, so a mistyped page does not lock the file field.
  if (!Incarca()) return {};
  printing::TForm7& f7 = printing::Form7();
  // Form7 is a shared window, so its own caption is kept here and put back after the choice.
  const QString titlu = f7.windowTitle();
  // The page choice says which document it prints.
  f7.setWindowTitle(QStringLiteral("Tiparire ") + TitluLucrare());
  QStringList pagini;
  for (int i = 1; i <= raport_->PageCount(); ++i) pagini << QStringLiteral("Pagina %1").arg(i);
  f7.UmpleLista(pagini);
  // Set before showing, so that leaving the window in any way that does not clear it counts as a
  // cancellation.
  f7.Anulat = true;
  f7.ShowModal();
  f7.setWindowTitle(titlu);
  if (f7.Anulat) return {};
  std::vector<bool> bifate;
  // Counted from 0 here: bifate[0] is page 1, as PaginiDeTiparit expects.
  for (int i = 0; i < f7.NumarPagini(); ++i) bifate.push_back(f7.Bifat(i));
  const std::vector<int> alese = PaginiDeTiparit(raport_->PageCount(), n1, n2, OrdineInversa->isChecked(),
                                                 Pare->isChecked()     ? 1
                                                 : Impare->isChecked() ? 2
                                                                       : 0,
                                                 bifate);
  std::vector<int> indecsi;
  // The chosen pages are numbered from 1, the printing takes positions from 0: pages 2 and 4
  // become 1 and 3.
  for (int p : alese) indecsi.push_back(p - 1);
  // The paper of the file's own pages: a portrait list is not stretched
  // over a landscape sheet.
  TiparestePaginiRaport(*raport_, indecsi, TitluLucrare(), raport_->Orientation() == QPageLayout::Landscape);
  return alese;
}

// ---- the command

TListaNominalaView& ListaNominalaView() {
  // The QPointer turns null when the window is destroyed elsewhere, and the next call then makes a
  // new one instead of returning a dead reference.
  static QPointer<TListaNominalaView> w;
  if (!w) w = new TListaNominalaView;
  return *w;
}

void ListaNominala(QWidget* Fereastra) {
  // A window of its own for each command, apart from the kept one. raport is declared later and so
  // destroyed first: nothing in the view's destruction may read Raport.
  auto view = std::make_unique<TListaNominalaView>(Fereastra);
  TListaCNP raport;
  raport.Umple();
  view->Arata(&raport);
  view->ShowModal();
}

}  // namespace month

#include "moc_ListaNominala.cpp"
