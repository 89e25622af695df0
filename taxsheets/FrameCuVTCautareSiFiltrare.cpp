/*
 * Shows a list of objects as a flat grid with search boxes in a band above it and sorting by a
 * click on the header. The caller changes Obiecte between IncepeActualizarea and
 * TerminaActualizarea; the latter sorts and calls Construieste, which on the first non-empty fill
 * takes columns and boxes from the first object's description. AplicaFiltrele then puts the
 * objects that pass into noduri_, whose order the model shows as rows. Field descriptions read
 * whichever object ObiectCurent points to, so it is set right before a value is asked for.
 */
#include "taxsheets/FrameCuVTCautareSiFiltrare.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/WinUtil.h"

namespace taxsheets {

// ---- field texts and comparisons

AnsiString TextCimp(int v) { return std::to_string(v); }
AnsiString TextCimp(const AnsiString& v) { return v; }
// The C++ type alone picks the overload: a long long goes to FormateazaSuma and a double to
// DataOraCuBara, so a plain count has to be an int to be written as bare digits.
AnsiString TextCimp(long long v) { return FormateazaSuma(v, 2); }
AnsiString TextCimp(double v) { return DataOraCuBara(v); }

namespace {

AnsiString PentruSortare(const AnsiString& t) {
  const size_t a = t.find_first_not_of(" \t\r\n");
  if (a == AnsiString::npos) return AnsiString();
  const size_t b = t.find_last_not_of(" \t\r\n");
  return platform::ToAnsi(platform::FromAnsi(t.substr(a, b - a + 1)).toLower());
}

}  // namespace

// Outer blanks and letter case do not count: " Ana" and "ana" give 0.
int ComparaTexteSortare(const AnsiString& a, const AnsiString& b) {
  return QString::localeAwareCompare(platform::FromAnsi(PentruSortare(a)), platform::FromAnsi(PentruSortare(b)));
}

// Reads the leading digits up to the first other character, then scales by 10000: " 12 buc" gives
// 120000. A text that does not start with a digit, such as "-5", gives 0.
long long ValoareDinTextCimp(const AnsiString& text) {
  const size_t a = text.find_first_not_of(" \t\r\n");
  long long v = 0;
  for (size_t i = a == AnsiString::npos ? text.size() : a; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (v > 100000000000000LL) break;
    v = v * 10 + (text[i] - '0');
  }
  return v * 10000;
}

// A width of -1 asks for an automatic one, which Construieste measures later from the objects'
// texts.
void TPseudoRTTI::Adauga(std::unique_ptr<TInfoCimpDeDatePseudoRTTI> c, const QString& titlu, int latime,
                         unsigned char optiuni) {
  c->Descriere = this;
  c->Titlu = titlu;
  c->Optiuni = optiuni;
  if (latime == -1)
    c->LatimeAutomata = true;
  else
    c->Latime = latime;
  cimpuri_.push_back(std::move(c));
}

// ---- search boxes

TPanelPentruCautareSiSortare::TPanelPentruCautareSiSortare(QWidget* banda, TInfoCimpDeDatePseudoRTTI* descriere)
    : DescriereCimp(descriere) {
  // The new box goes to the right of the frames already in the band, two pixels apart. The sum is
  // taken before Panou exists, which would otherwise count itself.
  int stinga = 0;
  for (QObject* c : banda->children())
    if (auto* w = qobject_cast<QFrame*>(c)) stinga += w->width() + 2;
  Panou = new QFrame(banda);
  Panou->setObjectName(QStringLiteral("PanouCautare_") + descriere->Titlu);
  Panou->setFrameShape(QFrame::NoFrame);
  // The properties aliniere, elastic and latimeMinima are read by TManagerPanelElastic::Ataseaza,
  // so they must be set before it runs.
  Panou->setProperty("aliniere", QStringLiteral("left"));
  Eticheta = new QLabel(descriere->Titlu + QStringLiteral(":"), Panou);
  Eticheta->move(4, 4);
  Eticheta->adjustSize();
  const int latime = std::max(Eticheta->width() + 32, descriere->Latime);
  Panou->setGeometry(stinga, 0, latime, banda->height());
  Editor = new QLineEdit(Panou);
  Editor->setObjectName(QStringLiteral("Cautare_") + descriere->Titlu);
  Editor->setGeometry(4, Eticheta->y() + Eticheta->height() + 2, latime - 8, 22);
  Panou->setProperty("elastic", true);
  Panou->setProperty("latimeMinima", Eticheta->x() + Eticheta->width() + 4);
  // The lambda keeps `this`, so the object must not move after construction. LaModificare is
  // tested because Construieste sets it after the constructor has returned.
  QObject::connect(Editor, &QLineEdit::textChanged, Panou, [this] {
    if (LaModificare) LaModificare();
  });
  // A child added to a window already on screen stays hidden without this, and Redimensioneaza
  // passes over hidden panels.
  Panou->show();
}

void TPanelPentruCautareSiSortare::Goleste() { Editor->clear(); }

void TPanelPentruCautareSiSortare::StabilesteText(const QString& text) {
  if (Editor->text() != text) Editor->setText(text);
}

// The box's text becomes a filter once per pass, not once per object. Accepta then judges the
// object that ObiectCurent points to, so the caller sets that first; with no filter made yet, it
// accepts everything.
void TPanelCautareFullText::PregatesteFiltrul() {
  filtru_ = std::make_unique<TFiltruSimpluText>(platform::ToAnsi(Editor->text()));
}
bool TPanelCautareFullText::Accepta() { return !filtru_ || filtru_->Accepta(DescriereCimp->ValoareCaText()); }

void TPanelCautareSimbolText::PregatesteFiltrul() {
  filtru_ = std::make_unique<TFiltruClasificatiiText>(platform::ToAnsi(Editor->text()), true);
}
bool TPanelCautareSimbolText::Accepta() { return !filtru_ || filtru_->Accepta(DescriereCimp->ValoareCaText()); }

void TPanelCautareValoriNumerice::PregatesteFiltrul() {
  filtru_ = std::make_unique<TFiltruValoriNumerice>(platform::ToAnsi(Editor->text()));
}
bool TPanelCautareValoriNumerice::Accepta() {
  return !filtru_ || filtru_->Accepta(DescriereCimp->ValoareNumerica());
}

// ---- elastic panels

void TManagerPanelElastic::Ataseaza(QWidget* suport) {
  // The widths found now are kept as the panels' shares for later resizes, so the panels need
  // their starting widths before this call.
  suport_ = suport;
  sectiuni_.clear();
  for (QObject* c : suport->children()) {
    auto* w = qobject_cast<QWidget*>(c);
    if (!w) continue;
    if (!qobject_cast<QFrame*>(w))
      throw KytException(QStringLiteral("Panoul de suport - ") + suport->objectName() + QStringLiteral(":") +
                         QLatin1String(suport->metaObject()->className()) +
                         QStringLiteral(" trebuie sa contina exclusiv controale de tip TCustomPanel; Controlul ") +
                         w->objectName() + QStringLiteral(":") + QLatin1String(w->metaObject()->className()) +
                         QStringLiteral(" *NU* are ce cauta acolo!"));
    const QString a = w->property("aliniere").toString();
    TAliniere al = alLeft;
    if (a == QStringLiteral("right"))
      al = alRight;
    else if (a == QStringLiteral("client"))
      al = alClient;
    else if (!a.isEmpty() && a != QStringLiteral("left"))
      throw KytException(
          QStringLiteral("Toate panourile de sectiune trebuie sa fie aliniate left/client/right; Nu se accepta alte "
                         "alinieri! Verifica alinierea pentru ") +
          w->objectName() + QStringLiteral(":") + QLatin1String(w->metaObject()->className()) +
          QStringLiteral(" *NU* are ce cauta acolo!"));
    sectiuni_.push_back({w, w->width(), w->property("latimeMinima").toInt(), w->property("elastic").toBool(), al});
  }
}

// Fixed panels keep their width; elastic ones get their minimum plus a part of the room left, in
// proportion to the width recorded by Ataseaza. With W = 500, minimums 60 and 80 and recorded
// widths 100 and 200, S is 140 and the 360 left split into 120 and 240, so the panels get 180 and
// 320. Recorded widths, unlike current ones, keep repeated resizes from drifting.
void TManagerPanelElastic::Redimensioneaza() {
  if (!suport_) return;
  const int W = suport_->contentsRect().width();
  long long S = 0, ponderi = 0;
  for (const auto& s : sectiuni_) {
    if (s.Panou->isHidden()) continue;
    S += s.Elastic ? s.LatimeMinima : s.Latime;
    if (s.Elastic) ponderi += s.Latime;
  }
  // Too little room, or no visible elastic panel, leaves the panels as they are; the test also
  // keeps zero out of the division below.
  if (W - S <= 0 || ponderi == 0) return;
  int stinga = 0, dreapta = W;
  for (const auto& s : sectiuni_) {
    if (s.Panou->isHidden()) continue;
    const int latime = s.Elastic ? static_cast<int>(s.LatimeMinima + (W - S) * s.Latime / ponderi) : s.Latime;
    const int h = suport_->contentsRect().height();
    // Right panels are placed inwards from the right edge, so the first of them in the list ends
    // up outermost; alClient is placed like alLeft.
    if (s.Aliniere == alRight) {
      dreapta -= latime;
      s.Panou->setGeometry(dreapta, 0, latime, h);
    } else {
      s.Panou->setGeometry(stinga, 0, latime, h);
      stinga += latime;
    }
    // The edit is anchored left and right.
    if (auto* e = s.Panou->findChild<QLineEdit*>()) e->resize(latime - 8, e->height());
  }
}

// ---- the tree's model

QModelIndex TModelFrameVT::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  return createIndex(row, column);
}

