/*
 * Lets the user correct, in a table, which kind of benefit each employee has, with one row per
 * employee who already has a flag set. The flags are copied from the employee records into rows,
 * clicks change only the copies, and the copies go back to the records when ShowModal ends. The
 * table model reads the dialog's own row list by reference, so after a change the dialog must tell
 * the model to refresh. Flag number i stands in table column i + 1 throughout, since column 0
 * holds the name.
 */
#include "month/FelPrestatii.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "shell/ExportLunar.h"

namespace month {

// The headers from position 1 on must keep the order in which the flags are read and written
// below.
const std::array<const char*, 8> kColoaneFelPrestatii = {"Nume si prenume",
                                                         "Incapacitate temporara de munca",
                                                         "Accidente de munca si boli profesionale",
                                                         "Prevenire imbolnavire",
                                                         "Sarcina si lauzie",
                                                         "Copil bolnav",
                                                         "Ingrijire copil mic",
                                                         "Risc maternal"};

TBifeFelPrestatii CitesteBifeFelPrestatii(const data::TAngajat& Angajat) {
  const auto* r = Angajat.Inregistrare();
  // The position in this list is the flag's meaning everywhere else: b[5], for example, is
  // small-child care, shown in column 6. ScrieBifeFelPrestatii must use the same order, or flags
  // would move to another kind when saved.
  return {r->GetBifaIncapacitateTemporaraDeMunca1(),
          r->GetBifaAccidenteDeMunca1(),
          r->GetBifaPrevenireImbolnaviri1(),
          r->GetBifaSarcinaSiLauzie1(),
          r->GetBifaIngrijireCopilBolnav1(),
          r->GetBifaIngrijireCopilMic1(),
          r->GetBifaRiscMaternal1()};
}

void ScrieBifeFelPrestatii(data::TAngajat& Angajat, const TBifeFelPrestatii& b) {
  auto* r = Angajat.Inregistrare();
  r->SetBifaIncapacitateTemporaraDeMunca1(b[0]);
  r->SetBifaAccidenteDeMunca1(b[1]);
  r->SetBifaPrevenireImbolnaviri1(b[2]);
  r->SetBifaSarcinaSiLauzie1(b[3]);
  r->SetBifaIngrijireCopilBolnav1(b[4]);
  r->SetBifaIngrijireCopilMic1(b[5]);
  r->SetBifaRiscMaternal1(b[6]);
}

bool ClickFelPrestatii(TBifeFelPrestatii& b, int Coloana) {
  // Answers whether anything changed, so the caller repaints only when needed. The name column,
  // column 6 and anything outside 1 to 7 are refused.
  if (Coloana < 1 || Coloana > 7 || Coloana == 6) return false;
  // Small-child care is the month's maternity leave: not moved by hand.
  if (b[5]) return false;
  const size_t i = size_t(Coloana - 1);
  // At most one flag is left after an accepted click. With b[0] set, a click on column 3 clears it
  // and sets b[2]; a second click on column 3 leaves the row with no flag at all.
  if (b[i]) {
    b[i] = false;
  } else {
    b.fill(false);
    b[i] = true;
  }
  return true;
}

// ------------------------------------------------------------------ window

class TConfigurareFelPrestatii::Model : public QAbstractTableModel {
 public:
  // Keeps a reference to the dialog's vector, not a copy, so the vector must outlive every read
  // made through the model.
  explicit Model(std::vector<std::unique_ptr<TInfoUnAngajatFelPrestatii>>& r, QObject* p)
      : QAbstractTableModel(p), r_(r) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(r_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 8; }
  QVariant data(const QModelIndex& i, int rol) const override {
    if (!i.isValid()) return {};
    const auto& x = *r_[size_t(i.row())];
    if (rol == Qt::DisplayRole && i.column() == 0) return platform::FromAnsi(x.Nume);
    // The flag travels under the user role and not as display text, so the cell has no text of its
    // own and the delegate draws the box from this value.
    if (rol == Qt::UserRole && i.column() > 0) return bool(x.Bife[size_t(i.column() - 1)]);
    return {};
  }
  QVariant headerData(int s, Qt::Orientation o, int rol) const override {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < 8)
      return QString::fromLatin1(kColoaneFelPrestatii[size_t(s)]);
    return QAbstractTableModel::headerData(s, o, rol);
  }
  void Reincarca() {
    beginResetModel();
    endResetModel();
  }
  // The whole row is announced, because setting one flag can clear another in a different column.
  void RandSchimbat(int r) { Q_EMIT dataChanged(index(r, 0), index(r, 7)); }

 private:
  std::vector<std::unique_ptr<TInfoUnAngajatFelPrestatii>>& r_;
};

