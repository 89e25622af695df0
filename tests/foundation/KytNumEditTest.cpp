// The owner-drawn editors driven as a user drives them: mouse, keys, focus,
// the watch thread, and what they draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "platform/Exceptions.h"
#include "tests/support/Capturi.h"

namespace kyt_num_edit_test {

using namespace foundation;

namespace {

// Reads the literal as UTF-8, which the Romanian letters further down depend on.
QString Q(const char* s) { return QString::fromUtf8(s); }

// The cursor as the watch threads see it.
struct FakeCursor {
  // The probe runs on the watch threads while the test moves the cursor on its own thread, so both
  // sides take the mutex. The lambda holds this, so the probe must be taken out before the object
  // goes.
  FakeCursor() {
    TKytMouseInWindowThread::SetCursorProbe([this] {
      std::lock_guard lock(m);
      return pos;
    });
  }
  ~FakeCursor() {
    TKytMouseInWindowThread::SetCursorProbe(nullptr);
    // Let every watch thread see its editor gone and end.
    QTRY_COMPARE_WITH_TIMEOUT(TKytMouseInWindowThread::Running(), 0, 5000);
  }
  // Takes global coordinates, so callers map a widget's point with mapToGlobal first. This changes
  // only what the probe answers; no mouse event is sent.
  void MoveTo(QPoint p) {
    std::lock_guard lock(m);
    pos = p;
  }
  std::mutex m;
  QPoint pos;
};

// A window with a plain line edit and two number editors, plus a cursor under the test's control.
// Tests steer hover from two sides: Move sends the editor an event, while cursor.MoveTo changes
// what the watch thread reads.
class KytEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(400, 120);
    // The order of creation is also the tab order: before, edit, after. The Tab and Enter tests
    // depend on it.
    before = new QLineEdit(&host);
    before->setGeometry(10, 10, 100, 24);
    edit = new TKytNumEdit(&host);
    edit->setGeometry(120, 10, 160, 24);
    after = new TKytNumEdit(&host);
    after->setGeometry(120, 50, 160, 24);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
  }

  // Gives the focus with the Tab reason, as if the user had tabbed in, so an editor with
  // AutoSelectOnEnter selects its whole text here.
  void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  // Sends the move straight to the widget, so its handler has run when this returns. The point may
  // lie outside the widget, which a real move without a held button would not deliver.
  void Move(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
  }

  // Declared before host so that it is destroyed after it. The editors are then already gone when
  // the destructor waits for their watch threads to end; the other way round the wait could run
  // out.
  FakeCursor cursor;
  QWidget host;
  QLineEdit* before = nullptr;
  TKytNumEdit* edit = nullptr;
  TKytNumEdit* after = nullptr;
};

TEST_F(KytEditorTest, HoverEndsWhenTheCursorLeaves) {
  for (int family : {3, 0}) {  // editable, then read-only
    edit->SetStare(family);
    // The probe must already answer with a point inside before the move starts the hover, or the
    // thread's first look would end it.
    cursor.MoveTo(edit->mapToGlobal(QPoint(5, 5)));
    Move(edit, QPoint(5, 5));
    EXPECT_EQ(edit->Stare(), family + 1);  // Hover / ReadOnlyHover
    // The cursor leaves without the editor hearing of it: the thread tells it.
    cursor.MoveTo(edit->mapToGlobal(QPoint(5, 60)));
    QTRY_COMPARE_WITH_TIMEOUT(edit->Stare(), family, 3000);
  }
}

TEST_F(KytEditorTest, EdgesCountAsInside) {
  cursor.MoveTo(edit->mapToGlobal(QPoint(5, 5)));
  Move(edit, QPoint(5, 5));
  ASSERT_EQ(edit->Stare(), Hover);
  // The editor is 160 by 24, so its last pixel is (159, 23). The point (160, 24) is one past it
  // and still counts as inside; x = 161 is the first column outside.
  cursor.MoveTo(edit->mapToGlobal(QPoint(edit->width(), edit->height())));
  QTest::qWait(350);  // three looks of the thread
  EXPECT_EQ(edit->Stare(), Hover);
  cursor.MoveTo(edit->mapToGlobal(QPoint(edit->width() + 1, 0)));
  QTRY_COMPARE_WITH_TIMEOUT(edit->Stare(), Cold, 3000);
}

