/*
 * Implements the employee list window: a table model over rows copied from the current statement,
 * and the form that edits that statement. ActualizeazaLista rebuilds the rows from the employee
 * list, and the model sorts them again in the order last chosen. Sorting by name or position
 * affects only the display, while Alfabetic and MutaAngajatul change the payroll order itself.
 * Rows keep plain pointers to employees, so code that adds, removes or moves employees must
 * refresh the list afterwards. Window placement, icon size, column widths and sort order are read
 * from the registry on opening and written back on closing.
 */
#include "employees/AngajatiLista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "employees/AngajatiListaReguli.h"
#include "employees/Imagini.h"
#include "employees/ListaAngajati2.h"
#include "employees/SmallMessage.h"
#include "foundation/UVistaKey.h"
#include "foundation/forms/StandardHelpPopup.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "shell/Deschizatori.h"
#include "shell/QuickChangeSDP.h"
#include "shell/RegistryClass.h"

namespace employees {

// Becomes null by itself when the window is destroyed, which WA_DeleteOnClose does after closing.
QPointer<TAngajatiListaForm> AngajatiListaForm;

namespace {

const QString kCheie = QStringLiteral("Software\\Morvane\\Quendel\\Lista Angajati");

QString Text(const platform::AnsiString& s) { return platform::FromAnsi(s); }

QString FunctiaDeBaza(const data::TAngajat& a) {
  try {
    if (a.EsteDidactic()) {
      if (auto* i = a.GetFunctiaDidacticaBaza()) return Text(i->NumeFunctie());
    } else if (auto* i = a.GetFunctiaNondidacticaBaza()) {
      return Text(i->NumeFunctie());
    }
  } catch (const std::exception&) {
    // An employee without the employment his kind names shows no position.
  }
  return {};
}

int ImagineaFunctiei(const data::TAngajat& a) {
  try {
    const platform::AnsiString nume = a.GetNumeFunctieBaza();
    const data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
    // Positions are matched by name and the first match supplies the picture. Picture 11 is used
    // both when no name matches and when reading the position throws.
    for (int32_t i = 0; i < f.NumarFunctii(); ++i)
      if (f.GetFunctie(i)->Nume == nume) return f.GetFunctie(i)->Imagine;
  } catch (const std::exception&) {
  }
  return 11;
}

QToolButton* ButonRapid(QWidget* parent, const char* nume, const QString& hint, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(nume));
  b->setToolTip(hint);
  b->setText(text);
  b->setCheckable(true);
  // Auto-exclusive buttons exclude each other only among siblings of one parent, so each
  // independent choice needs its own parent widget.
  b->setAutoExclusive(true);
  return b;
}

QPushButton* Buton(QWidget* parent, const char* nume, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(nume));
  return b;
}

// `implicit` is the answer of Enter: "No" (2) for a question whose "Yes"
// overwrites what was typed.
bool IntrebareDaNu(const QString& text, int implicit = 1) {
  platform::Question q;
  q.Caption = QStringLiteral("Confirmare");
  q.Lines = QStringList{text};
  q.Buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
  q.DefaultButton = implicit;
  // Answers are numbered from 1 in the order of Buttons, so 1 is "Yes" and any other result counts
  // as a refusal.
  return platform::Ask(q) == 1;
}

}  // namespace

// ---- Model

int TModelAngajatiLista::rowCount(const QModelIndex& p) const {
  // A valid parent is a row, and rows have no children. Without this the tree view would find the
  // whole list again beneath each employee.
  return p.isValid() ? 0 : static_cast<int>(randuri_.size());
}
int TModelAngajatiLista::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 6; }

QVariant TModelAngajatiLista::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  const TRandAngajat& r = randuri_[size_t(i.row())];
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (i.column()) {
      case 0:
        return r.Nume;
      case 1:
        return r.Functia;
      case 2:
        return QString::number(r.Numar);
      case 3:
        return r.Studii;
      case 4:
        return r.Specialitatea;
      case 5:
        return r.ContinutulNormei;
    }
  }
  if (role == Qt::DecorationRole && i.column() == 0)
    return ImagineDinLista(mari_ ? ListaImagini() : ImaginiMaiMici(), r.Imagine);
  return {};
}

QVariant TModelAngajatiLista::headerData(int s, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kTitluri[] = {"Numele si prenumele", "Functia",          "Nr.", "Studii",
                                         "Specialitatea",       "Continutul normei"};
  return s >= 0 && s < 6 ? QString::fromLatin1(kTitluri[s]) : QVariant();
}

