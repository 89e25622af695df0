/*
 * Implements a self-drawn one-line editor and its numeric form, with looks taken from a shared
 * style repository. Keys, pastes and composed letters that change the text go through `Edit`,
 * which lets the virtual `AcceptaText` judge or rewrite the candidate before the buffer takes it,
 * then either signals the change or reports the refusal. The look is a state number that focus and
 * mouse events move; entering a hover state starts a thread that polls the cursor and posts one
 * message when it has left. That thread and the control share a locked target record, which
 * outlives the control.
 */
#include "foundation/controls/KytNumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "foundation/controls/NicePopUpMain.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace foundation {
namespace {

QColor System(QPalette::ColorRole role) { return QApplication::palette().color(QPalette::Active, role); }

// Set by `Install` and not owned here; null makes `InUse` fall back to its implicit repository.
TKytTextEditStyleRepository* g_installed = nullptr;

// Guards `g_probe`, which the watch threads read while another thread may replace it.
std::mutex g_probeLock;
TKytMouseInWindowThread::CursorProbe g_probe;

QPoint CursorNow() {
  {
    // The probe runs with the lock held, so it must not call `SetCursorProbe` itself: the mutex is
    // not recursive and the call would deadlock.
    std::lock_guard lock(g_probeLock);
    if (g_probe) return g_probe();
  }
  QCoreApplication* app = QCoreApplication::instance();
  // This test has to come before the blocking call below, which would deadlock if made from the
  // application's own thread. Without an application there is no thread to ask, so the position is
  // read directly.
  if (!app || QThread::currentThread() == app->thread()) return QCursor::pos();
  // The screen belongs to the user-interface thread: ask it there. A blocked
  // call is released when the application goes.
  QPoint pos;
  QMetaObject::invokeMethod(
      app, [&pos] { pos = QCursor::pos(); }, Qt::BlockingQueuedConnection);
  return pos;
}

// The keys of the editor's own table, by the Shift and Ctrl held with them.
bool IsNamedKey(int key, Qt::KeyboardModifiers mods) {
  switch (mods) {
    case Qt::ShiftModifier:
      return key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right ||
             key == Qt::Key_Insert || key == Qt::Key_Delete;
    case Qt::ControlModifier:
      return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Delete || key == Qt::Key_C ||
             key == Qt::Key_V || key == Qt::Key_X;
    default:
      if (mods == (Qt::ShiftModifier | Qt::ControlModifier)) return key == Qt::Key_Left || key == Qt::Key_Right;
      return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Home || key == Qt::Key_End ||
             key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
  }
}

constexpr int kTextLeft = 4;

}  // namespace

// ---------------------------------------------------------------- colours and styles

QColor AplicaVariatia(const QColor& base, int variation) {
  // A tint lowers the other channels instead of raising its own: `cvLiteBlue` shifts by -20, -20,
  // 0. The LiteLite forms use half the shift, and an unknown number throws.
  switch (variation) {
    case cvNoVariation:
      return base;
    case cvLiteBlue:
      return DeplaseazaCuloarea(-20, -20, 0, base);
    case cvLiteGreen:
      return DeplaseazaCuloarea(-20, 0, -20, base);
    case cvLiteRed:
      return DeplaseazaCuloarea(0, -20, -20, base);
    case cvLiteLiteBlue:
      return DeplaseazaCuloarea(-10, -10, 0, base);
    case cvLiteLiteGreen:
      return DeplaseazaCuloarea(-10, 0, -10, base);
    case cvLiteLiteRed:
      return DeplaseazaCuloarea(0, -10, -10, base);
    case cvLite:
      return DeplaseazaCuloarea(20, 20, 20, base);
    case cvLiteLite:
      return DeplaseazaCuloarea(10, 10, 10, base);
    default:
      throw platform::Exception(QStringLiteral("Don't know variation"));
  }
}

TKytColorVariation::TKytColorVariation() : base_(System(QPalette::Base)) {}

void TKytColorVariation::SetBaseColor(const QColor& value) {
  base_ = value;
  Changed();
}

void TKytColorVariation::SetVariation(int value) {
  variation_ = value;
  Changed();
}

// Both fields are copied before the single notification, so a listener sees the finished colour.
// `OnChange` is not copied: it stays bound to the style that owns this object.
void TKytColorVariation::Assign(const TKytColorVariation& other) {
  base_ = other.base_;
  variation_ = other.variation_;
  Changed();
}

