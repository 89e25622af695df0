// "Transfer date din alt program in Quendel!": takes over a school's staff
// from a tab-separated listing of another payroll program. TTransferDateModel
// holds the grid and runs the commands over the current statement without a
// screen; TTransferDate only shows it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QTableWidget;
class QPushButton;

namespace shell {

// The listing the window reads when it is created.
inline const QString kListareTransfer = QStringLiteral("D:\\MyProjects\\Process\\transfer.txt");

// A decimal text with a '.' in hundredths: "12.5" 1250, "12.05" 1205, "12"
// 1200, ".5" 50.
int64_t InHundredths(const QString& Text);
// The factor of column 11 in hundred-thousandths: "1.234" 123400.
int64_t FactorDinText(const QString& Text);
// "Transa [a-b], GROUP-GRADE" of a salary-table band and level 1..12.
QString TextCandidat(int32_t DeLaLuni, int32_t PinaLaLuni, int Nivel);

class TTransferDateModel {
 public:
  // Row 0 the titles, then lines 3 to the last of the listing; a line is cut
  // at its first tabs into the columns fixed by line 3, the rest of it going
  // into the last one. Raises the file error when the listing cannot be read.
  explicit TTransferDateModel(const QString& CaleListare = kListareTransfer);
  // The grid from the listing's lines (tests).
  explicit TTransferDateModel(const QStringList& Linii);

  std::vector<QStringList> Grila;
  int Randuri() const { return int(Grila.size()); }
  int Coloane() const { return Grila.empty() ? 0 : int(Grila[0].size()); }
  // A cell beyond its line's columns reads as empty.
  QString Celula(int Rand, int Coloana) const;

  // Where the window shows the row being worked on.
  std::function<void(int Rand)> Progres;

  // "Sort": rows in the order of column 2 (Marca), column 0 left in place.
  void Sorteaza();
  // "Transfer!": replaces the staff with the listing's. The new employees and
  // the "Director" change are built aside and put in only when the whole
  // command succeeds; a stop raises and leaves employees and positions as
  // they were.
  void Transfera();
  // "Pune sporuri ...".
  void PuneSporuri();
  // "Pune vechimea la catedră!".
  void PuneVechimeaLaCatedra();

 private:
  void Construieste(const QStringList& Linii);
};

class TTransferDate : public QDialog {
  Q_OBJECT
 public:
  // Reads the listing (the file error reaches the caller); Meniu is shown
  // again when the window closes.
  explicit TTransferDate(QWidget* Meniu = nullptr, const QString& CaleListare = kListareTransfer);
  TTransferDateModel& Model() { return model_; }
  // Shows the model's grid again.
  void Afiseaza();

  QTableWidget* StringGrid1;
  QPushButton *Button1, *Button2, *Button3, *Button4;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Ruleaza(const std::function<void()>& Comanda);
  TTransferDateModel model_;
  QPointer<QWidget> meniu_;
};

}  // namespace shell
