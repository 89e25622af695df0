/*
 * Hides and brings back the program's other windows around modal shows and minimising, turns a
 * list of text lines into a pop-up help menu, and draws the pictures the forms use. Modal shows
 * share two process-wide lists, the stack of forms shown and the windows they hid, and a form
 * consults both when it comes back from being minimised. A click in the menu carries the index of
 * its text line to ExecutaActiuneCumFacSa, which reads that line again and opens a help topic or
 * runs a command.
 */
#include "foundation/forms/SmartForm.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindowStateChangeEvent>
#include <cmath>

#include "platform/Exceptions.h"
#include "platform/Help.h"

namespace foundation {
namespace {

// Number of smart forms alive. The pictures are made when it leaves 0 and deleted when it returns
// to 0; they cannot be static objects, because a QPixmap needs the application object to exist
// first.
int g_picUsers = 0;
TPic1* g_pic = nullptr;
int g_nextHitTestCode = 666;

// A QPointer turns null when its window is destroyed, so entries can outlive their windows and
// must be tested before use.
std::vector<QPointer<QWidget>>& ModalStackRef() {
  static std::vector<QPointer<QWidget>> stack;
  return stack;
}
// Each running ShowModal appends its windows as one batch at the end and later takes the same
// number off the end.
std::vector<QPointer<QWidget>>& ModalHiddenRef() {
  static std::vector<QPointer<QWidget>> hidden;
  return hidden;
}

// Kept apart from the name, so that an empty name set by the program stays empty instead of
// falling back to the default.
bool g_helpFileSet = false;
QString g_helpFile;

// The visible bordered top-level windows other than self.
std::vector<QPointer<QWidget>> OtherBorderedWindows(const QWidget* self) {
  std::vector<QPointer<QWidget>> result;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == self || !w->isVisible()) continue;
    const Qt::WindowType type = w->windowType();
    // windowType() leaves out the hint flags, so ordinary windows and dialogs pass, while popups,
    // tool windows and tooltips are skipped.
    if (type != Qt::Window && type != Qt::Dialog) continue;
    if (w->windowFlags() & Qt::FramelessWindowHint) continue;
    result.emplace_back(w);
  }
  return result;
}

QPixmap Drawn(int w, int h, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(w, h);
  // A new pixmap has undefined content; without this fill, whatever the drawing leaves uncovered
  // would show garbage.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return pixmap;
}

QPixmap ArrowSmartForm(bool right) {
  return Drawn(16, 16, [right](QPainter& p) {
    QPainterPath path;
    if (right) {
      path.moveTo(4, 2);
      path.lineTo(13, 8);
      path.lineTo(4, 14);
    } else {
      path.moveTo(12, 2);
      path.lineTo(3, 8);
      path.lineTo(12, 14);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 128));
  });
}

QPixmap Panorama(int w, int h, const QColor& top, const QColor& bottom, const QString& text) {
  return Drawn(w, h, [&](QPainter& p) {
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, w, h, g);
    if (!text.isEmpty()) {
      QFont f(QStringLiteral("Arial"));
      f.setPixelSize(28);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    }
  });
}

}  // namespace

// ---- TPic1 ----

TPic1::TPic1() {
  SpeedButton1 = Drawn(16, 16, [](QPainter& p) {
    p.setBrush(QColor(255, 255, 192));
    p.setPen(QColor(0, 0, 128));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  });
  SpeedButton2 = ArrowSmartForm(false);
  SpeedButton3 = ArrowSmartForm(true);
  START = Panorama(527, 300, QColor(0, 0, 160), QColor(0, 0, 40), QStringLiteral("Quendel"));
  FINISH = Panorama(527, 300, QColor(0, 96, 0), QColor(0, 32, 0), QStringLiteral("Quendel"));
  LEFT = Panorama(114, 269, QColor(0, 0, 160), QColor(0, 0, 40), QString());
  BOTTOM = Panorama(526, 31, QColor(0, 0, 40), QColor(0, 0, 120), QString());
}

const TPic1& TPic1::Instance() {
  if (!g_pic) throw platform::EInvalidPointer(QStringLiteral("Invalid pointer operation"));
  return *g_pic;
}

