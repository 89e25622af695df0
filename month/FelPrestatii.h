// The benefit-kinds table: every employee with a benefit-kind flag this
// month, one tick box per kind, where a click moves the employee's flag to
// another kind. The flags are written back into the employee records however
// the window closes.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "platform/CodePage.h"

class QTableView;

namespace data {
class TAngajat;
}

namespace month {

// The seven flags in column order: temporary incapacity, work accidents,
// prevention, maternity, sick child, small-child care, maternal risk.
using TBifeFelPrestatii = std::array<bool, 7>;

TBifeFelPrestatii CitesteBifeFelPrestatii(const data::TAngajat& Angajat);
void ScrieBifeFelPrestatii(data::TAngajat& Angajat, const TBifeFelPrestatii& Bife);

// A click on column 1..7 of a row: columns 0 and 6 and a row with the
// small-child care flag do not react; a set flag is cleared, an unset one is
// set and the six others cleared. Answers whether the row changed.
bool ClickFelPrestatii(TBifeFelPrestatii& Bife, int Coloana);

// The column headers, column 0 first.
extern const std::array<const char*, 8> kColoaneFelPrestatii;

struct TInfoUnAngajatFelPrestatii {
  data::TAngajat* Angajat = nullptr;
  platform::AnsiString Nume;
  TBifeFelPrestatii Bife{};
};

class TConfigurareFelPrestatii : public QDialog {
  Q_OBJECT
 public:
  explicit TConfigurareFelPrestatii(QWidget* parent = nullptr);
  ~TConfigurareFelPrestatii() override;

  // Brings the flags in line with the month, lists the employees with a flag,
  // waits until the window is closed (headless: "WIN|<caption>" and closed at
  // once) and writes every row's flags back.
  int ShowModal();
  // The rows as loaded (ShowModal loads them; tests may load them alone).
  void IncarcaRandurile();
  void ScrieRandurile();
  // A click on a cell: the row becomes the focused one, then the rule.
  void ApasaCelula(int Rand, int Coloana);

  const std::vector<std::unique_ptr<TInfoUnAngajatFelPrestatii>>& Randuri() const { return randuri_; }

  QTableView* Tabel;

 private:
  class Model;
  Model* model_;
  std::vector<std::unique_ptr<TInfoUnAngajatFelPrestatii>> randuri_;
};

}  // namespace month
