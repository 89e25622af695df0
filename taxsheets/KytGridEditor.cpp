/*
 * Runs the pop-up in which one cell is edited. The caller shows one editor with AfiseazaEditorul
 * and may then open the list of proposals with PregatesteListaDeVariante, which fills it through
 * FiltreazaListaDeVariante. From then on the text in Ed drives the filter, and the tree writes
 * back into Ed while it has the focus. Keys typed in the child controls pass through eventFilter,
 * so Enter ends in SpeedButton1Click and Escape rejects. The tree nodes carry raw pointers to
 * lines owned by Variante, so those lines must outlive the nodes.
 */
#include "taxsheets/KytGridEditor.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "foundation/controls/DataEdit.h"
#include "foundation/controls/KytNumEdit.h"

namespace taxsheets {

TLinieDeDateFiltrareCautare* TListaLiniiDeDateFiltrareCautare::Adauga(std::unique_ptr<TLinieDeDateFiltrareCautare> l) {
  // The list owns the line through a unique_ptr, so the returned pointer stays valid when the
  // vector grows and dies with Clear or the list.
  linii_.push_back(std::move(l));
  return linii_.back().get();
}

TLinieDeDateFiltrareCautare* TListaLiniiDeDateFiltrareCautare::Adauga(int cod, const QStringList& texte, bool prioritar,
                                                                      bool laSfarsit) {
  auto l = std::make_unique<TLinieDeDateFiltrareCautare>();
  l->Cod = cod;
  l->Texte = texte;
  l->Prioritar = prioritar;
  l->LaSfarsit = laSfarsit;
  return Adauga(std::move(l));
}

QStringList CuvinteDeCautare(const QString& text) {
  QString s = text.toLower();
  // Dots are dropped before other signs turn into blanks, so an abbreviation stays one word: "Alfa
  // S.R.L." gives "alfa" and "srl", not "s", "r", "l". Blank text gives an empty list, which
  // matches every line.
  s.remove(QLatin1Char('.'));
  s = s.trimmed();
  for (QChar& c : s) {
    const bool bun = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    if (!bun) c = QLatin1Char(' ');
  }
  return s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool LiniaSePotriveste(const TLinieDeDateFiltrareCautare& linie, const QStringList& cuvinte) {
  QString tot;
  for (const QString& t : linie.Texte) {
    QString x = t;
    x.remove(QLatin1Char('.'));
    // The blank before each text keeps a word from matching across two texts, as the words
    // themselves hold no blanks.
    tot += QLatin1Char(' ') + x.trimmed().toLower();
  }
  // Each word is looked for as a substring, in any order: "rl alf" finds "Alfa S.R.L.".
  for (const QString& c : cuvinte)
    if (!c.isEmpty() && !tot.contains(c)) return false;
  return true;
}

namespace {
constexpr int kLatimeNum = 160, kLatimeButon = 28;
}

TKytVGridEditorForm::TKytVGridEditorForm(QWidget* owner) : QDialog(owner, Qt::Popup | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TKytVGridEditorForm"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  Num = new foundation::TKytNumEdit(this);
  Num->setObjectName(QStringLiteral("Num"));
  Ed = new QLineEdit(this);
  Ed->setObjectName(QStringLiteral("Ed"));
  Date = new foundation::TDataEdit(this);
  Date->setObjectName(QStringLiteral("Date"));
  Date->SetCalendar(true);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("\u2713"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral("\u2717"));
  PnListaDeVariante = new QWidget(this);
  PnListaDeVariante->setObjectName(QStringLiteral("PnListaDeVariante"));
  PnListaDeVariante->hide();
  BvCadru = new QFrame(PnListaDeVariante);
  BvCadru->setObjectName(QStringLiteral("BvCadru"));
  BvCadru->setFrameShape(QFrame::Box);
  VT = new QTreeWidget(PnListaDeVariante);
  VT->setObjectName(QStringLiteral("VT"));
  VT->setRootIsDecorated(false);
  VT->setSelectionBehavior(QAbstractItemView::SelectRows);
  VT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  VT->header()->setSectionResizeMode(QHeaderView::Interactive);
  LbNota = new QLabel(QStringLiteral("Nota:"), PnListaDeVariante);
  LbNota->setObjectName(QStringLiteral("LbNota"));
  QFont bold = LbNota->font();
  bold.setBold(true);
  LbNota->setFont(bold);
  LbMesaj = new QLabel(PnListaDeVariante);
  LbMesaj->setObjectName(QStringLiteral("LbMesaj"));
  LbMesaj->setWordWrap(true);

  for (QWidget* w : {static_cast<QWidget*>(Num), static_cast<QWidget*>(Ed), static_cast<QWidget*>(Date),
                     static_cast<QWidget*>(VT), static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton2)})
    w->installEventFilter(this);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(Ed, &QLineEdit::textChanged, this, [this] {
    // The focus test breaks a loop: browsing the tree writes into Ed, and filtering on that change
    // would clear the tree under the user.
    if (ListaAfisata() && Ed->hasFocus()) FiltreazaListaDeVariante();
  });
  connect(VT, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The filter also sets the current item by itself; without the focus test that would overwrite
    // what the user is typing.
    if (item && VT->hasFocus()) {
      auto* l = reinterpret_cast<TLinieDeDateFiltrareCautare*>(item->data(0, Qt::UserRole).value<quintptr>());
      if (l && !l->Texte.isEmpty()) Ed->setText(l->Texte.first());
    }
  });