TKytTextEditStyle::TKytTextEditStyle() {
  // A change to one of the three colours counts as a change of the whole style. The callbacks
  // capture `this`, so they are valid only for this object at this address.
  BkColor.OnChange = BorderColor.OnChange = FontColor.OnChange = [this] { Changed(); };
}

void TKytTextEditStyle::SetBorderWidth(int value) {
  borderWidth_ = value;
  Changed();
}

void TKytTextEditStyle::SetFont(const QFont& value) {
  font_ = value;
  Changed();
}

void TKytTextEditStyle::Assign(const TKytTextEditStyle& other) {
  font_ = other.font_;
  borderWidth_ = other.borderWidth_;
  BkColor.Assign(other.BkColor);
  BorderColor.Assign(other.BorderColor);
  FontColor.Assign(other.FontColor);
  // The colours have already notified through their own `Assign`; this call covers the font and
  // border width, which were copied without their setters.
  Changed();
}

QColor ColdBackground(const QColor& window) {
  const QRgb c = window.rgb();
  // Packs the colour with blue in the top byte, so subtracting 0x050000 takes 5 from blue alone.
  // White 0xFFFFFF becomes 0xFAFFFF, that is red 255, green 255, blue 250. The mask keeps 24 bits,
  // so a blue below 5 wraps round without touching green or red.
  const unsigned bbggrr = unsigned(qBlue(c)) << 16 | unsigned(qGreen(c)) << 8 | unsigned(qRed(c));
  const unsigned v = (bbggrr - 0x050000u) & 0xFFFFFFu;
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TKytTextEditStyleRepository::TKytTextEditStyleRepository(QObject* owner) : QObject(owner) {
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(9);
  // The palette is read once, here: the styles keep these colours and do not follow a later
  // palette change.
  const QColor window = System(QPalette::Base);
  const QColor buttonShadow = System(QPalette::Dark);
  const QColor buttonFace = System(QPalette::Button);
  // One row for each state; `style` is a reference, so the loop below writes straight into the
  // repository's members.
  struct Row {
    TKytTextEditStyle& style;
    QColor background;
    int backgroundVariation;
    QColor border;
    int borderVariation;
    int borderWidth;
  } rows[] = {
      {Cold, ColdBackground(window), cvNoVariation, buttonShadow, cvNoVariation, 1},
      {Hover, window, cvLiteGreen, buttonShadow, cvLiteGreen, 1},
      {Hot, window, cvLiteLiteBlue, QColor(Qt::black), cvNoVariation, 2},
      {ReadOnlyCold, buttonFace, cvLite, buttonShadow, cvNoVariation, 1},
      {ReadOnlyHover, buttonFace, cvLiteRed, buttonShadow, cvNoVariation, 1},
      {ReadOnlyHot, buttonFace, cvLiteLiteRed, buttonShadow, cvNoVariation, 1},
  };
  for (Row& r : rows) {
    r.style.FontColor.SetBaseColor(System(QPalette::Text));
    r.style.SetFont(arial);
    r.style.BkColor.SetBaseColor(r.background);
    r.style.BkColor.SetVariation(r.backgroundVariation);
    r.style.BorderColor.SetBaseColor(r.border);
    r.style.BorderColor.SetVariation(r.borderVariation);
    r.style.SetBorderWidth(r.borderWidth);
  }
}

// An installed repository wins even after the implicit one exists. The implicit one is made at the
// first call that finds none installed, and has the application object as parent.
TKytTextEditStyleRepository* TKytTextEditStyleRepository::InUse() {
  if (g_installed) return g_installed;
  static TKytTextEditStyleRepository* implicit = [] {
    auto* r = new TKytTextEditStyleRepository(QCoreApplication::instance());
    return r;
  }();
  return implicit;
}

// Stores the pointer only: the caller keeps ownership and must keep the repository alive while
// controls draw with it. Null brings back the implicit one.
void TKytTextEditStyleRepository::Install(TKytTextEditStyleRepository* repository) { g_installed = repository; }

// ---------------------------------------------------------------- watch thread

std::atomic<int> TKytMouseInWindowThread::running_{0};

// The thread starts itself and is deleted through `finished`, so the creator keeps no pointer to
// it. The count is raised before `start()`, otherwise `run` could lower it first.
TKytMouseInWindowThread::TKytMouseInWindowThread(std::shared_ptr<Target> target, int message)
    : target_(std::move(target)), message_(message) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
  ++running_;
  start();
}

void TKytMouseInWindowThread::SetCursorProbe(CursorProbe probe) {
  std::lock_guard lock(g_probeLock);
  g_probe = std::move(probe);
}

