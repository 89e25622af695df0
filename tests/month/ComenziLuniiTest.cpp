// The current-month window's commands reach their documents only through the
// registry: a missing one says so, a registered one gets what the window hands.
#include <gtest/gtest.h>

#include "month/ComenziLunii.h"
#include "platform/MessageSink.h"
#include "shell/Deschizatori.h"

namespace month {
namespace {

TEST(ComenziLunii, AMissingCommandSaysSoAndARegisteredOneGetsTheRequest) {
  StergeComenzileLunii();
  QStringList mesaje;
  const platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join('\n');
    return 1;
  });
  EXPECT_FALSE(RuleazaComandaLunii(ComandaFluturasi, {}));
  ASSERT_EQ(mesaje.size(), 1);
  EXPECT_EQ(mesaje[0], shell::MesajIndisponibil());

  TCerereLuna primita;
  InregistreazaComandaLunii(ComandaBorderouBanca, [&](const TCerereLuna& c) { primita = c; });
  TCerereLuna cerere;
  cerere.Banca = 2;
  cerere.Tip = 1;
  EXPECT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, cerere));
  EXPECT_EQ(primita.Banca, 2);
  EXPECT_EQ(primita.Tip, 1);
  EXPECT_EQ(mesaje.size(), 1);
  EXPECT_EQ(ComenziLuniiInregistrate(), QStringList{ComandaBorderouBanca});

  InregistreazaComandaLunii(ComandaBorderouBanca, nullptr);
  EXPECT_FALSE(AreComandaLunii(ComandaBorderouBanca));
  platform::SetQuestionHandler(vechi);
}

}  // namespace
}  // namespace month
