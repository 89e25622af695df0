/*
 * Runs a modal wizard whose pages sit in a tab widget with its tab bar hidden, and whose buttons
 * move along links stored in the pages. Construction has a fixed order: form, then page control,
 * then panels, and the owner checks raise when it is broken. ShowModal opens a page flagged
 * PrimaPagina; a step calls the page handlers, follows a link, switches the page and refreshes the
 * buttons. The link back is written while going forward, so Back retraces the path taken.
 */
#include "foundation/forms/Wizard.h"

#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace foundation {
namespace {

// Keeps the part after the last "::", so "foundation::TWizardPanel" gives "TWizardPanel".
QString ClassName(const QObject* o) {
  return QString::fromLatin1(o->metaObject()->className()).section(QLatin1String("::"), -1);
}

// Returns the owner unchanged so that it can be used in the base class initialiser. A bad owner
// thus raises before the tab widget becomes a child of it and before ThePageControl changes.
QWidget* CheckedPageControlOwner(QWidget* owner) {
  if (!owner) throw platform::Exception(QStringLiteral("TWizardPageControl nu poate fi construit fara AOwner!"));
  auto* wizard = qobject_cast<TKyWizardForm*>(owner);
  if (!wizard)
    throw platform::Exception(QStringLiteral("AOwner::%1 nu este de tip TKyWizardForm. TWizardPageControl nu poate fi "
                                             "utilizat pe acest tip de obiect")
                                  .arg(ClassName(owner)));
  if (wizard->ThePageControl)
    throw platform::Exception(QStringLiteral("%1::%2 deja contine un obiect TWizardPageControl!")
                                  .arg(wizard->objectName(), ClassName(wizard)));
  return owner;
}

TWizardPageControl* CheckedPanelOwner(QWidget* owner) {
  if (!owner) throw platform::Exception(QStringLiteral("TWizardPanel nu poate fi creat fara Owner!"));
  auto* wizard = qobject_cast<TKyWizardForm*>(owner);
  if (!wizard)
    throw platform::Exception(
        QStringLiteral("Componenta TWizardPanel poate fi utilizata NUMAI pe TWizardForm, nu pe %1")
            .arg(ClassName(owner)));
  if (!wizard->ThePageControl)
    throw platform::Exception(
        QStringLiteral("Inainte de instalarea unui TWizardPanel trebuie asezat un TWizardPageControl!"));
  auto* control = qobject_cast<TWizardPageControl*>(wizard->ThePageControl);
  if (!control)
    throw platform::Exception(QStringLiteral("TehPageControl::%1 nu este de tipul TWizardPageControl")
                                  .arg(ClassName(wizard->ThePageControl)));
  return control;
}

// isHidden looks at the control's own state, not at its parents, so controls on a page that is not
// on display still count. isVisible would reject them, and the callers ask before the page is
// shown.
bool CanTakeFocus(const QWidget* w) { return w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus); }

// The page's own controls that can take the focus, in tab order.
std::vector<QWidget*> FocusableControls(TWizardPanel* page) {
  // Direct children only: a control nested in a container on the page is not collected.
  std::vector<QWidget*> own;
  for (QObject* child : page->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && CanTakeFocus(w)) own.push_back(w);
  }
  std::vector<QWidget*> ordered;
  // Follow the focus chain from the page; it gives the tab order.
  for (QWidget* w = page->nextInFocusChain(); w && w != page && ordered.size() < own.size();
       w = w->nextInFocusChain()) {
    if (std::find(own.begin(), own.end(), w) != own.end() &&
        std::find(ordered.begin(), ordered.end(), w) == ordered.end())
      ordered.push_back(w);
    if (w->nextInFocusChain() == page->nextInFocusChain()) break;
  }
  // Controls the walk did not meet are added in child order, so the result holds the same set as
  // own.
  for (QWidget* w : own)
    if (std::find(ordered.begin(), ordered.end(), w) == ordered.end()) ordered.push_back(w);
  return ordered;
}

}  // namespace

// ---- TKyWizardForm ----