void TKytMouseInWindowThread::run() {
  std::unique_lock lock(target_->Lock);
  while (!isInterruptionRequested() && target_->Window) {
    const QRect r = target_->ScreenRect;
    // The lock is released while the cursor is read, because that may wait for the user-interface
    // thread, and that thread takes the same lock in `UpdateWatchRect` and in the control's
    // destructor. Holding it here could block both for good.
    lock.unlock();
    const QPoint c = CursorNow();
    lock.lock();
    // The control may have been destroyed while the lock was free, so the pointer is tested again
    // before use.
    if (!target_->Window) break;
    // The edges count as inside.
    if (c.x() < r.left() || c.x() > r.left() + r.width() || c.y() < r.top() || c.y() > r.top() + r.height()) {
      // Posted with the lock still held: the destructor needs that lock to clear `Window`, so the
      // control cannot go away between the test and the post.
      QCoreApplication::postEvent(target_->Window, new QEvent(QEvent::Type(message_)));
      break;
    }
    // Polls about ten times a second. The destructor's notify cuts the wait short, and the loop
    // condition then finds `Window` null and ends the thread.
    target_->Wake.wait_for(lock, std::chrono::milliseconds(100));
  }
  --running_;
}

// ---------------------------------------------------------------- base controls

TKytBaseControl::TKytBaseControl(QWidget* owner) : QWidget(owner) {}

QString TKytBaseControl::Version() const { return QStringLiteral("KytControls 1.0"); }

// Walks the window's focus chain once round, collecting the enabled, visible siblings that accept
// Tab. With no sibling after this one the focus stays where it is: there is no wrap to the first.
void TKytBaseControl::FocusPeUrmatorul() {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // The parent's tab stops in tab order.
  QList<QWidget*> order;
  QWidget* start = window();
  QWidget* w = start;
  do {
    if (w->parentWidget() == parent && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(parent))
      if (!order.contains(w)) order.append(w);
    w = w->nextInFocusChain();
  } while (w && w != start);
  const qsizetype i = order.indexOf(this);
  if (i >= 0 && i + 1 < order.size()) order[i + 1]->setFocus(Qt::TabFocusReason);
}

TKytFieldBasedControl::TKytFieldBasedControl(QWidget* owner)
    : TKytBaseControl(owner), watch_(std::make_shared<TKytMouseInWindowThread::Target>()) {
  setMouseTracking(true);
  // Promises Qt that each paint covers the whole widget, which `DeseneazaFundal` does by filling
  // `rect()` first. An override that leaves part of it unpainted would show stale pixels.
  setAttribute(Qt::WA_OpaquePaintEvent);
  watch_->Window = this;
}

TKytFieldBasedControl::~TKytFieldBasedControl() {
  std::lock_guard lock(watch_->Lock);
  // Cleared under the lock, so a watch thread either has already posted its message or will see
  // null. The threads hold the record through their own shared pointer, so its lock stays valid
  // after this control is gone.
  watch_->Window = nullptr;
  watch_->Wake.notify_all();
}

TKytTextEditStyleRepository* TKytFieldBasedControl::Repozitoriu() const { return TKytTextEditStyleRepository::InUse(); }

const TKytTextEditStyle& TKytFieldBasedControl::StilPentruStare(int stare) const {
  TKytTextEditStyleRepository* r = Repozitoriu();
  switch (stare) {
    case ReadOnlyCold:
      return r->ReadOnlyCold;
    case ReadOnlyHover:
      return r->ReadOnlyHover;
    case ReadOnlyHot:
      return r->ReadOnlyHot;
    case Cold:
      return r->Cold;
    case Hover:
      return r->Hover;
    case Hot:
      return r->Hot;
    default:
      throw platform::Exception(QStringLiteral("Don't know state"));
  }
}

void TKytFieldBasedControl::UpdateWatchRect() {
  std::lock_guard lock(watch_->Lock);
  watch_->ScreenRect = QRect(mapToGlobal(QPoint(0, 0)), size());
}

// A hover state needs a watcher because the control may get no further mouse move once the cursor
// has left it. The rectangle is refreshed before the thread starts, so that its first comparison
// uses the current position. Each call with a hover state starts another thread, so callers change
// to it only from a cold one.
void TKytFieldBasedControl::SetStare(int stare) {
  stare_ = stare;
  if (stare == ReadOnlyHover || stare == Hover) {
    UpdateWatchRect();
    new TKytMouseInWindowThread(watch_, KytMesajCursorAfara);
  }
  if (windowMade_) update();
}

