#include "month/StatDePlata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "foundation/UVistaKey.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "month/CheiDeControl.h"
#include "month/ColoaneFisier.h"
#include "month/FerestreStat.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "printing/DeviceContext.h"
#include "printing/IdentitateUnitate.h"
#include "printing/SuperStringGrid.h"
#include "shell/QuickChangeSDP.h"

namespace month {

namespace {

const QString kStatistica = QStringLiteral("\\Software\\Morvane\\Quendel\\Statistica");

int64_t CitesteMPA() {
  try {
    platform::TRegistry r(foundation::CheiaRadacina());
    r.OpenKey(kStatistica, true);
    return r.ReadInteger(QStringLiteral("MPA"));
  } catch (const platform::Exception&) {
    return 1000;
  }
}

void ScrieMPA(int64_t mpa) {
  try {
    platform::TRegistry r(foundation::CheiaRadacina());
    r.OpenKey(kStatistica, true);
    r.WriteInteger(QStringLiteral("MPA"), static_cast<int>(mpa));
  } catch (const platform::Exception&) {
  }
}

int64_t MsDinZi() {
  const QTime t = QTime::currentTime();
  return ((t.hour() * 60 + t.minute()) * 60 + t.second()) * 1000LL + t.msec();
}

}  // namespace

bool CitesteModDezvoltator() {
  platform::TRegistry r(foundation::CheiaRadacina());
  if (!r.KeyExists(QStringLiteral("\\software\\Morvane\\Home Debug"))) return false;
  if (!r.OpenKeyReadOnly(QStringLiteral("\\software\\Morvane\\Home Debug"))) return false;
  try {
    return r.ReadString(QStringLiteral("Debug")) == QLatin1String("Yes");
  } catch (const platform::Exception&) {
    return false;
  }
}

TStatDePlata::TStatDePlata(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("StatDePlata"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  calculation::TImageColection* s = calculation::StatCurent();
  if (!s) throw platform::Exception(QStringLiteral("Nu exista un stat de plata curent"));

  auto* central = new QWidget(this);
  auto* l = new QVBoxLayout(central);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  QuickChangeSDP1 = new shell::TQuickChangeSDP(central);
  QuickChangeSDP1->setObjectName(QStringLiteral("QuickChangeSDP1"));
  QuickChangeSDP1->OnChange = [this] {
    if (LaSchimbareaUnitatii)
      LaSchimbareaUnitatii(*this);
    else
      Inlocuieste(FereastraLunii);
  };
  l->addWidget(QuickChangeSDP1);
  Panel1 = new QWidget(central);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* p = new QHBoxLayout(Panel1);
  SpeedButton2 = new QToolButton(Panel1);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  SpeedButton2->setToolTip(QStringLiteral("Valoarea poate fi modificata"));
  SpeedButton2->setEnabled(false);
  SpeedButton3 = new QPushButton(QStringLiteral("Tipareste"), Panel1);
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  Label2 = new QLabel(Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(Panel1);
  Label3->setObjectName(QStringLiteral("Label3"));
  p->addWidget(SpeedButton2);
  p->addWidget(SpeedButton3);
  p->addSpacing(20);
  p->addWidget(Label2);
  p->addSpacing(20);
  p->addWidget(Label3);
  p->addStretch();
  Stat = new printing::TSuperStringGrid(central);
  Stat->setObjectName(QStringLiteral("Stat"));
  l->addWidget(Panel1);
  l->addWidget(Stat, 1);
  setCentralWidget(central);
  statusBar()->showMessage(QString());

  Memo1 = new QPlainTextEdit(Stat);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setGeometry(40, 60, 620, 170);
  Memo1->hide();
  Memo1->viewport()->installEventFilter(this);

  Editor = new foundation::TKYTEdit(Stat->viewport());
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->SetZecimale(0);
  QFont f(QStringLiteral("Courier New"));
  f.setBold(true);
  f.setPixelSize(16);
  Editor->setFont(f);
  Editor->hide();
  Editor2 = new foundation::TFullControlEdit(Stat->viewport());
  Editor2->setObjectName(QStringLiteral("Editor2"));
  Editor2->SetFiltru(QStringLiteral("0123456789,"));
  Editor2->hide();
  for (QWidget* e : {static_cast<QWidget*>(Editor), static_cast<QWidget*>(Editor2)}) {
    e->installEventFilter(this);
    e->setProperty("Tag", 0);
  }
  connect(Editor, &QLineEdit::textChanged, this, [this] {
    const int w = Editor->fontMetrics().horizontalAdvance(Editor->text() + QStringLiteral("ww")) + 8;
    if (w > Editor->width()) Editor->resize(w, Editor->height());
  });

  auto* fisier = menuBar()->addMenu(QStringLiteral("Fisier"));
  fisier->addAction(QStringLiteral("Export coloana"), this, &TStatDePlata::ExportColoana);
  fisier->addAction(QStringLiteral("Import coloana"), this, &TStatDePlata::ImportColoana);
  fisier->addAction(QStringLiteral("Stergr coloana"), this, &TStatDePlata::StergeColoana);
  auto* alte = menuBar()->addMenu(QStringLiteral("Alte comenzi"));
  alte->addAction(QStringLiteral("Verifica chei de control"), this, &TStatDePlata::VerificaCheiDeControl);
  connect(SpeedButton3, &QPushButton::clicked, this, &TStatDePlata::Tipareste);

  Stat->SmartDrawCell = [this](QPainter& c, const QString& t, int col, int row, QStyle::State st, const QRect& r,
                               QColor& culoare, bool& gata) {
    DeseneazaCelula(c, t, col, row, st & QStyle::State_HasFocus || (Stat->Col() == col && Stat->Row() == row), r,
                    culoare, gata);
  };
  connect(Stat, &printing::TSuperStringGrid::SelectCell, this, &TStatDePlata::SelecteazaCelula);
  Stat->installEventFilter(this);

  dezvoltator_ = CitesteModDezvoltator();
  setWindowTitle(platform::FromAnsi(printing::IdentitateUnitate().DenumireUnitate) +
                 QStringLiteral(", Stat de plată a salariilor"));
  resize(1000, 640);
  foundation::CentreazaFereastra(this, false);
  Deschide();
}

TStatDePlata::~TStatDePlata() = default;

void TStatDePlata::Deschide() {
  calculation::TImageColection& s = *calculation::StatCurent();
  const int64_t mpa = CitesteMPA();
  const int64_t t0 = MsDinZi();
  const QFontMetrics fm = Stat->fontMetrics();
  doc_ = std::make_unique<TDocumentStat>(s, [fm](const QString& t) { return fm.horizontalAdvance(t); });
  const int n = s.ListaAngajati().NumarAngajati();
  const int64_t sfarsit = t0 + n * mpa;

  TPleaseWait asteapta;
  asteapta.Label1->setText(QStringLiteral("Calculez statul de plata..."));
  asteapta.Gauge1->setMaximum(n);
  asteapta.Gauge1->setValue(0);
  if (!platform::IsHeadless()) asteapta.Arata();
  asteapta.Gauge1->setMaximum(std::max(0, n - 1));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  doc_->Deschide(Stat->Model(), [&](int i) {
    asteapta.Gauge1->setValue(i);
    asteapta.Panel1->setText(QStringLiteral("Mai dureaza: ") + TextTimpRamas(sfarsit - MsDinZi()));
  });
  QApplication::restoreOverrideCursor();
  asteapta.hide();

  // Column widths: the larger header line, the names.
  const int W = fm.horizontalAdvance(QStringLiteral(" 99 "));
  for (int c = 2; c < Stat->ColCount(); ++c) {
    const QString& h = Stat->Cells(c, 0);
    const int bara = h.indexOf(QLatin1Char('|'));
    const int sus = fm.horizontalAdvance(bara < 0 ? h : h.left(bara)) + 10;
    const int jos = fm.horizontalAdvance(bara < 0 ? h : h.mid(bara + 1)) + 10;
    Stat->SetColWidth(c, std::max({W, sus, jos}));
  }
  int C = 0;
  for (int r = 1; r <= n && r < Stat->RowCount(); ++r) C = std::max(C, fm.horizontalAdvance(Stat->Cells(1, r)));
  Stat->SetColWidth(0, 25 + fm.horizontalAdvance(QString::number(Stat->RowCount())));
  Stat->SetColWidth(1, C + 10);

  if (doc_->Eroare().Exista) {
    Memo1->setPlainText(doc_->Eroare().Text());
    Memo1->show();
    Memo1->raise();
    return;
  }
  Memo1->hide();
  if (n > 0) {
    const int64_t medie = (MsDinZi() - t0) / n;
    ScrieMPA(medie);
    durataMedie_ = TextDurataMedie(medie);
  }
  ActualizeazaEticheteleSiLatimile();
  Stat->SetRowHeight(0, Stat->RowHeight(0) * 2);
}

void TStatDePlata::ActualizeazaEticheteleSiLatimile() {
  for (int c = 2; c < Stat->ColCount(); ++c)
    Stat->SetColWidth(c, std::max(Stat->ColWidth(c), doc_->Totaluri().LatimeColoana(c)));
  Label2->setText(doc_->Fond().Label2);
  Label3->setText(doc_->Fond().Label3);
}

void TStatDePlata::ArataExceptia(const std::exception& e) {
  if (const auto* x = dynamic_cast<const platform::Exception*>(&e))
    platform::ShowMessage(x->Message());
  else
    platform::ShowMessage(QString::fromLocal8Bit(e.what()));
}

bool TStatDePlata::eventFilter(QObject* o, QEvent* e) {
  if (o == Memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    Memo1->hide();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Stat && enter) {
      Editeaza();
      return true;
    }
    if ((o == Editor || o == Editor2) && (enter || k->key() == Qt::Key_Escape)) {
      // Back to the grid; the editor's exit stores the text (Escape too).
      Stat->setFocus();
      if (static_cast<QWidget*>(o)->isVisible()) IesireEditor(static_cast<QWidget*>(o));
      return true;
    }
    if (o == Editor2 && k->text() == QLatin1String(".")) {
      Editor2->insert(QStringLiteral(","));
      return true;
    }
  }
  if ((o == Editor || o == Editor2) && e->type() == QEvent::FocusOut && static_cast<QWidget*>(o)->isVisible()) {
    IesireEditor(static_cast<QWidget*>(o));
    return false;
  }
  return QMainWindow::eventFilter(o, e);
}

void TStatDePlata::Editeaza() {
  const int col = Stat->Col(), row = Stat->Row();
  try {
    const TEditare ce = doc_->Enter(Stat->Model(), col, row);
    if (ce == TEditare::Nimic) return;
    if (ce == TEditare::Stocat) {
      ActualizeazaEticheteleSiLatimile();
      return;
    }
    QLineEdit* ed = ce == TEditare::Editor ? static_cast<QLineEdit*>(Editor) : static_cast<QLineEdit*>(Editor2);
    const QRect r = Stat->CellRect(col, row);
    ed->setGeometry(r.x(), r.y(), r.width() + 2, r.height() + 4);
    ed->setProperty("Tag", col + row * 1000);
    const int64_t v = doc_->Valoare(col, row);
    if (ce == TEditare::Editor)
      Editor->SetIntValue(v);
    else
      Editor2->setText(TextCelula(2, v));
    ed->show();
    ed->raise();
    ed->setFocus();
    ed->selectAll();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::IesireEditor(QWidget* ed) {
  const int tag = ed->property("Tag").toInt();
  ed->setProperty("Tag", 0);
  ed->hide();
  const int row = tag / 1000, col = tag % 1000;
  if (row <= 0 || col <= 1) return;
  try {
    const int32_t v =
        ed == Editor ? ValoareIntreagaTastata(Editor->IntValue()) : ValoareZecimalaTastata(Editor2->text());
    doc_->Stocheaza(Stat->Model(), col, row, v);
    ActualizeazaEticheteleSiLatimile();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::SelecteazaCelula(int col, int row) {
  if (!doc_ || col < 2 || row == 0 || !doc_->CelulaDeAngajat(col, row)) {
    statusBar()->showMessage(QString());
    SpeedButton2->setEnabled(false);
    return;
  }
  try {
    SpeedButton2->setEnabled(doc_->AcceptaModificari(col, row));
  } catch (const platform::Exception&) {
    SpeedButton2->setEnabled(false);
  }
}

void TStatDePlata::DeseneazaCelula(QPainter& p, const QString& text, int col, int row, bool focus, const QRect& r,
                                   QColor& culoare, bool& gata) {
  gata = true;
  const QPalette pal = palette();
  const int ultim = Stat->RowCount() - 1;
  const bool total = doc_ && doc_->AreTotal() && row == ultim;
  culoare = focus ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
  if (!focus && (col < 2 || row == 0 || total)) culoare = pal.color(QPalette::ToolTipBase);
  p.fillRect(r, culoare);
  p.setPen(focus ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
  p.setClipRect(r);
  const int bara = text.indexOf(QLatin1Char('|'));
  if (bara >= 0) {
    const int h = p.fontMetrics().height();
    const int y = r.center().y() - h;
    p.drawText(QRect(r.x(), y, r.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, text.left(bara));
    p.drawText(QRect(r.x(), y + h, r.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, text.mid(bara + 1));
  } else {
    p.drawText(r, Qt::AlignCenter, text);
  }
  const QColor argintiu(0xC0, 0xC0, 0xC0);
  if (col > 0) {
    p.setPen(argintiu);
    p.drawLine(r.topLeft(), r.bottomLeft());
  } else {
    p.setPen(Qt::black);
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.drawLine(r.left() + 2, r.top(), r.left() + 2, r.bottom());
  }
  p.setPen(Qt::black);
  if (col == 1) {
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
  }
  if (col == Stat->ColCount() - 1) {
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right() - 2, r.top(), r.right() - 2, r.bottom());
  }
  if (row == 0 || row == 1 || total) {
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top() + 2, r.right(), r.top() + 2);
  } else {
    p.setPen(argintiu);
    p.drawLine(r.topLeft(), r.topRight());
  }
  if (total) {
    p.setPen(Qt::black);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
  }
  p.setClipping(false);
}

void TStatDePlata::Tipareste() {
  try {
    // The statement must still hold the objects this window took, before
    // anything is prepared, written or printed.
    doc_->VerificaObiectele();
    for (int c = 0; c < Stat->ColCount(); ++c)
      if (Stat->Cells(c, 0).isEmpty()) {
        platform::Question q;
        q.Caption = QStringLiteral("Error");
        q.Lines = {QStringLiteral("Ups! Coloana %1 nu are nume!\n\rAceasta coloana ar putea fi un spor sau o retinere "
                                  "configurata de dumneavoastra...")
                       .arg(c)};
        q.Buttons = {QStringLiteral("OK")};
        platform::Ask(q);
        return;
      }
    TForm6& f6 = Form6();
    f6.Arata();
    if (f6.Anulat) return;
    calculation::TImageColection& s = doc_->Stat();
    TPleaseWait asteapta(this);
    asteapta.Label1->setText(QStringLiteral("Pregatesc pentru listare. Va rog asteptati..."));
    asteapta.Label2->clear();
    asteapta.Gauge1->setRange(0, s.ListaAngajati().NumarAngajati());
    if (!platform::IsHeadless()) asteapta.Arata();
    try {
      PregatesteListarea(s, f6.Selectie, f6.CheckBox8->isChecked(), pregatire_,
                         [&](int i) { asteapta.Gauge1->setValue(i); });
    } catch (const std::exception& e) {
      asteapta.hide();
      ArataExceptia(e);
      // A preparation that ended on an error prints nothing.
      return;
    }
    asteapta.hide();
    ScrieArchkey(s.CaleDate(), pregatire_.TotaluriGenerale);
    if (dezvoltator_) {
      if (!GrilaListare) {
        GrilaListare = new printing::TSuperStringGrid(this);
        GrilaListare->setObjectName(QStringLiteral("GrilaListare"));
      }
      auto& m = GrilaListare->Model();
      m.IncepeActualizarea();
      m.SetRowCount(static_cast<int>(pregatire_.Grila.size()));
      m.SetColCount(pregatire_.Grila.empty() ? 0 : static_cast<int>(pregatire_.Grila[0].size()));
      for (size_t r = 0; r < pregatire_.Grila.size(); ++r)
        for (size_t c = 0; c < pregatire_.Grila[r].size(); ++c)
          m.SetCells(static_cast<int>(c), static_cast<int>(r), platform::FromAnsi(pregatire_.Grila[r][c]));
      m.TerminaActualizarea();
      GrilaListare->setGeometry(centralWidget()->geometry());
      GrilaListare->show();
    }
    try {
      TiparesteStatul(s, pregatire_);
    } catch (const printing::EPrintFail& e) {
      platform::ShowMessage(e.Message(), QStringLiteral("Eroare"));
    }
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::VerificaCheiDeControl() {
  try {
    doc_->VerificaObiectele();
    month::VerificaCheiDeControl(Stat->Model(), doc_->Coloane(),
                                 doc_->Stat().Configurare()->Inregistrare()->GetCoeficientContributieCas1());
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

int TStatDePlata::ColoanaAleasa(const QString&) {
  doc_->VerificaObiectele();
  calculation::TImageColection& s = doc_->Stat();
  std::vector<std::pair<QString, int>> lista;
  for (int i : ColoaneEditabile(s)) lista.push_back({platform::FromAnsi(s.LiniaDeCalcul.Coloana(i).NumeColoana), i});
  TForm19& f = Form19();
  f.Umple(lista);
  const int r = f.ShowModal();
  return r >= 10000 ? f.ColoanaItemului(r - 10000) : -1;
}

void TStatDePlata::ExportColoana() {
  try {
    const int c = ColoanaAleasa(QString());
    if (c < 0 || platform::IsHeadless()) return;
    const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Numele fisierului"), QString(),
                                                   QStringLiteral("Fisiere text (*.txt)"));
    if (f.isEmpty()) return;
    ExportaColoana(doc_->Stat(), c, platform::WindowsPath(f.endsWith(QLatin1String(".txt")) ? f : f + ".txt"));
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::ImportColoana() {
  try {
    const int c = ColoanaAleasa(QString());
    if (c < 0 || platform::IsHeadless()) return;
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Selectati un fisier text"), QString(),
                                                   QStringLiteral("Fisiere text (*.txt)"));
    if (f.isEmpty()) return;
    platform::ShowMessage(ImportaColoana(doc_->Stat(), c, platform::WindowsPath(f)));
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TStatDePlata::StergeColoana() {
  try {
    const int c = ColoanaAleasa(QString());
    if (c >= 0) month::StergeColoana(doc_->Stat(), c);
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

TStatDePlata* DeschideStatulDePlata(QWidget* FereastraLunii) {
  auto* w = new TStatDePlata;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  w->FereastraLunii = FereastraLunii;
  w->show();
  if (FereastraLunii) FereastraLunii->hide();
  return w;
}

TStatDePlata* TStatDePlata::Inlocuieste(QWidget* FereastraLuniiNoua) {
  Inlocuit = true;
  FereastraLunii = FereastraLuniiNoua;
  auto* w = new TStatDePlata;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  w->FereastraLunii = FereastraLuniiNoua;
  w->show();
  close();
  return w;
}

void TStatDePlata::closeEvent(QCloseEvent* e) {
  if (!Inlocuit && FereastraLunii) FereastraLunii->show();
  QMainWindow::closeEvent(e);
}

}  // namespace month