TKyWizardForm::TKyWizardForm(QWidget* parent, Qt::WindowFlags flags) : TKySmartForm(parent, flags) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addStretch(1);  // the page control takes this place

  bottom_ = new QWidget(this);
  bottom_->setObjectName(QStringLiteral("PanouJos"));
  bottom_->setFixedHeight(30);
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  bottom_->setFont(font);
  QPalette palette = bottom_->palette();
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  bottom_->setPalette(palette);
  layout->addWidget(bottom_);

  const int width = 75 + 10;
  auto make = [&](const QString& caption, const QPixmap& glyph) {
    auto* b = new QPushButton(caption, bottom_);
    if (!glyph.isNull()) b->setIcon(QIcon(glyph));
    b->setGeometry(0, 0, width, 30);
    return b;
  };
  const TPic1& pics = TPic1::Instance();
  back_ = make(QStringLiteral("Î&napoi"), pics.SpeedButton2);
  back_->move(0, 0);
  next_ = make(QStringLiteral("În&ainte"), pics.SpeedButton3);
  next_->move(back_->width() + 2, 0);
  next_->setDefault(true);
  finish_ = make(QStringLiteral("&Finalizează"), QPixmap());
  // Finish takes the same place as Next, x 87, since one of the two is shown at a time. Cancel
  // follows at 87 + 85 + 2 = 174.
  finish_->move(back_->width() + 2, 0);
  finish_->setDefault(true);
  finish_->hide();
  cancel_ = make(QStringLiteral("&Renunţ"), style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(16, 16));
  cancel_->move(finish_->x() + finish_->width() + 2, 0);
  // An auto-default button takes over Enter while it has the focus. With that off, Enter stays
  // with the default button that ActualizeazaButoanele sets.
  for (QPushButton* b : {back_, next_, finish_, cancel_}) b->setAutoDefault(false);
  next_->setDefault(true);

  connect(back_, &QPushButton::clicked, this, [this] { FromButton(&TKyWizardForm::WizardInapoi); });
  connect(next_, &QPushButton::clicked, this, [this] { FromButton(&TKyWizardForm::WizardInainte); });
  connect(finish_, &QPushButton::clicked, this, [this] { FromButton(&TKyWizardForm::WizardFinalizeaza); });
  connect(cancel_, &QPushButton::clicked, this, [this] { FromButton(&TKyWizardForm::WizardRenunta); });
}

TKyWizardForm::~TKyWizardForm() {
  // The page control goes with the form; it must not reach back into a half-destroyed one.
  if (auto* control = qobject_cast<TWizardPageControl*>(ThePageControl)) delete control;
}

// Page handlers may raise. The steps call them before switching the page or setting the modal
// result, so after the message the user is still on the same page.
void TKyWizardForm::FromButton(void (TKyWizardForm::*step)()) {
  try {
    (this->*step)();
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()));
  }
}

TWizardPageControl* TKyWizardForm::PageControl() const { return qobject_cast<TWizardPageControl*>(ThePageControl); }

TWizardPanel* TKyWizardForm::PaginaActiva() const {
  TWizardPageControl* control = PageControl();
  return control ? qobject_cast<TWizardPanel*>(control->currentWidget()) : nullptr;
}

// UltimaPagina decides which of Next and Finish is shown, and that one also becomes the default. A
// page flagged both first and last shows Finish with Back disabled. Without an active page the
// buttons stay as they are.
void TKyWizardForm::ActualizeazaButoanele() {
  TWizardPanel* page = PaginaActiva();
  if (!page) return;
  back_->setEnabled(!page->PrimaPagina);
  next_->setVisible(!page->UltimaPagina);
  finish_->setVisible(page->UltimaPagina);
  (page->UltimaPagina ? finish_ : next_)->setDefault(true);
}

int TKyWizardForm::ShowModal() {
  TWizardPageControl* control = PageControl();
  if (!control)
    throw platform::Exception(
        QStringLiteral("Acest wizard nu este un Wizard valid. ThePageControl nu a fost definit."));
  TWizardPanel* start = nullptr;
  // The loop does not stop at a match: if several pages are flagged, the last one in tab order
  // becomes the start.
  for (int i = 0; i < control->PageCount(); ++i)
    if (TWizardPanel* p = control->Page(i); p && p->PrimaPagina) start = p;
  if (!start)
    throw platform::Exception(QStringLiteral("Acest wizard nu este valid. Nu a fost specificata prima pagina!"));
  control->setCurrentWidget(start);
  // A page whose tab was hidden while it was the current one stays hidden
  // when it is made current again: the start page would show blank.
  start->setVisible(true);
  // Opening the wizard puts the focus on the last control of the start page, or on Next if there
  // is none. WizardInainte picks the first control instead.
  const std::vector<QWidget*> controls = FocusableControls(start);
  // The buttons follow the start page also when the wizard is shown again.
  ActualizeazaButoanele();
  back_->setEnabled(false);
  (controls.empty() ? static_cast<QWidget*>(next_) : controls.back())->setFocus();
  return TKySmartForm::ShowModal();
}