TEST_F(KytEditorTest, MovingOutsideUnderTheButtonEndsHover) {
  Move(edit, QPoint(5, 5));
  ASSERT_EQ(edit->Stare(), Hover);
  // The test waits for nothing between the two moves, so the move event itself has to end the
  // hover, without help from the watch thread.
  Move(edit, QPoint(5, 200));
  EXPECT_EQ(edit->Stare(), Cold);
}

TEST_F(KytEditorTest, FocusedEditorStaysHotWhenTheMouseLeaves) {
  Focus(edit);
  EXPECT_EQ(edit->Stare(), Hot);
  // The probe answers with a point below the editor while the move event says inside. The wait
  // gives a watch thread time to report the cursor gone, and a focused editor must stay Hot even
  // so.
  cursor.MoveTo(edit->mapToGlobal(QPoint(5, 60)));
  Move(edit, QPoint(5, 5));
  QTest::qWait(250);
  EXPECT_EQ(edit->Stare(), Hot);
  Focus(before);
  EXPECT_EQ(edit->Stare(), Cold);
}

TEST_F(KytEditorTest, WatchThreadEndsWithItsEditor) {
  auto* doomed = new TKytTextEdit(&host);
  doomed->setGeometry(10, 80, 100, 24);
  doomed->show();
  // The cursor stays over the editor's place to the end, so the thread can finish only because its
  // editor was deleted, not because the cursor left.
  cursor.MoveTo(doomed->mapToGlobal(QPoint(5, 5)));
  Move(doomed, QPoint(5, 5));
  ASSERT_EQ(doomed->Stare(), Hover);
  ASSERT_GE(TKytMouseInWindowThread::Running(), 1);
  delete doomed;
  QTRY_COMPARE_WITH_TIMEOUT(TKytMouseInWindowThread::Running(), 0, 3000);
}

TEST_F(KytEditorTest, TabbingInSelectsAllAndTypingReplacesIt) {
  edit->SetText(Q("123"));
  Focus(before);
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->SelectedText(), Q("123"));
  // Caret positions count from 1, where 1 is before the first character. With everything selected
  // the caret stands at the start of the selection; after "4" is typed it is at 2, and after "77"
  // it is at 3.
  EXPECT_EQ(edit->Caret(), 1);
  QTest::keyClicks(edit, Q("4"));
  EXPECT_EQ(edit->Text(), Q("4"));
  EXPECT_EQ(edit->Caret(), 2);
  // Without AutoSelectOnEnter the caret goes after the text.
  after->SetAutoSelectOnEnter(false);
  after->SetText(Q("77"));
  Focus(after);
  EXPECT_EQ(after->Selection(), 0);
  EXPECT_EQ(after->Caret(), 3);
}

TEST_F(KytEditorTest, TypingFollowsTheNumberRules) {
  // Each key is judged against the text so far, and one that does not fit is dropped while typing
  // goes on. A point becomes a comma, a second comma is skipped ("1,2,3" gives "1,23"), a minus
  // counts only at the front, a third decimal is ignored, and the 18th digit is lost.
  struct Case {
    const char* keys;
    const char* text;
  } cases[] = {
      {"1.5", "1,5"},   {"1,555", "1,55"}, {"-1-2", "-12"},
      {"12-", "12"},    {"-", "-"},        {"1,2,3", "1,23"},
      {"1a2 3", "123"}, {"0,07", "0,07"},  {"123456789012345678", "12345678901234567"},
  };
  Focus(edit);
  for (const auto& c : cases) {
    // Selects the whole text from the first character so that Delete empties the editor and each
    // case starts from nothing.
    edit->SetCaretAndSelection(1, edit->Text().size());
    QTest::keyClick(edit, Qt::Key_Delete);
    ASSERT_EQ(edit->Text(), QString());
    QTest::keyClicks(edit, Q(c.keys));
    EXPECT_EQ(edit->Text(), Q(c.text)) << c.keys;
  }
}

