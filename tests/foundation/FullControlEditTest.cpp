// The filtered edit driven as a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "foundation/controls/FullControlEdit.h"
#include "platform/Exceptions.h"

namespace full_control_edit_test {

using namespace foundation;

namespace {

// Drives TFullControlEdit with keys, a paste and setText, and checks that a text with a character
// outside the filter gives way to the last accepted one. The filter is a set of characters that
// SetFiltru builds up from descriptions; until the first one it accepts no character. The last
// test reads that set directly and needs no window.
QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(FullControlEdit, RefusedKeysAndPastesLeaveTheText) {
  QWidget host;
  auto* edit = new TFullControlEdit(&host);
  edit->SetFiltru(Q("0123456789,"));
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  edit->setFocus();
  QSignalSpy changes(edit, &TFullControlEdit::OnChange);
  QTest::keyClicks(edit, Q("12a,5"));
  EXPECT_EQ(edit->text(), Q("12,5"));
  EXPECT_EQ(edit->cursorPosition(), 4);
  EXPECT_EQ(changes.count(), 4 + 1);  // the four accepted keys, and the undoing of 'a'
  // The 7 alone would pass, but the space and letters do not: a paste is refused whole, not
  // stripped to its allowed characters.
  QApplication::clipboard()->setText(Q("7 ore"));
  edit->paste();
  EXPECT_EQ(edit->text(), Q("12,5"));
  EXPECT_EQ(edit->cursorPosition(), 4);
  EXPECT_FALSE(edit->hasSelectedText());
  edit->setText(Q("8x"));
  EXPECT_EQ(edit->text(), Q("12,5"));
}

TEST(FullControlEdit, NeverAssignedFilterAcceptsOnlyTheEmptyText) {
  QWidget host;
  auto* edit = new TFullControlEdit(&host);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  edit->setFocus();
  QTest::keyClicks(edit, Q("a1"));
  EXPECT_EQ(edit->text(), QString());
}

TEST(FullControlEdit, LoadedTextSurvivesTheFirstRefusedKey) {
  QWidget host;
  auto* edit = new TFullControlEdit(&host);
  edit->SetFiltru(Q("0123456789"));
  // This text must become the one to fall back on; otherwise the refused x below would bring back
  // an empty edit.
  edit->setText(Q("0"));  // loaded with the form, before the edit is shown
  QSignalSpy changes(edit, &TFullControlEdit::OnChange);
  EXPECT_EQ(changes.count(), 0);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  edit->setFocus();
  edit->end(false);
  QTest::keyClicks(edit, Q("x"));
  EXPECT_EQ(edit->text(), Q("0"));
  QTest::keyClicks(edit, Q("5"));
  EXPECT_EQ(edit->text(), Q("05"));
}

TEST(FullControlEdit, FiltersAddUp) {
  TFullControlEdit edit;
  edit.SetFiltru(Q("$>az$s0m"));
  EXPECT_TRUE(edit.MultimePermisa()['a']);
  EXPECT_FALSE(edit.MultimePermisa()['m']);
  edit.SetFiltru(Q("m0"));  // a later description adds and never takes away
  EXPECT_TRUE(edit.MultimePermisa()['m']);
  EXPECT_TRUE(edit.MultimePermisa()['a']);
  // Filtru gives back only the latest description, while the set still holds 'a' from the earlier
  // one.
  EXPECT_EQ(edit.Filtru(), Q("m0"));
  try {
    // The closing $ needs a character after it; positions count from 1, so after four characters
    // the missing one is at index 5.
    edit.SetFiltru(Q("abc$"));
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), Q("Linia se termina in mod neasteptat la index=5"));
  }
  EXPECT_EQ(edit.Filtru(), Q("m0"));  // a faulty description changes nothing
  EXPECT_FALSE(edit.MultimePermisa()['$']);
}

}  // namespace full_control_edit_test