void TKyWizardForm::reject() { WizardRenunta(); }

void TKyWizardForm::WizardInainte() {
  TWizardPanel* page = PaginaActiva();
  if (!page || page->UltimaPagina) return;
  if (page->OnPaginaUrmatoare) page->OnPaginaUrmatoare(page);
  // Read after the handler, which may still choose or clear the next page. With no target the
  // wizard stays where it is.
  TWizardPanel* target = page->PaginaUrmatoare;
  if (!target) return;
  if (target->OnSetActive) target->OnSetActive(target);
  // Overwritten at each move forward. If page A jumps over B to C, C now points back to A, so Back
  // skips B as well.
  target->PaginaAnterioara = page;
  // Collected after OnSetActive, so controls which that handler enables or hides are judged by
  // their new state.
  const std::vector<QWidget*> controls = FocusableControls(target);
  PageControl()->setCurrentWidget(target);
  target->setVisible(true);
  if (!controls.empty()) controls.front()->setFocus();
  ActualizeazaButoanele();
}

void TKyWizardForm::WizardInapoi() {
  TWizardPanel* page = PaginaActiva();
  if (!page || page->PrimaPagina) return;
  if (page->OnPaginaAnterioara) page->OnPaginaAnterioara(page);
  // Also read after the handler, so that it can redirect the step. PaginaUrmatoare is not touched,
  // so Next later repeats the earlier choice unless something changes it.
  TWizardPanel* target = page->PaginaAnterioara;
  if (!target) return;
  if (target->OnSetActive) target->OnSetActive(target);
  PageControl()->setCurrentWidget(target);
  target->setVisible(true);
  ActualizeazaButoanele();
}

void TKyWizardForm::WizardFinalizeaza() {
  if (!PageControl()) return;
  TWizardPanel* page = PaginaActiva();
  if (!page) return;
  // Runs before the result is set: if it raises, the modal result is not set and the wizard stays
  // open.
  if (page->OnFinish) page->OnFinish(page);
  SetModalResult(kRezultatFinalizare);
}

void TKyWizardForm::WizardRenunta() {
  if (!PageControl()) return;
  SetModalResult(kRezultatRenuntare);
}

QStringList TKyWizardForm::ListaCumFacSa() const {
  TWizardPanel* page = PaginaActiva();
  // Lines with nothing but spaces count as no help, and the form's own list is used.
  // ConstruiesteMeniuCumFacSa makes the same test, so the menu and the list agree; change both
  // together.
  if (page && !page->SmartHelp.join(QString()).trimmed().isEmpty()) return page->SmartHelp;
  return TKySmartForm::ListaCumFacSa();
}

void TKyWizardForm::ConstruiesteMeniuCumFacSa() {
  TWizardPanel* page = PaginaActiva();
  if (!page || page->SmartHelp.join(QString()).trimmed().isEmpty()) {
    TKySmartForm::ConstruiesteMeniuCumFacSa();
    return;
  }
  // A page's own lines make a flat list.
  Popup()->clear();
  Popup()->VerticalText = MeniuCumFacSaTextVertical;
  const QStringList lines = page->SmartHelp;
  for (int i = 0; i < lines.size(); ++i) {
    // Only the text before the first bar is shown: "Adaugare|x" appears as "Adaugare". The index
    // passed on is the line's position in SmartHelp, the same as in the list ListaCumFacSa
    // returns.
    const int bar = lines[i].indexOf(QLatin1Char('|'));
    QAction* item = Popup()->addAction(bar < 0 ? lines[i] : lines[i].left(bar));
    item->setData(i);
    connect(item, &QAction::triggered, this, [this, i] { ExecutaActiuneCumFacSa(i); });
  }
}

// ---- TWizardPageControl ----

TWizardPageControl::TWizardPageControl(QWidget* owner)
    : QTabWidget(CheckedPageControlOwner(owner)), wizard_(qobject_cast<TKyWizardForm*>(owner)) {
  wizard_->ThePageControl = this;
  // Index 0 is expected to be the stretch added by the form's constructor. takeAt gives up
  // ownership of the item, hence the delete; a widget placed there earlier would lose its place in
  // the layout.
  if (auto* layout = qobject_cast<QVBoxLayout*>(wizard_->layout())) {
    // Fill the form above the bottom panel.
    delete layout->takeAt(0);
    layout->insertWidget(0, this, 1);
  }
  setDocumentMode(true);
  tabBar()->hide();
}