TEST_F(KytEditorTest, ValuesGoThroughTheText) {
  // The setter takes hundredths: -150 is shown as "-1,50", and 1200 as "12" because zero decimals
  // are left out. -5 keeps its sign although the whole part is 0.
  edit->SetCuDouaZecimale(-150);
  EXPECT_EQ(edit->Text(), Q("-1,50"));
  edit->SetCuDouaZecimale(1200);
  EXPECT_EQ(edit->Text(), Q("12"));
  edit->SetCuDouaZecimale(-5);
  EXPECT_EQ(edit->Text(), Q("-0,05"));
  EXPECT_EQ(edit->CuDouaZecimale(), -5);
  // The same value read in ten-thousandths: -0,05 is -500.
  EXPECT_EQ(edit->CuDoiPatruZecimale(), -500);
  // Currency counts ten-thousandths, so 123456 is 12,3456. The editor holds two decimals and cuts
  // the rest instead of rounding to 12,35. Reading goes through the text, so 123400 comes back and
  // the lost digits do not.
  edit->SetAsCurrency(123456);
  EXPECT_EQ(edit->Text(), Q("12,34"));
  EXPECT_EQ(edit->AsCurrency(), 123400);
  // Four decimals are refused until the form allows them.
  edit->SetCuPatruZecimale(123456);
  EXPECT_EQ(edit->Text(), Q("12,34"));
  edit->SetNrCifreDupaVirgula(4);
  edit->SetCuPatruZecimale(123456);
  EXPECT_EQ(edit->Text(), Q("12,3456"));
  edit->SetFaraZecimale(42);
  EXPECT_EQ(edit->FaraZecimale(), 42);
  // Too many digits, or too wide for the editor: the editor is left as it was.
  edit->SetFaraZecimale(1234567890123456789LL);
  EXPECT_EQ(edit->Text(), Q("42"));
  auto* narrow = new TKytNumEdit(&host);
  narrow->setGeometry(300, 10, 40, 24);
  narrow->show();
  narrow->SetCuDouaZecimale(123456789);
  EXPECT_EQ(narrow->Text(), QString());
  // A number typed in full that is too large for hundredths reports, never wraps.
  edit->SetText(Q("99999999999999999"));
  // In hundredths this would be 9999999999999999900, above the signed 64-bit limit of
  // 9223372036854775807. The whole number itself fits, so FaraZecimale still reads it.
  EXPECT_THROW(edit->CuDouaZecimale(), platform::EIntOverflow);
  EXPECT_EQ(edit->FaraZecimale(), 99999999999999999LL);
}

