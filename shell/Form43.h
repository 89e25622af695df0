// The backup progress window: a notice over a gauge, one step per copy of
// the rotation. While it exists the rotation's progress steps reach it.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace shell {

class TForm43 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm43(QWidget* parent = nullptr);
  ~TForm43() override;

  // Adds 1 to the progress while it is not above the maximum; repaints at once.
  void Pas();
  QProgressBar* Gauge() const { return gauge_; }

 private:
  QLabel* label_;
  QProgressBar* gauge_;
};

}  // namespace shell