  // FormCreate: the editors at the top, 58 high, as wide as the numeric edit and the buttons.
  setFixedHeight(58);
  const int h = 58;
  Num->setGeometry(0, 0, kLatimeNum, h);
  Ed->setGeometry(0, 0, kLatimeNum, h);
  Date->setGeometry(0, 0, kLatimeNum, h);
  resize(kLatimeNum + 2 * kLatimeButon + 1, h);
  // Lifts the fixed height set above, so that the form can later be resized to its cell.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  AsazaPeLatime(width());
}

TKytVGridEditorForm::~TKytVGridEditorForm() = default;

void TKytVGridEditorForm::AsazaPeLatime(int latime) {
  resize(latime, height());
  const int h = ListaAfisata() ? Ed->height() : height();
  // For a width of 217, xOk is 161: the editors get 160, OK starts at 160 and cancel at 189,
  // ending at the form's right edge.
  const int xOk = latime - 2 * kLatimeButon;
  // With the list open the buttons follow Ed, which sits at 0 or, after RastoarnaLista, below the
  // list; otherwise they fill the form's height.
  const int top = ListaAfisata() ? Ed->y() : 0;
  SpeedButton2->setGeometry(latime - kLatimeButon, top, kLatimeButon, h);
  SpeedButton1->setGeometry(xOk - 1, top, kLatimeButon, h);
  for (QWidget* w : {static_cast<QWidget*>(Num), static_cast<QWidget*>(Ed), static_cast<QWidget*>(Date)})
    w->setGeometry(0, w->y(), xOk - 1, w->height());
}

void TKytVGridEditorForm::AfiseazaEditorul(QWidget* editor) {
  Num->hide();
  Ed->hide();
  Date->hide();
  editor->show();
  // The editor is only ever grown to the form's height. Call this before
  // PregatesteListaDeVariante: with the list open the form is 152 high and the editor would be
  // stretched over the list.
  if (editor->height() < height()) editor->resize(editor->width(), height());
  afisat_ = editor;
}

// isHidden rather than isVisible, because the panel is prepared while the form itself may not be
// on screen yet, and isVisible would then be false.
bool TKytVGridEditorForm::ListaAfisata() const { return !PnListaDeVariante->isHidden(); }

void TKytVGridEditorForm::PregatesteListaDeVariante() {
  VT->clear();
  VT->setColumnCount(std::max(int(Variante.Titluri.size()), 1));
  VT->setHeaderLabels(Variante.Titluri);
  int total = 8;
  for (int i = 0; i < Variante.Titluri.size(); ++i) {
    // A column without a width of its own gets 100. Widths of 200 and none give 8 + 202 + 102 =
    // 312, and the form is not made narrower than it already is.
    const int w = i < int(Variante.Latimi.size()) ? Variante.Latimi[size_t(i)] : 100;
    VT->setColumnWidth(i, w);
    total += w + 2;
  }
  total = std::max(total, width());
  setFixedWidth(total);
  const int hEd = 24;
  setFixedHeight(hEd + 128);
  Ed->setGeometry(0, 0, total - 2 * kLatimeButon, hEd);
  Num->setGeometry(0, 0, total - 2 * kLatimeButon, hEd);
  Date->setGeometry(0, 0, total - 2 * kLatimeButon, hEd);
  SpeedButton1->setGeometry(Ed->width(), 0, kLatimeButon, hEd);
  SpeedButton2->setGeometry(Ed->width() + kLatimeButon, 0, kLatimeButon, hEd);
  PnListaDeVariante->setGeometry(0, hEd, total, 128);
  PnListaDeVariante->show();
  // The tree covers the note, message and frame completely; they come into view when the filter
  // finds nothing and hides it.
  VT->setGeometry(0, 0, total, 128);
  LbNota->move(8, 8);
  LbMesaj->setGeometry(16, 24, total - 16, 128 - 24);
  LbMesaj->setText(Mesaj);
  BvCadru->setGeometry(0, 0, total, 128);
  FiltreazaListaDeVariante();
}

void TKytVGridEditorForm::RastoarnaLista() {
  const int hEd = Ed->height();
  // Swaps the two parts inside an unchanged form size, so PregatesteListaDeVariante must have run
  // first to set the panel's height.
  PnListaDeVariante->move(0, 0);
  for (QWidget* w : {static_cast<QWidget*>(Num), static_cast<QWidget*>(Ed), static_cast<QWidget*>(Date)})
    w->move(0, PnListaDeVariante->height());
  SpeedButton1->move(SpeedButton1->x(), PnListaDeVariante->height());
  SpeedButton2->move(SpeedButton2->x(), PnListaDeVariante->height());
  (void)hEd;
}