TEST_F(KytEditorTest, ChangeSignals) {
  QSignalSpy changes(edit, &TKytCustomTextEdit::OnChange);
  edit->SetText(Q("5"));
  edit->SetText(Q("5"));   // the same text: no change
  edit->SetText(Q("5a"));  // refused: no change
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(KytEditorTest, KeyTable) {
  // One long run in which each step starts from the text, caret and clipboard the step before
  // left, so steps cannot be moved or dropped singly. The arrow signals fire when the caret has
  // nowhere to go, as with Left at position 1.
  QSignalSpy left(edit, &TKytCustomTextEdit::OnLeft), right(edit, &TKytCustomTextEdit::OnRight),
      up(edit, &TKytCustomTextEdit::OnUp), down(edit, &TKytCustomTextEdit::OnDown),
      other(edit, &TKytCustomTextEdit::OnKeyDown);
  edit->SetText(Q("1234,5"));
  Focus(edit);
  QTest::keyClick(edit, Qt::Key_Home);
  EXPECT_EQ(edit->Caret(), 1);
  EXPECT_EQ(edit->Selection(), 0);
  QTest::keyClick(edit, Qt::Key_Left);
  EXPECT_EQ(left.count(), 1);
  EXPECT_EQ(edit->Caret(), 1);
  // The selection grows to the right while the caret stays at 1, so Ctrl+C takes "12".
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(edit->SelectedText(), Q("12"));
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), Q("12"));
  QTest::keyClick(edit, Qt::Key_Up);  // fires OnUp, then only empties the selection
  EXPECT_EQ(up.count(), 1);
  EXPECT_EQ(edit->Selection(), 0);
  EXPECT_EQ(edit->Caret(), 1);
  QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(edit->SelectedText(), Q("1234,5"));
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), QString());
  EXPECT_EQ(QApplication::clipboard()->text(), Q("1234,5"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);  // a second '1234,5' is refused: two separators
  EXPECT_EQ(edit->Text(), Q("1234,5"));
  QTest::keyClick(edit, Qt::Key_Right);
  // The count of 1 also shows that the two Shift+Right presses above, which moved inside the text,
  // did not fire OnRight.
  EXPECT_EQ(right.count(), 1);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(down.count(), 1);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);  // to the start of "5"
  // Position 6 is just before "5", since "1234," takes positions 1 to 5. The next jump left
  // selects those five characters, so the comma goes with the digits before it.
  EXPECT_EQ(edit->Caret(), 6);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit->SelectedText(), Q("1234,"));
  QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(edit->Text(), Q("5"));
  EXPECT_EQ(QApplication::clipboard()->text(), Q("1234,"));
  QTest::keyClick(edit, Qt::Key_Backspace);  // at the start: nothing
  EXPECT_EQ(edit->Text(), Q("5"));
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->Text(), QString());
  EXPECT_EQ(other.count(), 0);  // named keys never reach OnKeyDown
  QTest::keyClick(edit, Qt::Key_F2);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(other.count(), 2);
  QTest::keyClick(edit, Qt::Key_F2, Qt::ShiftModifier);  // not in the table with Shift: nothing
  EXPECT_EQ(other.count(), 2);
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(KytEditorTest, EnterMovesToTheNextControlOnlyForward) {
  Focus(edit);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(after->hasFocus());
  // The focus does not wrap round to the first control, although ordinary tabbing would.
  QTest::keyClick(after, Qt::Key_Return);  // the last control: the focus stays
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(KytEditorTest, MouseSetsCaretAndSelection) {
  edit->SetText(Q("1234"));
  // A click on an editor without the focus only gives it the focus.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 12));
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->SelectedText(), Q("1234"));
  // The text is measured with the font of the Hot style because a focused editor is drawn in that
  // state; another state's font could put the click on a different character.
  const QFontMetrics fm(edit->StilPentruStare(Hot).Font());
  // A focused editor draws its text from x = 4, so this is the right edge of "12". A click one
  // pixel further puts the caret at 3, between "2" and "3".
  const int afterTwo = 4 + fm.horizontalAdvance(Q("12"));
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(afterTwo + 1, 12));
  EXPECT_EQ(edit->Caret(), 3);
  EXPECT_EQ(edit->Selection(), 0);
  // A click left of the text puts the caret after the last character.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(1, 12));
  EXPECT_EQ(edit->Caret(), 5);
  // Dragging with the button held selects.
  QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(afterTwo + 1, 12));
  // In a move event the held button stands in the buttons argument, while the button argument is
  // NoButton. The point x = 150 is past the end of the text, so the selection runs from the caret
  // to the last character.
  QMouseEvent drag(QEvent::MouseMove, QPointF(150, 12), edit->mapToGlobal(QPointF(150, 12)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(edit, &drag);
  EXPECT_EQ(edit->SelectedText(), Q("34"));
  QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(150, 12));
  EXPECT_EQ(edit->Stare(), Hot);
}