bool TPic1::Exists() { return g_pic != nullptr; }

void TPic1::Acquire() {
  if (g_picUsers++ == 0) g_pic = new TPic1();
}

// A call without a matching Acquire leaves the count at 0. Clearing the pointer makes Exists and
// Instance report that the pictures are gone and lets the next Acquire build new ones.
void TPic1::Release() {
  if (g_picUsers > 0 && --g_picUsers == 0) {
    delete g_pic;
    g_pic = nullptr;
  }
}

// ---- TBarPopupMenu ----

TBarPopupMenu::TBarPopupMenu(QWidget* parent) : QMenu(parent), VerticalText(QApplication::applicationDisplayName()) {
  VerticalFont = QFont(QStringLiteral("Tahoma"));
  VerticalFont.setPointSize(14);
  VerticalFont.setBold(true);
  VerticalFont.setItalic(true);
  setContentsMargins(BarWidth, 0, 0, 0);
}

// Integer mix per channel: from 255 to 0 over 100 rows, row 50 gives 255 - 127 = 128 and the last
// row, 99, gives 3, so the end colour itself is not quite reached. A height of 0 or less returns
// the start colour and avoids dividing by zero.
QColor TBarPopupMenu::BarColor(const QColor& start, const QColor& end, int y, int totalHeight) {
  if (totalHeight <= 0) return start;
  auto mix = [&](int s, int e) { return s + (e - s) * y / totalHeight; };
  return QColor(mix(start.red(), end.red()), mix(start.green(), end.green()), mix(start.blue(), end.blue()));
}

void TBarPopupMenu::Popup(int x, int y) {
  // The items stand right of the bar.
  setContentsMargins(BarWidth, 0, 0, 0);
  popup(QPoint(x, y));
}

void TBarPopupMenu::showEvent(QShowEvent* event) {
  // BarWidth is a public field and may change after the constructor; a show that does not come
  // through Popup gets its margin and size corrected here.
  if (contentsMargins().left() != BarWidth) {
    setContentsMargins(BarWidth, 0, 0, 0);
    adjustSize();
  }
  QMenu::showEvent(event);
}

void TBarPopupMenu::paintEvent(QPaintEvent* event) {
  QMenu::paintEvent(event);
  // The bar spans only the visible items. A top of -1 means none has been found, and then nothing
  // is drawn.
  int top = -1, bottom = -1;
  for (QAction* a : actions()) {
    if (!a->isVisible()) continue;
    const QRect r = actionGeometry(a);
    if (r.isEmpty()) continue;
    top = top < 0 ? r.top() : std::min(top, r.top());
    // QRect::bottom() is the last row inside the rectangle, so one is added to make bottom
    // exclusive and total a true height.
    bottom = std::max(bottom, r.bottom() + 1);
  }
  if (top < 0) return;
  const int total = bottom - top;
  QPainter p(this);
  if (GradientStart == GradientEnd) {
    p.fillRect(QRect(0, top, BarWidth - 1, total), GradientStart);
  } else {
    for (int y = 0; y < total; ++y) {
      p.setPen(BarColor(GradientStart, GradientEnd, y, total));
      // drawLine includes both end points, so columns 0 to BarWidth - 2 match the BarWidth - 1
      // columns filled in the single-colour case.
      p.drawLine(0, top + y, BarWidth - 2, top + y);
    }
  }
  // The text starts here and runs upwards; a bitmap at the bottom of the bar pushes the start up
  // by its height.
  int textBottom = top + total + VerticalTextOffsetY;
  if (!Bitmap.isNull() && BitmapVertAlignment == TBitmapVertAlignment::bvaBottom) textBottom -= Bitmap.height();
  if (!VerticalText.isEmpty()) {
    p.save();
    p.setFont(VerticalFont);
    p.setPen(VerticalFontColor);
    const int xHeight = p.fontMetrics().height();
    // Centres the line of text in the bar: with a width of 31 and a font height of 23, 8 / 2 - 0.5
    // = 3.5 rounds to 4, and x becomes 3.
    const int x = static_cast<int>(std::nearbyint((BarWidth - xHeight) / 2.0 - 0.5)) - 1;
    p.setClipRect(QRect(0, top, BarWidth, total));
    p.translate(x, textBottom);
    // After the turn the painter's x axis points up the bar, so the rectangle's width below is a
    // length along the bar. It is twice the bar's height, and the clip cuts off what does not fit.
    p.rotate(-90);
    p.drawText(QRect(0, 0, total * 2, xHeight), Qt::AlignLeft | Qt::AlignTop, VerticalText);
    p.restore();
  }
  if (!Bitmap.isNull()) {
    int bx = BitmapOffsetX;
    if (BitmapHorzAlignment == TBitmapHorzAlignment::bhaRight)
      bx = BarWidth + BitmapOffsetX - Bitmap.width() - 2;
    else if (BitmapHorzAlignment == TBitmapHorzAlignment::bhaCenter)
      bx = (BarWidth - Bitmap.width() - 2) / 2 + BitmapOffsetX;
    int by = top + BitmapOffsetY;
    if (BitmapVertAlignment == TBitmapVertAlignment::bvaBottom)
      by = top + total + BitmapOffsetY - Bitmap.height();
    else if (BitmapVertAlignment == TBitmapVertAlignment::bvaMiddle)
      by = top + (total - Bitmap.height()) / 2 + BitmapOffsetY;
    p.drawPixmap(bx, by, Bitmap);
  }
}

