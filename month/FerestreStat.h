// The small windows of the statement: the wait window, the staff-group
// choice for printing (TForm6, made once and kept) and the column chooser of
// the column files (TForm19, made once and kept).
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "platform/CodePage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace month {

class TPleaseWait : public QDialog {
  Q_OBJECT
 public:
  explicit TPleaseWait(QWidget* parent = nullptr);
  // Shows it and paints it at once, before the work blocks the loop.
  void Arata();
  void Redeseneaza(QWidget* w);
  // Moves the gauge to `Pozitie` only when what it shows changes (the
  // percentage, the start, the end): a list of thousands of steps updates it
  // a hundred times, and the last step always shows.
  void Avanseaza(int Pozitie);
  QLabel* Label1;
  QLabel* Label2;
  QProgressBar* Gauge1;
  QLabel* Panel1;
};

class TForm6 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm6(QWidget* parent = nullptr);

  // Names from the staff-group list, every group selected and ticked, then
  // "C:\Quendel\selectie.cfg" read; modal. Headless: writes "WIN|<caption>"
  // and answers "Tipareste" with the selection it loaded.
  int Arata();
  // The file's entries applied to the items' ticks.
  void CitesteSelectia();

  void Tipareste();
  void Renunt();

  bool Anulat = false;
  std::array<bool, 31> Selectie{};

  QLabel* Label1;
  QListWidget* CheckListBox1;
  QCheckBox* CheckBox8;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  // The close box counts as "Renunt".
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void UmpleNumele();
  bool inchidPrinTipareste_ = false;
};

class TForm19 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm19(QWidget* parent = nullptr);
  // Items: the column names with their statement column index.
  void Umple(const std::vector<std::pair<QString, int>>& Coloane);
  // 10000 + the item's index after "OK", 2 after "Renunt". Headless: writes
  // "WIN|<caption>" and answers "OK" with the item selected before, else
  // "Renunt".
  int ShowModal();
  int ColoanaItemului(int Index) const;

  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  std::vector<int> coloane_;
};

// The support access code dialog: made for one question and freed after it.
class TForm24 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);
  // 1 after "OK", 2 after "RENUNT" or the close box. Headless: writes
  // "WIN|Parola" and answers 2.
  int ShowModal();
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;  // "OK"
  QPushButton* Button2;  // "RENUNT"
};

// Shows TForm24 and answers whether it closed with "OK" on the support
// access code.
bool CereCodulDeAcces(QWidget* parent);

// Made at the first use and kept for the program's run.
TForm6& Form6();
TForm19& Form19();
// Makes both (the start-up does it once).
void CreeazaFerestreleStatului();

}  // namespace month
