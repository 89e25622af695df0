// The "Spor vechime" page of the payroll figures in a new institution: it
// starts without bands, a visible button adds one, another loads the law's
// seniority-bonus bands with their percents, the value column says it holds
// a percent, and what OK stores is the percent the evaluation gives.
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "calculation/Context.h"
#include "data/Configurare.h"
#include "data/TranseVechimeLegale.h"
#include "data/Vechime.h"
#include "employees/TranseVechime.h"
#include "shell/FormConfigurareCifre.h"
#include "shell/TranseVechimeCifre.h"
#include "tests/employees/SuportEditoare.h"

namespace employees {
namespace {

class PaginaSporVechime : public test::Editoare {
 protected:
  void SetUp() override {
    test::Editoare::SetUp();
    InregistreazaTranseCifre();
  }
};

TEST_F(PaginaSporVechime, ANewInstitutionAddsABandAndLoadsTheLegalBands) {
  ASSERT_EQ(s->Configurare()->Inregistrare()->GetNumarCategorii1(), 0);
  auto* f = new shell::TFormConfigurareCifre(nullptr);
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->show();
  auto* adauga = f->Control<QPushButton>(QStringLiteral("AdaugaTransa"));
  auto* legale = f->Control<QPushButton>(QStringLiteral("TranseLegale"));
  auto* cadru = f->Control<TTranseVechimeSiSelectie>(QStringLiteral("TTranseVechimeSiSelectie"));
  ASSERT_NE(adauga, nullptr);
  ASSERT_NE(legale, nullptr);
  ASSERT_NE(cadru, nullptr);
  EXPECT_EQ(cadru->CatValoare->text(), QStringLiteral("Procent (%)"));
  EXPECT_EQ(cadru->NumarTranse(), 0);

  // One band, then a second after it.
  adauga->click();
  EXPECT_EQ(cadru->NumarTranse(), 1);
  adauga->click();
  EXPECT_EQ(cadru->NumarTranse(), 2);
  EXPECT_EQ(cadru->GetDeLa(2), cadru->GetPinaLa(1) + 1);

  // The law's bands replace them, each with its percent.
  legale->click();
  ASSERT_EQ(cadru->NumarTranse(), int(data::kTranseVechimeLegale.size()));
  for (size_t i = 0; i < data::kTranseVechimeLegale.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cadru->GetDeLa(int(i + 1)), data::kTranseVechimeLegale[i].DeLa);
    EXPECT_EQ(cadru->GetPinaLa(int(i + 1)), data::kTranseVechimeLegale[i].PinaLa);
    EXPECT_EQ(cadru->GetFactor(int(i + 1)).toInt(), data::kTranseVechimeLegale[i].Procent);
  }
  f->show();
  f->grab().save(QDir::tempPath() + QStringLiteral("/quendel-spor-vechime.png"));
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Stored as the configuration's bands: 0 % below three years, 5 % from
  // three to five, ... 25 % past twenty.
  const data::TStructuraConfigurare& c = *s->Configurare();
  ASSERT_EQ(c.Inregistrare()->GetNumarCategorii1(), 6);
  const int32_t procente[] = {0, 5, 10, 15, 20, 25};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c.CategorieVechime(i + 1).Valoare, procente[i]) << i;

  // The seniority percent the evaluation takes from them.
  calculation::TVariabila* v = s->CautaVariabila("ProcentVechime");
  ASSERT_NE(v, nullptr);
  data::TAngajat* popescu = Dupa("Popescu");  // 22 years in the demo
  ASSERT_NE(popescu, nullptr);
  popescu->Inregistrare()->SetPrimesteSporDeVechime1(true);
  calculation::TContext X;
  X.Angajat = popescu;
  X.ListaOverride = &popescu->ListaDiferente();
  EXPECT_EQ(v->GetValoare(&X), 25);
}

}  // namespace
}  // namespace employees
