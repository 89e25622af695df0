// The daily snapshot window: it lists the install folder's data files when
// created (and saves the stored institution list as "regs.key"); its button
// packs them and puts the archive at the target name.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace shell {

class TForm1_1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1_1(QWidget* parent = nullptr);

  // Where the archive goes ("C:\Quendel\safecopy.safe" at start-up).
  QString NumeFisier;
  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* Button1() const { return button_; }
  // What the button does.
  void Genereaza();

 private:
  QPlainTextEdit* memo_;
  QPushButton* button_;
};

}  // namespace shell