TEST_F(KytEditorTest, DrawsTicksCommaAndRedNegatives) {
  edit->SetText(Q("1234567"));
  // Painting records the positions of the ticks and the comma, so a repaint must come between a
  // change of text and reading them.
  edit->repaint();
  const QFontMetrics fm(edit->StilPentruStare(Cold).Font());
  const int left = edit->TextLeft(Cold);
  EXPECT_EQ(left, edit->width() - fm.horizontalAdvance(Q("1234567")) - 4);  // right-aligned when idle
  ASSERT_EQ(edit->PozitiiBife().size(), 2u);
  // The ticks split 1234567 as 1 234 567: one after "1" and one after "1234", each a pixel left of
  // where the next digit begins.
  EXPECT_EQ(edit->PozitiiBife()[0], left + fm.horizontalAdvance(Q("1")) - 1);
  EXPECT_EQ(edit->PozitiiBife()[1], left + fm.horizontalAdvance(Q("1234")) - 1);
  EXPECT_EQ(edit->PozitieVirgula(), -1);
  edit->SetText(Q("-123"));
  edit->repaint();
  // The minus is not counted as a digit, so "-123" has one group of three and needs no tick.
  EXPECT_TRUE(edit->PozitiiBife().empty());
  const QImage negative = edit->grab().toImage();
  int red = 0;
  for (int y = 0; y < negative.height(); ++y)
    for (int x = 0; x < negative.width(); ++x) {
      const QColor c = negative.pixelColor(x, y);
      // Wide limits let the softened edges of the glyphs count as red too, since few pixels of
      // thin digits have the pure colour.
      if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++red;
    }
  EXPECT_GT(red, 10);  // the digits of a negative number are red
  edit->SetText(Q("12345,67"));
  after->SetText(Q("-9876543,21"));
  Focus(after);
  after->SetCaretAndSelection(3, 4);
  edit->repaint();
  // The comma's mark lies two pixels left of the end of "12345,". The pixel test below looks for
  // it in that column, two rows under the middle of the editor.
  EXPECT_EQ(edit->PozitieVirgula(), edit->TextLeft(Cold) + fm.horizontalAdvance(Q("12345,")) - 2);
  const QImage shot = edit->grab().toImage();
  EXPECT_EQ(shot.pixelColor(edit->PozitieVirgula(), edit->height() / 2 + 2), QColor(Qt::red));
  edit->SetNoDots(true);
  edit->repaint();
  // NoDots turns off the comma's mark as well, and -1 stands for no mark.
  EXPECT_EQ(edit->PozitieVirgula(), -1);
  edit->SetNoDots(false);
  testsupport::SalveazaCaptura(host.grab().scaled(host.size() * 2), QStringLiteral("hc-kytnumedit"));
}