void TKytVGridEditorForm::FiltreazaListaDeVariante() {
  const QStringList cuvinte = CuvinteDeCautare(Ed->text());
  VT->setUpdatesEnabled(false);
  VT->clear();
  int potriviri[3] = {0, 0, 0};
  for (int trecere = 0; trecere < 3; ++trecere) {
    for (int i = 0; i < Variante.Count(); ++i) {
      TLinieDeDateFiltrareCautare* l = Variante.Linie(i);
      // LaSfarsit wins over Prioritar for the place, though such a line is still drawn bold. Each
      // line falls into exactly one group, so the three passes list none twice.
      const int grup = l->LaSfarsit ? 2 : (l->Prioritar ? 0 : 1);
      if (grup != trecere || !LiniaSePotriveste(*l, cuvinte)) continue;
      auto* item = new QTreeWidgetItem(VT, l->Texte);
      item->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(l)));
      if (l->Prioritar) {
        QFont f = VT->font();
        f.setBold(true);
        for (int c = 0; c < VT->columnCount(); ++c) item->setFont(c, f);
      }
      ++potriviri[trecere];
    }
  }
  VT->setUpdatesEnabled(true);
  if (VT->topLevelItemCount() > 0) {
    VT->show();
    LbNota->hide();
    LbMesaj->hide();
    BvCadru->hide();
    // Preselects the first node when the first group with matches holds exactly one. Counts 1, 5,
    // 0 select it; counts 0, 2, 1 select nothing, leaving the typed text to stand.
    const bool unul = potriviri[0] == 1 || (potriviri[0] == 0 && potriviri[1] == 1) ||
                      (potriviri[0] == 0 && potriviri[1] == 0 && potriviri[2] == 1);
    if (unul) {
      VT->setCurrentItem(VT->topLevelItem(0));
      VT->topLevelItem(0)->setSelected(true);
    } else {
      VT->setCurrentItem(nullptr);
      VT->clearSelection();
    }
  } else {
    VT->hide();
    LbNota->show();
    LbMesaj->show();
    BvCadru->show();
  }
}

TLinieDeDateFiltrareCautare* TKytVGridEditorForm::LinieSelectata() const {
  const auto sel = VT->selectedItems();
  if (sel.isEmpty()) return nullptr;
  return reinterpret_cast<TLinieDeDateFiltrareCautare*>(sel.first()->data(0, Qt::UserRole).value<quintptr>());
}

void TKytVGridEditorForm::SpeedButton1Click() {
  // A typed date is taken only once checked: one refused keeps the form open.
  if (afisat_ == Date && !Date->Verifica()) return;
  if (!ListaAfisata()) {
    done(QDialog::Accepted);
    return;
  }
  TLinieDeDateFiltrareCautare* l = LinieSelectata();
  if (l) {
    const QString primul = l->Texte.isEmpty() ? QString() : l->Texte.first();
    // With a closed list the result is the line's code, and Ed is overwritten by its text whatever
    // was typed. The line belongs to Variante, so it survives the filtering that setText may
    // start.
    if (Variante.DoarDinLista) {
      CodAles = l->Cod;
      Ed->setText(primul);
      done(QDialog::Accepted);
    } else if (Ed->text() == primul) {
      done(QDialog::Accepted);
    } else if (primul != UltimaPropunere) {
      // The first press proposes the text; the second accepts it.
      UltimaPropunere = primul;
      Ed->setText(primul);
    } else {
      done(QDialog::Accepted);
    }
    return;
  }
  // Nothing selected: free text is accepted, while with a closed list the press does nothing and
  // the form stays open.
  if (!Variante.DoarDinLista) done(QDialog::Accepted);
}

bool TKytVGridEditorForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        SpeedButton1Click();
        // Returning true keeps the key from the child control, which would otherwise handle it as
        // well.
        return true;
      case Qt::Key_Escape:
        done(QDialog::Rejected);
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (ListaAfisata() && o == Ed) {
          // The focus moves before the item is chosen, so that the handler of currentItemChanged
          // sees the tree focused and copies the first proposal into Ed. Later arrows go to the
          // tree itself.
          VT->setFocus();
          if (VT->selectedItems().isEmpty() && VT->topLevelItemCount() > 0) {
            VT->setCurrentItem(VT->topLevelItem(0));
            VT->topLevelItem(0)->setSelected(true);
          }
          return true;
        }
        break;
      default: break;
    }
  }
  // The selection waits for the event loop, because a click that gives the focus is still to place
  // the caret and would undo it. Ed as the timer's context drops the call if Ed is destroyed.
  if (e->type() == QEvent::FocusIn && o == Ed && EdSelecteazaLaFocus)
    QTimer::singleShot(0, Ed, [ed = Ed] { ed->selectAll(); });
  return QDialog::eventFilter(o, e);
}

void TKytVGridEditorForm::keyPressEvent(QKeyEvent* e) {
  // Catches Enter when it reaches the form itself; other keys, such as Escape, keep the dialog's
  // usual handling.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    SpeedButton1Click();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace taxsheets

#include "moc_KytGridEditor.cpp"