Qt::ItemFlags TModelAngajatiLista::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(i);
  // Only the name can be edited in place; setData refuses the other columns as well.
  if (i.isValid() && i.column() == 0) f |= Qt::ItemIsEditable;
  return f;
}

bool TModelAngajatiLista::setData(const QModelIndex& i, const QVariant& v, int role) {
  if (!i.isValid() || i.column() != 0 || role != Qt::EditRole) return false;
  // The callback changes the employee record and may refuse, for example a duplicate name. The
  // row's copy is updated only after it accepts, so a refused edit leaves the old name on screen.
  // With no callback set, edits are refused.
  if (!LaRedenumire || !LaRedenumire(i.row(), v.toString())) return false;
  randuri_[size_t(i.row())].Nume = v.toString();
  Q_EMIT dataChanged(i, i);
  return true;
}

void TModelAngajatiLista::Umple(std::vector<TRandAngajat> randuri) {
  beginResetModel();
  randuri_ = std::move(randuri);
  endResetModel();
  // The form delivers rows in payroll order, so the order chosen earlier is applied again after
  // each refill.
  Sorteaza(ordine_);
}

// Sorts the rows while keeping selection and current row on the same employees. Views hold
// persistent indexes by row number, so the employee behind each row is noted before the sort and
// searched for afterwards. If the selected employee moves from row 2 to row 0, the index for row 2
// is replaced by one for row 0. The sort is stable, so employees with equal names or positions
// keep their previous relative order.
void TModelAngajatiLista::Sorteaza(Ordine o) {
  ordine_ = o;
  Q_EMIT layoutAboutToBeChanged();
  const QModelIndexList vechi = persistentIndexList();
  std::vector<data::TAngajat*> inainte;
  for (const TRandAngajat& r : randuri_) inainte.push_back(r.Angajat);
  std::stable_sort(randuri_.begin(), randuri_.end(), [o](const TRandAngajat& a, const TRandAngajat& b) {
    switch (o) {
      case Ordine::Nume:
        return ComparaNumeRomanesc(a.Nume, b.Nume) < 0;
      case Ordine::Functie:
        return ComparaNumeRomanesc(a.Functia, b.Functia) < 0;
      case Ordine::Numar:
        return a.Numar < b.Numar;
    }
    return false;
  });
  QModelIndexList noi;
  for (const QModelIndex& i : vechi) {
    data::TAngajat* a = inainte[size_t(i.row())];
    int r = 0;
    while (r < rowCount() && randuri_[size_t(r)].Angajat != a) ++r;
    // The new indexes must be added in the same sequence as the old ones, because
    // changePersistentIndexList pairs them by place.
    noi << index(r, i.column());
  }
  changePersistentIndexList(vechi, noi);
  Q_EMIT layoutChanged();
}

