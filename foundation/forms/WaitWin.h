// The window that asks the user to wait while a long computation blocks the
// interface. One instance serves the whole program: closing hides it.
#pragma once

#include <QDialog>
#include <QLabel>

namespace foundation {

class TWaitWin : public QDialog {
  Q_OBJECT
 public:
  explicit TWaitWin(QWidget* parent = nullptr);

  // Shows the window and paints it at once, before the work blocks the loop.
  void Arata();
  // The same, with a longer text under the notice that says what the
  // program waits for; the window grows to hold it.
  void Arata(const QString& Explicatie);
  // Hides it; the window stays for the next wait.
  void Inchide() { hide(); }

  QLabel* Text() const { return text_; }
  QLabel* Explicatie() const { return explicatie_; }

 private:
  QLabel* text_;
  QLabel* explicatie_;
};

// The program's wait window, made at the first use and kept.
TWaitWin& WaitWin();

}  // namespace foundation