// ---- help ----

QString ApplicationHelpFile() { return g_helpFileSet ? g_helpFile : QStringLiteral("Quendel.hlp"); }

void SetApplicationHelpFile(const QString& file) {
  g_helpFileSet = true;
  g_helpFile = file;
}

int ReservedCaptionButtons(bool dialogBorder, bool helpIcon, bool minimiseIcon, bool maximiseIcon,
                           bool systemMenuIcon) {
  int n = 1;
  if (!dialogBorder) {
    if (helpIcon) n += 1;
    // Either button adds two widths, not one: a window with a minimise button and a system menu,
    // but no help button or dialog border, gives 1 + 2 + 1 = 4.
    if (minimiseIcon || maximiseIcon) n += 2;
  }
  if (systemMenuIcon) n += 1;
  return n;
}

// ---- TKytSmartMinimise2ndForm ----

TKytSmartMinimise2ndForm::TKytSmartMinimise2ndForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  // A window with a minimise button gets its own taskbar button, so that it
  // can be minimised apart from the main window.
  if (!parent && (windowFlags() & Qt::WindowMinimizeButtonHint)) ownTaskbarButton_ = true;
}

TKytSmartMinimise2ndForm::~TKytSmartMinimise2ndForm() = default;

const std::vector<QPointer<QWidget>>& TKytSmartMinimise2ndForm::ModalStack() { return ModalStackRef(); }
const std::vector<QPointer<QWidget>>& TKytSmartMinimise2ndForm::ModalHidden() { return ModalHiddenRef(); }

void TKytSmartMinimise2ndForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (!ownTaskbarButton_ || event->type() != QEvent::WindowStateChange) return;
  if (isMinimized()) {
    // Runs once per minimising; a further state change while still minimised must not collect the
    // windows again.
    if (!minimised_) Minimised();
    minimised_ = true;
  } else if (minimised_) {
    // Cleared before the windows are shown, so that a state change arriving meanwhile does not
    // restore a second time.
    minimised_ = false;
    Restored();
  }
}

// Takes only windows that are visible now, so those already hidden by a modal show stay out of
// this form's own list.
void TKytSmartMinimise2ndForm::Minimised() {
  for (QPointer<QWidget>& w : OtherBorderedWindows(this)) {
    w->hide();
    hiddenByMinimise_.push_back(w);
  }
}

void TKytSmartMinimise2ndForm::Restored() {
  auto& hidden = ModalHiddenRef();
  // If a modal show hid this form, the windows it hid itself must stay hidden for now; the form on
  // top of the modal stack is shown instead.
  const bool hiddenByModal = std::find(hidden.begin(), hidden.end(), QPointer<QWidget>(this)) != hidden.end();
  if (!hiddenByModal) {
    for (QPointer<QWidget>& w : hiddenByMinimise_)
      if (w) w->show();
    hiddenByMinimise_.clear();
  } else if (!ModalStackRef().empty()) {
    // The window shown modally over this one comes back with it. Its own
    // modal show takes its entry off when it ends, by value, so the stack
    // stays consistent whichever comes first.
    QPointer<QWidget> top = ModalStackRef().back();
    ModalStackRef().pop_back();
    if (top) top->show();
  }
}