void TModelAngajatiLista::SetImaginiMari(bool mari) {
  mari_ = mari;
  // Only the name column carries pictures, and an empty model has no valid index to announce.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// ---- Window

TAngajatiListaForm::TAngajatiListaForm(QWidget* Meniu) : foundation::TKySmartForm(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("AngajatiListaForm"));
  // Closing destroys the form, so nothing may use it after close() has been processed; the next
  // opening builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Quendel - Lista cu angajati"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setProperty("HelpContext", 1009);
  MeniuCumFacSa = QStringList{QStringLiteral("Cum pot schimba ordinea angajatilor in statul de plata?|N5"),
                              QStringLiteral("Cum pot schimba numele unui angajat?|N6"),
                              QStringLiteral("-"),
                              QStringLiteral("Cum fac sa adaug un angajat (pentru inceptori)"),
                              QStringLiteral("Cum fac sa adaug un angajat care ...."),
                              QStringLiteral("Cum fac sa rezolv problema .... aparuta la un angajat"),
                              QStringLiteral("-"),
                              QStringLiteral("Cum trebuie folosita aceasta fereastra si cum nu trebuie folosita"),
                              QStringLiteral("Cum pot sa gasesc rapid un angajat"),
                              QStringLiteral("Cum fac sa scrie mai mic sau mai mare in lista?"),
                              QStringLiteral("-"),
                              QStringLiteral("Deschide manualul electronic|N1")};
  MeniuCumFacSaTextVertical = QStringLiteral("Lista angajati");

  auto* l = new QVBoxLayout(this);
  QuickChangeSDP1 = new shell::TQuickChangeSDP(this);
  // Runs when the statement selector reports a change, since the rows on screen belong to the
  // statement that was current at the last fill.
  QuickChangeSDP1->OnChange = [this] { ActualizeazaLista(); };
  l->addWidget(QuickChangeSDP1);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // Lets eventFilter see mouse presses on the empty part of the panel, where a key and mouse
  // combination reveals Button1.
  Panel1->installEventFilter(this);
  auto* sus = new QHBoxLayout(Panel1);
  sus->setContentsMargins(4, 4, 4, 4);
  SpeedButton1 = ButonRapid(Panel1, "SpeedButton1", QStringLiteral("Afiseaza imagini mari"), QStringLiteral("Mari"));
  SpeedButton2 = ButonRapid(Panel1, "SpeedButton2", QStringLiteral("Afiseaza imagini mici"), QStringLiteral("Mici"));
  // The sort buttons get a parent of their own; directly in Panel1 they would form one exclusive
  // group with the two icon size buttons.
  auto* grup2 = new QWidget(Panel1);
  auto* g2 = new QHBoxLayout(grup2);
  g2->setContentsMargins(0, 0, 0, 0);
  SpeedButton3 = ButonRapid(grup2, "SpeedButton3", QStringLiteral("Aranjeaza in ordine alfabetica dupa nume"),
                            QStringLiteral("Nume"));
  SpeedButton4 = ButonRapid(grup2, "SpeedButton4", QStringLiteral("Aranjeaza in ordine alfabetica dupa functie"),
                            QStringLiteral("Functie"));
  SpeedButton5 = ButonRapid(grup2, "SpeedButton5", QStringLiteral("Aranjeaza dupa numar"), QStringLiteral("Nr."));
  g2->addWidget(SpeedButton3);
  g2->addWidget(SpeedButton4);
  g2->addWidget(SpeedButton5);
  SpeedButton1->setChecked(true);
  SpeedButton5->setChecked(true);
  RzMenuButton1 = new QToolButton(Panel1);
  RzMenuButton1->setObjectName(QStringLiteral("RzMenuButton1"));
  RzMenuButton1->setText(QStringLiteral("Schimba ordinea angajatilor"));
  RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
  auto* ordine = new QMenu(RzMenuButton1);
  ordine->addAction(QStringLiteral("Alfabetic"), this, &TAngajatiListaForm::Alfabetic)
      ->setObjectName(QStringLiteral("Alfabetic"));
  RzMenuButton1->setMenu(ordine);
  Button2 = Buton(Panel1, "Button2", QStringLiteral("Toti angajatii in statul de functiuni"));
  Button1 = Buton(Panel1, "Button1", QStringLiteral("!"));
  Button1->setVisible(false);
  RzBitBtn6 = Buton(Panel1, "RzBitBtn6", QStringLiteral("Lista noua"));
  sus->addWidget(SpeedButton1);
  sus->addWidget(SpeedButton2);
  sus->addSpacing(12);
  sus->addWidget(grup2);
  sus->addWidget(RzMenuButton1);
  sus->addStretch(1);
  sus->addWidget(Button2);
  sus->addWidget(Button1);
  sus->addWidget(RzBitBtn6);
  l->addWidget(Panel1);

  model_ = new TModelAngajatiLista(this);
  model_->LaRedenumire = [this](int rand, const QString& nou) { return Redenumeste(rand, nou); };
  ListView1 = new QTreeView(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing starts only from the platform's edit key or an explicit edit() call, because a double
  // click already opens the reference window.
  ListView1->setEditTriggers(QAbstractItemView::EditKeyPressed);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListView1->setModel(model_);
  ListView1->header()->setSectionsClickable(true);
  // Mouse events of an item view arrive at its viewport, not at the view, so dragging needs this
  // second filter.
  ListView1->viewport()->installEventFilter(this);
  foundation::SetHelpContext(ListView1, 1008);
  const int latimi[6] = {220, 160, 40, 80, 140, 160};
  for (int c = 0; c < 6; ++c) ListView1->header()->resizeSection(c, latimi[c]);
  l->addWidget(ListView1, 1);

  auto* jos = new QHBoxLayout;
  BitBtn1 = Buton(this, "BitBtn1", QStringLiteral("Adauga"));
  BitBtn2 = Buton(this, "BitBtn2", QStringLiteral("Sterge"));
  BitBtn3 = Buton(this, "BitBtn3", QStringLiteral("Fisa personala"));
  BitBtn4 = Buton(this, "BitBtn4", QStringLiteral("Referinta"));
  BitBtn6 = Buton(this, "BitBtn6", QStringLiteral("Exit"));
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) jos->addWidget(b);
  jos->addStretch(1);
  jos->addWidget(BitBtn6);
  l->addLayout(jos);

  // Context menu of the list.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(QStringLiteral("Ce-i asta?"), this, [] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1008, platform::HelpCommand::ContextPopup);
  });
  PopupMenu1->addAction(QStringLiteral("Ce face aceasta pagina?"), this, [] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1009, platform::HelpCommand::ContextPopup);
  });
  PopupMenu1->addSeparator();
  schimbaNumele_ = PopupMenu1->addAction(QStringLiteral("Schimba numele"), this, [this] {
    const int r = RandSelectat();
    if (r >= 0) ListView1->edit(model_->index(r, 0));
  });
  schimbaNumele_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  referinta_ = PopupMenu1->addAction(QStringLiteral("Referinta"), this, &TAngajatiListaForm::Referinta);
  proprietati_ = PopupMenu1->addAction(QStringLiteral("Proprietati"), this, &TAngajatiListaForm::FisaPersonala);
  stergeDinLista_ = PopupMenu1->addAction(QStringLiteral("Sterge din lista"), this, &TAngajatiListaForm::Sterge);
  stergeDinLista_->setShortcut(QKeySequence(Qt::Key_Delete));
  PopupMenu1->addSeparator();
  static const char* const kTipuri[] = {"Conditii normale de lucru (35%)", "Conditii deosebite de lucru (40%)",
                                        "Conditii speciale de lucru (45%)"};
  meniuTipVenit_ = PopupMenu1->addMenu(QStringLiteral("Tipul de venit"));
  for (int t = 0; t < 3; ++t) {
    // The position t, from 0 to 2, is the value stored in the employee record, so the order of
    // kTipuri must not change.
    QAction* a = meniuTipVenit_->addAction(QString::fromLatin1(kTipuri[t]), this, [this, t] { TipVenit(t); });
    a->setCheckable(true);
    tipVenit_ << a;
  }
  QMenu* toti = PopupMenu1->addMenu(QStringLiteral("Pentru toti angajatii"));
  QMenu* totiTip = toti->addMenu(QStringLiteral("Tipul de venit"));
  for (int t = 0; t < 3; ++t)
    totiTip->addAction(QString::fromLatin1(kTipuri[t]), this, [this, t] { TipVenitPentruToti(t); });
  // The menu only shows the shortcuts; the list's key handler runs them.
  ListView1->installEventFilter(this);
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // Enabled entries and check marks depend on the selected employee, so they are brought up to
    // date just before the menu opens.
    PregatesteMeniul();
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p));
  });

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ImaginiMari(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ImaginiMari(false); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { OrdoneazaDupa(TModelAngajatiLista::Ordine::Nume); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { OrdoneazaDupa(TModelAngajatiLista::Ordine::Functie); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { OrdoneazaDupa(TModelAngajatiLista::Ordine::Numar); });
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c == 0) OrdoneazaDupa(TModelAngajatiLista::Ordine::Nume);
    if (c == 1) OrdoneazaDupa(TModelAngajatiLista::Ordine::Functie);
    if (c == 2) OrdoneazaDupa(TModelAngajatiLista::Ordine::Numar);
  });
  connect(Button2, &QPushButton::clicked, this, &TAngajatiListaForm::TotiInStatulDeFunctiuni);
  connect(Button1, &QPushButton::clicked, this, &TAngajatiListaForm::StergeTot);
  connect(RzBitBtn6, &QPushButton::clicked, this, &TAngajatiListaForm::ListaNoua);
  connect(BitBtn1, &QPushButton::clicked, this, &TAngajatiListaForm::Adauga);
  connect(BitBtn2, &QPushButton::clicked, this, &TAngajatiListaForm::Sterge);
  connect(BitBtn3, &QPushButton::clicked, this, &TAngajatiListaForm::FisaPersonala);
  connect(BitBtn4, &QPushButton::clicked, this, &TAngajatiListaForm::Referinta);
  connect(ListView1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { Referinta(); });
  connect(BitBtn6, &QPushButton::clicked, this, &QWidget::close);

  resize(900, 560);
  Button2->setVisible(true);
  ActualizeazaLista();
  CitesteRegistrul();
  // A view has a selection model only once setModel has run, so this connection cannot be made
  // earlier. It follows the first fill and the registry settings, and the button states are then
  // set once by hand.
  connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAngajatiListaForm::StareButoane);
  StareButoane();
}

