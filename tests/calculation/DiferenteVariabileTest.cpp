/*
 * Checks variables that take their value from an employee's field or from other variables,
 * evaluated in a test context. The gross is a list of terms, one of them the reduction, while the
 * reduction's base reads that same list. Leaving the reduction's own term out of the base is what
 * keeps the two from calling each other without end.
 */
#include <gtest/gtest.h>

#include <map>

#include "calculation/CatalogVariabile.h"
#include "calculation/taxes/DiferenteVariabile.h"
#include "platform/MessageSink.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace calculation;
using namespace calculation::taxes;

TEST(DiferenteVariabile, TypedDifferenceGoesToTheRecordField) {
  std::map<AnsiString, int64_t> f;
  const TCampuriAngajat vechi = CampuriAngajat();
  // These callbacks hold f by reference, so the previous table has to be registered again before f
  // goes away.
  InregistreazaCampuriAngajat({[&](data::TAngajat*, const AnsiString& c) { return f[c]; },
                               [&](data::TAngajat*, const AnsiString& c, int32_t v) { f[c] = v; },
                               nullptr,
                               {}});
  // Only the address matters: the callbacks ignore the employee they are given.
  char cheie = 0;
  test::ContextTest X;
  X.Angajat = reinterpret_cast<data::TAngajat*>(&cheie);
  TVariabilaDifUtilizator d;
  d.CheieValoare = "Dif2Valoare";
  d.VarModifica(0, -5, &X);
  EXPECT_EQ(f["Dif2Valoare"], -5);
  EXPECT_EQ(d.GetValoare(&X), -5);
  InregistreazaCampuriAngajat(vechi);
}

TEST(DiferenteVariabile, GrossBeforeReductionSkipsTheReductionAndReductionIsNegative) {
  test::ContextTest X;
  test::Constanta salar(100000, "salar"), prima(20000, "prima"), doi(2, "doi");
  TVariabilaSumaNedefinita brut;
  TVariabilaAutoLegea319 reducere;
  TVariabilaAutoBrutNemodificatLegea319 inainte;
  brut.Adauga(&salar);
  brut.Adauga(&prima);
  brut.Adauga(&reducere);
  brut.Adauga(&prima, EModDeCalcul::ImpartitCit).ObiectMultiplicare = &doi;  // 10000
  inainte.Reducere = &reducere;
  inainte.SumaBruta = &brut;
  reducere.Baza = &inainte;
  reducere.ProcentReducere = 250000;
  // 100000 + 20000 + 20000 / 2 = 130000 with the reduction passed over; a quarter of that,
  // negated, is -32500.
  EXPECT_EQ(inainte.GetValoare(&X), 130000);
  EXPECT_EQ(reducere.GetValoare(&X), -32500);
  reducere.AdaugaExcludere(&prima);
  reducere.AdaugaExcludere(&prima);  // twice: subtracted twice
  // Each exclusion takes off the full 20000, not the halved term: (130000 - 40000) / 4 = 22500.
  EXPECT_EQ(reducere.GetValoare(&X), -22500);
  // Without a context the answer is 7, not the sum of the terms.
  EXPECT_EQ(inainte.GetValoare(nullptr), 7);
}

TEST(DiferenteVariabile, ZeroDivisorInTheGrossGivesTheFailureValue) {
  testsupport::ScopedEnv interactiv("QUENDEL_HEADLESS", "0");
  QStringList mesaje;
  auto vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join("\n");
    return 1;
  });
  test::ContextTest X;
  test::Constanta salar(100000, "salar"), zero(0, "zero");
  TVariabilaSumaNedefinita brut;
  TVariabilaAutoBrutNemodificatLegea319 inainte;
  inainte.Name = "BrutInainte";
  brut.Adauga(&salar, EModDeCalcul::ImpartitCit).ObiectMultiplicare = &zero;
  inainte.SumaBruta = &brut;
  // The failed division yields 1 as the value and raises a single message.
  EXPECT_EQ(inainte.GetValoare(&X), 1);
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_TRUE(mesaje[0].contains("<Diviziune la zero... >")) << mesaje[0].toStdString();
  platform::SetQuestionHandler(vechi);
}
