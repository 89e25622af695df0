// The seniority-band frames: up to 30 bands of a lower bound (label) and an
// upper bound (typed), and in TTranseVechimeSiSelectie a masked value per
// band. The rules live in TReguliTranse; the frames show them and pass keys,
// clicks and focus to them.
#pragma once

#include <QString>
#include <array>

#include "employees/BasicTable.h"
#include "employees/ReguliTranse.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;

namespace foundation {
class TMaskEdit;
}

namespace employees {

class TFrameTranse : public TBasicTable {
  Q_OBJECT

 public:
  int NumarTranse() const { return reguli_.NumarTranse(); }
  bool PropagaLimitele() const { return reguli_.PropagaLimitele; }
  void SetPropagaLimitele(bool v) { reguli_.PropagaLimitele = v; }

  int GetDeLa(int banda) const { return reguli_.GetDeLa(banda); }
  int GetPinaLa(int banda) const { return reguli_.GetPinaLa(banda); }
  // Raises the list-index error for a count beyond the 30 rows, frame unchanged.
  void SetNumarTranse(int n);
  void SetDeLa(int banda, int luni);
  void SetPinaLa(int banda, int luni);

  // "Prelungeste Tabelul" and "Sterge Linia Curenta", as their shortcuts
  // Ctrl+Enter and Ctrl+Delete run them.
  void PrelungesteTabelul();
  void StergeLiniaCurenta();
  void IncarcaTranse(const std::vector<std::pair<int, int>>& transe);

  const TReguliTranse& Reguli() const { return reguli_; }
  QLabel* NumarRand(int r) const { return randuri_[size_t(r - 1)].Numar; }
  QLabel* DeLa(int r) const { return randuri_[size_t(r - 1)].DeLa; }
  QLineEdit* PinaLa(int r) const { return randuri_[size_t(r - 1)].PinaLa; }
  foundation::TMaskEdit* Valoare(int r) const { return randuri_[size_t(r - 1)].Valoare; }

  QMenu* PopupMenu1 = nullptr;
  QAction* StergeLinia = nullptr;
  QAction* Prelungeste = nullptr;
  QAction* TranseIncadrare = nullptr;
  QAction* TranseNormaRedusa = nullptr;
  // Before the popup menu opens: the commands it offers now.
  void PregatesteMeniul();

 protected:
  TFrameTranse(QWidget* parent, bool cuValoare);
  bool eventFilter(QObject* o, QEvent* e) override;
  void Arata();
  QString valoareGoala() const;

  struct Rand {
    QLabel* Numar = nullptr;
    QLabel* DeLa = nullptr;
    QLineEdit* PinaLa = nullptr;
    foundation::TMaskEdit* Valoare = nullptr;
  };
  TReguliTranse reguli_;
  std::array<Rand, TReguliTranse::kRanduri> randuri_;
  bool cuValoare_;
  QString masca_;
  bool inArata_ = false;

 private:
  bool Tasta(int r, bool valoare, QKeyEvent* k);
};

class TTranseVechime : public TFrameTranse {
  Q_OBJECT
 public:
  explicit TTranseVechime(QWidget* parent = nullptr);
};

class TTranseVechimeSiSelectie : public TFrameTranse {
  Q_OBJECT
 public:
  explicit TTranseVechimeSiSelectie(QWidget* parent = nullptr);

  QString MascaFactor() const { return masca_; }
  void SetMascaFactor(const QString& masca);
  void SetFactor(int banda, const QString& text);
  QString GetFactor(int banda) const;
  QString GetTextEditareFactor(int banda) const;

  QLabel* CatValoare = nullptr;
};

}  // namespace employees