TAngajatiListaForm::~TAngajatiListaForm() = default;

// Applies the saved settings over the defaults: large pictures and sort value 3. Position and size
// are used only when both of their values exist, so a half-saved pair changes nothing.
void TAngajatiListaForm::CitesteRegistrul() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  bool mari = true;
  int sortare = 3;
  if (reg.OpenKeyReadOnly(kCheie)) {
    if (reg.ValueExists(QStringLiteral("Left")) && reg.ValueExists(QStringLiteral("Top")))
      move(reg.ReadInteger(QStringLiteral("Left")), reg.ReadInteger(QStringLiteral("Top")));
    if (reg.ValueExists(QStringLiteral("Width")) && reg.ValueExists(QStringLiteral("Height")))
      resize(reg.ReadInteger(QStringLiteral("Width")), reg.ReadInteger(QStringLiteral("Height")));
    if (reg.ValueExists(QStringLiteral("Large Icons"))) mari = reg.ReadBool(QStringLiteral("Large Icons"));
    // A width text that is not six integers is ignored: the window opens
    // with its own widths instead of failing to open for good.
    if (reg.ValueExists(QStringLiteral("col w")))
      if (auto w = LatimiColoane(reg.ReadString(QStringLiteral("col w"))))
        for (int c = 0; c < 6; ++c) ListView1->header()->resizeSection(c, (*w)[size_t(c)]);
    if (reg.ValueExists(QStringLiteral("Sort Type"))) sortare = reg.ReadInteger(QStringLiteral("Sort Type"));
  }
  (mari ? SpeedButton1 : SpeedButton2)->setChecked(true);
  // setChecked does not emit clicked, so the icon size has to be applied by a direct call.
  ImaginiMari(mari);
  // The number is checked before the cast to the enumeration; a stored value outside 1 to 3 leaves
  // the model's order and the checked sort button as they were.
  if (sortare >= 1 && sortare <= 3) OrdoneazaDupa(static_cast<TModelAngajatiLista::Ordine>(sortare));
}

