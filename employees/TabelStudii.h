// The study grids: 12 study-category rows by up to 30 band columns
// (TTabelStudiiVechime), or one value per study category (TFunctieDeStudii),
// each value a masked edit.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "employees/BasicTable.h"

class QLabel;
class QFrame;

namespace foundation {
class TMaskEdit;
}

namespace employees {

constexpr int kCategoriiStudii = 12;
// Tops of the twelve category rows; a gap after rows 4 and 8.
extern const std::array<int, kCategoriiStudii> kSusRanduriStudii;

// The row headers: "S", "SSD" and "M" in large type with the four grades
// beside them, lines after rows 4 and 8.
void DeseneazaCategoriiStudii(QWidget* parent, int latime);

class TTabelStudiiVechime : public TBasicTable {
  Q_OBJECT

 public:
  static constexpr int kColoaneMaxime = 30;
  explicit TTabelStudiiVechime(QWidget* parent = nullptr);

  int NumarColoane() const { return int(coloane_.size()); }
  // Adds or frees columns; beyond 30 columns (a damaged method read from a
  // file) it raises the list-index error and changes nothing.
  void SetNumarColoane(int n);
  void SetTitluColoana(int coloana, const QString& text);
  void AjusteazaColoanele();
  void SetMascaFactor(const QString& masca);
  QString GetTextEditareFactor(int rand, int coloana) const;
  QString GetFactor(int rand, int coloana) const;
  void SetFactor(int rand, int coloana, const QString& text);

  foundation::TMaskEdit* Celula(int rand, int coloana) const;
  QLabel* Antet(int coloana) const;

  QLabel* X = nullptr;
  QFrame* LiniaOrizontala1 = nullptr;
  QFrame* LiniaOrizontala2 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Coloana {
    QLabel* Antet = nullptr;
    QFrame* BevelAntet = nullptr;
    QFrame* BevelClient = nullptr;
    std::array<foundation::TMaskEdit*, kCategoriiStudii> Celule{};
  };
  void Aseaza(int index, int stinga, int latime);
  void Finalizeaza();
  const Coloana& coloana(int c) const;
  std::vector<Coloana> coloane_;
};

class TFunctieDeStudii : public QWidget {
  Q_OBJECT

 public:
  explicit TFunctieDeStudii(QWidget* parent = nullptr);

  QString GetTextEditareFactor(int categorie) const;
  QString GetFactor(int categorie) const;
  void SetFactor(int categorie, const QString& text);
  foundation::TMaskEdit* Edit(int categorie) const;

 private:
  std::array<foundation::TMaskEdit*, kCategoriiStudii> edituri_{};
};

}  // namespace employees
