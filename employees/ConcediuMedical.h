// The medical-leave calculator ("Concediu medical") of one employee and its
// printout: the income of the six months before the current one, their
// working days, the percent and the leave days give the two amounts.
#pragma once

#include <QDialog>
#include <array>

#include "employees/ConcediuMedicalReguli.h"
#include "platform/report/Report.h"

class QLabel;
class QPushButton;

namespace data {
class TAngajat;
}
namespace foundation {
class TKYTEdit;
}

namespace employees {

// What the printout shows, taken from the calculator.
struct TDateCM {
  QString Nume;
  std::array<QString, 6> Luni;
  std::array<int64_t, 6> Venituri{};
  std::array<int32_t, 6> Zile{};
  int64_t Procent = 0;
  int64_t ZileFS = 0;
  int64_t ZileCAS = 0;
};

// The printout: one page in the program's report format.
class TGeneratorCM {
 public:
  explicit TGeneratorCM(TDateCM date) : date_(std::move(date)) {}
  platform::Report Pregateste() const;
  // The lines of parts (b) and (c), as printed.
  QString TextB() const;
  QStringList TextC() const;

 private:
  TDateCM date_;
};

class TEditCM : public QDialog {
  Q_OBJECT
 public:
  explicit TEditCM(QWidget* owner = nullptr);

  // Prepares the window for the employee, shows it and answers true on OK
  // (the inputs then kept in the employee's record).
  bool Editeaza(data::TAngajat* angajat);
  void Recalculeaza();
  int32_t VenitulLunii(int32_t cod) const;
  // The calculator's current inputs for the printout.
  TDateCM Date() const;
  // "Tipareste": the printout saved to a temporary "cm" file, previewed, deleted.
  void Tipareste();
  // The working days of the six months.
  int32_t TotalZile() const { return totalZile_; }
  // The days the average is taken over: those of contribution of the months
  // that hold an income.
  int64_t ZileLuate() const;
  int32_t CodCurent() const { return codCurent_; }

  // Checks and keeps the inputs; a value that does not fit is refused and
  // the window stays open.
  void accept() override;

  std::array<foundation::TKYTEdit*, 11> KYTEdit{};  // KYTEdit[0] is KYTEdit1
  foundation::TKYTEdit *KYTEdit8, *KYTEdit9, *KYTEdit10, *KYTEdit11;
  std::array<QLabel*, 6> LabelLuna{};  // Label2 to Label7
  std::array<QLabel*, 6> LabelZile{};  // Label16 to Label21
  // The days of contribution of each month: its working days unless it was
  // worked in part; a month without income counts none.
  std::array<foundation::TKYTEdit*, 6> KYTEditZile{};
  QLabel* Panel1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QPushButton* BitBtn3;  // "Tipareste"
  QPushButton* Button1;  // "ErrTest"

 private:
  data::TAngajat* angajat_ = nullptr;
  std::array<int32_t, 6> luni_{};
  std::array<int32_t, 6> zile_{};
  int32_t totalZile_ = 0;
  int32_t codCurent_ = 0;
};

}  // namespace employees