TEST(KytStyles, Repository) {
  TKytTextEditStyleRepository r;
  EXPECT_EQ(r.Hot.BorderWidth(), 2);
  EXPECT_EQ(r.Hot.BorderColor.Culoare(), QColor(Qt::black));
  EXPECT_EQ(r.Cold.BorderWidth(), 1);
  EXPECT_EQ(r.Cold.Font().family(), Q("Arial"));
  EXPECT_EQ(r.Cold.Font().pointSize(), 9);
  EXPECT_EQ(r.Hover.BkColor.Variation(), cvLiteGreen);
  EXPECT_EQ(r.ReadOnlyCold.BkColor.Variation(), cvLite);
  // The idle background takes 5 from the blue byte, borrowing through the 24-bit value.
  EXPECT_EQ(ColdBackground(QColor(255, 255, 255)), QColor(255, 255, 250));
  // A blue below 5 wraps instead of stopping at 0: 3 - 5 gives 254 and 0 - 5 gives 251, while red
  // and green stay as they were.
  EXPECT_EQ(ColdBackground(QColor(10, 20, 3)), QColor(10, 20, 254));
  EXPECT_EQ(ColdBackground(QColor(0, 0, 0)), QColor(0, 0, 251));
  // Variations shift the channels and stop at the ends: with 10 added to each, 250 becomes 255 and
  // 0 becomes 10. cvLiteRed leaves red alone and takes 20 from green and blue.
  EXPECT_EQ(AplicaVariatia(QColor(250, 100, 0), cvLiteLite), QColor(255, 110, 10));
  EXPECT_EQ(AplicaVariatia(QColor(0, 0, 0), cvLiteBlue), QColor(0, 0, 0));
  EXPECT_EQ(AplicaVariatia(QColor(100, 100, 100), cvLiteRed), QColor(100, 80, 80));
  try {
    AplicaVariatia(Qt::white, 9);
    // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), Q("Don't know variation"));
  }
  TKytNumEdit edit;
  try {
    edit.StilPentruStare(6);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), Q("Don't know state"));
  }
  // An installed repository takes the place of the default one.
  r.Hot.SetBorderWidth(3);
  TKytTextEditStyleRepository::Install(&r);
  // The editor was made before the repository was installed and still shows the new width, so the
  // style is looked up at each call.
  EXPECT_EQ(edit.StilPentruStare(Hot).BorderWidth(), 3);
  // Brings the default back before r, a local, goes out of scope; the setting is shared, and later
  // tests expect the default styles.
  TKytTextEditStyleRepository::Install(nullptr);
  EXPECT_EQ(edit.StilPentruStare(Hot).BorderWidth(), 2);
  // Assigning a style copies its values.
  TKytTextEditStyle copy;
  int notices = 0;
  copy.OnChange = [&notices] { ++notices; };
  // r.Hot has width 3 by now, so the copied width cannot be mistaken for a default. The number of
  // notices is left open; at least one must come.
  copy.Assign(r.Hot);
  EXPECT_EQ(copy.BorderWidth(), 3);
  EXPECT_EQ(copy.BkColor.Variation(), cvLiteLiteBlue);
  EXPECT_GT(notices, 0);
}

TEST_F(KytEditorTest, WindowShortcutsStillReachTheWindow) {
  int saved = 0, stolen = 0;
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &host);
  QObject::connect(save, &QShortcut::activated, [&saved] { ++saved; });
  // Qt offers a key to the focused widget before it fires a window shortcut, and a widget that
  // claims it receives it as an ordinary key press. The editor must claim Ctrl+C but leave Ctrl+S
  // to the window.
  auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &host);
  QObject::connect(copy, &QShortcut::activated, [&stolen] { ++stolen; });
  edit->SetText(Q("12"));
  Focus(edit);
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saved, 1);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);  // the editor's own key
  EXPECT_EQ(stolen, 0);
  EXPECT_EQ(QApplication::clipboard()->text(), Q("12"));
}

TEST_F(KytEditorTest, KeptSelectionShowsWithoutFocus) {
  after->SetText(Q("888888"));
  after->SetKeepSelection(true);
  Focus(after);
  after->SetCaretAndSelection(1, 6);
  Focus(before);
  ASSERT_EQ(after->Stare(), Cold);
  const QImage shot = after->grab().toImage();
  // The band of a kept selection is the palette's highlight colour with 20 taken from red and from
  // green.
  const QColor band = DeplaseazaCuloarea(-20, -20, 0, QApplication::palette().color(QPalette::Highlight));
  // One pixel into the first selected digit's column. Row 4 lies inside the band and row 2 above
  // it.
  const int x = after->TextLeft(Cold) + 1;
  EXPECT_EQ(shot.pixelColor(x, 4), band);
  EXPECT_NE(shot.pixelColor(x, 2), band);  // three pixels stay free at the top
  after->SetKeepSelection(false);
  EXPECT_NE(after->grab().toImage().pixelColor(x, 4), band);
}