void TKytFieldBasedControl::DeseneazaFundal(QPainter& p, int stare) {
  const TKytTextEditStyle& style = StilPentruStare(stare);
  QColor background = style.BkColor.Culoare();
  const QColor buttonFace = System(QPalette::Button);
  // A disabled control on a button-coloured window takes that colour, whatever its state's style
  // says; on other windows it keeps the style's background.
  if (!isEnabled() && palette().color(QPalette::Window) == buttonFace) background = buttonFace;
  const QRect r = rect();
  p.fillRect(r, background);
  QPen pen(style.BorderColor.Culoare());
  pen.setWidth(style.BorderWidth());
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The corners use width - 1 and height - 1, so the right and bottom edges fall on the last
  // pixels inside the widget.
  p.drawPolygon(QPolygon({QPoint(r.left(), r.top()), QPoint(r.left() + r.width() - 1, r.top()),
                          QPoint(r.left() + r.width() - 1, r.top() + r.height() - 1),
                          QPoint(r.left(), r.top() + r.height() - 1)}));
}

void TKytFieldBasedControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DeseneazaFundal(p, stare_);
}

bool TKytFieldBasedControl::event(QEvent* e) {
  switch (int(e->type())) {
    case KytMesajCursorAfara:
      // The message is queued, so the state may have changed since it was posted, for instance by
      // taking focus. Only a hover state steps back; a hot or cold one ignores it.
      if (stare_ == Hover || stare_ == ReadOnlyHover) SetStare(stare_ - 1);
      return true;
    case QEvent::Move:
    case QEvent::Resize:
      UpdateWatchRect();
      break;
    default:
      break;
  }
  return TKytBaseControl::event(e);
}

void TKytFieldBasedControl::mouseMoveEvent(QMouseEvent* e) {
  // Moves can come from outside the rectangle while a button is held, so the position is tested.
  // The steps of one rely on each hover state's number directly following its cold state's; hot
  // states are left alone.
  const bool inside = rect().contains(e->position().toPoint());
  if (inside && (stare_ == Cold || stare_ == ReadOnlyCold))
    SetStare(stare_ + 1);
  else if (!inside && (stare_ == Hover || stare_ == ReadOnlyHover))
    SetStare(stare_ - 1);
}

void TKytFieldBasedControl::mouseReleaseEvent(QMouseEvent*) {
  // The implicit mouse grab ends with the button: the look follows the focus.
  SetStare(InFamily(hasFocus() ? Hot : Cold));
}

void TKytFieldBasedControl::focusInEvent(QFocusEvent*) { SetStare(InFamily(Hot)); }
void TKytFieldBasedControl::focusOutEvent(QFocusEvent*) { SetStare(InFamily(Cold)); }

void TKytFieldBasedControl::showEvent(QShowEvent* e) {
  // From here on state and text changes repaint, and `AcceptaText` starts to measure the width.
  windowMade_ = true;
  UpdateWatchRect();
  TKytBaseControl::showEvent(e);
}

// ---------------------------------------------------------------- text editor

TKytCustomTextEdit::TKytCustomTextEdit(QWidget* owner) : TKytFieldBasedControl(owner) {
  setFocusPolicy(Qt::TabFocus);  // a click takes the focus itself, see mousePressEvent
  setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_InputMethodEnabled);
  // A one-line edit: a layout may widen it, never make it taller.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  resize(100, 24);
}

// Eight pixels over the font height, but at least 24: a font 20 high gives 28, one 14 high gives
// 24.
QSize TKytCustomTextEdit::sizeHint() const { return QSize(100, std::max(24, fontMetrics().height() + 8)); }

QSize TKytCustomTextEdit::minimumSizeHint() const { return QSize(24, std::max(22, fontMetrics().height() + 6)); }

QFont TKytCustomTextEdit::FontForState(int stare) const { return StilPentruStare(stare).Font(); }

// The text must leave more than 8 pixels of the width free: at width 100 a text of 91 pixels
// passes and one of 92 does not. Before the first show everything passes, as the size is not final
// yet. The argument is a reference because an override may rewrite it.
bool TKytCustomTextEdit::AcceptaText(QString& text) {
  if (!WindowMade()) return true;
  const QFontMetrics fm(FontForState(Stare()));
  return fm.horizontalAdvance(text) + 8 < width();
}

