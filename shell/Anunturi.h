// The autosave's notice window and its sliding marker.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace shell {

// A borderless, on-top notice in the tooltip colour with one label, sized to
// it; it closes itself 2500 ms after it is shown.
class TForm36 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm36(const QString& Text, int Sus);
  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QTimer inchidere_;
};

// A 15 x 15 picture at the top-left corner that moves one pixel to the right
// every 10 ms and closes when its left edge passes the screen's width.
class TForm35 : public QWidget {
  Q_OBJECT
 public:
  TForm35();
  QTimer* Timer1;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Pas();
};

// Frees the notices and markers still on the screen: they close themselves
// after a few seconds, and the program's end does not wait for them.
// Answers how many there were.
int InchideAnunturile();

}  // namespace shell