TEST(KytWatchThread, ReadsTheRealCursorThroughTheUserInterfaceThread) {
  QWidget host;
  host.resize(200, 60);
  auto* other = new QLineEdit(&host);
  other->setGeometry(120, 10, 60, 24);
  auto* edit = new TKytTextEdit(&host);
  edit->setGeometry(10, 10, 100, 24);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // Keeps the focus off the editor, which would otherwise show Hot and not Hover.
  other->setFocus();
  QApplication::processEvents();
  // No probe is installed here, so the thread has to read the real cursor, which must therefore be
  // over the editor before the move event arrives.
  QCursor::setPos(edit->mapToGlobal(QPoint(5, 5)));
  QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(edit, &e);
  ASSERT_EQ(edit->Stare(), Hover);
  QTest::qWait(150);
  EXPECT_EQ(edit->Stare(), Hover);
  QCursor::setPos(edit->mapToGlobal(QPoint(5, 300)));
  QTRY_COMPARE_WITH_TIMEOUT(edit->Stare(), Cold, 3000);
  QTRY_COMPARE_WITH_TIMEOUT(TKytMouseInWindowThread::Running(), 0, 3000);
}

TEST(KytTextEditor, TypesRomanianLettersAndComposedText) {
  QWidget host;
  host.resize(300, 40);
  auto* edit = new TKytTextEdit(&host);
  edit->setGeometry(5, 5, 280, 24);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  edit->setFocus();
  QApplication::processEvents();
  // Sends each letter as the text of a key event with key code 0, because QTest::keyClicks works
  // with Latin-1 characters and would lose "Ş".
  const auto typeText = [edit](const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  };
  typeText(Q("Ştefan"));
  // Composed text arrives through the input method as a commit string and not as a key press, so
  // it takes another way into the editor.
  QInputMethodEvent composed;
  composed.setCommitString(Q("ă"));
  QApplication::sendEvent(edit, &composed);
  EXPECT_EQ(edit->Text(), Q("Ştefană"));
  // A character code page 1250 lacks is not typed.
  typeText(Q("\u4e00"));
  EXPECT_EQ(edit->Text(), Q("Ştefană"));
  // A text wider than the editor is refused.
  QTest::keyClicks(edit, QString(80, QLatin1Char('W')));
  // The 8 is a margin of 4 pixels on each side of the text. The letters come one at a time, so
  // those that still fit may be added and only the start of the text is fixed.
  EXPECT_LT(QFontMetrics(edit->StilPentruStare(Hot).Font()).horizontalAdvance(edit->Text()) + 8, edit->width());
  EXPECT_TRUE(edit->Text().startsWith(Q("Ştefană")));
}

// A one-line edit in a form's grid: the last row of a page taller than its
// rows gets the spare height, but the edit stays one line tall (it stood 125
// pixels tall under "Salariul pentru Ingrijire copil").
TEST(TKytNumEdit, InAGridItStaysOneLineTall) {
  QWidget pagina;
  auto* g = new QGridLayout(&pagina);
  auto* sus = new TKytNumEdit(&pagina);
  auto* jos = new TKytNumEdit(&pagina);
  // The minimum height of 22 is below one line, so it must not change the result.
  jos->setMinimumSize(120, 22);
  g->addWidget(new QLabel(QStringLiteral("Salariul de baza"), &pagina), 0, 0);
  g->addWidget(sus, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Salariul pentru Ingrijire copil"), &pagina), 1, 0);
  g->addWidget(jos, 1, 1);
  pagina.resize(500, 400);
  pagina.show();
  QApplication::processEvents();
  // One line is the font height plus 8, but at least 24: a font 15 high gives 24, one 20 high
  // gives 28.
  const int linie = std::max(24, jos->fontMetrics().height() + 8);
  for (TKytNumEdit* e : {sus, jos}) {
    EXPECT_EQ(e->height(), linie);
    EXPECT_GT(e->width(), 120);  // widened by the layout
  }
}

}  // namespace
}  // namespace kyt_num_edit_test
