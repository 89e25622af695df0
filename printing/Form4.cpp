/*
 * Shows the staffing table in an on-screen grid and hands that grid's texts on to the printer, the
 * CSV file and the STATOCT transfer. The window builds Tabel once, copies it into the grid, and
 * from then on reads the texts back from the grid, so what was typed there goes out too. Tabel
 * still supplies the column definitions, the sums, the total flags and the employees, all found by
 * row or column index, so the grid must keep Tabel's order of rows and columns. StatDeFunctiuni
 * creates the window and discards it when the build failed; closing the window frees it.
 */
#include "printing/Form4.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/WindowPlacement.h"
#include "foundation/forms/FileChooser.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "printing/IdentitateUnitate.h"
#include "printing/SuperStringGrid.h"
#include "printing/TransferStatoct.h"

namespace printing {

using platform::FromAnsi;
using platform::ToAnsi;

// ------------------------------------------------------------ TForm27

TForm27::TForm27(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Form27"));
  auto* l = new QVBoxLayout(this);
  // Without margins the edit fills the whole dialog, so the size set in Editeaza is the size of
  // the editor itself.
  l->setContentsMargins(0, 0, 0, 0);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  l->addWidget(Edit1);
  connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

// Text is written only after Enter, so a caller may ignore the result and go on using its string:
// after a cancel it still holds the old text.
bool TForm27::Editeaza(QString& Text, const QPoint& Colt, int Inaltime) {
  if (platform::IsHeadless()) return false;
  Edit1->setText(Text);
  Edit1->selectAll();
  setFixedSize(242, Inaltime);
  move(Colt);
  if (exec() != QDialog::Accepted) return false;
  Text = Edit1->text();
  return true;
}

// ------------------------------------------------------------ pure helpers

TGrilaTexte GrilaDeTiparit(const std::vector<std::vector<AnsiString>>& Celule) {
  TGrilaTexte g;
  // Row 0 holds the captions, which the printer takes from the column definitions instead.
  // Dropping it also lines the rows up with the sums: the printer adds block row r + 1 for print
  // row r, so print row 0 is table row 1. A table with no data rows gives an empty grid, for which
  // the printer makes no page.
  for (size_t r = 1; r < Celule.size(); ++r) {
    std::vector<AnsiString> rind = Celule[r];
    // The placeholders matter to the page layout: it turns a truly empty cell into "*" on the
    // first page and in rows whose first cell starts with '*'. A single blank is not empty and so
    // prints as blank.
    for (size_t c = 0; c < rind.size(); ++c)
      if (rind[c].empty()) rind[c] = c == 0 ? "--" : " ";
    g.push_back(std::move(rind));
  }
  return g;
}

// Row 0 is exported as well, unlike in printing, and the '|' in its captions is kept. A row of
// "1", "" and "1.234" becomes "1;;1234": an empty cell still keeps its place between the
// separators.
std::vector<AnsiString> LiniiCSV(const std::vector<std::vector<AnsiString>>& Celule) {
  std::vector<AnsiString> linii;
  linii.reserve(Celule.size());
  for (const auto& rind : Celule) {
    AnsiString l;
    for (size_t c = 0; c < rind.size(); ++c) {
      if (c > 0) l += ';';
      for (char ch : rind[c])
        if (ch != ',' && ch != '.') l += ch;
    }
    linii.push_back(std::move(l));
  }
  return linii;
}

// The bytes are copied as they are, with no conversion, so the lines must already be in the code
// page the file is to have. The last line ends in CRLF too. The whole content is put together
// first and written in a single call.
void SalveazaLinii(const QString& CaleNativa, const std::vector<AnsiString>& Linii) {
  QByteArray continut;
  for (const AnsiString& l : Linii) {
    continut.append(l.data(), static_cast<qsizetype>(l.size()));
    continut.append("\r\n");
  }
  platform::WriteNativeFileAtomically(CaleNativa, continut);
}

void TiparesteStatDeFunctiuni(const std::vector<std::vector<AnsiString>>& Celule, const TDefinitiiColoane& Definitii,
                              int32_t PrimaColoanaNumerica, const TSmartBloc& Sume) {
  const TGrilaTexte grila = GrilaDeTiparit(Celule);
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // Must stay ahead of the NumeLuni lookup below, which uses the month as an index.
  if (luna.Luna() < 1 || luna.Luna() > 12) throw platform::Exception(QStringLiteral("Anula are numai 12 luni!"));
  const TIdentitateUnitate id = IdentitateUnitate();
  // The layout reads these by position: 0 year, 1 month name, 2 and 3 the heading lines used when
  // the unit gives none of its own, 4 the director's name printed after the title in 6, 5 the
  // preparer's name. A text inserted in the middle would shift the others into wrong places on the
  // page.
  const std::vector<AnsiString> texte = {std::to_string(luna.An()),
                                         calculation::NumeLuni[static_cast<size_t>(luna.Luna())],
                                         id.DenumireUnitate,
                                         id.AdresaUnitate,
                                         id.DirectorUnitate,
                                         id.IntocmitDe,
                                         ToAnsi(FromAnsi(id.TitluConducator).toUpper()) + ", "};
  // Model 1 selects the title, fonts and document name of the staffing table. PrimaColoanaNumerica
  // is the table column that matches column 0 of Sume: if it is 7, column 9 is totalled from block
  // column 2.
  TiparesteDocumentDinGrid(grila, Definitii, texte, 1, PrimaColoanaNumerica, &Sume, id);
}

// ------------------------------------------------------------ TForm4

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Stat de functiuni (previzualizare)"));
  // The window frees itself in closeEvent, after the opener has been called back.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(1000, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bara = new QWidget(this);
  bara->setObjectName(QStringLiteral("ToolBar1"));
  auto* b = new QHBoxLayout(bara);
  b->setContentsMargins(4, 4, 4, 4);
  BitBtn1 = new QPushButton(QStringLiteral("TIPARESTE"), bara);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  Button1 = new QPushButton(QStringLiteral("Transfer in STATOCT"), bara);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Export in format CSV"), bara);
  Button2->setObjectName(QStringLiteral("Button2"));
  b->addWidget(BitBtn1);
  b->addWidget(Button1);
  b->addWidget(Button2);
  b->addStretch(1);
  layout->addWidget(bara);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Created without a parent; the tab widget takes ownership in addTab.
  Stat = new TSuperStringGrid;
  Stat->setObjectName(QStringLiteral("Stat"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  Stat->setFont(font);
  Stat->installEventFilter(this);
  Stat->SmartDrawCell = [this](QPainter& p, const QString& text, int col, int row, QStyle::State st, const QRect& r,
                               QColor&, bool& gata) {
    Deseneaza(p, text, col, row, st & QStyle::State_Selected, r);
    gata = true;
  };
  PageControl1->addTab(Stat, QStringLiteral("Stat de functiuni"));
  ListBox1 = new QListWidget;
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  PageControl1->addTab(ListBox1, QStringLiteral("Lista rapoarte"));
  layout->addWidget(PageControl1, 1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  layout->addWidget(StatusBar1);

  // Wraps a button's action so that a platform::Exception ends as a message instead of leaving the
  // slot and entering Qt's event loop. The inner lambda copies f, because sigur's own parameter is
  // gone by the time the button is clicked.
  auto sigur = [](auto f) {
    return [f] {
      try {
        f();
      } catch (const platform::Exception& e) {
        platform::ShowMessage(e.Message());
      }
    };
  };
  connect(BitBtn1, &QPushButton::clicked, this, sigur([this] { Tipareste(); }));
  connect(Button1, &QPushButton::clicked, this, sigur([this] { Transfer(); }));
  connect(Button2, &QPushButton::clicked, this, sigur([this] { ExportCSV(); }));
  foundation::EscapeCaRenunt(this);
  AlegeFisierCSV = [this]() -> QString {
    // In the institution's folder, where its other files are, not wherever
    // the program was started from.
    return foundation::ChooseFile(this, {QStringLiteral("SaveDialogCSV"), QStringLiteral("Export in format CSV"),
                                         QStringLiteral("Fisier cu tabel separat prin virgula (*.csv)"),
                                         DosarInstitutie(), true, QStringLiteral("csv")});
  };

  // Comes last because Umple writes into the grid and the report list made above. After a failed
  // build both stay empty and Esuat tells the opener to drop the window.
  Tabel = ConstruiesteStatDeFunctiuni();
  Esuat = Tabel.Esuat;
  if (!Esuat) Umple();
}

TForm4::~TForm4() = default;

void TForm4::Umple() {
  const auto& celule = Tabel.Celule;
  const int rinduri = static_cast<int>(celule.size());
  // The column count comes from the header row, and the loop below reads that many cells from each
  // row, so no row may be shorter than row 0.
  const int coloane = rinduri > 0 ? static_cast<int>(celule[0].size()) : 0;
  TModelGrila& m = Stat->Model();
  m.IncepeActualizarea();
  m.SetColCount(coloane);
  m.SetRowCount(rinduri);
  std::vector<int> latime(static_cast<size_t>(coloane), 0);
  const QFontMetrics fm(Stat->font());
  for (int r = 0; r < rinduri; ++r)
    for (int c = 0; c < coloane; ++c) {
      const QString t = FromAnsi(celule[static_cast<size_t>(r)][static_cast<size_t>(c)]);
      m.SetCells(c, r, t);
      // The first '|' splits a text into an upper and a lower line, as Deseneaza draws it; "A|B|C"
      // gives "A" and "B|C". The column therefore needs the wider of the two lines, not their sum,
      // and "qq" adds some air at the sides.
      const int bara = t.indexOf(QLatin1Char('|'));
      const QString sus = bara < 0 ? t : t.left(bara);
      const QString jos = bara < 0 ? t : t.mid(bara + 1);
      int& w = latime[static_cast<size_t>(c)];
      w = std::max(
          {w, fm.horizontalAdvance(sus + QStringLiteral("qq")), fm.horizontalAdvance(jos + QStringLiteral("qq"))});
    }
  m.TerminaActualizarea();
  for (int c = 0; c < coloane; ++c) Stat->SetColWidth(c, latime[static_cast<size_t>(c)]);
  // The header row is twice as high to hold two-line captions: with a font height of 15, h is 21
  // and the header gets 42.
  const int h = fm.height() + 6;
  for (int r = 0; r < rinduri; ++r) Stat->SetRowHeight(r, r == 0 ? 2 * h : h);
  ListBox1->clear();
  for (const AnsiString& l : Tabel.Rapoarte) ListBox1->addItem(FromAnsi(l));
}

// Paints one cell in layers: background, then text, then border lines on top, so the order of the
// steps matters.
void TForm4::Deseneaza(QPainter& p, const QString& text, int col, int row, bool selectat, const QRect& r) {
  const int rinduri = Stat->RowCount();
  const int coloane = Stat->ColCount();
  const bool totalRand =
      row > 0 && row < static_cast<int>(Tabel.RanduriTotal.size()) && Tabel.RanduriTotal[static_cast<size_t>(row)] == 1;
  // RanduriTotal is indexed by the grid row itself, but ColoaneTotal is shifted by one: grid
  // column 1 looks at entry 0.
  const bool totalColoana = col > 0 && col - 1 < static_cast<int>(Tabel.ColoaneTotal.size()) &&
                            Tabel.ColoaneTotal[static_cast<size_t>(col - 1)];
  const QPalette& pal = Stat->palette();
  QColor fond = pal.color(QPalette::Base);
  QColor scris = pal.color(QPalette::Text);
  // The first matching case wins: selection, then the fixed look of the first row, the first two
  // columns and the last row, then the totals. Within the fixed parts only a total row turns cyan,
  // so the caption of a total column keeps the header colour.
  if (selectat) {
    fond = pal.color(QPalette::Highlight);
    scris = pal.color(QPalette::HighlightedText);
  } else if (row == 0 || col == 0 || col == 1 || row == rinduri - 1) {
    fond = totalRand ? QColor(Qt::cyan) : pal.color(QPalette::ToolTipBase);
  } else if (totalColoana || totalRand) {
    fond = QColor(Qt::cyan);
  }
  p.fillRect(r, fond);
  p.setClipRect(r);
  p.setPen(scris);
  p.setFont(Stat->font());
  const int bara = text.indexOf(QLatin1Char('|'));
  if (bara < 0) {
    p.drawText(r, Qt::AlignCenter, text);
  } else {
    // The two halves meet without overlapping: a cell with top 0 and height 42 gives rows 0 to 20
    // and 21 to 41.
    QRect sus = r, jos = r;
    sus.setBottom(r.top() + r.height() / 2 - 1);
    jos.setTop(r.top() + r.height() / 2);
    p.drawText(sus, Qt::AlignCenter, text.left(bara));
    p.drawText(jos, Qt::AlignCenter, text.mid(bara + 1));
  }
  // Lines: silver single ones, black double ones around the fixed parts.
  auto dubla = [&p](QPoint a, QPoint b, QPoint pas) {
    p.drawLine(a, b);
    p.drawLine(a + pas, b + pas);
  };
  // Each cell draws its own left and top edges. Right edges are added only at column 1 and the
  // last column, and bottom edges only in the last row, where no neighbour below would draw them.
  if (col == 0) {
    p.setPen(Qt::black);
    dubla(r.topLeft(), r.bottomLeft(), QPoint(1, 0));
  } else {
    p.setPen(QColor(Qt::lightGray));
    p.drawLine(r.topLeft(), r.bottomLeft());
  }
  if (col == 1 || col == coloane - 1) {
    p.setPen(Qt::black);
    dubla(r.topRight(), r.bottomRight(), QPoint(-1, 0));
  }
  if (row == 0 || row == 1 || row == rinduri - 1) {
    p.setPen(Qt::black);
    dubla(r.topLeft(), r.topRight(), QPoint(0, 1));
  } else {
    p.setPen(QColor(Qt::lightGray));
    p.drawLine(r.topLeft(), r.topRight());
  }
  if (row == rinduri - 1) {
    p.setPen(Qt::black);
    dubla(r.bottomLeft(), r.bottomRight(), QPoint(0, -1));
  }
}

std::vector<std::vector<AnsiString>> TForm4::Celule() const {
  std::vector<std::vector<AnsiString>> c(static_cast<size_t>(Stat->RowCount()));
  for (int r = 0; r < Stat->RowCount(); ++r)
    for (int k = 0; k < Stat->ColCount(); ++k) c[static_cast<size_t>(r)].push_back(ToAnsi(Stat->Cells(k, r)));
  return c;
}

void TForm4::Tipareste() {
  TiparesteStatDeFunctiuni(Celule(), Tabel.DefinitiiTiparire, Tabel.PrimaColoanaNumerica, *Tabel.Sume);
}

void TForm4::ExportCSV() {
  // An unset chooser counts as a cancel, like an empty path: nothing is written.
  const QString f = AlegeFisierCSV ? AlegeFisierCSV() : QString();
  if (f.isEmpty()) return;
  SalveazaLinii(f, LiniiCSV(Celule()));
}

// The active institution's data folder; the statement's own folder when no
// shell has set it (the tools).
static AnsiString CaleInstitutie() {
  return data::CaleDate.empty() ? calculation::StatDePlataCurent().DirectorDate : data::CaleDate;
}

QString TForm4::DosarInstitutie() const { return platform::NativePath(FromAnsi(CaleInstitutie())); }

// Entry r of Tabel.Angajati belongs to grid row r, so the cells are passed with the header row
// still in place.
void TForm4::Transfer() { TransferStatoct(Celule(), Tabel.Angajati, Tabel.Index, FromAnsi(CaleInstitutie())); }

// Finds the employee and the record field behind the current cell, lets the user edit the text,
// then stores it in both grid and record. The header, rows without a running number, rows without
// an employee and rows for a function other than the employee's base one are left alone.
void TForm4::EditeazaCelula() {
  const int row = Stat->Row(), col = Stat->Col();
  if (row < 1 || col < 0) return;
  if (Stat->Cells(0, row).trimmed().isEmpty()) return;
  // The employee the row was built from, never another one of the same name.
  data::TAngajat* a =
      row < static_cast<int>(Tabel.Angajati.size()) ? Tabel.Angajati[static_cast<size_t>(row)] : nullptr;
  if (!a) return;
  const data::TFunctie* baza = nullptr;
  {
    data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
    const int32_t i = a->IndexFunctieBaza();
    // An index outside the list leaves baza null, and the check below then ends the edit.
    if (i >= 0 && i < f.NumarFunctii()) baza = f.GetFunctie(i);
  }
  if (!baza || ToAnsi(Stat->Cells(2, row)) != baza->Nume) return;
  const bool didactic = a->EsteDidactic();
  auto* rec = a->Inregistrare();
  data::TIncadrareNondidactica* nd = didactic ? nullptr : a->GetFunctiaNondidacticaBaza();
  // Stays empty for a column that cannot be edited, which is tested before the editor opens. The
  // same column may lead to different fields: column 4 sets Specialitatea1 for teaching staff and
  // s21 of the base post for others, while column 3 is editable only for the latter.
  std::function<void(const AnsiString&)> scrie;
  switch (col) {
    case 3:
      if (!didactic) scrie = [nd](const AnsiString& t) { nd->Inregistrare()->Sets11(t); };
      break;
    case 4:
      if (didactic)
        scrie = [rec](const AnsiString& t) { rec->SetSpecialitatea1(t); };
      else
        scrie = [nd](const AnsiString& t) { nd->Inregistrare()->Sets21(t); };
      break;
    case 5:
      if (didactic)
        scrie = [rec](const AnsiString& t) { rec->SetTitular1(t); };
      else
        scrie = [nd](const AnsiString& t) { nd->Inregistrare()->Sets31(t); };
      break;
    case 6:
      if (!didactic) scrie = [nd](const AnsiString& t) { nd->Inregistrare()->Sets41(t); };
      break;
    case 11:
      if (didactic)
        scrie = [rec](const AnsiString& t) { rec->SetContinutulNormei1(t); };
      else
        scrie = [nd](const AnsiString& t) { nd->Inregistrare()->Sets51(t); };
      break;
    default:
      break;
  }
  if (!scrie) return;
  QString text = Stat->Cells(col, row);
  TForm27 f(this);
  const QRect celula = Stat->CellRect(col, row);
  // The editor is a top-level window, so the cell's corner is converted from viewport to screen
  // coordinates.
  f.Editeaza(text, Stat->viewport()->mapToGlobal(celula.topLeft()), Stat->verticalHeader()->defaultSectionSize());
  Stat->SetCells(col, row, text);
  scrie(ToAnsi(text));
}

bool TForm4::eventFilter(QObject* o, QEvent* e) {
  if (o == Stat && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      try {
        EditeazaCelula();
      } catch (const platform::Exception& ex) {
        platform::ShowMessage(ex.Message());
      }
      // Consumes Enter even when the cell was not editable, so the grid does not act on it as
      // well.
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void TForm4::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window can be shown again after being hidden; centring only the first time keeps the place
  // the user moved it to.
  if (!centrat_) {
    centrat_ = true;
    foundation::CentreazaFereastra(this, false);
  }
}

void TForm4::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (LaInchidere) LaInchidere();
  // Deletion waits for the event loop because this object's own close handling is still running.
  deleteLater();
}

// The window owns itself, so the returned pointer is valid only until it closes.
TForm4* StatDeFunctiuni(std::function<void()> LaInchidere) {
  TForm4* f = nullptr;
  try {
    f = new TForm4;
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
    return nullptr;
  }
  if (f->Esuat) {
    delete f;
    return nullptr;
  }
  // Set only after a successful build: on failure the callback does not run, and the null result
  // is the caller's only sign to show itself again.
  f->LaInchidere = std::move(LaInchidere);
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", f->windowTitle().toUtf8().constData());
  }
  f->show();
  return f;
}

}  // namespace printing

#include "moc_Form4.cpp"