TWizardPageControl::~TWizardPageControl() {
  // The QPointer is null once the form is gone, and the comparison keeps this from clearing the
  // registration of another control.
  if (wizard_ && wizard_->ThePageControl == this) wizard_->ThePageControl = nullptr;
}

TWizardPanel* TWizardPageControl::Page(int index) const { return qobject_cast<TWizardPanel*>(widget(index)); }

// False only when there are tabs and all of them are hidden; a mixture or an empty control gives
// true.
bool TWizardPageControl::AllTabVisible() const {
  if (count() == 0) return true;
  const bool first = isTabVisible(0);
  for (int i = 1; i < count(); ++i)
    if (isTabVisible(i) != first) return true;
  return first;
}

void TWizardPageControl::SetAllTabVisible(bool visible) {
  for (int i = 0; i < count(); ++i) setTabVisible(i, visible);
  tabBar()->setVisible(visible && count() > 0);
}

// True refreshes the buttons for the active page; false does nothing. Tab visibility is not
// changed either way.
void TWizardPageControl::SetPrepareWizard(bool prepare) {
  if (prepare && wizard_) wizard_->ActualizeazaButoanele();
}

// ---- TWizardPanel ----

TWizardPanel::TWizardPanel(QWidget* owner) : QWidget(nullptr) {
  TWizardPageControl* control = CheckedPanelOwner(owner);
  wizard_ = qobject_cast<TKyWizardForm*>(owner);
  // Asked before addTab, because the new tab starts visible and would turn an all-hidden set into
  // a mixture, which reads as true. The count test is needed because an empty control also reads
  // as true, and the first page would then show its tab.
  const bool tabsShown = control->count() > 0 ? control->AllTabVisible() : false;
  const int index = control->addTab(this, QString());
  // A wizard shows its pages without tabs unless asked for them.
  control->setTabVisible(index, tabsShown);
}

TWizardPanel::~TWizardPanel() = default;

void TWizardPanel::SetImagine(TImaginiWizard value) {
  imagine_ = value;
  const TPic1& pics = TPic1::Instance();
  // Creates or removes one picture so that the page matches the chosen value; iwPozaPagina is the
  // one value that uses two. lower() puts the picture behind the page's other controls.
  auto place = [this](QPointer<QLabel>& label, bool wanted, const QPixmap& pixmap, QPoint at) {
    if (!wanted) {
      delete label.data();
      label = nullptr;
      return;
    }
    if (label) return;  // one already present stays where it is
    label = new QLabel(this);
    label->setPixmap(pixmap);
    label->setGeometry(QRect(at, pixmap.size()));
    label->lower();
    label->show();
  };
  place(start_, value == TImaginiWizard::iwPozaStart, pics.START, QPoint(0, 0));
  place(final_, value == TImaginiWizard::iwPozaFinal, pics.FINISH, QPoint(0, 0));
  place(left_, value == TImaginiWizard::iwPozaPagina, pics.LEFT, QPoint(2, 0));
  place(bottomPicture_, value == TImaginiWizard::iwPozaPagina, pics.BOTTOM, QPoint(3, 269));
  update();
}

// ---- TWizardRadioButton ----

TWizardRadioButton::TWizardRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  // clicked fires for the user's choice but not for setChecked, so code that preselects a button
  // must set PaginaUrmatoare itself.
  connect(this, &QRadioButton::clicked, this, [this] {
    if (!JumpPage) return;
    TWizardPanel* page = qobject_cast<TWizardPanel*>(parentWidget());
    // The panel may be the parent or the grandparent, as with a button in a group box. Nested
    // deeper, the click leaves the link unchanged.
    if (!page && parentWidget()) page = qobject_cast<TWizardPanel*>(parentWidget()->parentWidget());
    if (page) page->PaginaUrmatoare = JumpPage;
  });
}

// ---- THookImage ----

THookImage::THookImage(QWidget* parent) : QWidget(parent) {}

void THookImage::SetHookImage(QLabel* image) {
  // Kept in a QPointer, so once the label is destroyed paintEvent falls back to the plain
  // background. A null image leaves the size as it was.
  image_ = image;
  if (image) resize(image->size());
  update();
}

void THookImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (image_ && !image_->pixmap().isNull())
    p.drawPixmap(rect(), image_->pixmap());
  else
    p.fillRect(rect(), palette().color(QPalette::Base));
}

}  // namespace foundation

#include "moc_Wizard.cpp"