void TAngajatiListaForm::ScrieRegistrul() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (!reg.OpenKey(kCheie, true)) return;
  // x() and y() include the window frame while width() and height() do not, which matches the
  // move() and resize() calls in CitesteRegistrul.
  reg.WriteInteger(QStringLiteral("Left"), x());
  reg.WriteInteger(QStringLiteral("Top"), y());
  reg.WriteInteger(QStringLiteral("Width"), width());
  reg.WriteInteger(QStringLiteral("Height"), height());
  reg.WriteBool(QStringLiteral("Large Icons"), SpeedButton1->isChecked());
  std::array<int, 6> w{};
  for (int c = 0; c < 6; ++c) w[size_t(c)] = ListView1->header()->sectionSize(c);
  // Written as one text that LatimiColoane must be able to parse back into six widths.
  reg.WriteString(QStringLiteral("col w"), TextLatimiColoane(w));
  reg.WriteInteger(QStringLiteral("Sort Type"), static_cast<int>(model_->OrdineCurenta()));
}

// Rebuilds the rows from the current statement and tries to keep the selection. The selected
// employee is remembered by name, so the selection can survive even when the rows now point to
// other objects, as after a change of statement. If the name is no longer there, nothing stays
// selected.
void TAngajatiListaForm::ActualizeazaLista() {
  // This still reads through a pointer from the previous fill, so an employee just taken out of
  // the list must remain alive until this function has copied the name.
  const data::TAngajat* ales = AngajatSelectat();
  const QString numeAles = ales ? Text(ales->Inregistrare()->GetNume1()) : QString();
  const data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  std::vector<TRandAngajat> randuri;
  randuri.reserve(size_t(l.NumarAngajati()));
  for (int32_t i = 0; i < l.NumarAngajati(); ++i) {
    data::TAngajat* a = l.GetAngajat(i);
    const data::TAngajatV2& r = *a->Inregistrare();
    TRandAngajat rand;
    rand.Angajat = a;
    rand.Nume = Text(r.GetNume1());
    rand.Functia = FunctiaDeBaza(*a);
    // The payroll position counted from 1: the employee at index 0 shows number 1. Sorting by
    // number therefore restores the statement's own order.
    rand.Numar = i + 1;
    rand.Imagine = ImagineaFunctiei(*a);
    rand.Didactic = a->EsteDidactic();
    if (rand.Didactic) {
      const TStudii s = TextStudii(r.GetGradDidactic1());
      // The message is only a warning and appears again at each refresh; the employee still gets a
      // row, with the text TextStudii returned.
      if (!s.Valid) platform::ShowMessage(QStringLiteral("Verificati studiile angajatului ") + Text(r.GetNume1()));
      rand.Studii = Text(s.Text);
      rand.Specialitatea = Text(r.GetSpecialitatea1());
      rand.ContinutulNormei = Text(r.GetContinutulNormei1());
    } else {
      rand.Studii = QStringLiteral("Nedidactica");
    }
    randuri.push_back(std::move(rand));
  }
  model_->Umple(std::move(randuri));
  ListView1->clearSelection();
  int gasit = -1;
  // From here on the old pointer is only tested for null, never followed; the search itself
  // compares names, and the last equal one wins.
  if (ales)
    for (int i = 0; i < model_->rowCount(); ++i)
      if (model_->Randuri()[size_t(i)].Nume == numeAles) gasit = i;
  if (gasit >= 0) SelecteazaRandul(gasit);
  StareButoane();
}

