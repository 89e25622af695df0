#include "employees/CifreDec2009.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "employees/Modal.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/KytNumEdit.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {
foundation::TKytNumEdit* Numar(QWidget* parent, const char* nume) {
  auto* e = new foundation::TKytNumEdit(parent);
  e->setObjectName(QLatin1String(nume));
  e->SetNrCifreDupaVirgula(0);
  e->setMinimumSize(140, 22);
  return e;
}
}  // namespace

TCifreDec2009::TCifreDec2009(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CifreDec2009"));
  setWindowTitle(QStringLiteral("Cifrele din Decembrie 2009"));
  auto* l = new QVBoxLayout(this);
  grila_ = new QGridLayout;
  KytNumEdit1 = Numar(this, "KytNumEdit1");
  KytNumEdit2 = Numar(this, "KytNumEdit2");
  KytNumEdit3 = Numar(this, "KytNumEdit3");
  l->addLayout(grila_);
  auto* jos = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  jos->addStretch();
  jos->addWidget(BitBtn1);
  jos->addWidget(BitBtn2);
  l->addLayout(jos);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
}

void TCifreDec2009::ConstruiesteSporurile() {
  NumeSporuri = SporuriDec2009();
  int rand = 0;
  grila_->addWidget(new QLabel(QStringLiteral("Salar de baza:"), this), rand, 0);
  grila_->addWidget(KytNumEdit1, rand++, 1);
  QWidget* anterior = KytNumEdit1;
  for (const AnsiString& n : NumeSporuri) {
    auto* e = Numar(this, "KytNumEditSpor");
    grila_->addWidget(new QLabel(platform::FromAnsi(n) + QLatin1Char(':'), this), rand, 0);
    grila_->addWidget(e, rand++, 1);
    EditSporuri.push_back(e);
    QWidget::setTabOrder(anterior, e);
    anterior = e;
  }
  grila_->addWidget(new QLabel(QStringLiteral("Spor de vechime:"), this), rand, 0);
  grila_->addWidget(KytNumEdit2, rand++, 1);
  grila_->addWidget(new QLabel(QStringLiteral("Sume compensatorii tranzitorii:"), this), rand, 0);
  grila_->addWidget(KytNumEdit3, rand++, 1);
  QWidget::setTabOrder(anterior, KytNumEdit2);
  QWidget::setTabOrder(KytNumEdit2, KytNumEdit3);
  adjustSize();
  foundation::CentreazaFereastra(this, false);
}

void TCifreDec2009::Editeaza(TSablonCifreDec2009& s) {
  ConstruiesteSporurile();
  KytNumEdit1->SetFaraZecimale(s.SalarBaza);
  KytNumEdit2->SetFaraZecimale(s.Vechime);
  KytNumEdit3->SetFaraZecimale(s.Compensare);
  for (size_t i = 0; i < NumeSporuri.size(); ++i) EditSporuri[i]->SetFaraZecimale(s.ValoareSpor(NumeSporuri[i]));
  if (ArataModal(*this, 2) != 1) return;
  s.SalarBaza = KytNumEdit1->FaraZecimale();
  s.Vechime = KytNumEdit2->FaraZecimale();
  s.Compensare = KytNumEdit3->FaraZecimale();
  std::vector<int64_t> valori;
  for (auto* e : EditSporuri) valori.push_back(e->FaraZecimale());
  const std::vector<AnsiString> pierdute = s.ScrieSporuri(NumeSporuri, valori);
  // Only five places exist: say which figures were not kept.
  if (!pierdute.empty()) platform::ShowMessage(TextSporuriPierdute(pierdute), QStringLiteral("Atentie"));
}

}  // namespace employees