void TKytCustomTextEdit::SetText(const QString& value) {
  // `AcceptaText` may rewrite the copy, and the rewritten form is what gets compared and stored. A
  // refused or unchanged text returns silently, without `OnChange` and without `TextRefuzat`.
  QString candidate = value;
  if (!AcceptaText(candidate) || candidate == buffer_.Text) return;
  buffer_.Text = candidate;
  buffer_.End();
  if (WindowMade()) update();
  Q_EMIT OnChange(this);
}

void TKytCustomTextEdit::SetCaretAndSelection(int caret, int selection) {
  buffer_.Caret = caret;
  buffer_.Selection = selection;
  // The two values are stored raw and may not fit the text, so they are clamped before anything
  // draws with them.
  buffer_.Clamp();
  update();
}

void TKytCustomTextEdit::SetSelStart(int p) {
  buffer_.SetSelStart(p);
  update();
}

void TKytCustomTextEdit::SetSelLength(int n) {
  buffer_.SetSelLength(n);
  update();
}

void TKytCustomTextEdit::SetKeepSelection(bool v) {
  keepSelection_ = v;
  update();
}

void TKytCustomTextEdit::SetRightAlignNonEdit(bool v) {
  rightAlignNonEdit_ = v;
  update();
}

void TKytCustomTextEdit::Changed() {
  update();
  Q_EMIT OnChange(this);
}

// Runs one change on the buffer. If the acceptor refused, `TextRefuzat` is told the candidate; if
// the change failed without asking the acceptor, as a cut with nothing selected does, there is
// only a repaint and no message.
void TKytCustomTextEdit::Edit(const std::function<bool(KytEditBuffer&, const KytEditBuffer::Acceptor&)>& change) {
  std::optional<QString> refuzat;
  const KytEditBuffer::Acceptor accept = [this, &refuzat](QString& t) {
    // Copied first because `AcceptaText` may rewrite its argument before refusing it, and the
    // message should quote the text as it was attempted.
    const QString candidat = t;
    const bool luat = AcceptaText(t);
    if (!luat) refuzat = candidat;
    return luat;
  };
  if (change(buffer_, accept)) {
    Changed();
  } else {
    update();
    if (refuzat) TextRefuzat(*refuzat);
  }
}

void TKytCustomTextEdit::TextRefuzat(const QString&) {}

void TKytCustomTextEdit::Paste() {
  const QString clip = QApplication::clipboard()->text();
  Edit([&clip](KytEditBuffer& b, const KytEditBuffer::Acceptor& a) { return b.ReplaceSelection(clip, a); });
}

void TKytCustomTextEdit::Copy() {
  if (buffer_.Selection != 0) QApplication::clipboard()->setText(buffer_.SelectedText());
}

void TKytCustomTextEdit::Cut() {
  // Copying comes first, while the selection still exists. If the acceptor then refuses the
  // shortened text, the clipboard has nevertheless been filled.
  Copy();
  Edit([](KytEditBuffer& b, const KytEditBuffer::Acceptor& a) {
    return b.Selection != 0 && b.ReplaceSelection(QString(), a);
  });
}

int TKytCustomTextEdit::TextLeft(int stare) const {
  // Right alignment applies only while the editor is not hot; when hot the text starts at the left
  // margin, where `CaretX` assumes it. At width 100 a text of 30 pixels starts at 100 - 30 - 4 =
  // 66.
  if (rightAlignNonEdit_ && stare != ReadOnlyHot && stare != Hot) {
    const QFontMetrics fm(FontForState(stare));
    return width() - fm.horizontalAdvance(buffer_.Text) - kTextLeft;
  }
  return kTextLeft;
}

int TKytCustomTextEdit::CaretX() const {
  const QFontMetrics fm(FontForState(Stare()));
  // Buffer positions count from 1, so position 1 measures an empty string and puts the caret at
  // the left margin, x = 4.
  return kTextLeft + fm.horizontalAdvance(buffer_.Text.left(buffer_.MovingEnd() - 1));
}

