/*
 * Works out which help topics apply to a widget and opens them from one context menu. Ataseaza
 * hooks a widget's context-menu request; a request runs Pregateste, which stores the topic numbers
 * found and enables the matching items, and then the menu pops up. The items read the stored
 * numbers when triggered, so Pregateste must run before the menu opens on another widget.
 */
#include "foundation/forms/StandardHelpPopup.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "foundation/forms/SmartForm.h"
#include "platform/Help.h"

namespace foundation {

int HelpContext(const QWidget* w) { return w ? w->property("HelpContext").toInt() : 0; }
void SetHelpContext(QWidget* w, int context) { w->setProperty("HelpContext", context); }
int Tag(const QWidget* w) { return w ? w->property("Tag").toInt() : 0; }
void SetTag(QWidget* w, int tag) { w->setProperty("Tag", tag); }

namespace {

// A page of a tab widget: the tab widget keeps its pages in a stacked widget.
bool EstePaginaTab(const QWidget* w) {
  const QWidget* stiva = w->parentWidget();
  return stiva && qobject_cast<const QStackedWidget*>(stiva) && stiva->parentWidget() &&
         qobject_cast<const QTabWidget*>(stiva->parentWidget());
}

void Arata(int context) {
  const QString fisier = ApplicationHelpFile();
  if (fisier.isEmpty() || context == 0) return;
  platform::ShowHelpTopic(fisier, context, platform::HelpCommand::ContextPopup);
}

}  // namespace

TStandardHelpPopup::TStandardHelpPopup(QWidget* parent) : QMenu(parent) {
  CeEAsta = addAction(QStringLiteral("Ce-i asta?"));
  CeFaceFereastra = addAction(QStringLiteral("Ce face aceasta fereastra?"));
  CeFacePagina = addAction(QStringLiteral("Ce face aceasta pagina?"));
  connect(CeEAsta, &QAction::triggered, this, [this] { Arata(contextControl_); });
  connect(CeFaceFereastra, &QAction::triggered, this, [this] { Arata(contextFereastra_); });
  connect(CeFacePagina, &QAction::triggered, this, [this] { Arata(contextPagina_); });
}

void TStandardHelpPopup::Pregateste(QWidget* control) {
  // Cleared first because the menu is reused: the early returns below would otherwise leave the
  // previous control's topics in place.
  contextControl_ = contextFereastra_ = contextPagina_ = 0;
  CeFacePagina->setVisible(false);
  CeFacePagina->setEnabled(false);
  if (!control) {
    CeEAsta->setEnabled(false);
    CeFaceFereastra->setEnabled(false);
    return;
  }
  if (control->isWindow()) {
    CeEAsta->setEnabled(false);
    contextFereastra_ = HelpContext(control);
    CeFaceFereastra->setEnabled(contextFereastra_ != 0);
    return;
  }
  // Labels and tool buttons hold their context in the tag.
  if (qobject_cast<QToolButton*>(control) || qobject_cast<QLabel*>(control)) {
    const int tag = Tag(control);
    // A tool button with tag 12034 gets context 12, a label with the same tag 12034. Tag 999 gives
    // both of them 0, since 999 / 1000 is 0.
    if (tag / 1000 != 0) contextControl_ = qobject_cast<QToolButton*>(control) ? tag / 1000 : tag;
  } else {
    contextControl_ = HelpContext(control);
  }
  CeEAsta->setEnabled(contextControl_ != 0);
  // The window the control lies in.
  const QWidget* fereastra = control->parentWidget() ? control->window() : nullptr;
  contextFereastra_ = HelpContext(fereastra);
  CeFaceFereastra->setEnabled(contextFereastra_ != 0);
  // The tab page among its parents, the nearest one.
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
    if (!EstePaginaTab(p)) continue;
    contextPagina_ = HelpContext(p);
    CeFacePagina->setVisible(true);
    CeFacePagina->setEnabled(contextPagina_ != 0);
    break;
  }
  // This comes last because it overrides the enabling above: contextControl_ may be non-zero here
  // while the item is off.
  if (EstePaginaTab(control) || !control->parentWidget()) CeEAsta->setEnabled(false);
}

void TStandardHelpPopup::Ataseaza(QWidget* control) {
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  // Attach a control once, as a further call adds a second connection. The connection ends with
  // either object, so the captured pointers are not used after destruction.
  connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& pos) {
    Pregateste(control);
    popup(control->mapToGlobal(pos));
  });
}

TStandardHelpPopup& StandardHelpPopup() {
  static TStandardHelpPopup* meniu = new TStandardHelpPopup();
  return *meniu;
}

}  // namespace foundation

#include "moc_StandardHelpPopup.cpp"
