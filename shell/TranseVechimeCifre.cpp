#include "shell/TranseVechimeCifre.h"

#include <QHeaderView>
#include <QTableWidget>

#include "foundation/controls/MaskEdit.h"

namespace shell {

namespace {
constexpr int kRanduri = 30;
CreatorTranseVechime& Creator() {
  static CreatorTranseVechime c;
  return c;
}
}  // namespace

void InregistreazaTranseVechime(CreatorTranseVechime c) { Creator() = std::move(c); }

std::unique_ptr<ITranseVechimeSiSelectie> CreeazaTranseVechime(QWidget* Parinte) {
  if (Creator()) return Creator()(Parinte);
  return std::make_unique<TTranseVechimeSimple>(Parinte);
}

TTranseVechimeSimple::TTranseVechimeSimple(QWidget* Parinte) : tabel_(new QTableWidget(kRanduri, 3, Parinte)) {
  tabel_->setObjectName(QStringLiteral("TTranseVechimeSiSelectie"));
  tabel_->setHorizontalHeaderLabels({QStringLiteral("De la"), QStringLiteral("Pina la"), QStringLiteral("Procent")});
  for (int r = 0; r < kRanduri; ++r) {
    tabel_->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
    tabel_->setItem(r, 0, new QTableWidgetItem(QStringLiteral("0")));
    tabel_->setItem(r, 1, new QTableWidgetItem(QStringLiteral("0")));
    auto* e = new foundation::TMaskEdit(tabel_);
    e->setObjectName(QStringLiteral("Factor%1").arg(r + 1));
    e->setFrame(false);
    tabel_->setCellWidget(r, 2, e);
    tabel_->setRowHidden(r, true);
  }
  tabel_->horizontalHeader()->setStretchLastSection(true);
}

QWidget* TTranseVechimeSimple::Widget() { return tabel_; }

foundation::TMaskEdit* TTranseVechimeSimple::Factor(int i) const {
  return static_cast<foundation::TMaskEdit*>(tabel_->cellWidget(i - 1, 2));
}

void TTranseVechimeSimple::SetMascaFactor(const QString& Masca) {
  for (int i = 1; i <= kRanduri; ++i) Factor(i)->SetEditMask(Masca);
}

void TTranseVechimeSimple::SetNumarTranse(int n) {
  numar_ = std::max(0, std::min(n, kRanduri));
  for (int r = 0; r < kRanduri; ++r) tabel_->setRowHidden(r, r >= numar_);
}

void TTranseVechimeSimple::SetDeLa(int i, int Luni) { tabel_->item(i - 1, 0)->setText(QString::number(Luni)); }
void TTranseVechimeSimple::SetPinaLa(int i, int Luni) { tabel_->item(i - 1, 1)->setText(QString::number(Luni)); }
void TTranseVechimeSimple::SetFactor(int i, const QString& Text) { Factor(i)->SetText(Text); }
int TTranseVechimeSimple::GetDeLa(int i) const { return tabel_->item(i - 1, 0)->text().trimmed().toInt(); }
int TTranseVechimeSimple::GetPinaLa(int i) const { return tabel_->item(i - 1, 1)->text().trimmed().toInt(); }
QString TTranseVechimeSimple::GetFactor(int i) const { return Factor(i)->Text(); }
QString TTranseVechimeSimple::GetTextEditareFactor(int i) const { return Factor(i)->EditText(); }

}  // namespace shell
