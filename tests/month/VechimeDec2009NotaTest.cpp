// The December 2009 seniority typed into the statement's cell beside the
// school's seniority bonus: paid once, and the missing-amounts message (shown
// when the window opens, before it prints and before the month closes) names
// the employee and says which one was kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "month/DocumentStat.h"
#include "month/SumeLipsa.h"
#include "printing/SuperStringGrid.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace month {
namespace {

// Popescu of the demo in January 2010 (worked by hand: 1.450 + the school's
// "Spor de vechime" 25 % = 363 + "Spor de dirigentie" 100 + a bonus of 150 =
// 2.063): 363 typed in "Spor de vechime - dec 2009" leaves the gross at
// 2.063 (not 2.426) and is named.
TEST(VechimeDec2009Nota, SeniorityTypedInTheCellBesideTheBonusIsPaidOnceAndNamed) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  calculation::ElibereazaStatele();
  tools::OptiuniDemo o;
  o.Luna = 1;
  o.An = 2010;
  o.ZileLucratoare = 20;
  tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
  calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  calculation::SetStatCurent(&s);
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i)
    ASSERT_TRUE(calculation::CompleteazaCifreDec2009(*s.ListaAngajati().GetAngajat(i))) << i;
  int popescu = -1;
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i)
    if (s.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1().rfind("Popescu", 0) == 0) popescu = i;
  ASSERT_GE(popescu, 0);
  const QString nume = platform::FromAnsi(s.ListaAngajati().GetAngajat(popescu)->Inregistrare()->GetNume1());
  auto numit = [&](const std::vector<TSumaFaraExplicatie>& sume) {
    return std::find_if(sume.begin(), sume.end(), [&](const TSumaFaraExplicatie& x) {
      return x.Angajat == nume && x.Coloana == QStringLiteral("Spor de vechime - dec 2009");
    });
  };

  printing::TModelGrila grila;
  TDocumentStat doc(s, [](const QString& t) { return static_cast<int>(t.size()); });
  doc.Deschide(grila);
  ASSERT_FALSE(doc.Eroare().Exista);
  EXPECT_EQ(numit(doc.SumeLipsa()), doc.SumeLipsa().end());
  int vechime = -1, brut = -1;
  for (int k = 0; k < doc.NumarColoane(); ++k) {
    const platform::AnsiString& n = s.LiniaDeCalcul.Coloana(k).NumeColoana;
    if (n == "Spor de vechime - dec 2009") vechime = k;
    if (n == "Venit brut") brut = k;
  }
  ASSERT_GE(vechime, 0);
  ASSERT_GE(brut, 0);
  EXPECT_EQ(doc.Valoare(brut + 2, popescu + 1), 2063);
  ASSERT_TRUE(doc.AcceptaModificari(vechime + 2, popescu + 1));
  doc.Stocheaza(grila, vechime + 2, popescu + 1, 363);
  EXPECT_EQ(s.ListaAngajati().GetAngajat(popescu)->Inregistrare()->GetVechimeDec2009_11(), 363);
  EXPECT_EQ(doc.Valoare(brut + 2, popescu + 1), 2063);
  EXPECT_EQ(doc.Valoare(vechime + 2, popescu + 1), 0);

  // Before closing the month.
  const std::vector<TSumaFaraExplicatie> sume = SumeFaraExplicatie(s);
  const auto e = numit(sume);
  ASSERT_NE(e, sume.end()) << MesajSumeFaraExplicatie(sume).toStdString();
  EXPECT_TRUE(e->Motiv.contains(QStringLiteral("s-a pastrat sporul \"Spor de vechime\" (363 LEI")))
      << e->Motiv.toStdString();
  EXPECT_TRUE(e->Fereastra.contains(QStringLiteral("Cifrele din Decembrie 2009"))) << e->Fereastra.toStdString();
  EXPECT_TRUE(MesajSumeFaraExplicatie(sume).contains(nume));
  // The window opened again, as before printing.
  printing::TModelGrila grila2;
  TDocumentStat doc2(s, [](const QString& t) { return static_cast<int>(t.size()); });
  doc2.Deschide(grila2);
  ASSERT_FALSE(doc2.Eroare().Exista);
  EXPECT_NE(numit(doc2.SumeLipsa()), doc2.SumeLipsa().end());
  calculation::ElibereazaStatele();
}

}  // namespace
}  // namespace month