// Rows exist under the invisible root alone; a count given for a row would make it the parent of
// the whole list again.
int TModelFrameVT::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(frame_->noduri_.size());
}

int TModelFrameVT::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(frame_->coloane_.size());
}

QVariant TModelFrameVT::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return frame_->VTGetText(index.row(), index.column());
  // Font and colour are worked out together because FormateazaText takes both; the role decides
  // which one is returned.
  if (role == Qt::FontRole || role == Qt::ForegroundRole) {
    TObiectPentruFrameCuVT* o = frame_->noduri_[static_cast<size_t>(index.row())];
    QFont f = frame_->VT->font();
    QColor c = frame_->VT->palette().color(QPalette::Text);
    if (o->Evidentiat) f.setBold(true);
    o->FormateazaText(f, c, index.column());
    return role == Qt::FontRole ? QVariant(f) : QVariant(c);
  }
  return {};
}

QVariant TModelFrameVT::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(frame_->coloane_.size()))
    return frame_->coloane_[static_cast<size_t>(section)].Titlu;
  return {};
}

// ---- the frame

TFrameCuVTCautareSiFiltrare::TFrameCuVTCautareSiFiltrare(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("FrameCuVTCautareSiFiltrare"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  SuportCuloare = new QWidget(this);
  SuportCuloare->setObjectName(QStringLiteral("SuportCuloare"));
  SuportCuloare->setAutoFillBackground(true);
  QPalette p = SuportCuloare->palette();
  p.setColor(QPalette::Window, QColor(0xF9, 0xFE, 0xED));  // 15597305
  SuportCuloare->setPalette(p);
  l->addWidget(SuportCuloare);
  auto* s = new QVBoxLayout(SuportCuloare);
  s->setContentsMargins(0, 0, 0, 0);
  s->setSpacing(0);
  BandaFiltrare = new QWidget(SuportCuloare);
  BandaFiltrare->setObjectName(QStringLiteral("BandaFiltrare"));
  BandaFiltrare->setFixedHeight(49);
  BandaFiltrare->installEventFilter(this);
  BandaGrupare = new QWidget(SuportCuloare);
  BandaGrupare->setObjectName(QStringLiteral("BandaGrupare"));
  BandaGrupare->setFixedHeight(24);
  VT = new QTreeView(SuportCuloare);
  VT->setObjectName(QStringLiteral("VT"));
  VT->setFrameShape(QFrame::NoFrame);
  VT->setRootIsDecorated(false);
  VT->setUniformRowHeights(true);
  VT->setSelectionBehavior(QAbstractItemView::SelectRows);
  VT->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VT->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VT->setAllColumnsShowFocus(true);
  model_ = new TModelFrameVT(this);
  VT->setModel(model_);
  VT->header()->setSectionsClickable(true);
  // Moving a section changes its place on screen, not its logical index; sectionClicked gives the
  // logical one, so it still matches coloane_.
  VT->header()->setSectionsMovable(true);
  VT->header()->setSortIndicatorShown(true);
  VT->header()->setSortIndicator(-1, Qt::AscendingOrder);
  VT->header()->setStretchLastSection(false);
  VT->header()->setFixedHeight(std::max(17, VT->header()->sizeHint().height()));
  connect(VT->header(), &QHeaderView::sectionClicked, this, [this](int c) { VTHeaderClick(c); });
  connect(VT, &QTreeView::doubleClicked, this, [this] { Q_EMIT DubluClic(); });
  s->addWidget(BandaFiltrare);
  s->addWidget(BandaGrupare);
  s->addWidget(VT, 1);
  s->addStretch(0);
  VT->hide();
}

TFrameCuVTCautareSiFiltrare::~TFrameCuVTCautareSiFiltrare() {
  // The tree and its model read the columns and the objects while they go:
  // they go first.
  delete VT;
  delete model_;
  VT = nullptr;
}

bool TFrameCuVTCautareSiFiltrare::eventFilter(QObject* o, QEvent* e) {
  // manager_ is empty until the first non-empty Construieste. The event goes on to the base class
  // either way.
  if (o == BandaFiltrare && e->type() == QEvent::Resize && manager_) manager_->Redimensioneaza();
  return QFrame::eventFilter(o, e);
}

// Call it before changing Obiecte: noduri_ holds plain pointers to those objects, and emptying it
// inside a model reset keeps the view from reading one that is gone. Painting stays off until
// TerminaActualizarea.
void TFrameCuVTCautareSiFiltrare::IncepeActualizarea() {
  ++actualizare_;
  VT->setUpdatesEnabled(false);
  model_->Reseteaza([this] { noduri_.clear(); });
}

void TFrameCuVTCautareSiFiltrare::TerminaActualizarea() {
  // A destructor does the closing steps, so painting is turned on again even when Sorteaza throws
  // for a column it cannot sort.
  struct Sfirsit {
    TFrameCuVTCautareSiFiltrare* f;
    ~Sfirsit() {
      if (f->actualizare_ > 0) --f->actualizare_;
      f->VT->setUpdatesEnabled(true);
      if (f->VT->isVisible())
        f->VT->viewport()->update();
      else
        f->SuportCuloare->update();
    }
  } sfirsit{this};
  // Sorting goes first so that new objects take the order of the column chosen earlier; before the
  // first build there are no columns and Sorteaza returns at once.
  Sorteaza();
  Construieste();
}

// selectedRows need not follow the order on screen, so the smallest row is looked for: the topmost
// selected object is returned, or null with no selection.
TObiectPentruFrameCuVT* TFrameCuVTCautareSiFiltrare::ObiectulSelectat() const {
  const QModelIndexList rinduri = VT->selectionModel()->selectedRows();
  if (rinduri.isEmpty()) return nullptr;
  int r = rinduri.first().row();
  for (const QModelIndex& i : rinduri) r = std::min(r, i.row());
  return noduri_.at(static_cast<size_t>(r));
}

QString TFrameCuVTCautareSiFiltrare::VTGetText(int rand, int coloana) const {
  if (rand < 0 || rand >= static_cast<int>(noduri_.size())) return QString();
  if (coloana < 0 || coloana >= static_cast<int>(coloane_.size())) return QStringLiteral("Err");
  // Moves the shared ObiectCurent although the method is const, so other code must set it again
  // before reading fields. Rows imply that descriere_ exists, since AplicaFiltrele adds none
  // without it.
  descriere_->ObiectCurent = noduri_[static_cast<size_t>(rand)];
  return platform::FromAnsi(coloane_[static_cast<size_t>(coloana)].DescriereCimp->ValoareCaText());
}

QLineEdit* TFrameCuVTCautareSiFiltrare::CasetaCautare(const QString& titlu) const {
  for (const auto& p : paneluri_)
    if (p->DescriereCimp->Titlu == titlu) return p->Editor;
  return nullptr;
}

void TFrameCuVTCautareSiFiltrare::Construieste() {
  // An empty list hides the grid but keeps columns, boxes and their text for the next fill.
  if (Obiecte.Count() == 0) {
    model_->Reseteaza([this] { noduri_.clear(); });
    VT->hide();
    return;
  }
  // The description comes from object 0 of the first non-empty fill and is then kept, so later
  // objects must be readable through the same fields.
  const bool primaData = !descriere_;
  if (primaData) {
    descriere_ = std::make_unique<TPseudoRTTI>(Obiecte.Obiect(0));
    Obiecte.Obiect(0)->DescrieCimpurile(*descriere_);
    // Adding columns changes columnCount, so it happens inside a model reset; the widths are set
    // after it, when the header has the sections.
    model_->Reseteaza([this] {
      for (int i = 0; i < descriere_->Count(); ++i) {
        TInfoCimpDeDatePseudoRTTI* d = descriere_->Cimp(i);
        if (!(d->Optiuni & ocColoana)) continue;
        TDefColoanaVT c;
        c.Titlu = d->Titlu;
        c.Latime = d->Latime;
        c.LatimeAutomata = d->LatimeAutomata;
        c.DescriereCimp = d;
        c.Coloana = static_cast<int>(coloane_.size());
        coloane_.push_back(c);
      }
    });
    for (const TDefColoanaVT& c : coloane_)
      if (!c.LatimeAutomata) VT->setColumnWidth(c.Coloana, c.Latime);
    for (int i = 0; i < descriere_->Count(); ++i) {
      TInfoCimpDeDatePseudoRTTI* d = descriere_->Cimp(i);
      if (!(d->Optiuni & ocCautare)) continue;
      // Type 1 gets the number box and type 2 one of the text boxes; a field of another type gets
      // none, even with ocCautare set.
      std::unique_ptr<TPanelPentruCautareSiSortare> p;
      if (d->TipCimp() == 1)
        p = std::make_unique<TPanelCautareValoriNumerice>(BandaFiltrare, d);
      else if (d->TipCimp() == 2 && (d->Optiuni & ocCautarePrefixCifre))
        p = std::make_unique<TPanelCautareSimbolText>(BandaFiltrare, d);
      else if (d->TipCimp() == 2)
        p = std::make_unique<TPanelCautareFullText>(BandaFiltrare, d);
      if (!p) continue;
      p->LaModificare = [this] { FiltruModificat(); };
      paneluri_.push_back(std::move(p));
    }
  }
  // Automatic widths: the narrowest nine tenths of the texts.
  const QFontMetrics fm(VT->font());
  for (TDefColoanaVT& c : coloane_) {
    if (!c.LatimeAutomata) continue;
    TKytSortedIntegerList histograma;
    for (int i = 0; i < Obiecte.Count(); ++i) {
      descriere_->ObiectCurent = Obiecte.Obiect(i);
      const int w = fm.horizontalAdvance(platform::FromAnsi(c.DescriereCimp->ValoareCaText()));
      const int k = histograma.IndexOf(w);
      if (k < 0)
        histograma.Adauga(w, 1);
      else
        histograma.SetValoare(k, histograma.Valoare(k) + 1);
    }
    int candidat = 32;
    if (histograma.Count() > 0) {
      // Walks from the widest width down, relying on ascending keys, to pass over the widest tenth
      // of the objects. With 20 objects k is 2: a width of 300 seen once leaves 1 and moves on,
      // then 120 seen three times ends the loop, and 120 is taken. Below 10 objects k is 0 and the
      // widest text decides.
      int k = Obiecte.Count() / 10;
      int i = histograma.Count() - 1;
      while (k > 0 && i > 0) {
        k -= histograma.Valoare(i);
        if (k > 0) --i;
      }
      candidat = histograma.Cheie(i);
    }
    QFont antet = VT->header()->font();
    c.Latime = std::max(candidat, QFontMetrics(antet).horizontalAdvance(c.Titlu)) + 24;
    VT->setColumnWidth(c.Coloana, c.Latime);
  }
  // Done once, as the manager keeps the widths it finds. A box is made before its automatic column
  // is measured, so it is first widened to the column.
  if (!manager_) {
    for (auto& p : paneluri_)
      for (const TDefColoanaVT& c : coloane_)
        if (c.DescriereCimp == p->DescriereCimp && c.LatimeAutomata && p->Panou->width() < c.Latime) {
          p->Panou->resize(c.Latime, p->Panou->height());
          p->Editor->resize(c.Latime - 8, p->Editor->height());
        }
    // Lay the boxes side by side before the manager takes their widths.
    int x = 0;
    for (auto& p : paneluri_) {
      p->Panou->move(x, 0);
      x += p->Panou->width() + 2;
    }
    manager_ = std::make_unique<TManagerPanelElastic>();
    manager_->Ataseaza(BandaFiltrare);
    manager_->Redimensioneaza();
  }
  AplicaFiltrele();
  VT->show();
}

void TFrameCuVTCautareSiFiltrare::AplicaFiltrele() {
  if (!descriere_) return;
  // Filters are rebuilt from the boxes before Activ is asked; inactive boxes then cost nothing in
  // the loop over the objects.
  for (auto& p : paneluri_) p->PregatesteFiltrul();
  std::vector<TPanelPentruCautareSiSortare*> active;
  for (auto& p : paneluri_)
    if (p->Activ()) active.push_back(p.get());
  model_->Reseteaza([&] {
    noduri_.clear();
    // The first pass takes the highlighted objects and the second the rest, so the former stand on
    // top. Inside each group the order of Obiecte, and with it the chosen sorting, is kept.
    for (int grup = 0; grup < 2; ++grup)
      for (int i = 0; i < Obiecte.Count(); ++i) {
        TObiectPentruFrameCuVT* o = Obiecte.Obiect(i);
        if (o->Evidentiat != (grup == 0)) continue;
        descriere_->ObiectCurent = o;
        bool trece = true;
        for (TPanelPentruCautareSiSortare* p : active)
          if (!p->Accepta()) {
            trece = false;
            break;
          }
        if (trece) noduri_.push_back(o);
      }
  });
  if (noduri_.size() == 1) {
    // A lone match is selected at once, so ObiectulSelectat returns it without a click. NoUpdate
    // moves the current row without touching the selection just made.
    const QModelIndex i = model_->index(0, 0);
    VT->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    VT->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
  }
}

void TFrameCuVTCautareSiFiltrare::VTHeaderClick(int coloana) {
  if (coloana == coloanaSortare_)
    descendent_ = !descendent_;
  else {
    coloanaSortare_ = coloana;
    descendent_ = false;
  }
  VT->header()->setSortIndicator(coloanaSortare_, descendent_ ? Qt::DescendingOrder : Qt::AscendingOrder);
  Sorteaza();
}

void TFrameCuVTCautareSiFiltrare::Sorteaza() {
  if (coloanaSortare_ < 0 || coloanaSortare_ >= static_cast<int>(coloane_.size())) return;
  TInfoCimpDeDatePseudoRTTI* d = coloane_[static_cast<size_t>(coloanaSortare_)].DescriereCimp;
  // Checked before anything is touched, so a refusal leaves rows and objects as they were.
  if (d->TipCimp() < 1 || d->TipCimp() > 4)
    throw KytException(QStringLiteral("NU stiu sorta pe baza tipului de date specificat"));
  const bool inversat = descendent_;
  // The tree holds references to the objects while they move.
  model_->Reseteaza([this] { noduri_.clear(); });
  auto& v = Obiecte.Elemente();
  // The result is negated, not the test, so equal objects compare false in both directions, as
  // std::sort requires. This sort is not stable: equal objects may change places among themselves.
  std::sort(v.begin(), v.end(), [d, inversat](const auto& a, const auto& b) {
    const int r = d->Compara(a.get(), b.get());
    return (inversat ? -r : r) < 0;
  });
  // The rows were emptied before the sort and have to be filled again in the new order.
  AplicaFiltrele();
}

}  // namespace taxsheets

#include "moc_FrameCuVTCautareSiFiltrare.cpp"
