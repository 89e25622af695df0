/*
 * Checks the smart form: its help menu built from lines of text, the coloured bar beside that
 * menu, the glyphs shared by the forms, and the hiding of other windows while one is minimised or
 * shown modally. A menu line is a caption, a bar and an action, whose first character chooses
 * between a command and a help topic. CommandForm and HelpCapture record these two outcomes so the
 * tests can compare them. The modal stack and the list of hidden windows belong to the class and
 * not to one form, so the modal tests finish by checking that both are empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "foundation/forms/SmartForm.h"
#include "platform/Help.h"
#include "tests/support/Capturi.h"

namespace {

using foundation::TKySmartForm;

// Records each command where a real form would carry it out. The text arrives without its leading
// "!".
class CommandForm : public TKySmartForm {
 public:
  using TKySmartForm::TKySmartForm;
  QStringList commands;
  void ExecutaComandaCumFacSa(const QString& command) override { commands << command; }
};

// The members are filled by position from the handler's arguments, so their order must stay file,
// context, command.
struct HelpRequest {
  QString HelpFile;
  int ContextId;
  platform::HelpCommand Command;
};

// Captures help requests for the life of a test.
struct HelpCapture {
  std::vector<HelpRequest> requests;
  platform::HelpHandler previous;
  HelpCapture() {
    // The handler points to this object, and the destructor puts the previous one back so that
    // later tests do not write into a collector that is gone.
    previous = platform::SetHelpHandler([this](const QString& file, int context, platform::HelpCommand command) {
      requests.push_back({file, context, command});
    });
  }
  ~HelpCapture() { platform::SetHelpHandler(previous); }
};

// Looks only at the menu's own items, not inside submenus, and returns the first match. The
// callers use the result at once, so the caption must be spelled exactly as in the menu lines.
QAction* ItemByCaption(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

TEST(SmartFormTest, HowDoIMenuRunsCommandsAndHelpTopics) {
  HelpCapture help;
  CommandForm form;
  form.MeniuCumFacSa = QStringList{QStringLiteral("Ce face butonul Configurare|P1002"),
                                   QStringLiteral("Deschide manual electronic|N1"),
                                   QStringLiteral("-"),
                                   QStringLiteral("Recalculeaza|!recalcul total"),
                                   QStringLiteral("X|N12>win"),
                                   QStringLiteral("Fara actiune"),
                                   QStringLiteral("Gol|"),
                                   QStringLiteral("Rau|Nabc"),
                                   QStringLiteral("Necunoscut|Z5")};
  form.MeniuCumFacSaTextVertical = QStringLiteral("Meniul principal");
  form.ConstruiesteMeniuCumFacSa();
  EXPECT_EQ(form.Popup()->VerticalText, QStringLiteral("Meniul principal"));
  // Each of the nine lines gives one entry, the "-" as a separator, and lines without a usable
  // action still appear as items.
  ASSERT_EQ(form.Popup()->actions().size(), 9);
  EXPECT_TRUE(form.Popup()->actions()[2]->isSeparator());

  ItemByCaption(form.Popup(), QStringLiteral("Recalculeaza"))->trigger();
  EXPECT_EQ(form.commands, QStringList{QStringLiteral("recalcul total")});

  ItemByCaption(form.Popup(), QStringLiteral("Ce face butonul Configurare"))->trigger();
  ItemByCaption(form.Popup(), QStringLiteral("X"))->trigger();
  // No action, an empty one, a topic that is not a number and an unknown letter: each item can be
  // chosen, but nothing happens.
  for (const char* nothing : {"Fara actiune", "Gol", "Rau", "Necunoscut"})
    ItemByCaption(form.Popup(), QString::fromLatin1(nothing))->trigger();
  ASSERT_EQ(help.requests.size(), 2u);
  // P asks for the topic in a popup, N for the ordinary help window.
  EXPECT_EQ(help.requests[0].Command, platform::HelpCommand::ContextPopup);
  EXPECT_EQ(help.requests[0].ContextId, 1002);
  EXPECT_EQ(help.requests[0].HelpFile, QStringLiteral("Quendel.hlp"));
  EXPECT_EQ(help.requests[1].Command, platform::HelpCommand::Context);
  EXPECT_EQ(help.requests[1].ContextId, 12);
  // For "N12>win" the digits give the topic, while ">win" is added to the name of the help file.
  EXPECT_EQ(help.requests[1].HelpFile, QStringLiteral("Quendel.hlp>win"));
  EXPECT_EQ(form.commands.size(), 1);
}

TEST(SmartFormTest, WithoutHelpFileNothingHappens) {
  HelpCapture help;
  CommandForm form;
  form.MeniuCumFacSa = QStringList{QStringLiteral("A|N5"), QStringLiteral("B|!cmd")};
  // The file name is set for the whole application, so it is put back below; other tests expect
  // Quendel.hlp in their requests.
  foundation::SetApplicationHelpFile(QString());
  form.ExecutaActiuneCumFacSa(0);
  // Without a help file even a plain command is not run, although it needs no help topic.
  form.ExecutaActiuneCumFacSa(1);
  foundation::SetApplicationHelpFile(QStringLiteral("Quendel.hlp"));
  EXPECT_TRUE(help.requests.empty());
  EXPECT_TRUE(form.commands.isEmpty());
  // The help file is set again by now, so it is the index, past the two lines, that stops the
  // action.
  form.ExecutaActiuneCumFacSa(7);  // beyond the lines
  EXPECT_TRUE(form.commands.isEmpty());
}

TEST(SmartFormTest, SubmenusNestUnderTheLastItem) {
  HelpCapture help;
  CommandForm form;
  // <SUB> opens a menu under the item before it and </SUB> returns to the level above. The last
  // </SUB> has no partner and must be ignored.
  form.MeniuCumFacSa = QStringList{QStringLiteral("A|N5"),   QStringLiteral("<SUB>"), QStringLiteral("B|P7"),
                                   QStringLiteral("</SUB>"), QStringLiteral("C"),     QStringLiteral("</SUB>")};
  form.ConstruiesteMeniuCumFacSa();
  const QList<QAction*> top = form.Popup()->actions();
  ASSERT_EQ(top.size(), 2);
  EXPECT_EQ(top[0]->text(), QStringLiteral("A"));
  EXPECT_EQ(top[1]->text(), QStringLiteral("C"));
  ASSERT_NE(top[0]->menu(), nullptr);
  ASSERT_EQ(top[0]->menu()->actions().size(), 1);
  QAction* b = top[0]->menu()->actions()[0];
  EXPECT_EQ(b->text(), QStringLiteral("B"));
  // The <SUB> line counts as well: A is 0, <SUB> is 1 and B is 2.
  EXPECT_EQ(b->data().toInt(), 2);  // the tag is the line's index
  b->trigger();
  top[1]->trigger();  // 'C' has no action
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].ContextId, 7);
  EXPECT_EQ(help.requests[0].Command, platform::HelpCommand::ContextPopup);
}

TEST(SmartFormTest, HelpButtonOpensTheMenuOnlyWhenReleasedOnIt) {
  CommandForm form;
  form.MeniuCumFacSa = QStringList{QStringLiteral("A|!a"), QStringLiteral("B|!b")};
  form.resize(400, 300);
  form.show();
  QToolButton* button = form.ButonCumFacSa();
  ASSERT_TRUE(button->isVisible());
  EXPECT_GT(button->x(), 300);  // in the top right corner

  // Press, move off and release: no menu.
  QTest::mousePress(button, Qt::LeftButton);
  // The point is relative to the button, so this releases left of it and below. The menu is not
  // even filled then.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-50, 40));
  EXPECT_TRUE(form.Popup()->actions().isEmpty());

  // Queued before the click that opens the menu, so that it runs once the menu is up.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(form.Popup()->isVisible());
    form.Popup()->actions()[1]->trigger();
    form.Popup()->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  // Keeps the event loop running for a while, so the timer above gets its turn even if the click
  // has already returned.
  QTest::qWait(50);
  EXPECT_EQ(form.commands, QStringList{QStringLiteral("b")});
  const QImage shot = form.Popup()->grab().toImage();
  EXPECT_FALSE(shot.isNull());
}

TEST(SmartFormTest, SideBarGradientAndGrab) {
  EXPECT_EQ(foundation::TBarPopupMenu::BarColor(QColor(0, 0, 255), QColor(0, 0, 0), 0, 100), QColor(0, 0, 255));
  // Row 50 of 100 is halfway: 255 less 127 leaves 128.
  EXPECT_EQ(foundation::TBarPopupMenu::BarColor(QColor(0, 0, 255), QColor(0, 0, 0), 50, 100), QColor(0, 0, 128));
  // The last row stops just short of the end colour: red is 10 + 99 = 109, and green is 200 - 198
  // = 2.
  EXPECT_EQ(foundation::TBarPopupMenu::BarColor(QColor(10, 200, 0), QColor(110, 0, 0), 99, 100), QColor(109, 2, 0));

  CommandForm form;
  form.MeniuCumFacSa =
      QStringList{QStringLiteral("Ce face butonul Configurare|P1002"), QStringLiteral("Deschide manual electronic|N1"),
                  QStringLiteral("-"), QStringLiteral("Iesire|!iesire")};
  form.MeniuCumFacSaTextVertical = QStringLiteral("Meniul principal");
  form.ConstruiesteMeniuCumFacSa();
  form.Popup()->Popup(100, 100);
  QTest::qWait(20);
  const QImage shot = form.Popup()->grab().toImage();
  testsupport::SalveazaCaptura(shot, QStringLiteral("hforms-howdoi"));
  // The bar is blue at its top and darker further down.
  const int y0 = form.Popup()->actionGeometry(form.Popup()->actions()[0]).top();
  // Column 2 lies inside the bar, left of the items.
  const QColor top = shot.pixelColor(2, y0 + 1);
  EXPECT_GT(top.blue(), 200);
  EXPECT_LT(top.red(), 20);
  const QColor low = shot.pixelColor(2, form.Popup()->actionGeometry(form.Popup()->actions()[3]).bottom() - 1);
  EXPECT_LT(low.blue(), top.blue());
  // The items stand right of the bar.
  EXPECT_GE(form.Popup()->actionGeometry(form.Popup()->actions()[0]).left(), form.Popup()->BarWidth);
  form.Popup()->close();
}

TEST(SmartFormTest, ReservedWidthsAndHitTestCodes) {
  EXPECT_EQ(foundation::ReservedCaptionButtons(false, false, true, true, true), 4);
  EXPECT_EQ(foundation::ReservedCaptionButtons(true, false, false, false, true), 2);
  EXPECT_EQ(foundation::ReservedCaptionButtons(false, true, false, false, false), 2);
  TKySmartForm a, b;
  // Each form takes the next code when it is constructed, so a must be declared before b for this
  // to hold.
  EXPECT_EQ(b.HitTestCode(), a.HitTestCode() + 1);
  EXPECT_GE(a.HitTestCode(), 666);
}

TEST(SmartFormTest, GlyphHolderLivesWithTheSmartForms) {
  // Holds only if no smart form is left over from an earlier test, since the holder lives as long
  // as at least one form does.
  EXPECT_FALSE(foundation::TPic1::Exists());
  {
    auto a = std::make_unique<TKySmartForm>();
    EXPECT_TRUE(foundation::TPic1::Exists());
    EXPECT_EQ(foundation::TPic1::Instance().START.size(), QSize(527, 300));
    EXPECT_EQ(foundation::TPic1::Instance().LEFT.size(), QSize(114, 269));
    EXPECT_EQ(foundation::TPic1::Instance().BOTTOM.size(), QSize(526, 31));
    auto b = std::make_unique<TKySmartForm>();
    // Destroys the first form while the second lives: the glyphs must stay until the last form
    // goes, not just the one that loaded them.
    a.reset();
    EXPECT_TRUE(foundation::TPic1::Exists());
  }
  EXPECT_FALSE(foundation::TPic1::Exists());
}

// A secondary window with its own taskbar button takes the other windows with it.
TEST(SmartFormTest, MinimisingAndModalShowHideTheOtherWindows) {
  QWidget main;
  main.setWindowTitle(QStringLiteral("principal"));
  main.show();
  QWidget frameless(nullptr, Qt::FramelessWindowHint);
  frameless.show();
  // With no parent and a minimise button, the form counts as having its own taskbar button, which
  // the hiding below depends on.
  TKySmartForm second(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint);
  ASSERT_TRUE(second.OwnTaskbarButton());
  second.show();

  second.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(main.isVisible());
  EXPECT_TRUE(frameless.isVisible());  // borderless windows stay
  second.setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(main.isVisible());

  // Takes this form off the screen before the modal part, which is then about the dialog and the
  // main window.
  second.hide();
  TKySmartForm dialog(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint);
  // Noted while the dialog is open and checked after it, because by then the main window is back
  // and the stack is empty.
  bool hiddenDuring = false;
  size_t stackDuring = 0;
  QTimer::singleShot(0, [&] {
    hiddenDuring = !main.isVisible();
    stackDuring = TKySmartForm::ModalStack().size();
    // Ends the modal show, and 7 becomes the value that ShowModal returns.
    dialog.SetModalResult(7);
  });
  EXPECT_EQ(dialog.ShowModal(), 7);
  EXPECT_TRUE(hiddenDuring);
  EXPECT_EQ(stackDuring, 1u);
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(TKySmartForm::ModalStack().empty());
  EXPECT_TRUE(TKySmartForm::ModalHidden().empty());
}

// Restoring a window that a modal show hid brings the modal window back and
// takes it off the stack; the modal show's own removal must then find nothing
// to remove instead of popping an empty stack.
TEST(SmartFormTest, RestoreDuringModalShowKeepsTheStackConsistent) {
  TKySmartForm owner(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint);
  owner.show();
  TKySmartForm dialog(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint);
  bool dialogShownAgain = false;
  QTimer::singleShot(0, [&] {
    // The dialog's modal show has hidden the owner, although the dialog was created without a
    // parent.
    EXPECT_FALSE(owner.isVisible());
    ASSERT_EQ(TKySmartForm::ModalStack().size(), 1u);
    // The user restores the hidden owner from the taskbar.
    owner.setWindowState(Qt::WindowMinimized);
    // The owner has to be minimised first: setting the normal state on a window already in that
    // state would be no change and would trigger nothing.
    owner.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(TKySmartForm::ModalStack().empty());
    // Read before the result is set, since that closes the dialog again.
    dialogShownAgain = dialog.isVisible();
    dialog.SetModalResult(1);
  });
  // The result still reaches the caller, although the dialog had already left the stack when its
  // show ended.
  EXPECT_EQ(dialog.ShowModal(), 1);
  EXPECT_TRUE(dialogShownAgain);
  EXPECT_TRUE(TKySmartForm::ModalStack().empty());
  EXPECT_TRUE(TKySmartForm::ModalHidden().empty());
  EXPECT_TRUE(owner.isVisible());
}

}  // namespace
