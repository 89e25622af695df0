// The base of the main windows and wizards: a secondary window that minimises
// and shows modally together with the program's other windows, and the
// how-do-I menu that opens help topics or runs commands of the window.
//
// The how-do-I button sits in the window's top right corner, inside the
// window: the caption bar belongs to the window manager on this platform.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QToolButton;

namespace foundation {

// The form that holds the glyphs and pictures of the base forms and wizards;
// never shown. One instance exists while at least one smart form exists.
class TPic1 {
 public:
  static const TPic1& Instance();  // raises when no smart form exists
  static bool Exists();
  static void Acquire();
  static void Release();

  QString Caption() const { return QStringLiteral("NU SE VA AFISA NICIODATA!"); }
  QPixmap SpeedButton1;  // the how-do-I button
  QPixmap SpeedButton2;  // the wizard's Back button
  QPixmap SpeedButton3;  // the wizard's Next button
  QPixmap START;         // 527 x 300
  QPixmap FINISH;        // 527 x 300
  QPixmap LEFT;          // 114 x 269
  QPixmap BOTTOM;        // 526 x 31

 private:
  TPic1();
};

enum class TBitmapVertAlignment { bvaTop, bvaBottom, bvaMiddle };
enum class TBitmapHorzAlignment { bhaLeft, bhaRight, bhaCenter };

// A popup menu with a coloured side bar carrying a vertical text.
class TBarPopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TBarPopupMenu(QWidget* parent = nullptr);

  int BarWidth = 31;
  QColor GradientStart = QColor(0, 0, 255);
  QColor GradientEnd = QColor(0, 0, 0);
  QString VerticalText;
  QFont VerticalFont;
  QColor VerticalFontColor = Qt::white;
  int VerticalTextOffsetY = -6;
  QPixmap Bitmap;
  int BitmapOffsetX = 0;
  int BitmapOffsetY = 0;
  TBitmapVertAlignment BitmapVertAlignment = TBitmapVertAlignment::bvaBottom;
  TBitmapHorzAlignment BitmapHorzAlignment = TBitmapHorzAlignment::bhaLeft;

  void Popup(int x, int y);
  // Colour of the bar at pixel row y of a bar totalHeight high.
  static QColor BarColor(const QColor& start, const QColor& end, int y, int totalHeight);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

// The application's help file: "Quendel.hlp" until the program sets one; an
// empty name means no help file.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& file);

// Number of caption-button widths that the system buttons take.
int ReservedCaptionButtons(bool dialogBorder, bool helpIcon, bool minimiseIcon, bool maximiseIcon, bool systemMenuIcon);

class TKytSmartMinimise2ndForm : public QDialog {
  Q_OBJECT
 public:
  explicit TKytSmartMinimise2ndForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~TKytSmartMinimise2ndForm() override;

  // Shows the form modally, hiding the program's other windows meanwhile.
  virtual int ShowModal();
  void SetModalResult(int result) { done(result); }
  bool OwnTaskbarButton() const { return ownTaskbarButton_; }

  // The shared modal stack and the windows hidden by modal shows (tests).
  static const std::vector<QPointer<QWidget>>& ModalStack();
  static const std::vector<QPointer<QWidget>>& ModalHidden();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Minimised();
  void Restored();
  bool ownTaskbarButton_ = false;
  bool minimised_ = false;
  std::vector<QPointer<QWidget>> hiddenByMinimise_;
};

class TKySmartForm : public TKytSmartMinimise2ndForm {
  Q_OBJECT
 public:
  explicit TKySmartForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~TKySmartForm() override;

  QStringList MeniuCumFacSa;
  QString MeniuCumFacSaTextVertical;

  virtual QStringList ListaCumFacSa() const { return MeniuCumFacSa; }
  // Builds the how-do-I popup and shows it at the cursor.
  virtual void AfiseazaMeniuCumFacSa();
  virtual void ExecutaComandaCumFacSa(const QString& command) {}

  // Fills the popup from the lines without showing it (tests and the above).
  virtual void ConstruiesteMeniuCumFacSa();
  // The action of the how-do-I line at index tag.
  void ExecutaActiuneCumFacSa(int tag);

  TBarPopupMenu* Popup() const { return popup_; }
  QToolButton* ButonCumFacSa() const { return helpButton_; }
  int HitTestCode() const { return hitTestCode_; }
  // Caption-button widths reserved for the system buttons of this form.
  int LatimeRezervata() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceHelpButton();
  TBarPopupMenu* popup_;
  QToolButton* helpButton_;
  int hitTestCode_;
};

}  // namespace foundation