void TKytCustomTextEdit::DeseneazaText(QPainter& p, int stare) {
  if (buffer_.Text.isEmpty()) return;
  const TKytTextEditStyle& style = StilPentruStare(stare);
  const QColor fontColour = style.FontColor.Culoare();
  p.setFont(style.Font());
  p.setBrush(Qt::NoBrush);
  const QFontMetrics fm(style.Font());
  const int top = (height() - fm.height()) / 2;
  int x = TextLeft(stare);
  p.save();
  // Keeps long text off the outermost pixel on each side, where the border is drawn.
  p.setClipRect(rect().adjusted(1, 1, -1, -1));
  const bool focusedLook = stare == ReadOnlyHot || stare == Hot;
  const bool band = buffer_.Selection != 0 && (focusedLook || keepSelection_);
  // The text is drawn in three pieces so that the middle one can have its own background and pen;
  // `x` moves on by each piece's width.
  const QString parts[3] = {buffer_.TextBeforeSelection(), buffer_.SelectedText(), buffer_.TextAfterSelection()};
  for (int i = 0; i < 3; ++i) {
    const bool outside = i != 1;
    if (outside) {
      p.setPen(fontColour);
    } else if (band) {
      const QColor highlight = System(QPalette::Highlight);
      const int w = fm.horizontalAdvance(parts[1]);
      p.fillRect(QRect(x, 3, w, height() - 6), focusedLook ? highlight : DeplaseazaCuloarea(-20, -20, 0, highlight));
      if (focusedLook) p.setPen(System(QPalette::HighlightedText));
    }
    // Called after the pen is chosen, so that an override can replace the colour. When the middle
    // piece sets no pen of its own, it keeps the one left by the first piece, including a colour
    // set here.
    AjusteazaFontul(p, stare, outside);
    if (!parts[i].isEmpty()) p.drawText(x, top + fm.ascent(), parts[i]);
    x += fm.horizontalAdvance(parts[i]);
  }
  p.restore();
}

void TKytCustomTextEdit::AjusteazaFontul(QPainter&, int, bool) {}

void TKytCustomTextEdit::paintEvent(QPaintEvent* e) {
  TKytFieldBasedControl::paintEvent(e);
  // A second painter is possible because the base class's painter ended when its paintEvent
  // returned. The caret is drawn last, on top of the text.
  QPainter p(this);
  DeseneazaText(p, Stare());
  if (hasFocus()) p.fillRect(QRect(CaretX(), 3, 2, height() - 6), palette().color(QPalette::Text));
}

void TKytCustomTextEdit::focusInEvent(QFocusEvent* e) {
  // In a read-only state the selection and caret stay as they were.
  if (!IsReadOnlyState()) {
    if (autoSelectOnEnter_)
      buffer_.SelectAll();
    else
      buffer_.End();
  }
  TKytFieldBasedControl::focusInEvent(e);
  update();
}

void TKytCustomTextEdit::mousePressEvent(QMouseEvent* e) {
  TKytFieldBasedControl::mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (!hasFocus()) {
    setFocus(Qt::MouseFocusReason);
    // The first click only takes the focus, so the selection or end position chosen in
    // `focusInEvent` stands. A click in the focused editor places the caret.
    return;
  }
  const QFontMetrics fm(FontForState(Stare()));
  buffer_.Selection = 0;
  buffer_.Caret = CaretFromMouseX(buffer_.Text, int(e->position().x()),
                                  [&](int n) { return fm.horizontalAdvance(buffer_.Text.left(n)); });
  update();
}

void TKytCustomTextEdit::mouseMoveEvent(QMouseEvent* e) {
  TKytFieldBasedControl::mouseMoveEvent(e);
  if ((e->buttons() & Qt::LeftButton) && (Stare() == Hot || Stare() == ReadOnlyHot)) {
    const QFontMetrics fm(FontForState(Stare()));
    const int pos = CaretFromMouseX(buffer_.Text, int(e->position().x()),
                                    [&](int n) { return fm.horizontalAdvance(buffer_.Text.left(n)); });
    // The caret stays as the anchor and the selection is signed: with the caret at 5, dragging to
    // 2 gives -3.
    buffer_.Selection = pos - buffer_.Caret;
    buffer_.Clamp();
    update();
  }
}

bool TKytCustomTextEdit::event(QEvent* e) {
  // The editor keeps the keys of its table and the characters it types; the
  // window's other shortcuts (F12, Ctrl+S, ...) still reach the window.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool typesCharacter =
        !(mods & Qt::ControlModifier) && !k->text().isEmpty() && k->text()[0] >= QLatin1Char(' ');
    if (IsNamedKey(k->key(), mods) || typesCharacter) {
      e->accept();
      return true;
    }
  }
  return TKytFieldBasedControl::event(e);
}