void TAngajatiListaForm::ArataDinNou() {
  show();
  raise();
  activateWindow();
}

int TAngajatiListaForm::RandSelectat() const {
  // The first fill can ask for the selection, so a view without a selection model is treated as
  // having nothing selected.
  if (!ListView1->selectionModel()) return -1;
  const QModelIndexList sel = ListView1->selectionModel()->selectedRows();
  return sel.isEmpty() ? -1 : sel.first().row();
}

data::TAngajat* TAngajatiListaForm::AngajatSelectat() const {
  const int r = RandSelectat();
  return r >= 0 && r < model_->rowCount() ? model_->Randuri()[size_t(r)].Angajat : nullptr;
}

void TAngajatiListaForm::SelecteazaRandul(int rand) {
  const QModelIndex i = model_->index(rand, 0);
  ListView1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ListView1->scrollTo(i);
}

void TAngajatiListaForm::StareButoane() {
  // Delete, personal sheet and reference need an employee; adding one does not, so BitBtn1 stays
  // out of this loop.
  const bool ales = RandSelectat() >= 0;
  for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn4}) b->setEnabled(ales);
}

void TAngajatiListaForm::PregatesteMeniul() {
  data::TAngajat* a = AngajatSelectat();
  for (QAction* x : {schimbaNumele_, referinta_, proprietati_, stergeDinLista_}) x->setEnabled(a != nullptr);
  meniuTipVenit_->setEnabled(a != nullptr);
  // Without a selection the value -1 matches none of the three types, so no entry stays checked.
  const int tip = a ? a->Inregistrare()->GetIncadrareVenit1() : -1;
  for (int t = 0; t < 3; ++t) tipVenit_[t]->setChecked(t == tip);
}

void TAngajatiListaForm::OrdoneazaDupa(TModelAngajatiLista::Ordine o) {
  QToolButton* b = o == TModelAngajatiLista::Ordine::Nume      ? SpeedButton3
                   : o == TModelAngajatiLista::Ordine::Functie ? SpeedButton4
                                                               : SpeedButton5;
  // The order can also come from a column header or the registry, so the matching button is
  // checked here; being exclusive, it releases the other two.
  b->setChecked(true);
  model_->Sorteaza(o);
  const bool dupaNumar = o == TModelAngajatiLista::Ordine::Numar;
  // The command for changing the payroll order is offered only while that order is what the list
  // shows.
  RzMenuButton1->setVisible(dupaNumar);
  ListView1->setCursor(Qt::ArrowCursor);
}

void TAngajatiListaForm::ImaginiMari(bool mari) {
  model_->SetImaginiMari(mari);
  ListView1->setIconSize(mari ? QSize(32, 32) : QSize(16, 16));
  QFont f = ListView1->font();
  f.setPointSize(mari ? 10 : 8);
  ListView1->setFont(f);
  // The new icon and font sizes change the row heights, which could push the selected row out of
  // sight.
  if (RandSelectat() >= 0) ListView1->scrollTo(model_->index(RandSelectat(), 0));
}

// Rearranges the employee list itself, and with it the payroll, unlike the sort buttons, which
// rearrange only the rows on screen. That is why it asks first.
void TAngajatiListaForm::Alfabetic() {
  if (!IntrebareDaNu(QStringLiteral("Aceasta comanda va schimba ordinea angajatilor inclusiv in statul de salarii "
                                    "(schimbarea nu este provizorie).\r\nSigur doriti sa continuati?")))
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restaureaza {
    // The destructor restores the cursor on the way out, also when sorting or refreshing throws.
    ~Restaureaza() { QApplication::restoreOverrideCursor(); }
  } restaureaza;
  OrdoneazaAlfabetic(calculation::ListaAngajatiCurenta());
  ActualizeazaLista();
}

