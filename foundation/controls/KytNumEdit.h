// The owner-drawn one-line editors: they keep text, caret and selection
// themselves and draw everything in the look of their state (idle, under the
// mouse, focused; each editable or read-only), taken from a shared repository
// of styles. A short-lived thread watches the cursor so that the look for a
// control under the mouse ends when the cursor leaves it.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "foundation/controls/EditRules.h"

class QPainter;

namespace foundation {

enum TKytColorVariationEnum {
  cvNoVariation,
  cvLiteBlue,
  cvLiteGreen,
  cvLiteRed,
  cvLiteLiteBlue,
  cvLiteLiteGreen,
  cvLiteLiteRed,
  cvLite,
  cvLiteLite
};

// The colour of a variation of a base colour; raises "Don't know variation"
// for a value outside the enumeration.
QColor AplicaVariatia(const QColor& base, int variation);

// A base colour and a variation of it.
class TKytColorVariation {
 public:
  TKytColorVariation();

  QColor BaseColor() const { return base_; }
  void SetBaseColor(const QColor& value);
  int Variation() const { return variation_; }
  void SetVariation(int value);
  // The effective colour.
  QColor Culoare() const { return AplicaVariatia(base_, variation_); }
  void Assign(const TKytColorVariation& other);

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  QColor base_;
  int variation_ = cvNoVariation;
};

// The look of one state.
class TKytTextEditStyle {
 public:
  TKytTextEditStyle();
  TKytTextEditStyle(const TKytTextEditStyle&) = delete;
  TKytTextEditStyle& operator=(const TKytTextEditStyle&) = delete;

  TKytColorVariation BkColor;
  TKytColorVariation BorderColor;
  TKytColorVariation FontColor;

  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& value);
  // Copies font, border width and the three colours.
  void Assign(const TKytTextEditStyle& other);

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  int borderWidth_ = 1;
  QFont font_;
};

// The six state styles.
class TKytTextEditStyleRepository : public QObject {
  Q_OBJECT
 public:
  explicit TKytTextEditStyleRepository(QObject* owner = nullptr);

  TKytTextEditStyle Cold;
  TKytTextEditStyle Hot;
  TKytTextEditStyle Hover;
  TKytTextEditStyle ReadOnlyCold;
  TKytTextEditStyle ReadOnlyHot;
  TKytTextEditStyle ReadOnlyHover;

  // The repository the editors use: the installed one, else the default one,
  // made the first time it is asked for and kept to the end of the program.
  static TKytTextEditStyleRepository* InUse();
  static void Install(TKytTextEditStyleRepository* repository);
};

// The idle background: the window colour with 5 taken from its blue byte, as
// a 24-bit 00BBGGRR value less 050000 hexadecimal.
QColor ColdBackground(const QColor& window);

// Editor states.
enum TKytStare : int { ReadOnlyCold = 0, ReadOnlyHover = 1, ReadOnlyHot = 2, Cold = 3, Hover = 4, Hot = 5 };

// The message the watch thread posts when the cursor has left the editor.
constexpr int KytMesajCursorAfara = 1124;

// Polls the cursor every 100 ms while an editor shows its hover look; posts
// the message to the editor once the cursor is outside it, then ends and frees
// itself. It ends without posting when the editor is gone.
class TKytMouseInWindowThread : public QThread {
  Q_OBJECT
 public:
  // What the thread reads of its editor: the editor keeps it current and
  // marks it dead when it goes.
  struct Target {
    std::mutex Lock;
    std::condition_variable Wake;
    QRect ScreenRect;
    QWidget* Window = nullptr;  // null once the editor is gone
  };

  TKytMouseInWindowThread(std::shared_ptr<Target> target, int message);

  // Where the cursor is (screen coordinates); tests replace it.
  using CursorProbe = std::function<QPoint()>;
  static void SetCursorProbe(CursorProbe probe);
  static int Running() { return running_.load(); }

 protected:
  void run() override;

 private:
  std::shared_ptr<Target> target_;
  int message_;
  static std::atomic<int> running_;
};

class TKytTextEditStyle;

// Base of the editors: a version text and the move to the next control.
class TKytBaseControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Version READ Version)
 public:
  explicit TKytBaseControl(QWidget* owner = nullptr);
  QString Version() const;
  // Gives the focus to the next tab stop among the parent's controls, when its
  // tab order is higher (from the last control the focus stays).
  virtual void FocusPeUrmatorul();
};

// A control whose look is chosen by its state.
class TKytFieldBasedControl : public TKytBaseControl {
  Q_OBJECT
 public:
  explicit TKytFieldBasedControl(QWidget* owner = nullptr);
  ~TKytFieldBasedControl() override;

  int Stare() const { return stare_; }
  virtual void SetStare(int stare);
  virtual void DeseneazaFundal(QPainter& p, int stare);
  virtual const TKytTextEditStyle& StilPentruStare(int stare) const;
  virtual TKytTextEditStyleRepository* Repozitoriu() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool WindowMade() const { return windowMade_; }
  bool IsReadOnlyState() const { return stare_ <= ReadOnlyHot; }
  // The same state in the editor's family (read-only or editable).
  int InFamily(int editableState) const { return IsReadOnlyState() ? editableState - 3 : editableState; }

 private:
  void UpdateWatchRect();
  int stare_ = Cold;
  bool windowMade_ = false;
  std::shared_ptr<TKytMouseInWindowThread::Target> watch_;
};