// Returns whether the key belongs to the editor's table. Each modifier branch tests for an exact
// combination and returns by itself, so Shift+Ctrl does not fall into the Shift or the Ctrl
// branch.
bool TKytCustomTextEdit::HandleKey(int key, Qt::KeyboardModifiers mods) {
  const bool shift = mods == Qt::ShiftModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  const bool ctrlShift = mods == (Qt::ShiftModifier | Qt::ControlModifier);
  const bool plain = mods == Qt::NoModifier;
  KytEditBuffer& b = buffer_;
  if (shift) {
    switch (key) {
      case Qt::Key_End:
        // Positions run from 1 to length + 1, the last one being after the final character: 4 for
        // a text of three.
        b.MoveMovingEnd(b.Length() + 1);
        break;
      case Qt::Key_Home:
        b.MoveMovingEnd(1);
        break;
      case Qt::Key_Left:
        b.MoveMovingEnd(b.MovingEnd() - 1);
        break;
      case Qt::Key_Right:
        b.MoveMovingEnd(b.MovingEnd() + 1);
        break;
      case Qt::Key_Insert:
        Paste();
        break;
      case Qt::Key_Delete:
        Cut();
        break;
      default:
        return false;
    }
    update();
    return true;
  }
  if (ctrl) {
    switch (key) {
      case Qt::Key_Left:
        b.WordLeft();
        break;
      case Qt::Key_Right:
        b.WordRight();
        break;
      case Qt::Key_Delete:
      case Qt::Key_C:
        Copy();
        break;
      case Qt::Key_V:
        Paste();
        break;
      case Qt::Key_X:
        Cut();
        break;
      default:
        return false;
    }
    update();
    return true;
  }
  if (ctrlShift) {
    switch (key) {
      case Qt::Key_Left:
        // The word search starts from the moving end and not from the caret, so repeated presses
        // keep extending the selection.
        b.MoveMovingEnd(KytEditBuffer::WordLeftOf(b.Text, b.MovingEnd()));
        break;
      case Qt::Key_Right:
        b.MoveMovingEnd(KytEditBuffer::WordRightOf(b.Text, b.MovingEnd()));
        break;
      default:
        return false;
    }
    update();
    return true;
  }
  if (!plain) return false;
  switch (key) {
    case Qt::Key_Backspace:
      Edit([](KytEditBuffer& buf, const KytEditBuffer::Acceptor& a) { return buf.Backspace(a); });
      return true;
    case Qt::Key_Delete:
      Edit([](KytEditBuffer& buf, const KytEditBuffer::Acceptor& a) { return buf.Delete(a); });
      return true;
    case Qt::Key_Home:
      b.Home();
      break;
    case Qt::Key_End:
      b.End();
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      // Up moves the caret as Left does, but also signals `OnUp` wherever the caret is. `OnLeft`
      // is signalled only by Left itself, at position 1 with nothing selected. With a selection,
      // the key just drops it and the caret stays.
      if (key == Qt::Key_Up) Q_EMIT OnUp(this);
      if (b.Selection != 0) {
        b.Selection = 0;
      } else {
        if (key == Qt::Key_Left && b.Caret <= 1) Q_EMIT OnLeft(this);
        b.Caret = std::max(1, b.Caret - 1);
      }
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (key == Qt::Key_Down) Q_EMIT OnDown(this);
      if (b.Selection != 0) {
        b.Selection = 0;
      } else {
        // With text of length 2 the caret's last position is 3: pressing Right there signals
        // `OnRight`, and the minimum holds the caret at 3.
        if (key == Qt::Key_Right && b.Caret > b.Length()) Q_EMIT OnRight(this);
        b.Caret = std::min(b.Length() + 1, b.Caret + 1);
      }
      break;
    default:
      return false;
  }
  update();
  return true;
}

void TKytCustomTextEdit::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  if (!HandleKey(e->key(), mods) && mods == Qt::NoModifier) Q_EMIT OnKeyDown(e->key(), e->modifiers());
  // The character the key types, as the platform would send it after the key.
  TypeCharacters(e->text());
  // Accepted even when the key did nothing, so that it does not travel on to the parent widget.
  e->accept();
}

void TKytCustomTextEdit::inputMethodEvent(QInputMethodEvent* e) {
  // Letters composed by an input method (dead keys) arrive here instead of as keys.
  TypeCharacters(e->commitString());
  e->accept();
}

QVariant TKytCustomTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return QRect(CaretX(), 3, 2, height() - 6);
    case Qt::ImSurroundingText:
      return Text();
    case Qt::ImCursorPosition:
      // Qt counts text positions from 0 and the buffer from 1.
      return buffer_.MovingEnd() - 1;
    default:
      return TKytFieldBasedControl::inputMethodQuery(query);
  }
}