// Moves one employee before another in the payroll. Only in number order do rows correspond to
// list positions; in the other orders the row dropped on would say nothing useful about the place
// wanted.
void TAngajatiListaForm::MutaAngajatul(int randTras, int randTinta) {
  if (model_->OrdineCurenta() != TModelAngajatiLista::Ordine::Numar) return;
  if (randTras < 0 || randTinta < 0 || randTras >= model_->rowCount() || randTinta >= model_->rowCount()) return;
  // Both pointers are taken before the refresh, which replaces the rows and makes the row numbers
  // passed in obsolete.
  data::TAngajat* tras = model_->Randuri()[size_t(randTras)].Angajat;
  data::TAngajat* tinta = model_->Randuri()[size_t(randTinta)].Angajat;
  calculation::ListaAngajatiCurenta().MutaInainte(tras, tinta);
  ActualizeazaLista();
  const data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  // In number order the list index is also the row, so an employee now at index 3 is selected in
  // row 3.
  SelecteazaRandul(l.IndexOf(tras));
}

// Carries out a rename for the model's setData and returns true only if the record was changed. An
// unchanged name returns false silently, while a name RandCuAcelasiNume finds elsewhere is refused
// with a message.
bool TAngajatiListaForm::Redenumeste(int rand, const QString& nou) {
  data::TAngajat* a = model_->Randuri()[size_t(rand)].Angajat;
  // Kept as a copy, because the month's entries must be found under the old name after SetNume1
  // has replaced it.
  const platform::AnsiString vechi = a->Inregistrare()->GetNume1();
  if (nou == Text(vechi)) return false;
  std::vector<QString> nume;
  for (const TRandAngajat& r : model_->Randuri()) nume.push_back(r.Nume);
  if (RandCuAcelasiNume(nume, rand, nou) >= 0) {
    platform::ShowMessage(QStringLiteral("Numele specificat exista deja in baza de date"), QStringLiteral("Problema"));
    return false;
  }
  const platform::AnsiString nouAnsi = platform::ToAnsi(nou);
  a->Inregistrare()->SetNume1(nouAnsi);
  // The month's entries are kept by name: they follow the employee, as the
  // personal sheet moves them.
  data::TDateStatDePlata& stat = calculation::StatDePlataCurent();
  if (stat.AreLunaCurenta()) stat.DateLunaCurenta().RedenumesteAngajat(vechi, nouAnsi);
  return true;
}

void TAngajatiListaForm::TipVenit(int tip) {
  // No refresh follows, since no column shows this value; the menu reads it again when it next
  // opens.
  if (data::TAngajat* a = AngajatSelectat()) a->Inregistrare()->SetIncadrareVenit1(tip);
}

void TAngajatiListaForm::TipVenitPentruToti(int tip) {
  static const char* const kIntrebari[] = {"Toti angajatii -> conditii normale de munca?",
                                           "Toti angajatii -> conditii deosebite de munca?",
                                           "Toti angajatii -> conditii speciale de munca?"};
  // The type also selects the question, so it must stay between 0 and 2. Answer 2 makes "No" the
  // default here.
  if (!IntrebareDaNu(QString::fromLatin1(kIntrebari[tip]), 2)) return;
  const data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  for (int32_t i = 0; i < l.NumarAngajati(); ++i) l.GetAngajat(i)->Inregistrare()->SetIncadrareVenit1(tip);
  platform::ShowMessage(QStringLiteral("Gata treaba"), QStringLiteral("Informatie"));
}

void TAngajatiListaForm::TotiInStatulDeFunctiuni() {
  const data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  // Clears the exclusion flag for the whole list at once, without a question; the flag is not
  // shown in the rows, so they need no refresh.
  for (int32_t i = 0; i < l.NumarAngajati(); ++i)
    l.GetAngajat(i)->Inregistrare()->SetNuApareInStatulDeFunctiuni1(false);
}

void TAngajatiListaForm::Sterge() {
  data::TAngajat* a = AngajatSelectat();
  if (!a) return;
  if (ConfirmaStergereAngajat(this) != 1) return;
  // The employee must leave the list before the unique_ptr takes it over, so that two owners never
  // hold the same object. It is handed to the statement rather than deleted here, and must still
  // exist when ActualizeazaLista reads the selected name.
  calculation::ListaAngajatiCurenta().Scoate(a);
  calculation::StatDePlataCurent().PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(a));
  ActualizeazaLista();
}

void TAngajatiListaForm::StergeTot() {
  platform::Question q;
  q.Caption = QStringLiteral("Quendel");
  q.Lines = QStringList{QStringLiteral("Doriti sa stergeti toti angajatii din baza de date?")};
  q.Buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Nu")};
  q.DefaultButton = 2;
  if (platform::Ask(q) != 1) return;
  data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  // Takes the first employee out until none is left. Removal shifts the rest down, so an advancing
  // index would skip employees. Ownership passes to the statement in the same order as in Sterge.
  while (l.NumarAngajati() > 0) {
    data::TAngajat* a = l.GetAngajat(0);
    l.Scoate(a);
    calculation::StatDePlataCurent().PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(a));
  }
  ActualizeazaLista();
}

