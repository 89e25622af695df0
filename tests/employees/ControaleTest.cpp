/*
 * Exercises the employee windows' own controls as a user would: collapsible sections, the level
 * list, the study grids, the message window, the confirmation dialogs and the picture lists. Most
 * tests build a widget, change it through its methods or simulated keys and clicks, then read its
 * public parts back. Tests that depend on focus show the widget first through Arata, and several
 * save a picture with test::Captura. Modal dialogs need their answer prepared before they open, or
 * QUENDEL_HEADLESS set so that none opens. Handlers and environment variables outlive a single
 * widget, so tests that replace them put them back.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include "employees/Advance.h"
#include "employees/Imagini.h"
#include "employees/MessageWindow.h"
#include "employees/Modal.h"
#include "employees/SmallMessage.h"
#include "employees/TabelStudii.h"
#include "employees/ZeceLinii.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "tests/employees/Suport.h"
#include "tests/support/TestSupport.h"

namespace employees {
namespace {

using test::Arata;

// ---------------------------------------------------------------- sections

TEST(Advance, SpaceOnTheFocusedBarTogglesOtherKeysDoNothing) {
  // The enclosing window gives the section somewhere to lose the focus to, which the last check
  // needs.
  QWidget fereastra;
  fereastra.resize(300, 300);
  TAdvance s(&fereastra, 120);
  s.SetGroupName("Date personale");
  auto* copil = new QLabel("nume", &s);
  copil->setGeometry(10, 30, 100, 20);
  Arata(fereastra);
  EXPECT_TRUE(s.Extins());
  test::Captura(s, "TAdvance_extins");
  s.Bara->setFocus();
  EXPECT_TRUE(s.Bara->Titlu->font().bold());
  // Neither a letter nor Return may toggle the bar. An even number of toggles would go unnoticed
  // by the check after both keys, so keep these two from growing into a longer untested run.
  QTest::keyClick(s.Bara, Qt::Key_A);
  QTest::keyClick(s.Bara, Qt::Key_Return);
  EXPECT_TRUE(s.Extins());
  QTest::keyClick(s.Bara, Qt::Key_Space);
  EXPECT_FALSE(s.Extins());
  // Collapsed, only the 16 pixel bar is left and the child is hidden explicitly. The next Space
  // must bring back the full 120, so the expanded height is remembered apart from the current one.
  EXPECT_EQ(s.height(), 16);
  EXPECT_TRUE(copil->isHidden());
  EXPECT_TRUE(s.NoTab());
  EXPECT_EQ(s.Buton->text(), "+");
  test::Captura(s, "TAdvance_restrins");
  QTest::keyClick(s.Bara, Qt::Key_Space);
  EXPECT_TRUE(s.Extins());
  EXPECT_EQ(s.height(), 120);
  EXPECT_FALSE(copil->isHidden());
  EXPECT_EQ(s.Buton->text(), "-");
  // The button toggles too; the title is normal without the focus.
  QTest::mouseClick(s.Buton, Qt::LeftButton);
  EXPECT_FALSE(s.Extins());
  // The section is collapsed by now. Focus goes to the window to take it off the bar, whose title
  // is bold only while the bar holds it.
  copil->setFocusPolicy(Qt::StrongFocus);
  fereastra.setFocus();
  EXPECT_FALSE(s.Bara->Titlu->font().bold());
}

TEST(Advance, ResizingACollapsedSectionMovesItsBarHeight) {
  TAdvance s(nullptr, 100);
  s.SetExtins(false);
  // SetInaltime acts on the height of the current state. Here the section is collapsed, so 24
  // becomes the bar's height and the side of its button, while the stored expanded height stays
  // 100 and returns on SetExtins(true).
  s.SetInaltime(24);
  EXPECT_EQ(s.NoExtinsHeight, 24);
  EXPECT_EQ(s.Bara->height(), 24);
  EXPECT_EQ(s.Buton->width(), 24);
  EXPECT_EQ(s.ExtinsHeight, 100);
  s.SetExtins(true);
  EXPECT_EQ(s.height(), 100);
}

TEST(Advance, AnEnclosingSectionFollowsItsNestedSections) {
  TAdvance exterior(nullptr, 300);
  // With ActiveHeight set, the outer section fits its height to its lowest visible child instead
  // of keeping the 300 it was built with.
  exterior.ActiveHeight = true;
  exterior.SetImagini(TGlyphPair::Implicite(&exterior));
  // The two counters must end equal: each notice before a child's resize is matched by one after
  // it, so a handler that suspends something in the first can rely on the second.
  int inainte = 0, dupa = 0;
  exterior.BeforeChildResize = [&](TAdvance*) { ++inainte; };
  exterior.AfterChildResize = [&](TAdvance*) { ++dupa; };
  auto* interior = new TAdvance(&exterior, 150);
  interior->move(0, 20);
  EXPECT_EQ(interior->AdvanceParent(), &exterior);
  // The nested section was never given pictures; it answers with those of the section around it.
  EXPECT_EQ(interior->Imagini(), exterior.Imagini());
  EXPECT_TRUE(interior->Buton->text().isEmpty());  // the minus picture
  auto* jos = new QLabel("jos", &exterior);
  // The label's bottom is 180 + 20 = 200, below the collapsed nested section's 20 + 16 = 36, so
  // the outer height becomes 200.
  jos->setGeometry(0, 180, 50, 20);
  // Collapsed, the nested section ends at 36: the label below it is the lowest.
  interior->SetExtins(false);
  EXPECT_EQ(exterior.height(), 200);
  EXPECT_GE(inainte, 1);
  EXPECT_EQ(inainte, dupa);
  // A hidden child no longer counts. Only the nested section is left, at 20 with its expanded
  // height of 150, which gives 170.
  jos->hide();
  interior->SetExtins(true);
  EXPECT_EQ(exterior.height(), 170);
  // A collapsed outer section only records the height for its next expansion.
  exterior.SetExtins(false);
  // The nested section is expanded, so its expanded height becomes 200. The outer one stays at its
  // 16 pixel bar now and takes 20 + 200 = 220 when it opens.
  interior->SetInaltime(200);
  EXPECT_EQ(exterior.height(), 16);
  exterior.SetExtins(true);
  EXPECT_EQ(exterior.height(), 220);
  EXPECT_FALSE(interior->isHidden());
  // A freed picture pair or enclosing section is forgotten.
  delete exterior.Imagini();
  EXPECT_EQ(interior->Imagini(), nullptr);
  EXPECT_EQ(exterior.Imagini(), nullptr);
  // The nested section was expanded, so Comuta collapses it. With the picture pair gone, the
  // button falls back to the text "+".
  interior->Comuta();
  EXPECT_EQ(interior->Buton->text(), "+");
  // A third level attaches to the section directly around it, not to the outermost. Deleting the
  // middle one deletes this child with it, and findChildren searches recursively, so zero proves
  // that both are gone.
  auto* al3lea = new TAdvance(interior, 40);
  EXPECT_EQ(al3lea->AdvanceParent(), interior);
  delete interior;
  EXPECT_EQ(exterior.findChildren<TAdvance*>().size(), 0);
}

TEST(Advance, ASectionInAPanelOfASectionFollowsThatSection) {
  // The search for an enclosing section looks past one plain widget at most: interior sits in a
  // panel of the section and finds it, while departe lies two widgets deep and gets null.
  TAdvance exterior(nullptr, 200);
  auto* panou = new QWidget(&exterior);
  auto* interior = new TAdvance(panou, 50);
  EXPECT_EQ(interior->AdvanceParent(), &exterior);
  auto* adanc = new QWidget(panou);
  auto* departe = new TAdvance(adanc, 50);
  EXPECT_EQ(departe->AdvanceParent(), nullptr);
}

// ---------------------------------------------------------------- levels

TEST(ZeceLinii, HeightFollowsTheNumberOfLevels) {
  // Expected heights, indexed by the number of levels from 0 to 10. From five levels on the height
  // stays 210, because further levels go into a second column beside the first.
  const int inaltimi[] = {1, 1, 90, 129, 170, 210, 210, 210, 210, 210, 210};
  for (int n = 0; n <= 10; ++n) {
    TZeceLinii z;
    QStringList nivele;
    for (int k = 1; k <= n; ++k) nivele << QStringLiteral("Nivel %1").arg(k);
    z.Aranjeaza(nivele);
    EXPECT_EQ(z.height(), inaltimi[n]) << n;
    // Controls are numbered from 1. Level k owns edit k and labels 2k - 1 and 2k, so level 7 has
    // labels 13 and 14.
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(z.KYTEdit(k)->isHidden(), k > n) << n << " " << k;
      EXPECT_EQ(z.Label(2 * k)->isHidden(), k > n) << n << " " << k;
    }
  }
}

TEST(ZeceLinii, ValuesTotalsAndFaultyLevels) {
  TZeceLinii z;
  z.Aranjeaza({"Primar", "Gimnazial", "Liceal", "Profesional", "Postliceal", "Special", "Seral"});
  // Levels 6 and 7 stand in the right column.
  EXPECT_EQ(z.Label(11)->x(), 6 + 139);
  // The right column repeats the left one shifted by 139 pixels, and the second label of a level
  // stands 2 pixels left of and 2 above the first.
  EXPECT_EQ(z.Label(12)->x(), 4 + 139);
  EXPECT_EQ(z.Label(12)->y(), z.Label(11)->y() - 2);
  EXPECT_EQ(z.Label(13)->text(), "Seral");
  std::vector<QObject*> schimbate;
  z.SetLaModificare([&](QObject* o) { schimbate.push_back(o); });
  // SetValoare and Valoare count levels from 0 while KYTEdit counts from 1, so index 6 lands in
  // edit 7. Values are whole hundredths: 1800 is shown as "18,00". Setting a value from code also
  // calls the change handler, with the edit as its argument.
  z.SetValoare(0, 1800);
  z.SetValoare(6, 250);
  EXPECT_EQ(z.KYTEdit(1)->text(), "18,00");
  EXPECT_EQ(z.Valoare(0), 1800);
  ASSERT_EQ(schimbate.size(), 2u);
  EXPECT_EQ(schimbate[1], z.KYTEdit(7));
  EXPECT_EQ(z.Total(), 2050);
  test::Captura(z, "TZeceLinii");
  // Three configured levels: hidden edits do not count.
  z.Aranjeaza({"Primar", "Gimnazial", "Liceal"});
  // Rearranging keeps the values already entered. Level 0 still holds 1800, the 250 of level 6 is
  // now hidden and left out, and the new 100 makes 1900.
  z.SetValoare(1, 100);
  EXPECT_EQ(z.Total(), 1900);
  // Valid indices are 0 to 9, whatever number of levels is configured. Writing and reading report
  // a bad index with different capitals, "nu" and "NU", and both texts are fixed here.
  struct Caz {
    int nivel;
    bool scriere;
    const char* mesaj;
  } cazuri[] = {{10, true, "nu exista nivelul 10"},
                {-1, true, "nu exista nivelul -1"},
                {10, false, "NU exista nivelul 10"},
                {12, false, "NU exista nivelul 12"}};
  for (const Caz& c : cazuri) {
    try {
      if (c.scriere)
        z.SetValoare(c.nivel, 1);
      else
        z.Valoare(c.nivel);
      // Reached only when the call did not throw; without it a missing exception would pass
      // silently.
      ADD_FAILURE() << c.nivel;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), c.mesaj);
    }
  }
  z.Aspect(false);
  EXPECT_EQ(z.KYTEdit(1)->palette().color(QPalette::Text), QColor(Qt::red));
  z.Aspect(true);
  EXPECT_NE(z.KYTEdit(1)->palette().color(QPalette::Text), QColor(Qt::red));
}

// ---------------------------------------------------------------- study grids

TEST(TabelStudii, ColumnsAreAddedAndFreedWithTheirCells) {
  TTabelStudiiVechime t;
  EXPECT_EQ(t.TopLeftPanel->text(), "Studii");
  t.SetNumarColoane(5);
  // Each column has 12 cells, one per row: 5 columns give 60, and 3 give 36 after the surplus ones
  // are freed.
  EXPECT_EQ(t.findChildren<foundation::TMaskEdit*>().size(), 60);
  EXPECT_EQ(t.Antet(3)->text(), "Acesta este titlul!");
  // The arguments are row, then column, but the tag is column * 100 + row: row 2 of column 3 gives
  // 302.
  EXPECT_EQ(t.Celula(2, 3)->property("Tag").toInt(), 302);
  EXPECT_EQ(t.Antet(1)->x(), 0);
  EXPECT_EQ(t.Celula(1, 1)->x(), 0);
  // From the second column on, cells start 2 pixels left of their header; the first column has
  // both at 0.
  EXPECT_EQ(t.Celula(1, 2)->x(), t.Antet(2)->x() - 2);
  t.SetNumarColoane(3);
  EXPECT_EQ(t.findChildren<foundation::TMaskEdit*>().size(), 36);
  // Cells of a removed column can no longer be reached: asking for column 4 of 3 throws instead of
  // returning a freed edit.
  EXPECT_THROW(t.Celula(1, 4), platform::EListError);
  EXPECT_EQ(t.LiniaOrizontala1->width(), t.RightMostShape->x());
  // A damaged count: list-index error, grid unchanged.
  EXPECT_THROW(t.SetNumarColoane(31), platform::EListError);
  EXPECT_EQ(t.NumarColoane(), 3);
  EXPECT_EQ(t.findChildren<foundation::TMaskEdit*>().size(), 36);
  // Zero columns is a valid count, unlike the 31 above, and frees every cell.
  t.SetNumarColoane(0);
  EXPECT_EQ(t.findChildren<foundation::TMaskEdit*>().size(), 0);
  EXPECT_FALSE(t.HScroll->isVisible());
}

TEST(TabelStudii, CellsTakeTheMaskAndTheKeysMoveBetweenThem) {
  TTabelStudiiVechime t;
  t.resize(300, 240);
  t.SetNumarColoane(4);
  // In the mask, the 0 after the first semicolon keeps literals out of the stored value and *
  // marks an empty position. So "150000" is shown as "1, 50000" but read back without the comma
  // and space, and an untouched cell shows "*, *****".
  t.SetMascaFactor("9, 99999;0;*");
  for (int c = 1; c <= 4; ++c) t.SetTitluColoana(c, QStringLiteral("%1-%2 luni").arg(c * 12).arg(c * 24));
  t.AjusteazaColoanele();
  t.SetFactor(1, 1, "150000");
  EXPECT_EQ(t.GetTextEditareFactor(1, 1), "1, 50000");
  EXPECT_EQ(t.GetFactor(1, 1), "150000");
  EXPECT_EQ(t.GetTextEditareFactor(2, 1), "*, *****");
  Arata(t);
  t.Celula(1, 1)->setFocus();
  EXPECT_EQ(t.Celula(1, 1)->palette().color(QPalette::Base), QColor(Qt::black));
  // Right moves on when the caret stands at the length of the value text
  // without literals ("150000": 6).
  t.Celula(1, 1)->setCursorPosition(5);
  // From 5 the key only moves the caret to 6. The second press finds it at 6, the length of
  // "150000", and goes to the next cell, although the shown text "1, 50000" is 8 characters long.
  QTest::keyClick(t.Celula(1, 1), Qt::Key_Right);
  EXPECT_TRUE(t.Celula(1, 1)->hasFocus());
  EXPECT_EQ(t.Celula(1, 1)->cursorPosition(), 6);
  QTest::keyClick(t.Celula(1, 1), Qt::Key_Right);
  EXPECT_TRUE(t.Celula(1, 2)->hasFocus());
  EXPECT_NE(t.Celula(1, 1)->palette().color(QPalette::Base), QColor(Qt::black));
  QTest::keyClick(t.Celula(1, 2), Qt::Key_Down);
  EXPECT_TRUE(t.Celula(2, 2)->hasFocus());
  // Going left needs the caret at the very start of the cell, so it is put there first.
  t.Celula(2, 2)->setCursorPosition(0);
  QTest::keyClick(t.Celula(2, 2), Qt::Key_Left);
  EXPECT_TRUE(t.Celula(2, 1)->hasFocus());
  // Shift+Left stays in the cell.
  QTest::keyClick(t.Celula(2, 1), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_TRUE(t.Celula(2, 1)->hasFocus());
  // The last column scrolls into view.
  t.Celula(2, 4)->setFocus();
  EXPECT_TRUE(t.HScroll->isVisible());
  EXPECT_GT(t.HScroll->value(), 0);
  test::Captura(t, "TTabelStudiiVechime");
  // Each column is as wide as its title plus 20 pixels, two pixels apart.
  const QFontMetrics m = t.X->fontMetrics();
  EXPECT_EQ(t.Antet(2)->width(), m.horizontalAdvance(t.Antet(2)->text()) + 20);
  // QRect::right() is x + width - 1, so the added 1 gives the true edge and the 2 is the gap.
  EXPECT_EQ(t.Antet(2)->x(), t.Antet(1)->geometry().right() + 1 + 2);
}

TEST(TabelStudii, OneValuePerStudyCategory) {
  TFunctieDeStudii f;
  // This edit gets its own mask, and the others keep the default, whose 1 + 2 + 5 characters give
  // the maxLength of 8. Categories are numbered 1 to 12, hence the error for 13.
  f.Edit(3)->SetEditMask("99;1;*");
  f.SetFactor(3, "18");
  f.SetFactor(1, "100000");
  EXPECT_EQ(f.GetFactor(3), "18");
  EXPECT_EQ(f.GetTextEditareFactor(1), "1, 00000");
  EXPECT_EQ(f.GetTextEditareFactor(12), "*, *****");
  EXPECT_EQ(f.Edit(12)->maxLength(), 8);
  EXPECT_THROW(f.GetFactor(13), platform::EListError);
  Arata(f);
  test::Captura(f, "TFunctieDeStudii");
}

// ---------------------------------------------------------------- messages

TEST(MessageWindow, FontBitsGiveFaceSizeColourAndStyle) {
  // Each row sets a combination of bits: 198660 has bits 17, 16, 11 and 2, and 69633 has 16, 12
  // and 0. The row with bits 14 and 15 together shows that 14 wins, since 15 without it gives
  // Times New Roman.
  struct Caz {
    int biti;
    const char* font;
    int marime;
    QColor culoare;
    bool bold, italic;
  } cazuri[] = {
      {198660, "Arial", 10, QColor(0, 0, 255), true, false},  // the problem list's heading
      {69633, "Arial", 8, QColor(0, 0, 0), false, false},     // its body
      {0, "Arial", 10, QColor(0, 0, 128), false, false},      // nothing set: navy
      {1 << 14 | 1 << 15, "Courier New", 10, QColor(0, 0, 128), false, false},
      {1 << 15 | 1 << 9 | 1 << 13, "Times New Roman", 22, QColor(0, 128, 0), false, false},
      {1 << 5 | 1 << 3 | 1 << 10 | 1 << 11 | 1 << 18, "Arial", 11, QColor(255, 0, 0), false, true},
      {1 << 16, "Arial", 10, QColor(0, 0, 128), false, false},  // bit 16 means nothing
  };
  for (const Caz& c : cazuri) {
    const TFormatCaractere f = FormatDinBiti(c.biti);
    EXPECT_EQ(f.Font, c.font) << c.biti;
    EXPECT_EQ(f.Marime, c.marime) << c.biti;
    EXPECT_EQ(f.Culoare, c.culoare) << c.biti;
    EXPECT_EQ(f.Bold, c.bold) << c.biti;
    EXPECT_EQ(f.Italic, c.italic) << c.biti;
    EXPECT_EQ(f.SetCaractere, 238);
  }
}

TEST(MessageWindow, TheProblemListLayout) {
  // The window is created without a parent, so the test owns it and must free it.
  std::unique_ptr<TMessageWindow> w(CreeazaListaProbleme(
      nullptr, "Pagina nu poate fi acceptata", "Corectati urmatoarele probleme:", {"Lipseste numele", "Transa 2"}));
  EXPECT_EQ(w->windowTitle(), "Mesaj");
  EXPECT_EQ(w->HelpContext, 1048);
  EXPECT_EQ(w->width(), 570);
  QTextDocument* d = w->Text->document();
  // Two blocks come before the heading, which is block 2; the introduction is block 3 and the two
  // problems are blocks 4 and 5. The asserted count protects the lookups by number below.
  ASSERT_EQ(d->blockCount(), 6);
  QTextBlock b = d->findBlockByNumber(2);
  EXPECT_EQ(b.text(), "Pagina nu poate fi acceptata");
  EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(b.begin().fragment().charFormat().font().bold());
  EXPECT_EQ(b.begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
  b = d->findBlockByNumber(3);
  EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(b.textList(), nullptr);
  EXPECT_EQ(b.begin().fragment().charFormat().fontPointSize(), 8);
  for (int i : {4, 5}) {
    ASSERT_NE(d->findBlockByNumber(i).textList(), nullptr) << i;
    EXPECT_EQ(d->findBlockByNumber(i).textList()->format().style(), QTextListFormat::ListDisc);
  }
  // An unknown paragraph kind keeps the last one.
  w->SetParagraf(7);
  w->AdaugaLinie("inca una");
  EXPECT_NE(d->lastBlock().textList(), nullptr);
  w->Goleste();
  EXPECT_TRUE(d->isEmpty());
  // "&Ajutor!" shows the window's help topic as a popup.
  std::vector<std::pair<int, platform::HelpCommand>> ajutor;
  // The handler writes to a local vector by reference, so the previous one is put back before the
  // test ends.
  platform::HelpHandler vechi = platform::SetHelpHandler(
      [&](const QString&, int context, platform::HelpCommand c) { ajutor.emplace_back(context, c); });
  QTest::mouseClick(w->Ajutor, Qt::LeftButton);
  platform::SetHelpHandler(std::move(vechi));
  ASSERT_EQ(ajutor.size(), 1u);
  EXPECT_EQ(ajutor[0].first, 1048);
  EXPECT_EQ(ajutor[0].second, platform::HelpCommand::ContextPopup);
  // A second window is built for the picture because the first has been emptied.
  std::unique_ptr<TMessageWindow> p(CreeazaListaProbleme(
      nullptr, "Pagina nu poate fi acceptata", "Corectati urmatoarele probleme:", {"Lipseste numele", "Transa 2"}));
  Arata(*p);
  test::Captura(*p, "TMessageWindow");
}

TEST(MessageWindow, HeadlessNoModalWindowWaits) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  TMessageWindow w;
  // In headless mode ArataModal returns the given answer at once, without showing the window, and
  // a dialog's result() is set to it as well.
  EXPECT_EQ(ArataModal(w, QDialog::Accepted), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  TSmallMessage d(TSmallMessage::StergereSpor);
  EXPECT_EQ(ArataModal(d, 2), 2);
  EXPECT_EQ(d.result(), 2);
}

// ---------------------------------------------------------------- confirmations

TEST(SmallMessage, SevenVariantsTheirTextsButtonsAndResults) {
  // butoane and rezultate run in parallel: button k closes the dialog with rezultate[k], so both
  // lists need the same length. The cancel button is in neither and gives 2.
  struct Caz {
    TSmallMessage::Varianta v;
    const char* primul;
    const char* alDoilea;
    std::vector<const char*> butoane;
    std::vector<int> rezultate;
    bool bold;
  } cazuri[] = {
      {TSmallMessage::InlocuireSpor,
       "Numele specificat de dumneavoastră pentru acest spor nu este unic.",
       "Înlocuiesc sporul vechi sau renunţ?",
       {"&Înlocuieşte spor"},
       {101},
       false},
      {TSmallMessage::SporDuplicat,
       "Numele specificat de dumneavoastră pentru acest spor nu este unic.",
       "Salvez sporul ca un spor nou, schimb numele sporului vechi sau renunţ?",
       {"&Schimbă Numele", "Salvează ca spor nou"},
       {101, 102},
       false},
      {TSmallMessage::RetinereDuplicata,
       "Numele specificat de dumneavoastră pentru această reţinere nu este unic.",
       "Salvez ca o reţinere nouă, înlocuiesc pe cea veche sau renunţ?",
       {"&Schimbă Numele", "Salvează retinere nouă"},
       {101, 102},
       false},
      {TSmallMessage::InlocuireRetinere,
       "Numele specificat de dumneavoastră pentru această reţinere nu este unic.",
       "Înlocuiesc reţinerea veche sau renunţ?",
       {"&Inlocuieşte"},
       {101},
       false},
      {TSmallMessage::StergereAngajat,
       "Ştergerea angajatului este definitivă!",
       "Dacă într-adevăr doriţi să ştergeţi, apăsaţi butonul ŞTERGE",
       {"ŞTERGE"},
       {1},
       true},
      {TSmallMessage::StergereFunctie,
       "Ştergerea funcţiei este definitivă!",
       "Dacă într-adevăr doriţi să ştergeţi, apăsaţi butonul ŞTERGE",
       {"ŞTERGE"},
       {1},
       true},
      {TSmallMessage::StergereSpor,
       "Ştergerea sporului este definitivă!",
       "Dacă într-adevăr doriţi să ştergeţi, apăsaţi butonul ŞTERGE",
       {"ŞTERGE"},
       {1},
       true},
  };
  int n = 0;
  for (const Caz& c : cazuri) {
    ++n;
    // Every button of the variant, then "&Renunt", pressed on the dialog.
    for (size_t k = 0; k <= c.butoane.size(); ++k) {
      // Each press closes its dialog, so each gets a new one. A variant with two buttons runs
      // three times: SporDuplicat gives 101, 102 and then 2 for the cancel button.
      TSmallMessage d(c.v);
      EXPECT_EQ(d.windowTitle(), "Quendel- Mesaj");
      EXPECT_EQ(d.Label1->text(), QString::fromUtf8(c.primul));
      EXPECT_EQ(d.Label2->text(), QString::fromUtf8(c.alDoilea));
      EXPECT_EQ(d.Label1->font().bold(), c.bold);
      EXPECT_EQ(d.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
      ASSERT_EQ(d.Butoane.size(), c.butoane.size());
      for (size_t i = 0; i < c.butoane.size(); ++i) EXPECT_EQ(d.Butoane[i]->text(), QString::fromUtf8(c.butoane[i]));
      EXPECT_TRUE(d.Renunt->isDefault());
      QPushButton* b = k < c.butoane.size() ? d.Butoane[k] : d.Renunt;
      const int asteptat = k < c.butoane.size() ? c.rezultate[k] : 2;
      // The click has to be prepared before Arata, which does not return until the dialog is
      // closed.
      test::LaFereastraModala([b](QWidget*) { QTest::mouseClick(b, Qt::LeftButton); });
      EXPECT_EQ(d.Arata(), asteptat) << n << " " << k;
      if (k == 0) test::Captura(d, QStringLiteral("TSmallMessage_%1").arg(n));
    }
  }
  // Escape closes as "&Renunt".
  test::LaFereastraModala([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(ConfirmaStergereSpor(), 2);
}

TEST(SmallMessage, HeadlessItIsAQuestionOfTheSink) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  {
    testsupport::ScopedEnv a("QUENDEL_ANSWERS", "2,1,3,0");
    // The answers are read anew from the variable just set and used up in order, one per question.
    // They are button numbers from 1: 2 picks the second button and gives 102, 1 gives the delete
    // result 1.
    platform::ResetHeadlessAnswers();
    EXPECT_EQ(ConfirmaSporDuplicat(), 102);
    EXPECT_EQ(ConfirmaStergereFunctie(), 1);
    EXPECT_EQ(ConfirmaRetinereDuplicata(), 2);  // the third button is "&Renunt"
    EXPECT_EQ(ConfirmaInlocuireSpor(), 2);      // closed otherwise
  }
  platform::ResetHeadlessAnswers();
  // With no prepared answers left, the question takes its default, which is the cancel button.
  EXPECT_EQ(ConfirmaStergereAngajat(), 2);  // the default button
}

}  // namespace
}  // namespace employees

namespace employees {
namespace {

TEST(Imagini, BothListsHoldADistinctPictureAtEveryIndexTheWindowsUse) {
  // Equal sizes let one index serve both lists, the 32 pixel and the 16 pixel one.
  ASSERT_EQ(ListaImagini().size(), ImaginiMaiMici().size());
  for (int i : {0, 2, 3, 4, 5, 7, 9, 11}) {
    ASSERT_LT(i, ListaImagini().size());
    EXPECT_EQ(ListaImagini().at(i).size(), QSize(32, 32)) << i;
    EXPECT_EQ(ImaginiMaiMici().at(i).size(), QSize(16, 16)) << i;
    // Compares each used picture with its successor, such as 2 with 3, so that a list filled with
    // one repeated picture fails.
    EXPECT_NE(ListaImagini().at(i).toImage(), ListaImagini().at(i + 1).toImage()) << i;
  }
  // Indices just outside the list, -1 and its size, give a null picture instead of failing.
  EXPECT_TRUE(ImagineDinLista(ListaImagini(), -1).isNull());
  EXPECT_TRUE(ImagineDinLista(ListaImagini(), int(ListaImagini().size())).isNull());
  EXPECT_FALSE(ImagineDinLista(ImaginiMaiMici(), 11).isNull());
}

}  // namespace
}  // namespace employees
