// The help menu that windows attach to their controls: "Ce-i asta?" (the
// control's topic), "Ce face aceasta fereastra?" (its window's topic) and "Ce
// face aceasta pagina?" (the topic of the tab page it lies on), each shown as
// a pop-up topic of the application's help file.
//
// A control's help context is its dynamic property "HelpContext" (0 or absent:
// none); labels and tool buttons, which carry no context of their own, keep it
// in their "Tag" property: a tool button's context is Tag div 1000, a label's
// its whole Tag, either one only when Tag div 1000 is not 0.
#pragma once

#include <QMenu>

namespace foundation {

int HelpContext(const QWidget* w);
void SetHelpContext(QWidget* w, int context);
int Tag(const QWidget* w);
void SetTag(QWidget* w, int tag);

class TStandardHelpPopup : public QMenu {
  Q_OBJECT
 public:
  explicit TStandardHelpPopup(QWidget* parent = nullptr);

  QAction* CeEAsta;
  QAction* CeFaceFereastra;
  QAction* CeFacePagina;

  // Sets the items for the control the menu opens on, as opening does.
  void Pregateste(QWidget* control);
  // Opens the menu on the control's context-menu request.
  void Ataseaza(QWidget* control);

  // The contexts the items show, as the last Pregateste found them.
  int ContextControl() const { return contextControl_; }
  int ContextFereastra() const { return contextFereastra_; }
  int ContextPagina() const { return contextPagina_; }

 private:
  int contextControl_ = 0;
  int contextFereastra_ = 0;
  int contextPagina_ = 0;
};

// The menu the program's windows share.
TStandardHelpPopup& StandardHelpPopup();

}  // namespace foundation