int TKytSmartMinimise2ndForm::ShowModal() {
  if (!ownTaskbarButton_) return exec();
  auto& hidden = ModalHiddenRef();
  const std::vector<QPointer<QWidget>> others = OtherBorderedWindows(this);
  for (const QPointer<QWidget>& w : others) {
    w->hide();
    hidden.push_back(w);
  }
  ModalStackRef().emplace_back(this);
  // Its destructor undoes the hiding when exec() returns or throws. It finds this form by value,
  // because Restored may already have taken the entry off.
  struct Restore {
    TKytSmartMinimise2ndForm* self;
    size_t appended;
    ~Restore() {
      auto& stack = ModalStackRef();
      const auto it = std::find(stack.rbegin(), stack.rend(), QPointer<QWidget>(self));
      // Turns the reverse iterator into a forward one for the same element; base() alone would
      // point one past it.
      if (it != stack.rend()) stack.erase(std::next(it).base());
      auto& hiddenList = ModalHiddenRef();
      // Nested shows unwind from the end: if an outer form hid 2 windows and an inner one 1, the
      // inner takes the last entry and leaves 2 for the outer. The minimum keeps the range inside
      // the list.
      std::vector<QPointer<QWidget>> back(hiddenList.end() - std::min(appended, hiddenList.size()), hiddenList.end());
      // The list is shortened before any window is shown, so that events raised by showing already
      // find these windows gone from it.
      hiddenList.resize(hiddenList.size() - back.size());
      // Shown again also after an error: a window left hidden would be lost to the user.
      for (QPointer<QWidget>& w : back)
        if (w) w->show();
    }
  } restore{this, others.size()};
  return exec();
}

// ---- TKySmartForm ----

TKySmartForm::TKySmartForm(QWidget* parent, Qt::WindowFlags flags)
    : TKytSmartMinimise2ndForm(parent, flags), hitTestCode_(g_nextHitTestCode++) {
  // Must come before the use of TPic1::Instance below, which throws while no pictures exist.
  TPic1::Acquire();
  QFont f(QStringLiteral("Arial"));
  setFont(f);
  popup_ = new TBarPopupMenu(this);
  popup_->VerticalFont.setFamily(QStringLiteral("Arial"));
  helpButton_ = new QToolButton(this);
  helpButton_->setObjectName(QStringLiteral("ButonCumFacSa"));
  helpButton_->setIcon(QIcon(TPic1::Instance().SpeedButton1));
  helpButton_->setAutoRaise(true);
  helpButton_->setFocusPolicy(Qt::NoFocus);
  helpButton_->setToolTip(QStringLiteral("Cum fac sa ..."));
  helpButton_->setFixedSize(20, 20);
  connect(helpButton_, &QToolButton::clicked, this, [this] { AfiseazaMeniuCumFacSa(); });
  PlaceHelpButton();
}

TKySmartForm::~TKySmartForm() { TPic1::Release(); }

int TKySmartForm::LatimeRezervata() const {
  const Qt::WindowFlags f = windowFlags();
  // WindowMinMaxButtonsHint joins both flags, so either button alone makes the form count as an
  // ordinary window.
  const bool dialog = windowType() == Qt::Dialog && !(f & Qt::WindowMinMaxButtonsHint);
  return ReservedCaptionButtons(dialog, f & Qt::WindowContextHelpButtonHint, f & Qt::WindowMinimizeButtonHint,
                                f & Qt::WindowMaximizeButtonHint, f & Qt::WindowSystemMenuHint);
}

// Keeps a 2-pixel gap to the right edge: in a window 400 wide the 20-pixel button goes to x = 378.
// Raising it keeps it above child widgets made after the constructor, which is why a show places
// it again too.
void TKySmartForm::PlaceHelpButton() {
  helpButton_->move(width() - helpButton_->width() - 2, 2);
  helpButton_->raise();
}