namespace {

// A box per flag; a set flag gets both diagonals in dark blue.
class DesenBife : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    if (i.column() == 0) return QStyledItemDelegate::paint(p, o, i);
    if (o.state & QStyle::State_Selected) p->fillRect(o.rect, o.palette.highlight());
    // The box is a square six pixels lower than the row: a row 30 high gives a side of 24, set 4
    // from the left and 3 from the top.
    const int h = o.rect.height() - 6;
    const QRect c(o.rect.left() + 4, o.rect.top() + 3, h, h);
    p->save();
    p->setPen(QPen(Qt::black, 1));
    p->drawRect(c);
    if (i.data(Qt::UserRole).toBool()) {
      p->setPen(QPen(QColor(0, 0, 0x8B), 2));
      p->drawLine(c.topLeft(), c.bottomRight());
      p->drawLine(c.topRight(), c.bottomLeft());
    }
    p->restore();
  }
};

}  // namespace

TConfigurareFelPrestatii::TConfigurareFelPrestatii(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ConfigurareFelPrestatii"));
  setWindowTitle(QStringLiteral("Tabel fel prestatii"));
  auto* l = new QVBoxLayout(this);
  Tabel = new QTableView(this);
  Tabel->setObjectName(QStringLiteral("VirtualStringTree1"));
  model_ = new Model(randuri_, this);
  Tabel->setModel(model_);
  Tabel->setItemDelegate(new DesenBife(Tabel));
  Tabel->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tabel->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view's own editing is off; changes come through the click handler, which applies the rules
  // of ClickFelPrestatii.
  Tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabel->verticalHeader()->hide();
  Tabel->horizontalHeader()->setMinimumHeight(64);
  Tabel->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  l->addWidget(Tabel);
  connect(Tabel, &QTableView::clicked, this, [this](const QModelIndex& i) { ApasaCelula(i.row(), i.column()); });
  resize(1000, 600);
  if (!platform::IsHeadless()) foundation::MaximizeazaFereastra(this);
}

TConfigurareFelPrestatii::~TConfigurareFelPrestatii() = default;

void TConfigurareFelPrestatii::IncarcaRandurile() {
  randuri_.clear();
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    const TBifeFelPrestatii b = CitesteBifeFelPrestatii(*a);
    // Employees without a flag get no row, so a first flag cannot be given here. A row whose flag
    // is cleared later stays in the table until the next loading.
    if (std::find(b.begin(), b.end(), true) == b.end()) continue;
    auto r = std::make_unique<TInfoUnAngajatFelPrestatii>();
    // The row keeps a plain pointer to the employee, so the employee list must not be rebuilt
    // before ScrieRandurile has run.
    r->Angajat = a;
    r->Nume = a->Inregistrare()->GetNume1();
    r->Bife = b;
    randuri_.push_back(std::move(r));
  }
  model_->Reincarca();
  // The seven kinds share the width beside the names.
  Tabel->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Has to follow the call for all sections, which would otherwise set the name column back to
  // stretching and override its fixed starting width.
  Tabel->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  Tabel->setColumnWidth(0, 160);
}

void TConfigurareFelPrestatii::ScrieRandurile() {
  // Writes all seven flags of each row, changed or not, so anything put into these records while
  // the window was open is overwritten.
  for (const auto& r : randuri_) ScrieBifeFelPrestatii(*r->Angajat, r->Bife);
}

void TConfigurareFelPrestatii::ApasaCelula(int Rand, int Coloana) {
  if (Rand < 0 || Rand >= int(randuri_.size())) return;
  Tabel->setCurrentIndex(model_->index(Rand, Coloana));
  if (ClickFelPrestatii(randuri_[size_t(Rand)]->Bife, Coloana)) model_->RandSchimbat(Rand);
}

int TConfigurareFelPrestatii::ShowModal() {
  // Runs before the loading so that the rows copy the updated flags; in the other order, the old
  // copies would be written back over the update.
  shell::ActualizeazaFelPrestatii();
  IncarcaRandurile();
  int r = QDialog::Rejected;
  // The flags go back into the records on every way out, an error included.
  struct Scrie {
    // Created after the loading, so a failure while the rows are being read writes nothing back.
    // Closing the dialog as rejected does not discard the clicks either.
    TConfigurareFelPrestatii* f;
    ~Scrie() { f->ScrieRandurile(); }
  } scrie{this};
  // Without a display the dialog is only announced on the error stream and the result stays
  // Rejected; the loaded flags are still written back.
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    std::fflush(stderr);
  } else {
    r = exec();
  }
  return r;
}

}  // namespace month

#include "moc_FelPrestatii.cpp"
