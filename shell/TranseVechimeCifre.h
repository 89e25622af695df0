// The seniority-band editor of the payroll-figures form. The employee layer
// owns the real frame (TTranseVechimeSiSelectie) and registers it at start-up;
// until it does, a plain 30-row table with the same operations and mask
// stands in.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QTableWidget;
class QTableWidgetItem;

namespace foundation {
class TMaskEdit;
}

namespace shell {

class ITranseVechimeSiSelectie {
 public:
  virtual ~ITranseVechimeSiSelectie() = default;
  // The editor's widget, owned by the parent it was made for.
  virtual QWidget* Widget() = 0;
  virtual void SetMascaFactor(const QString& Masca) = 0;
  virtual void SetNumarTranse(int n) = 0;
  virtual int NumarTranse() const = 0;
  virtual void SetDeLa(int i, int Luni) = 0;
  virtual void SetPinaLa(int i, int Luni) = 0;
  virtual void SetFactor(int i, const QString& Text) = 0;
  virtual int GetDeLa(int i) const = 0;
  virtual int GetPinaLa(int i) const = 0;
  virtual QString GetFactor(int i) const = 0;
  // The raw edit text, the mask's blank characters included.
  virtual QString GetTextEditareFactor(int i) const = 0;
  // A band after the last, starting where it ends.
  virtual void AdaugaTransa() = 0;
  // The heading of the value column.
  virtual void SetTitluValoare(const QString& Titlu) = 0;
};

// Fills the editor with the law's seniority-bonus bands and their percents.
void IncarcaTranseleLegale(ITranseVechimeSiSelectie& Transe);

using CreatorTranseVechime = std::function<std::unique_ptr<ITranseVechimeSiSelectie>(QWidget* Parinte)>;
void InregistreazaTranseVechime(CreatorTranseVechime Creator);
// The registered editor, else the stand-in.
std::unique_ptr<ITranseVechimeSiSelectie> CreeazaTranseVechime(QWidget* Parinte);

// The stand-in: bands 1 to 30 as rows of "De la", "Pina la" and a masked
// factor; a bound typed past the configuration's range is refused there.
class TTranseVechimeSimple : public ITranseVechimeSiSelectie {
 public:
  explicit TTranseVechimeSimple(QWidget* Parinte);
  QWidget* Widget() override;
  void SetMascaFactor(const QString& Masca) override;
  void SetNumarTranse(int n) override;
  int NumarTranse() const override { return numar_; }
  void SetDeLa(int i, int Luni) override;
  void SetPinaLa(int i, int Luni) override;
  void SetFactor(int i, const QString& Text) override;
  int GetDeLa(int i) const override;
  int GetPinaLa(int i) const override;
  QString GetFactor(int i) const override;
  QString GetTextEditareFactor(int i) const override;
  void AdaugaTransa() override;
  void SetTitluValoare(const QString& Titlu) override;
  foundation::TMaskEdit* Factor(int i) const;
  QTableWidget* Tabel() const { return tabel_; }

 private:
  void Scrie(int rand, int coloana, int Luni);
  void VerificaLimita(QTableWidgetItem* item);

  QTableWidget* tabel_;
  int numar_ = 0;
  bool verifica_ = true;
};

}  // namespace shell