// The text editor: text, caret, selection, keys and mouse.
class TKytCustomTextEdit : public TKytFieldBasedControl {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)
 public:
  explicit TKytCustomTextEdit(QWidget* owner = nullptr);

  QString Text() const { return buffer_.Text; }
  // Taken only when AcceptaText admits it and it differs; the caret goes after its end.
  void SetText(const QString& value);
  int Caret() const { return buffer_.Caret; }
  int Selection() const { return buffer_.Selection; }
  QString SelectedText() const { return buffer_.SelectedText(); }
  void SetCaretAndSelection(int caret, int selection);
  // The in-place editor's selection: SetSelStart(0) and SetSelLength(length)
  // select the whole text; SetSelLength(0) and SetSelStart(length) put the
  // caret after it (see KytEditBuffer).
  void SetSelStart(int p);
  void SetSelLength(int n);

  bool KeepSelection() const { return keepSelection_; }
  void SetKeepSelection(bool v);
  bool RightAlignNonEdit() const { return rightAlignNonEdit_; }
  void SetRightAlignNonEdit(bool v);
  bool AutoSelectOnEnter() const { return autoSelectOnEnter_; }
  void SetAutoSelectOnEnter(bool v) { autoSelectOnEnter_ = v; }

  // Whether a text may become the editor's text; may rewrite it.
  virtual bool AcceptaText(QString& text);
  virtual void DeseneazaText(QPainter& p, int stare);
  // Last change to the pen before a piece of text is drawn.
  virtual void AjusteazaFontul(QPainter& p, int stare, bool inAfaraSelectiei);
  // A keystroke, a paste or a deletion of the user would have made this text
  // and AcceptaText refused it; the text stays as it was.
  virtual void TextRefuzat(const QString& candidat);

  // Where the text starts for a state, and the caret's x.
  int TextLeft(int stare) const;
  int CaretX() const;

  // One line of text: as tall as its font needs, in a layout never taller.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void OnChange(QObject* sender);
  void OnLeft(QObject* sender);
  void OnRight(QObject* sender);
  void OnUp(QObject* sender);
  void OnDown(QObject* sender);
  // A key the editor leaves to the platform.
  void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;
  QFont FontForState(int stare) const;

 private:
  bool HandleKey(int key, Qt::KeyboardModifiers mods);
  void Edit(const std::function<bool(KytEditBuffer&, const KytEditBuffer::Acceptor&)>& change);
  void Paste();
  void Copy();
  void Cut();
  void Changed();
  void TypeCharacters(const QString& text);

  KytEditBuffer buffer_;
  bool keepSelection_ = false;
  bool rightAlignNonEdit_ = false;
  bool autoSelectOnEnter_ = true;
};

class TKytTextEdit : public TKytCustomTextEdit {
  Q_OBJECT
 public:
  using TKytCustomTextEdit::TKytCustomTextEdit;
};

// The numeric editor: digits, one leading '-', one ',' separator; negative
// numbers in red; small blue ticks between groups of three digits. A
// character it cannot read is refused with a message naming the field.
class TKytNumEdit : public TKytTextEdit {
  Q_OBJECT
  Q_PROPERTY(qlonglong FaraZecimale READ FaraZecimale WRITE SetFaraZecimale)
  Q_PROPERTY(qlonglong CuDouaZecimale READ CuDouaZecimale WRITE SetCuDouaZecimale)
  Q_PROPERTY(qlonglong CuPatruZecimale READ CuPatruZecimale WRITE SetCuPatruZecimale)
  Q_PROPERTY(qlonglong CuDoiPatruZecimale READ CuDoiPatruZecimale WRITE SetCuDoiPatruZecimale)
  Q_PROPERTY(qlonglong AsCurrency READ AsCurrency WRITE SetAsCurrency)
 public:
  explicit TKytNumEdit(QWidget* owner = nullptr);

  int NrCifreDupaVirgula() const { return nrCifre_; }
  void SetNrCifreDupaVirgula(int v);
  bool NoDots() const { return noDots_; }
  void SetNoDots(bool v);

  // Values read from the text; a number beyond 64 bits raises EIntOverflow.
  long long FaraZecimale() const { return NumTextFaraZecimale(Text()); }
  void SetFaraZecimale(long long v) { SetText(NumTextFromFaraZecimale(v)); }
  long long CuDouaZecimale() const { return NumTextScaled(Text(), 2); }
  void SetCuDouaZecimale(long long v) { SetText(NumTextFromScaled(v, 2)); }
  long long CuPatruZecimale() const { return NumTextScaled(Text(), 4); }
  void SetCuPatruZecimale(long long v) { SetText(NumTextFromScaled(v, 4)); }
  long long CuDoiPatruZecimale() const;
  void SetCuDoiPatruZecimale(long long v) { SetCuDouaZecimale(v / 100); }
  long long AsCurrency() const { return NumTextCurrency(Text()); }  // ten-thousandths
  void SetAsCurrency(long long v) { SetText(NumTextFromCurrency(v)); }

  bool AcceptaText(QString& text) override;
  // A text the number's rule refuses is said, naming the field (NumarTastat.h).
  void TextRefuzat(const QString& candidat) override;
  void DeseneazaText(QPainter& p, int stare) override;
  void AjusteazaFontul(QPainter& p, int stare, bool inAfaraSelectiei) override;

  // The x of each group tick drawn last, and of the red separator line (-1 when none).
  const std::vector<int>& PozitiiBife() const { return ticks_; }
  int PozitieVirgula() const { return commaX_; }

 private:
  int nrCifre_ = 2;
  bool noDots_ = false;
  std::vector<int> ticks_;
  int commaX_ = -1;
};

}  // namespace foundation
