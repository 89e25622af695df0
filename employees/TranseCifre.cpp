// The payroll-figures form of the shell edits its seniority bands in the
// employee layer's band frame; the shell reaches it through this adapter.
#include <memory>

#include "employees/Inregistrare.h"
#include "employees/TranseVechime.h"
#include "shell/TranseVechimeCifre.h"

namespace employees {

namespace {

// Forwards the shell's interface to a band frame and keeps no values of its own, so what the shell
// reads back is what the user last typed.
class TTranseCifre : public shell::ITranseVechimeSiSelectie {
 public:
  // The frame is a child of `parinte`, which deletes it; the adapter has no destructor that does
  // so and must not be used once that parent is gone.
  explicit TTranseCifre(QWidget* parinte) : f_(new TTranseVechimeSiSelectie(parinte)) {
    f_->setObjectName(QStringLiteral("TTranseVechimeSiSelectie"));
  }
  QWidget* Widget() override { return f_; }
  void SetMascaFactor(const QString& m) override { f_->SetMascaFactor(m); }
  void SetNumarTranse(int n) override { f_->SetNumarTranse(n); }
  int NumarTranse() const override { return f_->NumarTranse(); }
  void SetDeLa(int i, int l) override { f_->SetDeLa(i, l); }
  void SetPinaLa(int i, int l) override { f_->SetPinaLa(i, l); }
  void SetFactor(int i, const QString& t) override { f_->SetFactor(i, t); }
  int GetDeLa(int i) const override { return f_->GetDeLa(i); }
  int GetPinaLa(int i) const override { return f_->GetPinaLa(i); }
  QString GetFactor(int i) const override { return f_->GetFactor(i); }
  QString GetTextEditareFactor(int i) const override { return f_->GetTextEditareFactor(i); }
  // Besides adding the band this moves the focus to its upper bound, as the menu command does.
  void AdaugaTransa() override { f_->PrelungesteTabelul(); }
  void SetTitluValoare(const QString& t) override { f_->CatValoare->setText(t); }

 private:
  TTranseVechimeSiSelectie* f_;
};

}  // namespace

// Registers a factory, not an instance: each call of it builds a new adapter with its own frame.
void InregistreazaTranseCifre() {
  shell::InregistreazaTranseVechime(
      [](QWidget* p) -> std::unique_ptr<shell::ITranseVechimeSiSelectie> { return std::make_unique<TTranseCifre>(p); });
}

}  // namespace employees
