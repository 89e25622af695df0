/*
 * Checks which help items a popup menu offers for a control and which help topic each item asks
 * for. A test builds the small window below, has the menu prepare itself for one of its widgets,
 * then reads the item states and the stored contexts. Those contexts come from the control, its
 * window and the tab page around it, and 0 means there is none. The trigger test swaps the global
 * help handler for one that records requests, then puts the previous handler back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "foundation/forms/SmartForm.h"
#include "foundation/forms/StandardHelpPopup.h"
#include "platform/Help.h"

namespace {

using foundation::SetHelpContext;
using foundation::SetTag;
using foundation::TStandardHelpPopup;

// A window with a help context holding an edit, a label, a tool button and a
// tab widget whose first page has a context and holds an edit of its own.
struct Fereastra {
  // Members are initialised in declaration order, so this window must come before the widgets that
  // take it as parent, and it deletes them when the struct goes.
  QWidget w;
  QLineEdit* edit = new QLineEdit(&w);
  QLabel* eticheta = new QLabel(QStringLiteral("Nume"), &w);
  QToolButton* buton = new QToolButton(&w);
  QTabWidget* taburi = new QTabWidget(&w);
  // Both pages start without a parent; addTab in the constructor hands them to the tab widget,
  // which makes them part of the window's tree.
  QWidget* pagina = new QWidget;
  QWidget* paginaFaraAjutor = new QWidget;
  QLineEdit* editPagina = new QLineEdit(pagina);
  Fereastra() {
    taburi->addTab(pagina, QStringLiteral("Unu"));
    taburi->addTab(paginaFaraAjutor, QStringLiteral("Doi"));
    SetHelpContext(&w, 100);
    SetHelpContext(edit, 5);
    SetHelpContext(pagina, 9);
    SetHelpContext(editPagina, 6);
  }
};

// Filled by position: first the item states, then the three contexts in the order Verifica
// compares them.
struct Stare {
  bool unuActiv, doiActiv, treiVizibil, treiActiv;
  int control, fereastra, pagina;
};

// The items are actions, so isVisible reads their own flag and works although the menu is never
// opened here.
void Verifica(TStandardHelpPopup& m, QWidget* control, const Stare& s) {
  m.Pregateste(control);
  EXPECT_EQ(m.CeEAsta->isEnabled(), s.unuActiv);
  EXPECT_EQ(m.CeFaceFereastra->isEnabled(), s.doiActiv);
  EXPECT_EQ(m.CeFacePagina->isVisible(), s.treiVizibil);
  EXPECT_EQ(m.CeFacePagina->isEnabled(), s.treiActiv);
  EXPECT_EQ(m.ContextControl(), s.control);
  EXPECT_EQ(m.ContextFereastra(), s.fereastra);
  EXPECT_EQ(m.ContextPagina(), s.pagina);
}

TEST(StandardHelpPopup, ItemsFollowTheControlItsWindowAndItsTabPage) {
  Fereastra f;
  TStandardHelpPopup m;
  EXPECT_EQ(m.CeEAsta->text(), QStringLiteral("Ce-i asta?"));
  EXPECT_EQ(m.CeFaceFereastra->text(), QStringLiteral("Ce face aceasta fereastra?"));
  EXPECT_EQ(m.CeFacePagina->text(), QStringLiteral("Ce face aceasta pagina?"));
  {
    SCOPED_TRACE("the window itself");
    Verifica(m, &f.w, {false, true, false, false, 0, 100, 0});
  }
  {
    SCOPED_TRACE("an edit with a context");
    Verifica(m, f.edit, {true, true, false, false, 5, 100, 0});
  }
  {
    SCOPED_TRACE("a label: its whole tag, only when the tag holds thousands");
    // 999 is below a thousand and gives no context, while 12345 further down is used whole, not
    // divided as for the tool button.
    SetTag(f.eticheta, 999);
    Verifica(m, f.eticheta, {false, true, false, false, 0, 100, 0});
    SetTag(f.eticheta, 12345);
    Verifica(m, f.eticheta, {true, true, false, false, 12345, 100, 0});
  }
  {
    SCOPED_TRACE("a tool button: its tag div 1000");
    // 7042 div 1000 is 7; the remainder 42 plays no part.
    SetTag(f.buton, 7042);
    Verifica(m, f.buton, {true, true, false, false, 7, 100, 0});
  }
  {
    SCOPED_TRACE("a control on a tab page shows the page's item");
    Verifica(m, f.editPagina, {true, true, true, true, 6, 100, 9});
  }
  {
    SCOPED_TRACE("the tab page itself has no first item");
    // The page's own context 9 is reported as the control's, yet the first item stays disabled and
    // the page context stays 0.
    Verifica(m, f.pagina, {false, true, false, false, 9, 100, 0});
  }
  {
    SCOPED_TRACE("a page without a context: the item shows, disabled");
    auto* e = new QLineEdit(f.paginaFaraAjutor);
    Verifica(m, e, {false, true, true, false, 0, 100, 0});
  }
  {
    SCOPED_TRACE("a window without a context");
    // This changes the shared window, so the block has to stay after those that expect 100.
    SetHelpContext(&f.w, 0);
    Verifica(m, f.edit, {true, false, false, false, 5, 0, 0});
  }
}

TEST(StandardHelpPopup, EachItemShowsItsTopicAsAPopUp) {
  Fereastra f;
  TStandardHelpPopup m;
  std::vector<std::pair<QString, int>> cereri;
  std::vector<platform::HelpCommand> comenzi;
  // The recorder holds references to the local vectors, so the handler returned here must be set
  // again before they go out of scope.
  auto vechi = platform::SetHelpHandler([&](const QString& fisier, int context, platform::HelpCommand c) {
    cereri.emplace_back(fisier, context);
    comenzi.push_back(c);
  });
  m.Pregateste(f.editPagina);
  m.CeEAsta->trigger();
  m.CeFaceFereastra->trigger();
  m.CeFacePagina->trigger();
  platform::SetHelpHandler(vechi);
  // An ASSERT, because the indexing below needs three entries.
  ASSERT_EQ(cereri.size(), 3u);
  EXPECT_EQ(cereri[0], std::make_pair(foundation::ApplicationHelpFile(), 6));
  EXPECT_EQ(cereri[1].second, 100);
  EXPECT_EQ(cereri[2].second, 9);
  for (auto c : comenzi) EXPECT_EQ(c, platform::HelpCommand::ContextPopup);
}

TEST(StandardHelpPopup, AttachedControlsOpenItOnTheirContextMenu) {
  Fereastra f;
  TStandardHelpPopup m;
  m.Ataseaza(f.edit);
  EXPECT_EQ(f.edit->contextMenuPolicy(), Qt::CustomContextMenu);
  // Emitting the signal stands in for a right click; the 5 read next shows that the menu was
  // prepared for this edit.
  Q_EMIT f.edit->customContextMenuRequested(QPoint(1, 1));
  EXPECT_EQ(m.ContextControl(), 5);
  m.close();
  EXPECT_EQ(&foundation::StandardHelpPopup(), &foundation::StandardHelpPopup());
}

}  // namespace