void TKySmartForm::resizeEvent(QResizeEvent* event) {
  TKytSmartMinimise2ndForm::resizeEvent(event);
  PlaceHelpButton();
}

void TKySmartForm::showEvent(QShowEvent* event) {
  TKytSmartMinimise2ndForm::showEvent(event);
  PlaceHelpButton();
}

// Lines are items written as caption|action, or the marks <SUB> and </SUB>, which put the items
// between them under the last item added. For "A", "<SUB>", "B|N5", "</SUB>", "C", the menu holds
// A and C, B sits under A, and the items carry indexes 0, 2 and 4.
void TKySmartForm::ConstruiesteMeniuCumFacSa() {
  popup_->clear();
  popup_->VerticalText = MeniuCumFacSaTextVertical;
  const QStringList lines = ListaCumFacSa();
  QMenu* parent = popup_;
  QAction* last = nullptr;
  std::vector<QMenu*> parents;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line == QLatin1String("<SUB>")) {
      if (!last) continue;  // nothing to open a submenu under
      parents.push_back(parent);
      QMenu* sub = last->menu();
      // Two opening marks in a row meet the same item, so its submenu is used again; each still
      // needs its own closing mark.
      if (!sub) {
        sub = new QMenu(parent);
        last->setMenu(sub);
      }
      parent = sub;
      continue;
    }
    if (line == QLatin1String("</SUB>")) {
      // A closing mark without an open submenu is ignored, and the items go on at the top level.
      if (!parents.empty()) {
        parent = parents.back();
        parents.pop_back();
      }
      continue;
    }
    const int bar = line.indexOf(QLatin1Char('|'));
    const QString caption = bar < 0 ? line : line.left(bar);
    QAction* item = caption == QLatin1String("-") ? parent->addSeparator() : parent->addAction(caption);
    // The index counts the mark lines too, since it must lead back to the same place in
    // ListaCumFacSa.
    item->setData(i);
    connect(item, &QAction::triggered, this, [this, i] { ExecutaActiuneCumFacSa(i); });
    last = item;
  }
}

void TKySmartForm::AfiseazaMeniuCumFacSa() {
  if (ListaCumFacSa().isEmpty()) return;
  ConstruiesteMeniuCumFacSa();
  const QPoint at = QCursor::pos();
  popup_->Popup(at.x(), at.y());
}

void TKySmartForm::ExecutaActiuneCumFacSa(int tag) {
  QString helpFile = ApplicationHelpFile();
  // Tested before the line is read, so with an empty help file name the "!" commands do not run
  // either.
  if (helpFile.isEmpty()) return;
  const QStringList lines = ListaCumFacSa();
  // The list is fetched anew and may have become shorter since the menu was built.
  if (tag < 0 || tag >= lines.size()) return;
  const QString& line = lines[tag];
  const int bar = line.indexOf(QLatin1Char('|'));
  if (bar < 0) return;
  const QString action = line.mid(bar + 1);
  if (action.isEmpty()) return;
  const QChar kind = action[0];
  // Handled outside the try block below, so an exception from a command is not swallowed with the
  // help errors.
  if (kind == QLatin1Char('!')) {
    ExecutaComandaCumFacSa(action.mid(1));
    return;
  }
  if (kind != QLatin1Char('N') && kind != QLatin1Char('P')) return;
  try {
    QString rest = action.mid(1).trimmed();
    if (kind == QLatin1Char('N')) {
      // "N120>main" opens context 120 with ">main" appended to the help file name. For "P" the ">"
      // is not split off, so such a line fails the number check and does nothing.
      const int gt = rest.indexOf(QLatin1Char('>'));
      if (gt >= 0) {
        helpFile += QLatin1Char('>') + rest.mid(gt + 1).trimmed();
        rest = rest.left(gt).trimmed();
      }
    }
    bool ok = false;
    const int context = rest.toInt(&ok);
    if (!ok) return;  // a context that is not a number does nothing
    platform::ShowHelpTopic(
        helpFile, context,
        kind == QLatin1Char('N') ? platform::HelpCommand::Context : platform::HelpCommand::ContextPopup);
  } catch (...) {
    // A failing help system never disturbs the window.
  }
}

}  // namespace foundation

#include "moc_SmartForm.cpp"