// Each character is a change of its own, so one refused character does not stop the others from
// being tried. Enter moves the focus to the next field and adds nothing to the text.
void TKytCustomTextEdit::TypeCharacters(const QString& text) {
  for (QChar ch : text) {
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
      FocusPeUrmatorul();
      continue;
    }
    const int code = platform::UnicodeToCp1250(ch.unicode());
    // Drops control characters, such as the backspace that `keyPressEvent` passes on after
    // `HandleKey` has already acted on it. The code serves only for this test; the Unicode
    // character itself is inserted.
    if (code < 32 || code == 127) continue;
    const QString typed(ch);
    Edit([&typed](KytEditBuffer& b, const KytEditBuffer::Acceptor& a) { return b.ReplaceSelection(typed, a); });
  }
}

// ---------------------------------------------------------------- numeric editor

TKytNumEdit::TKytNumEdit(QWidget* owner) : TKytTextEdit(owner) {
  SetRightAlignNonEdit(true);
  MarcheazaCampNumeric(this, nrCifre_);
}

void TKytNumEdit::SetNrCifreDupaVirgula(int v) {
  // The text already present is not checked again; the new number of decimals applies from the
  // next change.
  nrCifre_ = v;
  MarcheazaCampNumeric(this, v);
}

void TKytNumEdit::TextRefuzat(const QString& candidat) {
  // `AcceptaText` refuses for one of two reasons, so the number rule is run again to tell them
  // apart: if it passes here, the width was what failed.
  if (!AcceptNumericEditorText(candidat, nrCifre_)) {
    RefuzaTextulTastat(this, candidat);
    return;
  }
  // A number too wide for the editor would be read without its last digits.
  QString camp = NumeleCampului(this);
  if (camp.isEmpty()) camp = objectName();
  ArataRefuzulCampului(this, QStringLiteral("Textul \"%1\" nu încape în câmpul \"%2\": numărul are prea multe cifre.")
                                 .arg(candidat.trimmed(), camp));
}

void TKytNumEdit::SetNoDots(bool v) {
  noDots_ = v;
  update();
}

// Rescales by 100, so 1234 becomes 123400.
long long TKytNumEdit::CuDoiPatruZecimale() const { return platform::CheckedMul(CuDouaZecimale(), 100); }

bool TKytNumEdit::AcceptaText(QString& text) {
  const auto admitted = AcceptNumericEditorText(text, nrCifre_);
  if (!admitted) return false;
  // The rule's rewritten text replaces the candidate before the width is measured, so the width
  // test applies to what would really be stored. `SetText` comes through here too, so assigned
  // texts obey the same rule.
  text = *admitted;
  return TKytTextEdit::AcceptaText(text);
}

void TKytNumEdit::AjusteazaFontul(QPainter& p, int, bool inAfaraSelectiei) {
  if (inAfaraSelectiei && Text().contains(QLatin1Char('-'))) p.setPen(QColor(Qt::red));
}

void TKytNumEdit::DeseneazaText(QPainter& p, int stare) {
  TKytTextEdit::DeseneazaText(p, stare);
  // Cleared before the early return, so an empty text or `noDots_` leaves no positions from an
  // earlier paint; -1 means that no comma is marked.
  ticks_.clear();
  commaX_ = -1;
  const QString text = Text();
  if (text.isEmpty() || noDots_) return;
  const QFontMetrics fm(StilPentruStare(stare).Font());
  // Takes the same left edge as the base drawing, so that the marks stay under their digits in
  // both alignments.
  const int left = TextLeft(stare);
  const int top = (height() - fm.height()) / 2;
  const int c = top + fm.height() - 1;
  p.save();
  p.setPen(QColor(Qt::blue));
  for (int j : NumTextTickAfter(text)) {
    // `j` is the number of characters before the mark, so this is the last pixel of the j-th
    // character.
    const int b = left + fm.horizontalAdvance(text.left(j)) - 1;
    p.drawPolyline(QPolygon({QPoint(b - 1, c), QPoint(b, c), QPoint(b, c - 2), QPoint(b - 1, c)}));
    ticks_.push_back(b);
  }
  const int comma = int(text.indexOf(QLatin1Char(',')));
  if (comma >= 0) {
    // The measured part includes the comma, and stepping back 2 puts the line on it: for "1234,5"
    // the width of "1234," is taken. The line covers the lower half, from 12 to 20 at height 24.
    commaX_ = left + fm.horizontalAdvance(text.left(comma + 1)) - 2;
    p.setPen(QColor(Qt::red));
    p.drawLine(commaX_, height() / 2, commaX_, height() - 4);
  }
  p.restore();
}

}  // namespace foundation

#include "moc_KytNumEdit.cpp"
