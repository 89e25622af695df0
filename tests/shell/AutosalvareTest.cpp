#include <gtest/gtest.h>

#include <QDir>

#include "calculation/SteaguriTemporare.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

using test::ShellFixture;

TEST(TextSalvare, SecondsAndMillisecondsWithoutLeadingZeros) {
  EXPECT_EQ(TextSalvare("Autosalvat in ", 7), "Autosalvat in 0 secunde 7 milisecunde");
  EXPECT_EQ(TextSalvare("Salvat MANUAL in ", 1042), "Salvat MANUAL in 1 secunde 42 milisecunde");
  EXPECT_EQ(TextSalvare("Autosalvat in ", 61005), "Autosalvat in 1 secunde 5 milisecunde");
}

using Salvare = ShellFixture;

bool CitesteOrdinul(void* c) {
  return static_cast<data::TStructuraConfigurare*>(c)->Inregistrare()->GetNuAplicOrdinul42din20101();
}
void ScrieOrdinul(void* c, bool v) {
  static_cast<data::TStructuraConfigurare*>(c)->Inregistrare()->SetNuAplicOrdinul42din20101(v);
}

TEST_F(Salvare, AFlagForcedByAnEvaluationIsSavedWithItsRealValue) {
  calculation::TImageColection& a = Porneste(0);
  data::TStructuraConfigurare& cfg = *a.Configurare();
  ASSERT_FALSE(cfg.Inregistrare()->GetNuAplicOrdinul42din20101());
  {
    // As an evaluation holds it while a message box runs the event loop.
    calculation::TSteagTemporar fortat(&cfg, CitesteOrdinul, ScrieOrdinul, true);
    EXPECT_TRUE(SalvarePeriodica(false));
    EXPECT_TRUE(cfg.Inregistrare()->GetNuAplicOrdinul42din20101());  // still forced for the evaluation
  }
  calculation::TImageColection& citit = calculation::CreeazaStatDePlata(kA);
  EXPECT_FALSE(citit.Configurare()->Inregistrare()->GetNuAplicOrdinul42din20101());
}

TEST_F(Salvare, AutosalveazaAnswersWhetherAllThreeFilesWereSaved) {
  Porneste(0);
  EXPECT_TRUE(Autosalveaza("?"));
  ASSERT_EQ(Anunturi.size(), 1);
  SchimbareInCurs = true;  // the savers refuse themselves
  EXPECT_FALSE(Autosalveaza("!"));
  SchimbareInCurs = false;
  EXPECT_EQ(Anunturi.size(), 1);
  EXPECT_EQ(Mesaje, QStringList{"NU salvez automat"});
}

TEST_F(Salvare, AtExitEverySaverRunsAndEachFailureIsReported) {
  Porneste(0);
  Sterge(kA, "salar.bin");
  Sterge(kA, "luna curenta.bin");
  // The employee file cannot be replaced: a folder stands in its place.
  Sterge(kA, "lista angajati.bin");
  QDir().mkpath(root.Native("C:\\Quendel\\A\\lista angajati.bin"));
  EXPECT_FALSE(SalveazaLaIesire());
  EXPECT_TRUE(Exista(kA, "salar.bin"));
  EXPECT_TRUE(Exista(kA, "luna curenta.bin"));
  ASSERT_EQ(Mesaje.size(), 1);
  EXPECT_TRUE(Mesaje[0].contains("\n\r")) << Mesaje[0].toStdString();  // class name, LF CR, message
  // The timer's save stops at the first failure instead.
  Mesaje.clear();
  Sterge(kA, "salar.bin");
  EXPECT_FALSE(SalvarePeriodica(false));
  EXPECT_FALSE(Exista(kA, "salar.bin"));
  EXPECT_EQ(Mesaje.size(), 1);
  EXPECT_TRUE(Anunturi.isEmpty());
}

TEST_F(Salvare, ReloadReadsTheFilesAgainIntoTheCurrentStatement) {
  calculation::TImageColection& a = Porneste(0);
  a.DateLunaCurenta().FZileLucratoare = 5;
  ReincarcaStatulCurent();
  EXPECT_EQ(a.DateLunaCurenta().ZileLucratoare(), 23);
  EXPECT_GT(a.LiniaDeCalcul.Count(), 0);
}

}  // namespace
}  // namespace shell
