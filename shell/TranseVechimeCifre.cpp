/*
 * Supplies the seniority-band editor: the one a registered creator makes or, when none is
 * registered, a table of 30 prebuilt rows. Changing the number of bands only shows or hides rows,
 * so no cell is made or destroyed after construction. Each bound cell carries its last accepted
 * value beside its text, and a refused entry goes back to it. The verifica_ flag is switched off
 * around the code's own writes, because those raise the same change signal as typing.
 */
#include "shell/TranseVechimeCifre.h"

#include <QHeaderView>
#include <QTableWidget>

#include "data/LimiteCampuri.h"
#include "data/TranseVechimeLegale.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"

namespace shell {

namespace {
constexpr int kRanduri = 30;
// Held in a function so that it is constructed at the first call, whatever the order in which
// static objects of other files are initialised.
CreatorTranseVechime& CreatorTranseVechimeCifre() {
  static CreatorTranseVechime c;
  return c;
}
}  // namespace

// A later registration replaces the earlier one, and an empty function brings the plain table
// back.
void InregistreazaTranseVechime(CreatorTranseVechime c) { CreatorTranseVechimeCifre() = std::move(c); }

std::unique_ptr<ITranseVechimeSiSelectie> CreeazaTranseVechime(QWidget* Parinte) {
  if (CreatorTranseVechimeCifre()) return CreatorTranseVechimeCifre()(Parinte);
  return std::make_unique<TTranseVechimeSimple>(Parinte);
}

// Parinte owns the table and this object only points to it. The change handler uses this object as
// well, so it must live as long as the cells can be edited.
TTranseVechimeSimple::TTranseVechimeSimple(QWidget* Parinte) : tabel_(new QTableWidget(kRanduri, 3, Parinte)) {
  tabel_->setObjectName(QStringLiteral("TTranseVechimeSiSelectie"));
  tabel_->setHorizontalHeaderLabels({QStringLiteral("De la"), QStringLiteral("Pina la"), QStringLiteral("Procent")});
  for (int r = 0; r < kRanduri; ++r) {
    tabel_->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
    for (int c = 0; c <= 1; ++c) {
      auto* item = new QTableWidgetItem(QStringLiteral("0"));
      // The value to go back to. It is filled before the handler below is connected, so building
      // the rows checks nothing.
      item->setData(Qt::UserRole, item->text());
      tabel_->setItem(r, c, item);
    }
    auto* e = new foundation::TMaskEdit(tabel_);
    e->setObjectName(QStringLiteral("Factor%1").arg(r + 1));
    // A cell has no label of its own: a refused key names the band.
    foundation::DenumesteCampul(e, QStringLiteral("Procent, transa %1").arg(r + 1));
    e->setFrame(false);
    tabel_->setCellWidget(r, 2, e);
    tabel_->setRowHidden(r, true);
  }
  tabel_->horizontalHeader()->setStretchLastSection(true);
  // A bound typed past the configuration's range, or no whole number, is
  // refused where it was typed: the cell gets back the value it had.
  QObject::connect(tabel_, &QTableWidget::itemChanged, tabel_, [this](QTableWidgetItem* item) {
    if (verifica_ && item->column() <= 1) VerificaLimita(item);
  });
}

// Checks one edited bound against the declared limits of its column. Empty text is no number and
// is refused like letters are.
void TTranseVechimeSimple::VerificaLimita(QTableWidgetItem* item) {
  const data::TLimita& l = data::LimitaDeclarata(
      "TTStructuraConfigurare", item->column() == 0 ? "CategorieVechimeDeLa" : "CategorieVechimePinaLa");
  const QString tastat = item->text().trimmed();
  bool ok = false;
  const qlonglong v = tastat.toLongLong(&ok);
  const QString anterior = item->data(Qt::UserRole).toString();
  if (ok && l.Contine(v)) {
    // Storing the accepted value is itself an item change and would call this method again without
    // the flag.
    verifica_ = false;
    item->setData(Qt::UserRole, QString::number(v));
    verifica_ = true;
    return;
  }
  // The closing quote belongs to this piece because the messages open the quote before it: „De la”
  // al transei 3.
  const QString camp = QStringLiteral("%1” al transei %2")
                           .arg(item->column() == 0 ? QStringLiteral("De la") : QStringLiteral("Pina la"))
                           .arg(item->row() + 1);
  // All values go into one arg call, so a percent sign typed by the user is not taken for a
  // placeholder.
  const QString mesaj =
      ok ? QStringLiteral("Valoarea %1 nu poate fi introdusă în câmpul „%2: sunt permise numai valori între %3 şi "
                          "%4. A rămas valoarea anterioară, %5.")
               .arg(tastat, camp, l.Text(l.Minim), l.Text(l.Maxim), anterior)
         : QStringLiteral("Valoarea „%1” nu poate fi introdusă în câmpul „%2: se scrie un număr întreg de luni. A "
                          "rămas valoarea anterioară, %3.")
               .arg(tastat, camp, anterior);
  // The cell is restored before the message is shown, unchecked, since the old text was accepted
  // earlier.
  verifica_ = false;
  item->setText(anterior);
  verifica_ = true;
  platform::ShowMessage(mesaj, QStringLiteral("Quendel"));
}

QWidget* TTranseVechimeSimple::Widget() { return tabel_; }

// Bands count from 1 and rows from 0. The cast relies on the constructor having put a TMaskEdit in
// column 2 of each row; outside 1 to 30 the result is null.
foundation::TMaskEdit* TTranseVechimeSimple::Factor(int i) const {
  return static_cast<foundation::TMaskEdit*>(tabel_->cellWidget(i - 1, 2));
}

void TTranseVechimeSimple::SetMascaFactor(const QString& Masca) {
  for (int i = 1; i <= kRanduri; ++i) Factor(i)->SetEditMask(Masca);
}

// Clamps n to 0 to 30, so 40 shows 30 rows and -1 shows none. Hidden rows keep their contents.
void TTranseVechimeSimple::SetNumarTranse(int n) {
  numar_ = std::max(0, std::min(n, kRanduri));
  for (int r = 0; r < kRanduri; ++r) tabel_->setRowHidden(r, r >= numar_);
}

// Writes a bound from code without the range check and makes it the value a refused entry returns
// to. The band counts from 1, the column from 0.
void TTranseVechimeSimple::Scrie(int rand, int coloana, int Luni) {
  QTableWidgetItem* item = tabel_->item(rand - 1, coloana);
  verifica_ = false;
  item->setText(QString::number(Luni));
  item->setData(Qt::UserRole, item->text());
  verifica_ = true;
}

void TTranseVechimeSimple::SetDeLa(int i, int Luni) { Scrie(i, 0, Luni); }
void TTranseVechimeSimple::SetPinaLa(int i, int Luni) { Scrie(i, 1, Luni); }
void TTranseVechimeSimple::SetFactor(int i, const QString& Text) { Factor(i)->SetText(Text); }
int TTranseVechimeSimple::GetDeLa(int i) const { return tabel_->item(i - 1, 0)->text().trimmed().toInt(); }
int TTranseVechimeSimple::GetPinaLa(int i) const { return tabel_->item(i - 1, 1)->text().trimmed().toInt(); }
QString TTranseVechimeSimple::GetFactor(int i) const { return Factor(i)->Text(); }
QString TTranseVechimeSimple::GetTextEditareFactor(int i) const { return Factor(i)->EditText(); }

// After a band ending at 35 the new one runs from 36 to 37; the first runs from 0 to 1. The row
// count grows first, so numar_ is already the new band's number when its bounds are set. With 30
// bands nothing happens.
void TTranseVechimeSimple::AdaugaTransa() {
  if (numar_ >= kRanduri) return;
  const int deLa = numar_ > 0 ? GetPinaLa(numar_) + 1 : 0;
  SetNumarTranse(numar_ + 1);
  SetDeLa(numar_, deLa);
  SetPinaLa(numar_, deLa + 1);
}

void TTranseVechimeSimple::SetTitluValoare(const QString& Titlu) {
  tabel_->setHorizontalHeaderItem(2, new QTableWidgetItem(Titlu));
}

// Works through the interface alone, so it fills either editor. The number of bands goes first,
// then each one; a percent of 5 is written as "05".
void IncarcaTranseleLegale(ITranseVechimeSiSelectie& Transe) {
  Transe.SetNumarTranse(int(data::kTranseVechimeLegale.size()));
  for (size_t i = 0; i < data::kTranseVechimeLegale.size(); ++i) {
    const data::TTransaVechimeLegala& t = data::kTranseVechimeLegale[i];
    Transe.SetDeLa(int(i + 1), t.DeLa);
    Transe.SetPinaLa(int(i + 1), t.PinaLa);
    // Two digits, as the page shows a percent.
    Transe.SetFactor(int(i + 1), QStringLiteral("%1").arg(t.Procent, 2, 10, QLatin1Char('0')));
  }
}

}  // namespace shell
