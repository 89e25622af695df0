// A frame with a fixed top header, a fixed left header and a client area that
// scroll together through the frame's own two scroll bars.
#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QScrollBar;

namespace employees {

// A header or client area: a clipping window over a content widget that the
// frame moves to scroll; the controls live in Continut.
class TZonaDerulare : public QFrame {
  Q_OBJECT
 public:
  explicit TZonaDerulare(QWidget* parent);
  QWidget* Continut = nullptr;
  void SeteazaDeplasare(int x, int y);  // scrolled so that (x, y) of the content is at the top left
  int DeplasareX() const;
  int DeplasareY() const;

 Q_SIGNALS:
  void Redimensionat();

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

class TBasicTable : public QFrame {
  Q_OBJECT

 public:
  explicit TBasicTable(QWidget* parent = nullptr, int latimeStinga = 30, int inaltimeSus = 20);

  QWidget* Panel1 = nullptr;
  QWidget* LeftPanel = nullptr;
  QLabel* TopLeftPanel = nullptr;  // the corner caption
  TZonaDerulare* LeftHeader = nullptr;
  QWidget* Panel2 = nullptr;
  TZonaDerulare* TopHeader = nullptr;
  TZonaDerulare* Client = nullptr;
  QScrollBar* HScroll = nullptr;
  QScrollBar* VScroll = nullptr;

  QFrame* LeftMostShape = nullptr;
  QFrame* RightMostShape = nullptr;
  QFrame* TopMostShape = nullptr;
  QFrame* BottomMostShape = nullptr;

  QPointer<QWidget> PrimulPeOrizontala;
  QPointer<QWidget> UltimulPeOrizontala;
  QPointer<QWidget> PrimulPeVerticala;
  QPointer<QWidget> UltimulPeVerticala;

  // Scrolls back to the first controls and sets both bars' ranges from the
  // last ones; a bar without range is disabled and hidden.
  void ActualizeazaDerularea();

 protected:
  void HScrollChange();
  void VScrollChange();
  void ClientResize();
  // Scrolls the client so that a control of it is in view (entering a row).
  void AduInVedereVertical(QWidget* control);
  void AduInVedereOrizontal(QWidget* control, int margine);
  int OrizontalaMaxima() const;
  int VerticalaMaxima() const;
};

}  // namespace employees