// Passes null where FisaPersonala passes the selected employee, so it needs no selection.
void TAngajatiListaForm::Adauga() { DeschideFisaPersonala(nullptr, this, false); }

void TAngajatiListaForm::FisaPersonala() {
  if (data::TAngajat* a = AngajatSelectat()) DeschideFisaPersonala(a, this, false);
}

void TAngajatiListaForm::Referinta() {
  if (data::TAngajat* a = AngajatSelectat()) DeschideReferinta(a, this);
}

void TAngajatiListaForm::ListaNoua() {
  {
    auto cfg = shell::TKytRegistryClass::Create<shell::TV2Config>();
    cfg->ListaAngajatiV2 = QStringLiteral("DA");
  }
  if (!shell::Deschide(QStringLiteral("TListaAngajati2"), meniu_)) return;
  // Set only after the new list has opened; it tells closeEvent not to bring the menu window back
  // as well.
  comutare_ = true;
  close();
}

void TAngajatiListaForm::closeEvent(QCloseEvent* e) {
  // Saved while the widgets still exist, since the column widths and the icon choice are read from
  // them.
  ScrieRegistrul();
  e->accept();
  if (!comutare_ && meniu_) meniu_->show();
}

// Handles three sources: presses on the upper panel, keys in the list and mouse events in the
// list's viewport. Events not consumed go on to the base class, so ordinary clicks still select
// rows.
bool TAngajatiListaForm::eventFilter(QObject* o, QEvent* e) {
  if (Button1 && o == Panel1 && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    const Qt::KeyboardModifiers toate = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
    // Shift, Alt and Ctrl together with both mouse buttons toggle Button1, the button that deletes
    // the whole list. The test uses buttons(), the set held down, because a press event names only
    // the button that caused it.
    if ((m->modifiers() & toate) == toate && (m->buttons() & Qt::LeftButton) && (m->buttons() & Qt::RightButton))
      Button1->setVisible(!Button1->isVisible());
  }
  if (ListView1 && o == ListView1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
      schimbaNumele_->trigger();
      return true;
    }
    // Requires no modifier, so combinations such as Shift+Delete are left to the view.
    if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
      Sterge();
      return true;
    }
  }
  if (ListView1 && o == ListView1->viewport()) {
    // Dragging a row onto another moves the employee in the payroll order;
    // only while the rows are shown by number.
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      const QModelIndex i = ListView1->indexAt(m->position().toPoint());
      // Only remembers where a possible drag begins; the press still reaches the view and selects
      // the row. A press with another button or below the last row stores -1, which rules out a
      // drag.
      randTras_ = m->button() == Qt::LeftButton && i.isValid() ? i.row() : -1;
    } else if (e->type() == QEvent::MouseMove) {
      if (randTras_ >= 0 && model_->OrdineCurenta() == TModelAngajatiLista::Ordine::Numar)
        ListView1->viewport()->setCursor(Qt::DragMoveCursor);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      const QModelIndex i = ListView1->indexAt(m->position().toPoint());
      const int tras = randTras_;
      // Cleared before anything is moved, so one press can lead to at most one move, whatever the
      // outcome of this release.
      randTras_ = -1;
      ListView1->viewport()->unsetCursor();
      // A release on the starting row is a plain click and one outside the rows cancels the drag.
      // Pressing on row 4 and releasing on row 1 calls MutaAngajatul(4, 1), and the release is
      // then consumed.
      if (tras >= 0 && i.isValid() && i.row() != tras &&
          model_->OrdineCurenta() == TModelAngajatiLista::Ordine::Numar) {
        MutaAngajatul(tras, i.row());
        return true;
      }
    }
  }
  return foundation::TKySmartForm::eventFilter(o, e);
}

// Registers how to open this window by name and how other code finds the one already open. The
// second function reads the global pointer at each call, so it returns null once the window has
// been destroyed.
void InregistreazaAngajatiListaForm() {
  shell::InregistreazaDeschizator(QStringLiteral("TAngajatiListaForm"), [](QWidget* Meniu) {
    auto* w = new TAngajatiListaForm(Meniu);
    AngajatiListaForm = w;
    w->show();
  });
  InregistreazaListaVeche([]() -> IDeschizatorFisa* { return AngajatiListaForm.data(); });
}

}  // namespace employees

#include "moc_AngajatiLista.cpp"
