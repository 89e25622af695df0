// The collapsible section of the personal sheets and the bonus editor: a
// title bar with a button that collapses the section to the bar or expands
// it to its full height; an enclosing section can follow the height of the
// sections inside it.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <vector>

class QToolButton;
class QLabel;

namespace employees {

// The two pictures of a section's button.
class TGlyphPair : public QObject {
  Q_OBJECT
 public:
  explicit TGlyphPair(QObject* parent = nullptr) : QObject(parent) {}
  QPixmap PlusImage;
  QPixmap MinusImage;
  // Small plus and minus pictures drawn in code.
  static TGlyphPair* Implicite(QObject* parent);
};

// The title bar: takes the focus; Space on it toggles its section.
class TUserPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TUserPanel(QWidget* parent);
  QLabel* Titlu = nullptr;

 Q_SIGNALS:
  void Spatiu();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};

class TAdvance : public QFrame {
  Q_OBJECT

 public:
  explicit TAdvance(QWidget* parent = nullptr, int inaltime = 100);
  ~TAdvance() override;

  bool Extins() const { return extins_; }
  void SetExtins(bool v);
  void Comuta() { SetExtins(!extins_); }
  int ExtinsHeight = 0;
  int NoExtinsHeight = 16;
  TGlyphPair* Imagini() const { return imagini_; }
  void SetImagini(TGlyphPair* imagini);
  bool NoTab() const { return noTab_; }
  void SetNoTab(bool v);
  bool ActiveHeight = false;
  TAdvance* AdvanceParent() const { return advanceParent_; }
  void SetAdvanceParent(TAdvance* p) { advanceParent_ = p; }
  QString GroupName() const;
  void SetGroupName(const QString& t);
  std::function<void(TAdvance*)> BeforeChildResize;
  std::function<void(TAdvance*)> AfterChildResize;

  // Adapts the height to the children (called by a nested section after it
  // was resized).
  void AjusteazaInaltimea();
  // Sets the height and runs what a resize does.
  void SetInaltime(int h);

  TUserPanel* Bara = nullptr;
  QToolButton* Buton = nullptr;
  // The children hidden by the last collapse.
  const std::vector<QPointer<QWidget>>& CopiiAscunsi() const { return ascunsi_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void DupaRedimensionare(int h);
  void ArataButonul();
  void CautaParintele();

  bool extins_ = true;
  bool noTab_ = false;
  QPointer<TGlyphPair> imagini_;
  QPointer<TAdvance> advanceParent_;
  std::vector<QPointer<QWidget>> ascunsi_;
  int ultimaInaltime_ = -1;
};

}  // namespace employees
